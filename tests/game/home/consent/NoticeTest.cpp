// The important notice: shown only for a notice newer than the one dismissed with the box
// ticked, the tick stored at the close only, and the start page's buttons active again
// after every way the popup ends.
#include <string>

#include "Classes/home/ImportantNoticePopup.h"
#include "Classes/home/StartPageScene.h"
#include "engine/scene/MenuItemToggle.h"
#include "tests/game/home/consent/ConsentFixture.h"

using namespace zorvi;

namespace consent_test {
namespace {

// Follows the important notice from its opening to each way it can end. open() shows a popup whose
// frame and view stay hidden while the page is probed, and decided() steps frames until it has
// either appeared or left its parent. The page's version is compared with the stored one, and a
// close with the box ticked stores the page's version for the current language. Tests hold a
// RefPtr where they look at a popup after its end, since leaving the parent may free it.
constexpr const char* kNoticePage = "important_notice";

class NoticeTest : public ConsentFixture {
protected:
    ImportantNoticePopup* open() {
        ImportantNoticePopup* popup = ImportantNoticePopup::create();
        popup->parentNode = screen_;
        popup->show();
        return popup;
    }
    // Until the probe has decided: the popup is shown or gone.
    static bool decided(ImportantNoticePopup* popup) {
        // Both outcomes end the wait, so callers still have to check which one happened.
        return framesUntil([popup] { return popup->getParent() == nullptr || popup->getFrame()->isVisible(); });
    }
    static MenuItemToggle* checkBox(ImportantNoticePopup* popup) {
        MenuItemToggle* found = nullptr;
        // The box is found by type, so the tests do not depend on where it sits in the popup;
        // without one the result is null.
        popup->visitInDrawOrder([&](Node* node) {
            if (auto* toggle = dynamic_cast<MenuItemToggle*>(node)) found = toggle;
        });
        return found;
    }
    static void tapCheckBox(ImportantNoticePopup* popup) { tapNode(checkBox(popup)); }
};

TEST_F(NoticeTest, ShowsOnlyANoticeNewerThanTheDismissedOne) {
    struct Case {
        const char* page;
        int stored;  // -1: nothing stored
        bool shows;
    };
    // The page must be strictly newer than the stored version, and nothing stored counts as 0. So
    // 2 over 1 shows, 1 over 1 does not, and a page without a number reads as 0 and stays hidden
    // even over 0.
    const Case cases[] = {{"<p>version=1</p>", -1, true},   {"<p>version=1</p>", 0, true},
                          {"<p>version = 2</p>", 1, true},  {"<p>version=1</p>", 1, false},
                          {"<p>version=3</p>", 5, false},   {"<p>no number</p>", 0, false}};
    for (const Case& c : cases) {
        writePage(kNoticePage, c.page);
        settings()->deleteValueForKey("last_notice_version_en");
        if (c.stored >= 0) ImportantNoticePopup::setLastNoticeVersion(c.stored);
        ImportantNoticePopup* popup = open();
        RefPtr<ImportantNoticePopup> keep(popup);
        WebView* view = popup->getWebView();
        EXPECT_FALSE(popup->getFrame()->isVisible());
        EXPECT_FALSE(view->isVisible());
        ASSERT_TRUE(decided(popup));
        EXPECT_EQ(popup->getParent() != nullptr, c.shows) << c.page << " over " << c.stored;
        EXPECT_EQ(view->isVisible(), c.shows);
        // A notice that is not shown gives its view up at once instead of keeping it hidden.
        EXPECT_EQ(view->isDestroyed(), !c.shows);
        if (c.shows) popup->onClickBtnClose(nullptr);
        // The shown rows were closed without a tick, so the stored value must be the one the row
        // began with.
        EXPECT_EQ(ImportantNoticePopup::getLastNoticeVersion(), c.stored < 0 ? 0 : c.stored) << "only a tick stores";
    }
}

TEST_F(NoticeTest, TheTickIsStoredAtTheCloseOnly) {
    writePage(kNoticePage, "version=4");
    // Ticked and unticked again: nothing stored.
    ImportantNoticePopup* popup = open();
    ASSERT_TRUE(decided(popup));
    tapCheckBox(popup);
    EXPECT_TRUE(popup->isTicked());
    // Storing at the tick would lose the player's chance to untick, which the next tap uses.
    EXPECT_EQ(ImportantNoticePopup::getLastNoticeVersion(), 0) << "the tick alone stores nothing";
    tapCheckBox(popup);
    EXPECT_FALSE(popup->isTicked());
    tapNode(buttonShowing(popup, "Common/btn_x_close.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_EQ(ImportantNoticePopup::getLastNoticeVersion(), 0);

    // Ticked at the close: the page's version; a second close does nothing more.
    popup = open();
    RefPtr<ImportantNoticePopup> keep(popup);
    ASSERT_TRUE(decided(popup));
    tapCheckBox(popup);
    popup->onClickBtnClose(nullptr);
    // The repeated close must neither play a second sound nor store again; the effects below are
    // counted over both calls.
    popup->onClickBtnClose(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_EQ(ImportantNoticePopup::getLastNoticeVersion(), 4);

    // Each language keeps its own.
    LanguageManager::setSelectedLanguage(E_LANG_GERMAN);
    EXPECT_EQ(ImportantNoticePopup::getLastNoticeVersion(), 0);
    // The selection is static, so it is put back to English for what follows.
    LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
}

TEST_F(NoticeTest, AFailedProbeClosesItUnseen) {
    answerPage(kNoticePage, 404);
    ImportantNoticePopup* popup = open();
    RefPtr<ImportantNoticePopup> keep(popup);
    ASSERT_TRUE(decided(popup));
    EXPECT_EQ(popup->getParent(), nullptr);
    // The failure may come before or after a view exists, so both states are accepted as long as
    // no live view remains.
    EXPECT_TRUE(popup->getWebView() == nullptr || popup->getWebView()->isDestroyed());
    EXPECT_EQ(takeEffects(), std::vector<std::string>());
}

TEST_F(NoticeTest, EveryEndMakesTheStartPageActiveAgain) {
    struct Case {
        const char* name;
        const char* page;  // null: the page answers 404
        int how;           // 0 probe decides, 1 close button, 2 leaving with the screen
    };
    // No row ticks the box, so nothing is stored in between and version 1 stays new for the later
    // rows, while version 0 equals the unstored 0 and ends at the probe.
    const Case cases[] = {{"probe failed", nullptr, 0}, {"not newer", "version=0", 0},
                          {"closed", "version=1", 1}, {"left with the screen", "version=1", 2}};
    for (const Case& c : cases) {
        servers().reset();
        if (c.page) {
            writePage(kNoticePage, c.page);
        } else {
            answerPage(kNoticePage, 404);
        }
        ImportantNoticePopup* popup = open();
        RefPtr<ImportantNoticePopup> keep(popup);
        StartPageScene::isFront = false;  // as the start page does after show()
        // The flag was lowered after show(), so whichever end follows has to raise it again, the
        // probe's included.
        ASSERT_TRUE(decided(popup)) << c.name;
        if (c.how == 0) {
            EXPECT_EQ(popup->getParent(), nullptr) << c.name;
        } else if (c.how == 1) {
            popup->onClickBtnClose(nullptr);
        } else {
            restartScreen();
        }
        // If one way out missed this, the start page would stay on screen with its buttons dead.
        EXPECT_TRUE(StartPageScene::isFront) << c.name;
        EXPECT_TRUE(popup->getWebView()->isDestroyed()) << c.name;
    }
}

}  // namespace
}  // namespace consent_test
