#pragma once
// The contact screen's tests: the home fixture with the stand-in servers taking the game's
// host names, small pages of the contact strips and page popups in their static folder, the
// contact screen in front and the web-view slot empty. Answers still on their way when a test
// ends are dropped with the HTTP client.
#include <functional>
#include <string>
#include <vector>

#include "Classes/home/ContactScene.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/WebView.h"
#include "support/ServerFixture.h"
#include "tests/game/home/WallClockFrames.h"
#include "tests/game/home/HomeFixture.h"

namespace contact_test {

// The pages' paths on the web host, by their strings-file entry's page name.
inline std::string pagePath(const std::string& language, const std::string& page) {
    return "/kelpnest/pages/" + language + "/" + page + ".html";
}

class ContactFixture : public home_test::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        zorvi::test::ServerFixture& fixture = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(fixture.prepare());
        for (const char* language : {"en", "fr"}) {
            for (const char* page : {"optout_link", "contact_notice_link", "optout_confirm", "optout_complete",
                                     "important_notice"}) {
                fixture.writeFile(pagePath(language, page).substr(1), std::string("<p>") + page + "</p>");
            }
        }
        ContactScene::is_front = true;
        zorvi::WebView::setReceiver(nullptr);
    }
    void TearDown() override {
        zorvi::HttpClient::destroyInstance();
        HomeFixture::TearDown();
        ContactScene::is_front = true;
        zorvi::WebView::setReceiver(nullptr);
    }

    static zorvi::StandInServers& servers() { return zorvi::test::ServerFixture::shared().servers(); }

    // Every request of `path` answers with `status` (a stall of `stallSeconds` when given,
    // then the normal answer).
    static void answerPath(const std::string& path, int status, double stallSeconds = 0) {
        zorvi::StandInServers::Override rule;
        rule.path = path;
        rule.answer.kind = stallSeconds > 0 ? zorvi::StandInServers::Answer::Kind::Stall
                                            : zorvi::StandInServers::Answer::Kind::Status;
        rule.answer.status = status;
        rule.answer.stallSeconds = stallSeconds;
        servers().addOverride(rule);
    }

    static bool framesUntil(const std::function<bool()>& done) { return home_test::framesUntil(done); }

    // The contact screen running, with both strip probes answered (a strip whose probe failed
    // is destroyed).
    ContactScene* enterContact() {
        director()->replaceScene(ContactScene::scene());
        frames(2);
        ContactScene* contact = runningContact();
        if (!contact) return nullptr;
        const bool answered = framesUntil([contact] {
            return (contact->isOptoutReachable() || contact->getOptoutStrip()->isDestroyed()) &&
                   (contact->isNoticeReachable() || contact->getNoticeStrip()->isDestroyed());
        });
        return answered ? contact : nullptr;
    }
    static ContactScene* runningContact() {
        zorvi::Scene* running = director()->getRunningScene();
        return running ? dynamic_cast<ContactScene*>(running->getChildByTag(ContactScene::TAG)) : nullptr;
    }

    // The children of `parent` of type T.
    template <class T>
    static std::vector<T*> childrenOf(zorvi::Node* parent) {
        std::vector<T*> out;
        for (zorvi::Node* child : parent->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) out.push_back(node);
        }
        return out;
    }

    // A page message as the strip's page script sends it, delivered at the next frame; then
    // the pop-in of a popup it opens.
    static void sendPageMessage(zorvi::WebView* view, const std::string& text) {
        view->deliverPageMessage(text);
        frames(20);
    }
};

}  // namespace contact_test
