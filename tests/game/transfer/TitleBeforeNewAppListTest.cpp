// The title screen built while the new-app list is still on its way: its first use of the
// list sends the process's one download, and it shows the ordinary recommend picture; a title
// built after the list came shows the new-app one.
#include <gtest/gtest.h>

#include <string>

#include "Classes/home/TitleScene.h"
#include "Classes/transfer/NewAppTitleManager.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

namespace {

using firstrun_test::FirstRunFixture;

const char* const kOrdinary = "Title/Common/zorviforeign_recommend_btn.png";
const char* const kNew = "Title/Common/zorviforeign_recommend_new_btn.png";

class TitleBeforeNewAppListTest : public FirstRunFixture {
protected:
    static TitleScene* show() {
        runScene(TitleScene::scene(-1));
        return TitleScene::getTitle(director()->getRunningScene());
    }
    // The recommend button's picture: the ordinary or the new-app one.
    static std::string recommendPicture(TitleScene* title) {
        zorvi::Node* recommend = title ? title->getChildByTag(TitleScene::RECOMMEND_TAG) : nullptr;
        if (!recommend) return "(no button)";
        if (buttonShowing(recommend, kNew)) return kNew;
        return buttonShowing(recommend, kOrdinary) ? kOrdinary : "(another picture)";
    }
};

TEST_F(TitleBeforeNewAppListTest, ATitleBuiltBeforeTheListArrivesShowsTheOrdinaryPicture) {
    const std::string path = "/kelpnest/app/common/en/new_app_title.txt";
    zorvi::test::ServerFixture::shared().writeFile(path.substr(1),
                                                   "android,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST\n");
    answer(path, stalled(0.5));

    TitleScene* early = show();  // the first use of the list in this process
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(countLines("NewAppTitleManager::request https://cdn.quorvel.invalid" + path), 1);
    NewAppTitleManager* newApps = NewAppTitleManager::getInstance();
    EXPECT_TRUE(newApps->isRequestNow());
    EXPECT_EQ(recommendPicture(early), kOrdinary);

    ASSERT_TRUE(framesUntil([&] { return !newApps->isRequestNow(); }));
    EXPECT_TRUE(newApps->isExistNewAppTitle());
    EXPECT_EQ(recommendPicture(early), kOrdinary) << "the title already built stays as it was";
    EXPECT_EQ(recommendPicture(show()), kNew);
    EXPECT_EQ(countLines("NewAppTitleManager::request"), 1) << "one download per process";
}

}  // namespace
