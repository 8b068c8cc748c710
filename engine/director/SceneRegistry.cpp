/*
 * Keeps named scene factories in one process-wide list and builds scenes from them. Registration
 * fills entries_, and create() searches it by name, runs the matching factory and turns a failure
 * into a readable message. Registering a name again overwrites its entry in place, so a name
 * occurs at most once and the first match is the right one.
 */
#include "engine/director/SceneRegistry.h"

#include <algorithm>

namespace zorvi {

SceneRegistry* SceneRegistry::getInstance() {
    static SceneRegistry registry;
    return &registry;
}

void SceneRegistry::registerFactory(const std::string& name, const std::string& usage,
                                    Factory factory) {
    for (auto& e : entries_) {
        if (e.name == name) {
            e.usage = usage;
            e.factory = std::move(factory);
            return;
        }
    }
    entries_.push_back({name, usage, std::move(factory)});
}

bool SceneRegistry::has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.name == name; });
}

Scene* SceneRegistry::create(const std::string& name, const std::vector<std::string>& args,
                             std::string& error) const {
    for (const auto& e : entries_) {
        if (e.name != name) continue;
        Scene* scene = e.factory(args, error);
        // A reason given by the factory is kept. With usage "PAGE", a refusal "bad page" for story
        // ends as "bad page (usage: story PAGE)".
        if (!scene && error.empty()) error = "scene '" + name + "' could not be made";
        if (!scene && !e.usage.empty()) error += " (usage: " + name + " " + e.usage + ")";
        return scene;
    }
    error = "no scene named '" + name + "'";
    return nullptr;
}

std::vector<std::string> SceneRegistry::describe() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name + " " + e.usage);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace zorvi
