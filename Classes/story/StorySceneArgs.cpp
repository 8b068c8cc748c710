/*
 * Turns a list of text arguments into checked values for a scene builder, and into one error
 * message when something is wrong. The registered factory makes a new reader for each call, lets
 * the builder draw values from it in usage order, then looks at the reader's state. m_index pairs
 * each argument with its usage word, and m_error doubles as the stop switch: once it holds text,
 * next() gives null and the readers return neutral values.
 */
#include "Classes/story/StorySceneArgs.h"

#include <charconv>
#include <sstream>

#include "Classes/foundation/StoryTables.h"
#include "engine/director/SceneRegistry.h"

bool StorySceneArgs::registerScene(const char* scene, const char* usage, Builder build) {
    zorvi::SceneRegistry::getInstance()->registerFactory(
        scene, usage,
        [scene, usage, build](const std::vector<std::string>& args,
                              std::string& error) -> zorvi::Scene* {
            // The reader keeps a reference to args, not a copy, so it must not outlive this call.
            StorySceneArgs in(scene, usage, args);
            zorvi::Scene* built = build(in);
            // Tested before the result, so an argument error wins even if the builder returned a
            // scene.
            if (!in.ok()) {
                error = in.error();
                return nullptr;
            }
            if (!built) error = std::string(scene) + ": the scene cannot be made";
            return built;
        });
    return true;
}

StorySceneArgs::StorySceneArgs(const char* scene, const char* usage,
                               const std::vector<std::string>& args)
    : m_scene(scene), m_args(args) {
    // Splits the usage on white space: "CHARA ROUTE" gives two names. Once the counts match, one
    // index is valid in both m_names and m_args.
    std::istringstream words(usage);
    for (std::string word; words >> word;) m_names.push_back(word);
    if (m_args.size() != m_names.size()) {
        m_error = m_scene + ": " + std::to_string(m_names.size()) + " arguments expected (" +
                  usage + "), got " + std::to_string(m_args.size());
    }
}

const std::string* StorySceneArgs::next(std::string& name) {
    if (!ok() || m_index >= m_args.size()) return nullptr;
    name = m_names[m_index];
    return &m_args[m_index++];
}

void StorySceneArgs::reject(const std::string& message) {
    // Keeps an earlier message. fail() needs no such test, because its callers reach it only after
    // next() has returned an argument, which means no error was set.
    if (ok()) m_error = m_scene + ": " + message;
}

void StorySceneArgs::fail(const std::string& name, const std::string& value, const char* expected) {
    m_error = m_scene + ": " + name + " must be " + expected + ", got '" + value + "'";
}

int StorySceneArgs::nextInt(int min, int max) {
    std::string name;
    const std::string* text = next(name);
    if (!text) return 0;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto parsed = std::from_chars(text->data(), end, value);
    // The whole text must be the number: "12x" stops before the end, "+5" and " 5" do not parse,
    // and a value too large for int sets ec.
    if (text->empty() || parsed.ec != std::errc() || parsed.ptr != end || value < min ||
        value > max) {
        const std::string range = "an integer " + std::to_string(min) + "-" + std::to_string(max);
        fail(name, *text, range.c_str());
        return 0;
    }
    return value;
}

EpisodeArgs StorySceneArgs::nextEpisodeArgs() {
    // Separate statements fix the order of the reads. After an error the remaining fields are 0 or
    // false, so the caller must check ok() before using them.
    EpisodeArgs a;
    a.route = nextInt(1, STORY_ROUTE_MAX);
    a.episode = nextInt(1, STORY_EPISODE_MAX);
    a.scene = nextInt(1, 999);
    a.lovePoint = nextInt(-9999, 9999);
    a.isAlbum = nextFlag();
    a.albumChara = nextInt(E_CHARA_TEPPEI, E_CHARA_NAOMI);
    return a;
}

bool StorySceneArgs::nextFlag() {
    std::string name;
    const std::string* text = next(name);
    if (!text) return false;
    if (*text == "1" || *text == "true") return true;
    // False is returned for bad text as well as for "0"; only ok() tells them apart.
    if (*text != "0" && *text != "false") fail(name, *text, "0 or 1");
    return false;
}

std::string StorySceneArgs::nextText() {
    std::string name;
    const std::string* text = next(name);
    if (!text) return "";
    // It becomes part of a script path: one plain folder name, never a way out of the folder.
    const bool plain =
        !text->empty() && text->find_first_not_of(
                              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
                              std::string::npos;
    if (!plain) {
        fail(name, *text, "a folder name (letters, digits, '_', '-')");
        return "";
    }
    return *text;
}
