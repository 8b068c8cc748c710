// Privacy consent: the judgements per language, the consent period in Japan and in a UTC+1
// zone, recording, and the privacy popup with its page, start and close.
#include <stdlib.h>
#include <time.h>

#include <string>
#include <thread>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/NtpManager.h"
#include "Classes/foundation/TimeServiceText.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "tests/game/home/consent/ConsentFixture.h"

using namespace zorvi;

namespace consent_test {
namespace {

// Checks privacy consent at two levels. ConsentTest calls the static judgements and setters
// directly over settings whose keys end in the language, with DeviceZone switching the time zone
// around them. PrivacyPopupTest opens a real popup on a served page and steps frames until the
// page has been read; a start then records the page's numbers and leaves the popup waiting in
// this_ for the SDK answer, while a close records nothing. The flags this_, is_showing and isFront
// and the page message receiver are static, so tests set or check them explicitly.
constexpr const char* kPrivacyPage = "privacy_policy";

// The process's zone and the device offset the Java side would report, for one test.
class DeviceZone {
public:
    // The C library takes its zone from TZ and the game takes its own from timezone_diff, so both
    // are switched together; with only one changed, the consent texts made here and the judgements
    // under test could fall on different days.
    DeviceZone(const char* zone, int offsetMinutes) : savedOffset_(NtpManager::timezone_diff.load()) {
        const char* tz = getenv("TZ");
        hadZone_ = tz != nullptr;
        // The text is copied now because the setenv below may invalidate the pointer getenv gave.
        if (tz) savedZone_ = tz;
        setenv("TZ", zone, 1);
        // localtime_r is not required to look at TZ again by itself, so the change is announced
        // here.
        tzset();
        NtpManager::timezone_diff = offsetMinutes;
    }
    ~DeviceZone() {
        // A variable that was absent is removed again, so later tests get the system's own zone
        // back.
        if (hadZone_) setenv("TZ", savedZone_.c_str(), 1); else unsetenv("TZ");
        tzset();
        NtpManager::timezone_diff = savedOffset_;
    }

private:
    int savedOffset_;
    bool hadZone_ = false;
    std::string savedZone_;
};

struct Zone {
    const char* name;
    int offsetMinutes;
};
// Offsets are minutes east of UTC, 9 * 60 = 540 and 1 * 60 = 60. Neither zone has summer time, so
// one fixed offset holds for whatever day the tests run.
const Zone kZones[] = {{"Asia/Tokyo", 540}, {"Africa/Lagos", 60}};

// The time-service text of noon, device-local, `daysAgo` days before today.
std::string consentTextDaysAgo(int daysAgo) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The day may drop to zero or below; mktime carries it into earlier months. On 3 March, 31
    // days ago gives day -28, which becomes 31 January in a year without a leap day.
    local.tm_mday -= daysAgo;
    // Noon keeps the moment far from both midnights, so the text stays on the intended calendar
    // day.
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    // A negative value lets mktime work out summer time for the resulting day instead of reusing
    // today's.
    local.tm_isdst = -1;
    return formatLocalTime(std::mktime(&local));
}

class ConsentTest : public ConsentFixture {};

TEST_F(ConsentTest, ConsentIsNeededForANewOrNewerPolicy) {
    struct Case {
        int stored;  // -1: nothing stored
        int page;
        bool needed;
    };
    // A stored 0 asks again whatever the page says, as after an opt-out. Otherwise the page must
    // be strictly newer: 4 over 3 asks, 3 over 5 does not, and a page without a number, read as 0,
    // does not ask again over 3.
    const Case cases[] = {{-1, 0, true}, {-1, 1, true}, {0, 0, true}, {0, 3, true},
                          {3, 3, false}, {3, 4, true}, {5, 3, false}, {3, 0, false}};
    for (const Case& c : cases) {
        // Removing the key first makes -1 mean truly absent rather than left over from the row
        // before.
        settings()->deleteValueForKey("last_privacy_policy_version_en");
        if (c.stored >= 0) TermsOfServicePopup::setLastPrivacyPolicyVersion(c.stored);
        EXPECT_EQ(TermsOfServicePopup::isShowTermsOfServicePopup(c.page), c.needed)
            << "stored " << c.stored << ", page " << c.page;
    }
    settings()->deleteValueForKey("last_privacy_policy_version_en");
    // The getter gives 1 when nothing is stored, yet the row {-1, 1, true} above asks for consent.
    // A judgement built on the getter alone would take an absent consent for one to version 1.
    EXPECT_EQ(TermsOfServicePopup::getLastPrivacyPolicyVersion(), 1);
}

TEST_F(ConsentTest, EachLanguageKeepsItsOwnConsent) {
    TermsOfServicePopup::recordConsent(2, 30);
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", 0), 2);
    EXPECT_EQ(settings()->getIntegerForKey("privacy_policy_consent_period_en", 0), 30);
    EXPECT_NE(settings()->getStringForKey("last_privacy_policy_agreed_en", ""), "");
    EXPECT_FALSE(TermsOfServicePopup::isShowTermsOfServicePopup(2));

    // The language is part of the key, so the same calls now look at the French entries, which are
    // still absent.
    LanguageManager::setSelectedLanguage(E_LANG_FRENCH);
    EXPECT_TRUE(TermsOfServicePopup::isShowTermsOfServicePopup(2));
    EXPECT_EQ(TermsOfServicePopup::getConsentTime(), "");
    // Without a consent time there is no period to be over; the need for consent is reported by
    // the version judgement alone.
    EXPECT_FALSE(TermsOfServicePopup::isConsentRetensionPeriod());
    TermsOfServicePopup::setLastPrivacyPolicyVersion(0);  // an opt-out in French
    LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
    // The 0 written in French must leave the English 2 in place, or English players would be asked
    // again.
    EXPECT_FALSE(TermsOfServicePopup::isShowTermsOfServicePopup(2));
}

TEST_F(ConsentTest, ThePeriodEndsOnTheCalendarDayReachedInEitherZone) {
    struct Case {
        const char* consent;
        int days;
        int year, month, day;  // the end, device-local
    };
    for (const Zone& zone : kZones) {
        // The guard lives for one pass of the loop: the conversions below run in its zone, and the
        // old zone is back before the next pass.
        DeviceZone device(zone.name, zone.offsetMinutes);
        const bool japan = zone.offsetMinutes == 540;
        // Japan time 10:00 is 02:00 the same day at UTC+1; 05:00 is still the day before.
        const Case cases[] = {
            {"nil Jan 31 10:00:00 2027 JST", 30, 2027, 3, 2},
            {"nil Jan 31 10:00:00 2028 JST", 30, 2028, 3, 1},
            {"nil Dec 25 9:05:03 2026 JST", 0, 2026, 12, 25},
            {"nil Jan 31 05:00:00 2027 JST", 30, 2027, 3, japan ? 2 : 1},
            {"nil Dec 31 23:00:00 2026 JST", 1, 2027, 1, 1},
        };
        // The time is first turned into the device's day and the days are counted on from there.
        // From 31 January 2027, 28 days reach 28 February and 2 more reach 2 March; 2028 has a 29
        // February, so the end is 1 March. At UTC+1 the 05:00 row starts on 30 January and ends
        // one day earlier.
        for (const Case& c : cases) {
            const __time_st end = TermsOfServicePopup::consentPeriodEnd(c.consent, c.days);
            EXPECT_EQ(end.year, c.year) << zone.name << " " << c.consent;
            // Months count from 1 here, so 3 is March, unlike the zero-based month of std::tm.
            EXPECT_EQ(end.month, c.month) << zone.name << " " << c.consent;
            EXPECT_EQ(end.day, c.day) << zone.name << " " << c.consent;
        }
    }
}

TEST_F(ConsentTest, ThePeriodIsOverFromTheDayItEnds) {
    struct Case {
        int days;       // stored period
        int daysAgo;    // consent given this many days ago; -1: no consent time stored
        bool over;
    };
    // The end day itself already counts as over: with 30 days, a consent 29 days old still holds
    // and one 30 days old does not. A period of 0 is over on the day of consent. A missing consent
    // time or a negative period gives not over, however old the consent is.
    const Case cases[] = {{30, 29, false}, {30, 30, true}, {30, 31, true}, {30, 0, false},
                          {0, 0, true},    {0, 5, true},   {30, -1, false}, {-1, 40, false}};
    for (const Zone& zone : kZones) {
        DeviceZone device(zone.name, zone.offsetMinutes);
        for (const Case& c : cases) {
            TermsOfServicePopup::setConsentRetensionDays(c.days);
            // The text is built inside the zone guard, so "days ago" is counted in the same zone
            // the judgement uses.
            TermsOfServicePopup::setConsentTime(c.daysAgo < 0 ? "" : consentTextDaysAgo(c.daysAgo));
            EXPECT_EQ(TermsOfServicePopup::isConsentRetensionPeriod(), c.over)
                << zone.name << ": " << c.days << " days, consent " << c.daysAgo << " days ago";
        }
    }
    // An unreadable consent time, or nothing stored at all: not over.
    TermsOfServicePopup::setConsentRetensionDays(0);
    // With the period at 0 any readable time up to today would be over, so the false below can
    // come only from the text being unreadable.
    TermsOfServicePopup::setConsentTime("yesterday");
    EXPECT_FALSE(TermsOfServicePopup::isConsentRetensionPeriod());
    settings()->deleteValueForKey("privacy_policy_consent_period_en");
    settings()->deleteValueForKey("last_privacy_policy_agreed_en");
    EXPECT_FALSE(TermsOfServicePopup::isConsentRetensionPeriod());
}

TEST_F(ConsentTest, RecordingRenewsOnlyWhatIsDue) {
    // Needed: version, time and days stored.
    TermsOfServicePopup::recordConsent(1, 30);
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", 0), 1);
    EXPECT_TRUE(isTimeServiceText(TermsOfServicePopup::getConsentTime()));
    EXPECT_EQ(TermsOfServicePopup::getConsentRetensionDays(), 30);

    // Not needed and the period runs: nothing changes, not even for other page numbers.
    const std::string old = consentTextDaysAgo(3);
    TermsOfServicePopup::setConsentTime(old);
    // Three days into a period of 30 with the version already agreed, nothing is due, so the 7
    // offered here must not replace the 30.
    TermsOfServicePopup::recordConsent(1, 7);
    EXPECT_EQ(TermsOfServicePopup::getConsentTime(), old);
    EXPECT_EQ(TermsOfServicePopup::getConsentRetensionDays(), 30);

    // The period is over: time and days renewed, version kept.
    TermsOfServicePopup::setConsentTime(consentTextDaysAgo(31));
    // Page version 0 is not newer than the stored 1, so the expired period alone causes this
    // renewal. Writing the version too would lower it to 0 and make the next judgement ask again.
    TermsOfServicePopup::recordConsent(0, 14);
    EXPECT_NE(TermsOfServicePopup::getConsentTime(), consentTextDaysAgo(31));
    EXPECT_EQ(TermsOfServicePopup::getConsentRetensionDays(), 14);
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", 0), 1);
}

// --- the popup ---------------------------------------------------------------------------

class PrivacyPopupTest : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        // The two numbers sit in different places, one in a markup comment and one in visible text
        // with spaces around the sign, so both have to be found in the raw page text.
        writePage(kPrivacyPage, "<html>\n<!-- version=3 -->\n<p>days = 30</p>\n</html>\n");
        TermsOfServicePopup::this_ = nullptr;
    }

    TermsOfServicePopup* open(bool withStart = true) {
        // Cleared first, so that a true found later proves that the popup itself handed control
        // back to the start page.
        StartPageScene::isFront = false;
        TermsOfServicePopup* popup = TermsOfServicePopup::create();
        popup->setEnableStartBtn(withStart);
        popup->parentNode = screen_;
        popup->show();
        return popup;
    }
    static bool shown(TermsOfServicePopup* popup) {
        // is_showing is static and says nothing about which popup it means, so this popup's own
        // frame is checked as well.
        return framesUntil([popup] { return TermsOfServicePopup::is_showing && popup->getFrame()->isVisible(); });
    }
};

TEST_F(PrivacyPopupTest, ShowsThePageOnceReadAndStartsOnce) {
    TermsOfServicePopup* popup = open();
    // The start takes the popup off its parent; this reference keeps it alive for the second
    // start, the close and the checks after them.
    RefPtr<TermsOfServicePopup> keep(popup);
    WebView* view = popup->getWebView();
    ASSERT_NE(view, nullptr);
    // Until the page has been read, both the frame and the view stay hidden, so a page that fails
    // is not seen half built.
    EXPECT_FALSE(popup->getFrame()->isVisible());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->getURL(), "https://www.quorvel.invalid/kelpnest/pages/en/privacy_policy.html");
    // The view is 500 wide and centred on x = 320, which puts its left edge at 70 and its lower
    // edge at 1136 - 860 = 276.
    EXPECT_EQ(view->getRect(), Rect(320 - 250, 1136 - 860, 500, 500));
    EXPECT_EQ(WebView::getReceiver(), popup);

    ASSERT_TRUE(shown(popup));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(popup->getPageVersion(), 3);
    EXPECT_EQ(popup->getPageDays(), 30);

    CustomMenuItem* start = buttonShowing(popup, "Common/zorviforeign_btn_gamestart_submit.png");
    ASSERT_NE(start, nullptr);
    tapNode(start);
    popup->onClickStart(nullptr);  // a second start
    popup->onClickBtnClose(nullptr);  // and a close after it
    // One sound for three calls shows that the first start ended the popup and the other two
    // returned without effect.
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_TRUE(StartPageScene::isFront);
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(TermsOfServicePopup::is_showing);
    EXPECT_EQ(WebView::getReceiver(), nullptr);
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", 0), 3);
    EXPECT_EQ(settings()->getIntegerForKey("privacy_policy_consent_period_en", 0), 30);
    // The popup has left the screen but remains registered here, because the SDK answer that opens
    // the next scene is still to come.
    EXPECT_EQ(TermsOfServicePopup::this_.load(), popup);
}

TEST_F(PrivacyPopupTest, CloseRecordsNothingAndAStartAfterItIsIgnored) {
    TermsOfServicePopup* popup = open();
    ASSERT_TRUE(shown(popup));
    RefPtr<TermsOfServicePopup> keep(popup);
    popup->onClickBtnClose(nullptr);
    popup->onClickStart(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_TRUE(StartPageScene::isFront);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The default of -1 tells an absent key from a stored 0, which would count as an opt-out.
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", -1), -1);
    // Nothing is left waiting, so a late SDK answer would find no start to carry on with.
    EXPECT_EQ(TermsOfServicePopup::this_.load(), nullptr);
}

TEST_F(PrivacyPopupTest, ReadingOnlyHasNoStartButton) {
    TermsOfServicePopup* popup = open(false);
    ASSERT_TRUE(shown(popup));
    EXPECT_EQ(buttonShowing(popup, "Common/zorviforeign_btn_gamestart_submit.png"), nullptr);
    EXPECT_NE(buttonShowing(popup, "Common/btn_x_close.png"), nullptr);
}

TEST_F(PrivacyPopupTest, AFailedProbeClosesThePopupUnseen) {
    for (int status : {404, 500}) {
        // The answer set for the first status is cleared before the next one is set.
        servers().reset();
        answerPage(kPrivacyPage, status);
        TermsOfServicePopup* popup = open();
        RefPtr<TermsOfServicePopup> keep(popup);
        WebView* view = popup->getWebView();
        // A failed page takes the popup off its parent, so this is the condition to wait for;
        // shown() would not become true.
        ASSERT_TRUE(framesUntil([&] { return popup->getParent() == nullptr; })) << status;
        EXPECT_TRUE(view->isDestroyed());
        EXPECT_FALSE(TermsOfServicePopup::is_showing);
        EXPECT_TRUE(StartPageScene::isFront);
        EXPECT_EQ(takeEffects(), std::vector<std::string>()) << "closed without a sound";
    }
}

TEST_F(PrivacyPopupTest, AnAnswerAfterTheCloseChangesNothing) {
    stallPage(kPrivacyPage, 0.3);
    TermsOfServicePopup* popup = open();
    RefPtr<TermsOfServicePopup> keep(popup);
    // The close comes while the page is still held back for 0.3 seconds, so the answer meets a
    // popup that has already ended.
    popup->onClickBtnClose(nullptr);
    ASSERT_TRUE(untilAnswered(popup));
    frames(2);
    EXPECT_FALSE(TermsOfServicePopup::is_showing);
    // A version still at 0 shows that the late page was not even read into the popup.
    EXPECT_EQ(popup->getPageVersion(), 0);
}

TEST_F(PrivacyPopupTest, LeavingTheSceneTakesTheViewAndTheSlot) {
    TermsOfServicePopup* popup = open();
    ASSERT_TRUE(shown(popup));
    WebView* view = popup->getWebView();
    // Only the view is held, not the popup, so leaving the screen can release the popup while the
    // view remains to be asked.
    RefPtr<WebView> keepView(view);
    restartScreen();
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_EQ(WebView::getReceiver(), nullptr);
    EXPECT_FALSE(TermsOfServicePopup::is_showing);
}

TEST_F(PrivacyPopupTest, TheSdkAnswerIsActedOnOnceOnTheRenderingThread) {
    TermsOfServicePopup* popup = open();
    ASSERT_TRUE(shown(popup));
    popup->onClickStart(nullptr);
    ASSERT_NE(TermsOfServicePopup::this_.load(), nullptr);
    // The Java side answers on its own thread, twice.
    std::thread java([] {
        TermsOfServicePopup::onInitializedSDK();
        TermsOfServicePopup::onInitializedSDK();
    });
    // Joining first means that both answers have finished, so the checks below do not race with
    // them.
    java.join();
    // The answer clears the waiting start at once on its own thread, which is why the second call
    // finds nothing; the scene change itself waits for a frame on the rendering thread.
    EXPECT_EQ(TermsOfServicePopup::this_.load(), nullptr);
    EXPECT_EQ(countLines("TermsOfServicePopup::transitionOpeningScene"), 0) << "not before the next frame";
    frame();
    EXPECT_EQ(countLines("TermsOfServicePopup::transitionOpeningScene"), 1);
}

}  // namespace
}  // namespace consent_test
