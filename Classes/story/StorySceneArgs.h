#pragma once
// Reads the text arguments of a story scene's registered factory (the host's --start-scene),
// one at a time and in order. The first bad argument leaves a message naming the scene, the
// argument and what was expected; every later read is skipped.
#include <string>
#include <vector>

namespace zorvi {
class Scene;
}

// What the main and event story scenes take after their own first arguments.
struct EpisodeArgs {
    int route = 1;
    int episode = 1;
    int scene = 1;
    int lovePoint = 100;
    bool isAlbum = false;
    int albumChara = 0;
};

class StorySceneArgs {
public:
    // Builds a scene from the arguments it reads; null when one was bad (or the scene could
    // not be made).
    using Builder = zorvi::Scene* (*)(StorySceneArgs& in);
    // Registers `build` under `scene` in the engine's scene registry; for a namespace-scope
    // initialiser, so it answers true.
    static bool registerScene(const char* scene, const char* usage, Builder build);

    // `usage` names the arguments ("CHARA STORY_TYPE ..."); fewer or more than it names is
    // an error.
    StorySceneArgs(const char* scene, const char* usage, const std::vector<std::string>& args);

    // The next argument as a whole decimal integer in [min, max]; 0 after an error.
    int nextInt(int min, int max);
    // The next argument: 0/1 or false/true.
    bool nextFlag();
    // The next argument, a plain folder name (letters, digits, '_' and '-' only).
    std::string nextText();
    // ROUTE EPISODE SCENE LOVE_POINT IS_ALBUM ALBUM_CHARA.
    EpisodeArgs nextEpisodeArgs();

    // A rule that spans arguments was broken: "<scene>: <message>".
    void reject(const std::string& message);

    bool ok() const { return m_error.empty(); }
    // "<scene>: ..." for the first bad argument, or the count; empty when all were good.
    const std::string& error() const { return m_error; }

private:
    // The next argument and its usage name, or null after an error.
    const std::string* next(std::string& name);
    void fail(const std::string& name, const std::string& value, const char* expected);

    std::string m_scene;
    std::vector<std::string> m_names;
    const std::vector<std::string>& m_args;
    std::size_t m_index = 0;
    std::string m_error;
};
