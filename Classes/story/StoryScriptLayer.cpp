/*
 * Runs an episode as a chain of Lua files inside a fresh engine. onEnter prepares the engine and
 * the scale, the end of the transition starts the first file, and each file's EndScript call comes
 * back through a native to endScript, which saves the state and either starts the next file or
 * ends the episode. The natives hold no layer pointer: they look up the running scene's story
 * layer on each call. A failure travels the other way, through dropFailedChain, which closes the
 * engine and leaves a flag for update to show the popup.
 */
#include "Classes/story/StoryScriptLayer.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/LabelAttributedTTF.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/script/LuaBindings.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// Arguments of a native are its last `count` values: their first stack index.
int lastArguments(lua_State* L, int count) {
    // Counting from the top passes over leading extras: with 4 values on the stack and a count of
    // 3, the first argument is at 4 - 3 + 1 = 2.
    LuaBindings::checkArgumentCount(L, count);
    return lua_gettop(L) - count + 1;
}

// Scripts run from the installed assets only; a name they do not hold is logged, not run.
// The engine's status: 0 when the file ran.
int runAssetScript(LuaEngine* engine, const std::string& name) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        log("StoryScriptLayer: no script file %s in the installed assets", name.c_str());
        // Any non-zero status will do here: startScript then treats the missing file like one that
        // failed to run.
        return LUA_ERRFILE;
    }
    return engine->executeScriptFile(path);
}

int checkInt(lua_State* L, int index) {
    // A Lua integer can be wider than int, so the range is tested before the cast; a value outside
    // it raises an error in the calling script instead of being cut.
    const lua_Integer value = luaL_checkinteger(L, index);
    luaL_argcheck(L, value >= INT_MIN && value <= INT_MAX, index, "integer out of range");
    return static_cast<int>(value);
}

// The natives keep the layer alive for the whole call: a file they run may replace the scene.
int nativeEndScript(lua_State* L) {
    // All three arguments are read before the layer is looked up, so a bad one raises its script
    // error with no state saved and no file started.
    const int first = lastArguments(L, 3);
    const std::string label = luaL_checkstring(L, first);
    const int skip_no = checkInt(L, first + 1);
    const std::string flag = luaL_checkstring(L, first + 2);
    if (RefPtr<StoryScriptLayer> layer = StoryScriptLayer::runningStoryLayer()) {
        layer->endScript(label, skip_no, flag);
    }
    return 0;
}

int nativeMessageAnimationStart(lua_State* L) {
    const int first = lastArguments(L, 2);
    const int tag = checkInt(L, first);
    const std::string text = luaL_checkstring(L, first + 1);
    if (RefPtr<StoryScriptLayer> layer = StoryScriptLayer::runningStoryLayer()) {
        layer->messageAnimationStart(tag, text);
    }
    return 0;
}

int nativeMessageAnimationSkip(lua_State* L) {
    const int tag = checkInt(L, lastArguments(L, 1));
    if (RefPtr<StoryScriptLayer> layer = StoryScriptLayer::runningStoryLayer()) {
        layer->messageAnimationSkip(tag);
    }
    return 0;
}

int nativeStartAutoTouch(lua_State*) {
    // The base layer's startAutoTouch does nothing, so the call has an effect only in a scene that
    // overrides it.
    if (RefPtr<StoryScriptLayer> layer = StoryScriptLayer::runningStoryLayer())
        layer->startAutoTouch();
    return 0;
}

int nativeStopAutoTouch(lua_State*) {
    if (RefPtr<StoryScriptLayer> layer = StoryScriptLayer::runningStoryLayer())
        layer->stopAutoTouch();
    return 0;
}

// Asked for at each use and never stored, because dropFailedChain removes the current engine;
// callers must be ready for null.
LuaEngine* currentEngine() { return ScriptEngineManager::getInstance()->getScriptEngine(); }

}  // namespace

// Measures first, then prints: "story_progress_%d" with 2 needs 16 characters and a buffer of 17
// for the ending zero. The first pass uses up args, so the second needs its own copy. An empty or
// failed result gives empty text.
std::string StoryScriptLayer::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text;
    if (size > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, again);
        text.assign(buffer.data(), static_cast<std::size_t>(size));
    }
    va_end(again);
    return text;
}

void StoryScriptLayer::markStoryEndForAdverts() { AdManager::getInstance()->setAdMovieShow(true); }

void StoryScriptLayer::fadeTo(Scene* scene, float duration) {
    if (!scene) {
        log("StoryScriptLayer::fadeTo() no scene to go to");
        return;
    }
    Director::getInstance()->replaceScene(TransitionFade::create(duration, scene));
}

bool StoryScriptLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return true;
}

int StoryScriptLayer::bgmId() const {
    switch (m_charaId) {
        case E_CHARA_TEPPEI:
            return E_BGM_STORY_TEPPEI;
        case E_CHARA_TAKERU:
            return E_BGM_STORY_TAKERU;
        case E_CHARA_REI:
            return E_BGM_STORY_REI;
        case E_CHARA_NAOMI:
            return E_BGM_STORY_NAOMI;
        case E_CHARA_PROLOGUE:
            return E_BGM_PROLOGUE;
        default:
            return -1;
    }
}

std::string StoryScriptLayer::scriptCharaFolder() const {
    // Guards the table read. An unknown character gives an empty folder, so the path names no
    // character and the file lookup decides what happens.
    if (m_charaId < 0 || m_charaId >= STORY_CHARA_NUM) return "";
    return g_character_names[m_charaId];
}

void StoryScriptLayer::onEnter() {
    const int bgm = bgmId();
    if (bgm >= 0) AudioManager::getInstance()->playBGM(static_cast<_e_bgm_>(bgm));
    AdManager::getInstance()->hideAdmobFooter();

    // Each story scene starts from an empty engine: nothing of an earlier one survives.
    ScriptEngineManager* manager = ScriptEngineManager::getInstance();
    manager->removeScriptEngine();
    LuaEngine* engine = LuaEngine::create();
    if (engine) {
        manager->setScriptEngine(engine);
        setUpScripts(engine);
    } else {
        // Entering goes on without an engine; startScript later finds none and drops the chain,
        // which brings up the failure popup.
        log("StoryScriptLayer::onEnter() no script engine; the story cannot play");
    }
    onScriptsReady();
    Layer::onEnter();
}

void StoryScriptLayer::setUpScripts(LuaEngine* engine) {
    SettingsStore* settings = SettingsStore::getInstance();
    runAssetScript(engine, SETUP_SCRIPT);

    const std::string lastName = settings->getStringForKey("last_name", "--");
    const std::string firstName = settings->getStringForKey("first_name", "--");
    const std::string lovePoint = format("%d", setupLovePoint());

    engine->registerFunction("EndScript", nativeEndScript);
    engine->registerFunction("MessageAnimationStart", nativeMessageAnimationStart);
    engine->registerFunction("MessageAnimationSkip", nativeMessageAnimationSkip);
    engine->registerFunction("StartAutoTouch", nativeStartAutoTouch);
    engine->registerFunction("StopAutoTouch", nativeStopAutoTouch);

    const std::string flag = settings->getStringForKey(scriptStateKey(), "");
    // Kept before any scene file runs, because each accepted EndScript overwrites the setting;
    // dropFailedChain writes this value back.
    m_startScriptState = flag;
    const LuaCallResult result = engine->callGlobalFunction(
        "storySetupEx", {LuaValue::object(this, "Layer"), lastName, firstName, lovePoint, flag}, 1);
    // Set before the early return, so a failed call leaves a usable scale.
    m_storyScale = 1.0f;
    if (!result.ok()) {
        log("error=%s", result.error.c_str());
        return;
    }
    // A design width of 0, below 0 or past int would divide by nothing sensible: scale 1.
    if (const auto width = result[0].toNumber()) {
        // The range is tested before the cast, as a number outside int cannot be converted. A
        // window 960 wide and a result of 640.5 give 960 / 640 = 1.5.
        if (*width >= 1 && *width <= INT_MAX)
            m_storyScale = m_winSize.width / static_cast<int>(*width);
    }
}

void StoryScriptLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // This call returns only after the files that hand over to one another have returned. If one
    // fails, the popup flag waits for the updates scheduled on the next line.
    startScript(FIRST_LABEL, 0);
    scheduleUpdate();
}

bool StoryScriptLayer::onTouchBegan(Touch*) { return false; }

std::string StoryScriptLayer::scriptPath(int scene_num, const std::string& label) const {
    // Scene number and label are joined without a separator: chapter 3, episode 2, scene 4 and
    // "label1" end in "/3/2/zorviforeign_story_4label1.lua". The route is not part of the path.
    const std::string language =
        std::string(LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage())) + "/";
    return format("%slua/%s/%s/%d/%d/zorviforeign_story_%d%s.lua", language.c_str(),
                  scriptCharaFolder().c_str(), m_storyType.c_str(), m_scenarioNum, m_storyNum,
                  scene_num, label.c_str());
}

void StoryScriptLayer::startScript(const std::string& label, int n) {
    // The first file is started without a native's reference, so the layer holds itself while
    // scripts run that may replace the scene.
    RefPtr<StoryScriptLayer> keep(this);
    // Starting a file reopens the episode, so a layer that plays several in a row accepts
    // EndScript again after each end.
    m_episodeOver = false;
    removeChildByTag(SCENE_FILE_NODE_TAG);
    // 0 keeps the current scene number.
    if (n != 0) m_sceneNum = n;
    FileUtils* files = FileUtils::getInstance();
    std::string path = scriptPath(m_sceneNum, label);
    if (label == FIRST_LABEL && m_sceneNum == 1 && !files->isFileExist(path)) {
        // The number itself moves to 2, not just the path, so a following EndScript with "label1"
        // and 0 goes on to scene 3.
        m_sceneNum = 2;
        path = scriptPath(m_sceneNum, label);
    }
    // Taken before the file runs. If file 1 hands over to file 2 and then fails, its serial 1 no
    // longer equals the counter's 2 and the failure is passed over.
    const unsigned serial = ++m_fileSerial;
    LuaEngine* engine = currentEngine();
    if (!engine) {
        log("StoryScriptLayer::startScript() no script engine for %s", path.c_str());
        dropFailedChain(path);
        return;
    }
    const int status = runAssetScript(engine, path);
    // An older file failing after it handed over, or after the end, breaks nothing.
    if (status != 0 && serial == m_fileSerial && !m_episodeOver) dropFailedChain(path);
}

void StoryScriptLayer::dropFailedChain(const std::string& path) {
    // Only the first failure acts; a second would restore the state and raise the popup again.
    if (m_scriptFailed) return;
    log("StoryScriptLayer::startScript() %s could not be run; the story stops", path.c_str());
    m_scriptFailed = true;
    // Files that ran before the failure have already saved their flags, so without this the next
    // visit would start from a half-played episode's state.
    SettingsStore::getInstance()->setStringForKey(scriptStateKey(), m_startScriptState);
    // Closing the chain's engine silences its touch handlers and timed callbacks; it closes
    // for good once the script calls still on the stack have returned.
    ScriptEngineManager::getInstance()->removeScriptEngine();
    setTouchEnabled(false);
    onScriptFailed();
    // Shown from the next frame, away from the nested calls' stack.
    m_failurePopupDue = true;
}

// An override must call this one, or a failed chain never gets its popup and the player stays on
// the story screen.
void StoryScriptLayer::update(float) {
    if (!m_failurePopupDue) return;
    m_failurePopupDue = false;
    showFailurePopup();
}

void StoryScriptLayer::showFailurePopup() {
    PopupModalLayer* popup = PopupModalLayer::create();
    if (!popup) {
        log("StoryScriptLayer::showFailurePopup() no message popup; leaving the story");
        // With no popup there is no OK to wait for, so the scene is left at once.
        leaveAfterFailure();
        return;
    }
    popup->setType(E_POPUP_TYPE_OK);
    popup->setText(LanguageManager::LocalizedString("ストーリーを読み込めませんでした。", "none"));
    popup->setCallBack(this);
    addChild(popup, FAILURE_POPUP_Z);
    popup->exec();
}

void StoryScriptLayer::onClickButton(PopupModalLayer* popup, _e_onclick_event_) {
    // leaveAfterFailure may let go of the scene that holds this layer, so the layer stays alive
    // until the call returns.
    RefPtr<StoryScriptLayer> keep(this);
    popup->setCallBack(nullptr);
    popup->close();
    leaveAfterFailure();
}

void StoryScriptLayer::endScript(const std::string& label, int skip_no, const std::string& flag) {
    RefPtr<StoryScriptLayer> keep(this);
    if (m_episodeOver) {
        log("StoryScriptLayer::endScript() the episode is over; %s ignored", label.c_str());
        return;
    }
    if (m_scriptFailed) {
        log("StoryScriptLayer::endScript() the story stopped on a failed file; %s ignored",
            label.c_str());
        return;
    }
    // Saved after both guards, so an ignored call leaves the stored state alone, and before the
    // next file starts. The last file's flag is saved too.
    SettingsStore::getInstance()->setStringForKey(scriptStateKey(), flag);
    // From scene 4: "label1" with 0 gives 5, "label2" with 0 stays at 4, and any label with 7
    // gives 7.
    int next = m_sceneNum;
    if (skip_no != 0) {
        next = skip_no;
    } else if (label == FIRST_LABEL) {
        next = m_sceneNum + 1;
    }
    const std::string path = scriptPath(next, label);
    // The file is looked for before startScript is called: a missing next file means the episode's
    // end, while inside startScript it would count as a failure.
    if (FileUtils::getInstance()->isFileExist(path)) {
        startScript(label, next);
        return;
    }
    log("StoryScriptLayer::endScript() no file for scene %d label %s (%s); the episode ends",
        next, label.c_str(), path.c_str());
    // Set before the hook: if onEpisodeEnd starts another episode, startScript clears the flag,
    // and setting it afterwards would make that episode's EndScript calls ignored.
    m_episodeOver = true;
    onEpisodeEnd();
}

void StoryScriptLayer::messageAnimationStart(int tag, const std::string& text) {
    Node* window = getChildByTag(tag);
    // A tag with no child in this layer is ignored, not reported to the script.
    if (!window) return;
    // The old label goes first, so that the tag finds the new one when messageAnimationSkip looks
    // for it.
    window->removeChildByTag(MESSAGE_LABEL_TAG, true);
    LabelAttributedTTF* label =
        LabelAttributedTTF::create(text, FileUtils::getInstance()->fullPathForFilename("arial"),
                                   messageFontSize() * m_storyScale);
    if (!label) {
        log("StoryScriptLayer::messageAnimationStart() cannot make the message label");
        return;
    }
    // A static function with no layer bound to it: the layer is looked up when the animation ends,
    // so none is called if the scene has changed by then.
    label->setAnimationEnd(&StoryScriptLayer::onStoryMessageAnimationEnd);
    // The font size already carries the story scale; scaling the label as well would apply it
    // twice.
    label->setScale(1.0f);
    // Design units become window units here: at scale 1.5 the default x of -210 becomes -315 and
    // the 50 becomes 75.
    label->setPosition(Vec2(messageX() * m_storyScale, 50 * m_storyScale));
    label->setAnchorPoint(Vec2(0, 1));
    label->setColor(Color3B(255, 255, 255));
    label->setDispCycle(2);
    label->setDispSpeed(2);
    label->setTag(MESSAGE_LABEL_TAG);
    window->addChild(label);
}

void StoryScriptLayer::messageAnimationSkip(int tag) {
    Node* window = getChildByTag(tag);
    if (!window) return;
    // The cast covers both a window without a label and a child of another kind under the same
    // tag.
    if (auto* label = dynamic_cast<LabelAttributedTTF*>(window->getChildByTag(MESSAGE_LABEL_TAG))) {
        label->dispAllCharacters();
    }
}

void StoryScriptLayer::messageAnimationEnd() {
    LuaEngine* engine = currentEngine();
    // After a failed chain there is no engine, and a label still typing may finish then; nothing
    // is called.
    if (!engine) return;
    const LuaCallResult result = engine->callGlobalFunction("messageAnimationEnd", {}, 0);
    if (!result.ok()) log("error=%s", result.error.c_str());
}

StoryScriptLayer* StoryScriptLayer::runningStoryLayer() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // Null when no scene runs, when the tag is absent, or when the tagged child is not a story
    // layer; the natives then do nothing.
    return scene ? dynamic_cast<StoryScriptLayer*>(scene->getChildByTag(TAG)) : nullptr;
}

void StoryScriptLayer::onStoryMessageAnimationEnd() {
    if (RefPtr<StoryScriptLayer> layer = runningStoryLayer()) layer->messageAnimationEnd();
}
