// The bridge against the Java stand-in: each wrapper kind's call as the stand-in records it,
// the stand-in's answers from its device profile, and its answers through the entry points from
// its own Java thread (the chosen language, the movie end, the SDK start, the exit dialog, and an
// advert's outside screen with its result and end card).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BridgeFixture.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/NativeEntries.h"
#include "Classes/foundation/ServiceManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using namespace zorvi::testing;
using namespace bridge_test;

namespace {

using Texts = std::vector<std::string>;

class BridgeJvmTest : public test::JvmTest {
protected:
    // The base comes first because clearing the records needs its env. The records are cleared
    // last, so calls made while the scene starts do not count. If the folder assertion fails,
    // gtest skips the test body but still runs TearDown, so stop() has to cope with a scene that
    // was never started.
    void SetUp() override {
        JvmTest::SetUp();
        ASSERT_TRUE(install_.use());
        scene_.start();
        clearJavaRecords(env);
    }
    void TearDown() override {
        // Whatever the stand-in still has due lands before the next test.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Runs what late entries handed to the game thread while the application and scene still
        // exist.
        BridgeScene::frame();
        // Goes back through SetUp in reverse: first the game's state, then the settings store, and
        // the JVM base last.
        scene_.stop();
        SettingsStore::getInstance()->close();
        JvmTest::TearDown();
    }

    // Replaces the whole profile. Loading sends a setTimezoneOffset entry of its own, so the
    // records are emptied afterwards; a test that wants to see that entry calls loadProfileText
    // directly. The assertion leaves only this helper, so the test itself goes on after a failed
    // load.
    void useProfile(const std::string& json) {
        std::string error;
        ASSERT_TRUE(loadProfileText(json, &error)) << error;
        clearJavaRecords(env);
    }

    // Runs frames until `done` holds, for at most five seconds of wall time, then one more for
    // what the last entry handed over (the stand-in records an entry once it has returned).
    static bool framesUntil(const std::function<bool()>& done) {
        // On a timeout the extra frame is skipped and the caller gets false.
        if (!BridgeScene::framesUntil(done)) return false;
        BridgeScene::frame();
        return true;
    }

    // The entries sent so far, once `count` of them have come.
    Texts entriesOnceThere(std::size_t count) {
        Texts entries;
        // Each poll takes only the new entries, hence the appending. The result is ignored on
        // purpose: after a timeout the shorter list goes back and the caller's comparison shows
        // what is absent. More than `count` entries can come back if several arrive together.
        framesUntil([&] {
            for (const std::string& e : takeJavaEntries(env)) entries.push_back(e);
            return entries.size() >= count;
        });
        return entries;
    }

    // Declared before the scene, so it is destroyed after it.
    launch_test::InstallFolder install_;
    BridgeScene scene_;
};

// One wrapper call and the complete list of Java calls it must cause, in order. An empty list
// means that nothing may reach Java.
struct CallCase {
    const char* name;
    std::function<void()> call;
    Texts recorded;
};

// The calls are compared as text: the method name, then its arguments separated by spaces. An
// empty argument still leaves its space, as in "mkdirs " and in the double space of "initMovieAd 0
// 1  0".
TEST_F(BridgeJvmTest, EachWrapperKindReachesTheStandInWithItsArguments) {
    // With -1 an advert opens no outside screen, so the advert cases below add no nativeOnPause or
    // nativeOnResume to the entries counted after the loop.
    useProfile(R"({"manufacturer": "huawei", "outside_screen_ms": -1})");
    AppConfig::getInstance()->loadText(R"({"ad": {"id_admob_or_adx_rectangle": "rect-1"}})");
    // playOpeningMovie passes the selected language on as its last argument, so the expected text
    // has to be built from the current value.
    const std::string language = std::to_string(LanguageManager::getSelectedLanguage());
    clearJavaRecords(env);  // the device language asked just now is recorded too
    const CallCase cases[] = {
        {"no arguments", [] { CommonBridge::showAidExit(); }, {"showAidExit"}},
        {"a text", [] { CommonBridge::mkdirs(""); }, {"mkdirs "}},
        {"the folder is not passed on", [] { CommonBridge::updateGallery("a.png", "folder"); }, {"updateGallery a.png"}},
        {"a request code", [] { CommonBridge::showAdColony(E_AD_REQ_SIDE); }, {"showAdColony 1"}},
        {"a text and a kind", [] { CommonBridge::initAdgRect("12345", 2); }, {"initAdgRect 12345 2"}},
        {"skip, volume and language (stopped: its end must not reach later tests)",
         [] { CommonBridge::playOpeningMovie(true, 0.5f); CommonBridge::stopOpeningMovie(); },
         {"playOpeningMovie 1 0.5 " + language, "stopOpeningMovie"}},
        {"the configured rectangle unit", [] { CommonBridge::initAdmobRect(); }, {"initAdmobNativeAd rect-1"}},
        {"AdMob for a maker in lower case: the HUAWEI unit",
         [] { CommonBridge::initMovieAd(E_AD_MOVIE_INIT_ALL, E_AD_MOVIE_ADMOB, 2500); },
         {"initMovieAd 0 5 ca-app-pub-0000000000000000/1000000003 2500"}},
        {"another network: no unit", [] { CommonBridge::initMovieAd(E_AD_MOVIE_INIT_ALL, E_AD_MOVIE_MAIO, 0); },
         {"initMovieAd 0 1  0"}},
        {"the built-in interstitial unit", [] { CommonBridge::initAdmobInterstatial(); },
         {"initAdmobInterstatial ca-app-pub-0000000000000000/1000000001"}},
        {"texts and a flag", [] { CommonBridge::sendAppForestResult("a", "b", true, "c"); },
         {"sendAppForestResult a b true c"}},
        {"four texts", [] { CommonBridge::sendReword("a", "b", "c", "d"); }, {"sendReword a b c d"}},
        {"only logs", [] { CommonBridge::sendCAReward("a", "b", "c", "d"); }, {}},
        {"a flag and a point", [] { CommonBridge::setVisibleAmoadIcon(false, 3, -4); }, {"setVisibleAmoadIcon false 3 -4"}},
        {"overlay, left", [] { ServiceManager::ServiceRequest("t", Rect(1, 2, 3, 4), 7, 1, 1); },
         {"ServiceRequestLocalLeft t 1.0 2.0 3.0 4.0 7"}},
        {"overlay, centred", [] { ServiceManager::ServiceRequest("t", Rect(1, 2, 3, 4), 7, 1, 0); },
         {"ServiceRequestLocalCenter t 1.0 2.0 3.0 4.0 7"}},
        {"overlay of another kind: nothing", [] { ServiceManager::ServiceRequest("t", Rect(), 7, 2, 1); }, {}},
        {"overlay removed", [] { ServiceManager::ServiceRemove(7); }, {"ServiceRemove 7"}},
        {"the browser", [] { BrowserLauncher::launchUrl("https://example.org/?q=1"); },
         {"launchUrl https://example.org/?q=1"}},
        {"the browser from a thread of the game's own",
         [] { std::thread([] { BrowserLauncher::launchUrl("https://example.org/"); }).join(); },
         {"launchUrl https://example.org/"}},
        {"the web view, through the browser's lookup",
         [] { CommonBridge::addWebView("https://example.org/"); CommonBridge::closeWebView(); },
         {"addWebView https://example.org/", "closeWebView"}},
        {"an interstitial without an outside screen", [] { CommonBridge::showCBInterstitial(); }, {"showCBInterstitial"}},
        {"the AppLovin reward video is off", [] { CommonBridge::showAppLovinRewardVideo(E_AD_REQ_PIECE); }, {}},
    };
    // Reading the language above may have asked the device for it.
    clearJavaRecords(env);
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // Taking the calls empties the list for the next case. The entries are left alone here and
        // pile up until the check after the loop.
        EXPECT_EQ(takeJavaCalls(env), c.recorded);
        // A pending Java exception would spoil the JNI calls of the following cases.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // The two that answer: the movie's result and the plug-in's report of the slot.
    EXPECT_EQ(entriesOnceThere(2), (Texts{"onAdColonyAdFinished true 1", "receiveAdMessage ReceiveAd 12345"}));

    // Still false although addWebView ran in the table: of the two web views only the one opened
    // below stops the music.
    EXPECT_FALSE(CommonBridge::isStopBGM);
    CommonBridge::showRecmWebView("https://example.org/recm");
    EXPECT_TRUE(CommonBridge::isStopBGM);
    // This switch is seen in the game's own touch dispatcher, so it is checked there and not in
    // the Java records.
    CommonBridge::setCPlusUserInteractionEnabled(false);
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    CommonBridge::setCPlusUserInteractionEnabled(true);
    EXPECT_TRUE(Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

// Covers the forms a profile value can take, then the defaults that apply when the profile is
// empty.
TEST_F(BridgeJvmTest, AnswersComeFromTheDeviceProfile) {
    // "ready" is either a flag for every request code or a list of the codes that are ready. [1]
    // makes the side request (1) ready and leaves the piece request (0) not ready.
    useProfile(R"({"manufacturer": "Acme", "id_info": "device-42", "package_name": "jp.example.game",
        "external_storage": "/sdcard0", "storage_permission": false,
        "adverts": {"adcolony": {"ready": [1]}, "vungle": {"ready": true}, "smaad": {"ready": [0], "state": 7},
                    "chartboost": {"ready": false}, "admob": {"ready": [1]},
                    "cb_interstitial_state": 2, "cb_story_end_state": 3}})");
    EXPECT_EQ(CommonBridge::getDeviceManufacturer(), "Acme");
    EXPECT_EQ(CommonBridge::getIdInfoString(), "device-42");
    EXPECT_EQ(CommonBridge::getPackageName(), "jp.example.game");
    EXPECT_EQ(CommonBridge::getExternalStorageDirectory(), "/sdcard0");
    EXPECT_FALSE(CommonBridge::getStoragePermission());
    EXPECT_FALSE(CommonBridge::isReadyAdColony(E_AD_REQ_PIECE));
    EXPECT_TRUE(CommonBridge::isReadyAdColony(E_AD_REQ_SIDE));
    // Without a "state" in the profile the state follows from readiness: 0 for a ready code, 1 for
    // one that is not.
    EXPECT_EQ(CommonBridge::getAdColonyState(E_AD_REQ_PIECE), 1);
    EXPECT_EQ(CommonBridge::getAdColonyState(E_AD_REQ_SIDE), 0);
    EXPECT_TRUE(CommonBridge::isReadyVungle());
    EXPECT_TRUE(CommonBridge::isReadySmaad(E_AD_REQ_PIECE));
    EXPECT_FALSE(CommonBridge::isReadySmaad(E_AD_REQ_SIDE));
    // A stated "state" wins over the derived one: side is not ready here, which alone would give
    // 1.
    EXPECT_EQ(CommonBridge::getSmaadState(E_AD_REQ_SIDE), 7);
    EXPECT_FALSE(CommonBridge::isReadyCBMovie(E_AD_REQ_PIECE));
    EXPECT_EQ(CommonBridge::getCBMovieState(E_AD_REQ_PIECE), 1);
    EXPECT_TRUE(CommonBridge::isReadyAdmobRewardVideo());
    EXPECT_FALSE(CommonBridge::isReadyAppLovinRewardVideo());
    EXPECT_EQ(CommonBridge::getCBInterstitialState(), 2);
    EXPECT_EQ(CommonBridge::getCBStoryEndInterstitialMovieState(), 3);
    // Methods the game does not call answer fixed defaults.
    EXPECT_FALSE(CommonBridge::isTablet());
    // False has to come from Java here, as for isTablet above: the wrappers themselves fall back
    // to true when the method cannot be called.
    EXPECT_FALSE(CommonBridge::isFirstShowAppliPromotionWallOnToday());
    EXPECT_EQ(CommonBridge::getRakutenRdNotGetMissionCount(), 0);
    EXPECT_FALSE(CommonBridge::isInstallApp("jp.example.other"));
    EXPECT_FALSE(ServiceManager::ServiceExist(1));
    EXPECT_FALSE(CommonBridge::isReadyCBInterstitial());

    // The defaults: external storage in the data folder, permission given.
    useProfile("{}");
    // Nothing of the earlier profile survives the load: "/sdcard0" gives way to the default folder
    // and "Acme" to "Generic".
    EXPECT_EQ(CommonBridge::getExternalStorageDirectory(), install_.path() + "external");
    EXPECT_TRUE(CommonBridge::getStoragePermission());
    EXPECT_EQ(CommonBridge::getDeviceManufacturer(), "Generic");
    EXPECT_EQ(CommonBridge::getIdInfoString(), "stand-in device");
    EXPECT_EQ(CommonBridge::getPackageName(), "jp.co.quorvel.vedad.games.zorviforeign");
}

// Creates an identity while the log is captured and looks for it in every captured line.
TEST_F(BridgeJvmTest, TheInstallIdentityIsNotLogged) {
    LogCapture log;
    const std::string uuid = CommonBridge::createUUID();
    // 36 characters is the usual text form of a UUID. This has to stop the test, because an empty
    // text would be found in every line below.
    ASSERT_EQ(uuid.size(), 36u);
    // Shows that the capture was at work during the call; otherwise the search below could pass on
    // an empty log.
    EXPECT_TRUE(log.contains("createUUID::fin"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(uuid), std::string::npos) << line;
}

// Runs each row for both request codes, with the state from the profile, the priority from the
// game's configuration and the wait from AdManager.
TEST_F(BridgeJvmTest, MaioReadinessFollowsItsStateItsPriorityAndItsWait) {
    struct Case {
        int state;
        int priority;
        bool waiting;
        bool ready;
    };
    // States 0 and 4 are ready even while waiting, 1 and -1 are not ready even without a wait. For
    // 2 and 3 the priority decides whether the wait counts: state 2 is held back by it at priority
    // 0 but not at 1, and state 3 is held back at priority 1 but not at 0.
    const Case cases[] = {
        {0, 0, true, true},   {1, 0, false, false}, {-1, 0, false, false}, {2, 0, true, false},
        {2, 0, false, true},  {2, 1, true, true},   {3, 1, true, false},   {3, 0, true, true},
        {4, 0, true, true},
    };
    for (const Case& c : cases) {
        for (_e_ad_req_code code : {E_AD_REQ_PIECE, E_AD_REQ_SIDE}) {
            SCOPED_TRACE("state " + std::to_string(c.state) + " priority " + std::to_string(c.priority) +
                         (c.waiting ? " waiting" : "") + " code " + std::to_string(code));
            useProfile(R"({"adverts": {"maio": {"state": )" + std::to_string(c.state) + "}}}");
            // Each request code has its own settings table. For the piece code and priority 1 the
            // text becomes {"ad": {"movie": {"piece_setting": {"maio_priority": 1}}}}.
            const char* table = code == E_AD_REQ_PIECE ? "piece_setting" : "side_setting";
            AppConfig::getInstance()->loadText(std::string(R"({"ad": {"movie": {")") + table +
                                               R"(": {"maio_priority": )" + std::to_string(c.priority) + "}}}}");
            // Clears the counters of the row before, since both codes are written in turn.
            AdManager::resetAllMovieWaitTime();
            // A counter above zero means waiting. No frame runs before the check, so the value is
            // still the one set here. The codes are 0 and 1, which makes 1 - code the other one.
            AdManager::m_movie_wait_counter[code][E_AD_MOVIE_MAIO] = c.waiting ? 1.0f : 0.0f;
            // The other code's wait never counts.
            AdManager::m_movie_wait_counter[1 - code][E_AD_MOVIE_MAIO] = c.waiting ? 0.0f : 1.0f;
            EXPECT_EQ(CommonBridge::isReadyMaio(code), c.ready);
        }
    }
}

// Follows one answer after another from the Java thread into the game: language, movie end, SDK
// start and exit.
TEST_F(BridgeJvmTest, TheStandInAnswersThroughTheEntriesFromItsJavaThread) {
    // A delay of 0 still means an answer from another thread, so frames have to run before its
    // effect can be expected.
    useProfile(R"({"language_answer": 3, "opening_movie_ms": 0, "sdk_init_ms": 0, "exit_dialog": "quit"})");
    CommonBridge::showSelectLangListView();
    // The flag tells that an answer has arrived; the chosen language is read only after it.
    ASSERT_TRUE(framesUntil([] { return LangSelectScene::req_update_lang.load(); }));
    EXPECT_EQ(LangSelectScene::selected_lang, 3);

    CommonBridge::playOpeningMovie(false, 1.0f);
    ASSERT_TRUE(framesUntil([] { return OpeningScene::isMovieEnd.load(); }));

    // A second start before the answer replaces the handler; each answer runs what is pending.
    static int firstRuns, secondRuns;
    // The handlers capture nothing, so their counters are static and need zeroing when the test is
    // repeated in one process.
    firstRuns = secondRuns = 0;
    CommonBridge::onStartedGame([] { ++firstRuns; });
    CommonBridge::onStartedGame([] { ++secondRuns; });
    // No entry has been taken since the profile was loaded, so the list also holds the two earlier
    // answers. Both starts are answered, although only one handler is left.
    EXPECT_EQ(entriesOnceThere(4),
              (Texts{"onSelectedLanguage 3", "openingMovieEnd", "onInitializedSDK", "onInitializedSDK"}));
    EXPECT_EQ(firstRuns, 0);
    // One run for two answers: the first uses up the pending handler and the second finds none.
    EXPECT_EQ(secondRuns, 1);

    CommonBridge::showAidExit();
    ASSERT_TRUE(framesUntil([] { return Director::getInstance()->isEnded(); }));
    // The four earlier entries were already taken, so only the exit dialog's answer remains.
    EXPECT_EQ(takeJavaEntries(env), Texts{"gameEnd"});
}

// Also checks that a "stay" answer to the exit dialog sends nothing to the game.
TEST_F(BridgeJvmTest, AStoppedOpeningMovieReportsNoEnd) {
    useProfile(R"({"opening_movie_ms": 100, "exit_dialog": "stay"})");
    CommonBridge::playOpeningMovie(true, 0.0f);
    CommonBridge::stopOpeningMovie();
    CommonBridge::showAidExit();
    // Longer than the movie's 100 ms, so an end that was still due would have been sent by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // An entry's effect may need a frame to reach the game; without this one the two flags could
    // be false merely because nothing had run.
    BridgeScene::frame();
    EXPECT_FALSE(OpeningScene::isMovieEnd);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    // Nothing was sent at all, which is stricter than the game having ignored an answer.
    EXPECT_EQ(takeJavaEntries(env), Texts{});
}

// Loads the profile directly, since useProfile would throw away the entry under test, and runs no
// frame before checking.
TEST_F(BridgeJvmTest, TheProfilesTimeZoneReachesTheClockBeforeTheLoadReturns) {
    std::string error;
    ASSERT_TRUE(loadProfileText(R"({"time_zone": "Africa/Lagos"})", &error)) << error;
    // Lagos is one hour ahead of UTC all year, so the offset in minutes is 60 on any date.
    EXPECT_EQ(NtpManager::timezone_diff, 60);
    EXPECT_EQ(takeJavaEntries(env), Texts{"setTimezoneOffset 60"});
    ASSERT_TRUE(loadProfileText("{}", &error)) << error;
    // A profile without a time zone goes back to nine hours, 9 * 60 = 540, and does not keep the
    // 60 from before.
    EXPECT_EQ(NtpManager::timezone_diff, 540);
}

// The slot's id makes the round trip: it goes out with initAdgRect and comes back in the plug-in's
// message.
TEST_F(BridgeJvmTest, TheAdvertPlugInReportsAPreparedSlot) {
    LogCapture log;
    CommonBridge::initAdgRect("48203", 1);
    // The log line is the sign waited for, as it shows the message has reached AdManager and not
    // just left Java.
    ASSERT_TRUE(framesUntil([&] { return log.contains("AdManager::receiveAdMessage()"); }));
    EXPECT_TRUE(log.contains("AdManager::receiveAdMessage()**::retmsg::ReceiveAd:retid::48203"));
    EXPECT_EQ(takeJavaEntries(env), Texts{"receiveAdMessage ReceiveAd 48203"});
}

// An advert call under its own profile, with the entries expected in exactly this order and the
// state the game must end in.
struct OutsideCase {
    const char* name;
    const char* profile;
    std::function<void()> show;
    Texts entries;
    bool awake;  // frame loop and music running, the return told to the game
};

// After an advert that was shown with an outside screen, the game wakes only once both the return
// and the closed end card have been reported, in either order. If the advert was not shown or gave
// no result, the return alone is enough.
TEST_F(BridgeJvmTest, AnAdvertIsAnOutsideScreenWithItsResultAndItsEndCard) {
    const OutsideCase cases[] = {
        {"Smaad shown: the return waits for the end card",
         R"({"adverts": {"smaad": {"ready": true}}, "outside_screen_ms": 10})",
         [] { CommonBridge::showSmaad(E_AD_REQ_PIECE); },
         {"nativeOnPause", "onSmaadAdFinished true 0", "nativeOnResume", "onSmaadCloseEndCard"}, true},
        {"Chartboost shown, end card before the return",
         R"({"adverts": {"chartboost": {}}, "outside_screen_ms": 10, "end_card_before_foreground": true})",
         [] { CommonBridge::showCBMovie(E_AD_REQ_SIDE); },
         {"nativeOnPause", "onCBAdFinished true 1", "onCBCloseEndCard", "nativeOnResume"}, true},
        {"Smaad shown without an end card: asleep", R"({"adverts": {"smaad": {"end_card": false}}})",
         [] { CommonBridge::showSmaad(E_AD_REQ_PIECE); },
         {"nativeOnPause", "onSmaadAdFinished true 0", "nativeOnResume"}, false},
        {"Chartboost not shown", R"({"adverts": {"chartboost": {"result": "not_shown"}}, "outside_screen_ms": 0})",
         [] { CommonBridge::showCBMovie(E_AD_REQ_PIECE); },
         {"nativeOnPause", "onCBAdFinished false 0", "nativeOnResume"}, true},
        {"AdColony shown, no outside screen", R"({"outside_screen_ms": -1})",
         [] { CommonBridge::showAdColony(E_AD_REQ_PIECE); }, {"onAdColonyAdFinished true 0"}, true},
        {"Vungle with no result", R"({"adverts": {"vungle": {"result": "none"}}})",
         [] { CommonBridge::showVungle(E_AD_REQ_SIDE); }, {"nativeOnPause", "nativeOnResume"}, true},
        {"an interstitial", "{}", [] { CommonBridge::showAdmobInterstatial(); }, {"nativeOnPause", "nativeOnResume"},
         true},
    };
    for (const OutsideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave the game asleep, so each begins with a new application, restarted music
        // and a post counter at zero.
        scene_.stop();
        scene_.start();
        useProfile(c.profile);
        c.show();
        const Texts entries = entriesOnceThere(c.entries.size());
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(BridgeScene::animating(), c.awake);
        EXPECT_EQ(BridgeScene::musicPlays(), c.awake);
        // The flag stays set as long as the game sleeps, as in the case whose end card never
        // closes.
        EXPECT_EQ(CommonBridge::isPlayAdMovie, !c.awake);
        // One post for a completed return. AdColony without an outside screen never left the
        // foreground and the sleeping case has not finished its return, so both expect 0.
        EXPECT_EQ(scene_.foregroundPosts(), c.awake && entries.front() == "nativeOnPause" ? 1 : 0);
        // Cleared in the sleeping case too: coming back to the foreground and waking up are
        // separate steps.
        EXPECT_FALSE(CommonBridge::isBackground);
    }
}

// Writes a known sequence, reads the file back line by line, then tries a refused profile and a
// reload of the same file.
TEST_F(BridgeJvmTest, TheRecordFileHoldsEveryCallAndEntryAsAJsonLineAndStartsAfreshAtEachLoad) {
    // useProfile empties the records in memory but not the file, so the time zone entry sent
    // during the load stays as its first line.
    useProfile(R"({"record_file": "records/r.jsonl", "outside_screen_ms": -1, "time_zone": "Europe/Paris"})");
    // The quotes and the line break have to be escaped in the file; a raw line break would split
    // this call over two lines.
    CommonBridge::showAdgRect(true, "say \"hi\"\n", 4);
    CommonBridge::playOpeningMovie(true, 0.25f);
    CommonBridge::showMaio(E_AD_REQ_SIDE);
    // Waits for Maio's result, which is the fifth line. Without an outside screen it is the only
    // entry due from the advert.
    entriesOnceThere(1);
    const std::string path = install_.path() + "records/r.jsonl";
    std::vector<std::string> lines;
    {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 5u);
    rapidjson::Document doc;
    // All lines share one document, so a returned reference and the kind and name in `doc` hold
    // only until the next parse.
    auto parse = [&](std::size_t i) -> const rapidjson::Value& {
        doc.Parse(lines[i].c_str());
        EXPECT_FALSE(doc.HasParseError()) << lines[i];
        EXPECT_TRUE(doc.IsObject() && doc.HasMember("kind") && doc.HasMember("name") && doc.HasMember("args"))
            << lines[i];
        return doc["args"];
    };
    {
        const auto& args = parse(0);
        EXPECT_STREQ(doc["kind"].GetString(), "entry");
        EXPECT_STREQ(doc["name"].GetString(), "setTimezoneOffset");
        ASSERT_EQ(args.Size(), 1u);
        EXPECT_TRUE(args[0] == 60 || args[0] == 120) << lines[0];  // winter or summer time
    }
    {
        const auto& args = parse(1);
        EXPECT_STREQ(doc["kind"].GetString(), "call");
        EXPECT_STREQ(doc["name"].GetString(), "showAdgRect");
        ASSERT_EQ(args.Size(), 3u);
        EXPECT_TRUE(args[0].IsBool() && args[0].GetBool());
        EXPECT_STREQ(args[1].GetString(), "say \"hi\"\n");
        EXPECT_EQ(args[2].GetInt(), 4);
    }
    {
        const auto& args = parse(2);
        EXPECT_STREQ(doc["name"].GetString(), "playOpeningMovie");
        ASSERT_EQ(args.Size(), 3u);
        // The skip flag is recorded as the number 1, unlike the flag of showAdgRect, which stays a
        // JSON true.
        EXPECT_EQ(args[0].GetInt(), 1);
        // 0.25 has an exact binary form, so widening it from float to double changes nothing.
        EXPECT_DOUBLE_EQ(args[1].GetDouble(), 0.25);
    }
    parse(3);
    EXPECT_STREQ(doc["name"].GetString(), "showMaio");
    {
        const auto& args = parse(4);
        EXPECT_STREQ(doc["kind"].GetString(), "entry");
        EXPECT_STREQ(doc["name"].GetString(), "onMaioAdFinished");
        ASSERT_EQ(args.Size(), 2u);
        EXPECT_TRUE(args[0].IsBool() && args[0].GetBool());
        EXPECT_EQ(args[1].GetInt(), 1);
    }

    // A record file that cannot be made refuses the profile; the one in use goes on.
    std::string error;
    // r.jsonl is a plain file and cannot serve as a folder, so this path cannot be created.
    EXPECT_FALSE(loadProfileText(R"({"record_file": "records/r.jsonl/inside.jsonl"})", &error));
    EXPECT_NE(error.find("record_file"), std::string::npos) << error;
    CommonBridge::showAidExit();
    {
        std::ifstream in(path);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        // The call made after the refusal still lands at the end of the old file. A call without
        // arguments keeps an empty list.
        EXPECT_EQ(last, R"({"kind": "call", "name": "showAidExit", "args": []})");
    }

    // Loading the same file name again empties the file, leaving just the time zone entry of this
    // load, which is sent even when the profile names no zone.
    useProfile(R"({"record_file": "records/r.jsonl"})");
    std::ifstream again(path);
    std::string first, second;
    std::getline(again, first);
    EXPECT_NE(first.find("\"setTimezoneOffset\""), std::string::npos) << first;
    EXPECT_FALSE(std::getline(again, second)) << second;
}

// Each bad profile breaks one rule, and the error has to name the key concerned.
TEST_F(BridgeJvmTest, AProfileWithABadValueIsRefusedAndTheOneInUseStays) {
    // None of the bad profiles names a maker, so a load that wrongly took effect would show as the
    // default "Generic".
    useProfile(R"({"manufacturer": "Kept"})");
    // The reason is only a part of the message that must appear. The two negative times differ
    // because -1 is a valid outside_screen_ms, while opening_movie_ms starts at 0.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"time_zone": "Mars/Olympus"})", "time_zone \"Mars/Olympus\" is not a known time zone"},
        {R"({"exit_dialog": "maybe"})", "exit_dialog must be \"stay\" or \"quit\""},
        {R"({"adverts": {"maio": {"ready": "yes"}}})", "adverts.maio.ready must be true, false or a list"},
        {R"({"adverts": {"smaad": {"result": "later"}}})", "adverts.smaad.result must be"},
        {R"({"adverts": []})", "adverts must be an object"},
        {R"({"opening_movie_ms": -5})", "opening_movie_ms must be 0 or more"},
        {R"({"outside_screen_ms": -2})", "outside_screen_ms must be -1 or more"},
        {R"({"record_file": ""})", "record_file must not be empty"},
        {R"({"language_answer": "fr"})", "language_answer must be an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // Called directly because useProfile asserts that the load succeeds.
        EXPECT_FALSE(loadProfileText(c.json, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(CommonBridge::getDeviceManufacturer(), "Kept");
    }
}

}  // namespace
