// The host in a desktop window (run on a virtual display): a script's taps, and the mouse,
// keys and closing of the window as SDL delivers them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/scene/Image.h"
#include "host/HostRunner.h"
#include "tests/host/HostTestScenes.h"

using namespace zorvi;
using namespace zorvi::host;
using namespace zorvi::testing;

namespace {

// SDL's id of the host's window (the only one).
Uint32 hostWindowId() {
    // SDL numbers windows from 1 and gives null for an id that has no window, so the first hit is
    // the host's window.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    // No window has the id 0, so callers can check for it.
    return 0;
}

// The event is taken by value, so the time stamp goes on a copy. A failed assertion here leaves
// only this function: the caller carries on, with the test already marked as failed.
void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative number for
    // an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Makes a left-button event at window pixel (x, y), counted from the top-left corner.
SDL_Event mouse(Uint32 type, Uint32 window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled in.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Once its scene has come, a person drags across the window at half scale, presses Escape
// and closes the window.
struct PersonLayer : TapLayer {
    ZORVI_CREATE_FUNC(PersonLayer)
    static inline std::vector<std::string> seen;
    // Static like `seen`, so the test can read both after the run without a pointer to the layer.
    // They outlive a test, which is why SetUp clears them.
    static inline int frames = 0;
    bool init() override {
        if (!TapLayer::init()) return false;
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++frames; }
    // The events are queued from inside the run, because the test gets control back only when the
    // run is over. SDL keeps their order: press, move, release, Escape, quit.
    void onEnterTransitionDidFinish() override {
        TapLayer::onEnterTransitionDidFinish();
        const Uint32 window = hostWindowId();
        // On failure this returns before anything is queued, so no quit event comes from here and
        // the run is left to its frame limit.
        ASSERT_NE(window, 0u);
        push(mouse(SDL_MOUSEBUTTONDOWN, window, 50, 60));
        push(mouse(SDL_MOUSEMOTION, window, 60, 70));
        push(mouse(SDL_MOUSEBUTTONUP, window, 60, 70));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = window;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_ESCAPE;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        push(key);
        // SDL sends SDL_QUIT when the last window is closed. It goes in last so that the drag and
        // the key are handled before the run ends.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
    }
    // The press has no override here: TapLayer's onTouchBegan puts it in `taps`, while the later
    // phases and the back key go to `seen`.
    void onTouchMoved(Touch* t) override { seen.push_back("moved " + where(t)); }
    void onTouchEnded(Touch* t) override { seen.push_back("ended " + where(t)); }
    void keyBackClicked() override { seen.push_back("back"); }
    static std::string where(Touch* t) {
        std::ostringstream s;
        s << t->getLocation().x << "," << t->getLocation().y;
        return s.str();
    }
};

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves out the test body, but TearDown still runs, with `work_` empty.
        if (!::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        Director::getInstance()->reset();
        registerTapScene();
        PersonLayer::seen.clear();
        PersonLayer::frames = 0;
        SceneRegistry::getInstance()->registerFactory(
            "person", "", [](const std::vector<std::string>&, std::string&) -> Scene* {
                Scene* s = Scene::create();
                s->addChild(PersonLayer::create());
                return s;
            });
        // mkdtemp writes the folder's real name over the six X's, so this must be a writable
        // array.
        char pattern[] = "/tmp/zorvi-host-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        work_ = std::string(pattern) + "/";
    }
    void TearDown() override {
        Director::getInstance()->reset();
        std::error_code ignored;
        // The error code keeps a failed removal from throwing.
        if (!work_.empty()) std::filesystem::remove_all(work_, ignored);
    }

    HostOptions options(const std::string& scene, const std::vector<std::string>& args,
                        const std::string& script) {
        HostOptions o;
        o.java = false;
        o.window = true;
        o.width = 320;
        o.height = 480;
        o.dataDir = work_ + "data/";
        o.startScene = scene;
        o.startSceneArgs = args;
        if (!script.empty()) {
            o.scriptFile = work_ + "script.txt";
            // The temporary stream is closed at the end of this statement, so the script is
            // complete on disk before the host is started.
            std::ofstream(o.scriptFile) << script;
        }
        return o;
    }

    // Gives the exit status of the run, or the host's own start failure status if it didn't start.
    // The output is filled in both cases, so a failing check can print it.
    int run(const HostOptions& o, std::string& output) {
        std::ostringstream out;
        HostRunner runner(o, out);
        const int status = runner.start() ? runner.run() : runner.startFailure();
        output = out.str();
        return status;
    }

    std::string work_;
};

}  // namespace

TEST_F(HostWindowTest, ScriptTapsByPictureNameAndShotsComeFromTheWindow) {
    // The 77 given to the scene becomes its layer's tag, which is the number the script waits for.
    HostOptions o = options("taps", {"77"}, "wait-scene 77 5\ntap-picture ok.png\nwait 1\nshot tapped\n");
    o.screenshotDir = work_ + "shots/";
    o.dump = true;
    std::string out;
    ASSERT_EQ(run(o, out), kExitOk) << out;
    ASSERT_EQ(TapLayer::taps.size(), 1u) << out;
    // This is the place of the visible picture. The hidden copy at (400, 400) has the same name
    // and a higher z order, so a search that ignored visibility could tap there instead.
    EXPECT_EQ(TapLayer::taps[0], Vec2(200, 300));
    EXPECT_NE(out.find("  TapLayer tag=77 z=0 pos="), std::string::npos) << out;  // the dump
    for (const char* file : {"0001-TapLayer.png", "tapped.png", "0002-end.png"}) {
        RefPtr<Image> picture(Image::createWithFile(o.screenshotDir + file));
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->getWidth(), 320);
        EXPECT_EQ(picture->getHeight(), 480);
    }
}

TEST_F(HostWindowTest, MouseDragEscapeAndClosingTheWindow) {
    HostOptions o = options("person", {}, "");
    o.windowScale = 0.5f;  // a 160 x 240 window: its pixels are two points each way
    o.frames = 600;        // closing the window ends the run long before
    std::string out;
    EXPECT_EQ(run(o, out), kExitOk) << out;
    // Window pixel (50, 60) is frame point (100, 120) from the top-left, the centre of it
    // (100.5, 359.5) from the bottom-left.
    ASSERT_EQ(TapLayer::taps.size(), 1u) << out;
    EXPECT_NEAR(TapLayer::taps[0].x, 100.5f, 1.0f);
    EXPECT_NEAR(TapLayer::taps[0].y, 359.5f, 1.0f);
    ASSERT_EQ(PersonLayer::seen.size(), 3u);
    // Window pixel 60 is frame point 120 at half scale. Only the start of the text is compared,
    // which leaves the fraction and y open.
    EXPECT_EQ(PersonLayer::seen[0].rfind("moved 120", 0), 0u) << PersonLayer::seen[0];
    EXPECT_EQ(PersonLayer::seen[1].rfind("ended 120", 0), 0u) << PersonLayer::seen[1];
    EXPECT_EQ(PersonLayer::seen[2], "back");
    EXPECT_LT(PersonLayer::frames, 10);  // the close ended the run, not the frame count
}
