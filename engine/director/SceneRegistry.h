#pragma once
// Named scene factories the game registers, so that a host can start at any screen
// (`zorvi --start-scene story 0 main 1 1 1 1 100 0 0`). Render thread.
#include <functional>
#include <string>
#include <vector>

namespace zorvi {

class Scene;

class SceneRegistry {
public:
    // Builds the scene from its arguments, or returns null and says why in `error`.
    using Factory =
        std::function<Scene*(const std::vector<std::string>& args, std::string& error)>;

    static SceneRegistry* getInstance();

    // A second factory under the same name replaces the first.
    void registerFactory(const std::string& name, const std::string& usage, Factory factory);
    bool has(const std::string& name) const;
    // Null with a message when the name is unknown or the factory refuses the arguments.
    Scene* create(const std::string& name, const std::vector<std::string>& args,
                  std::string& error) const;
    // "name usage" lines, sorted by name.
    std::vector<std::string> describe() const;

private:
    struct Entry {
        std::string name;
        std::string usage;
        Factory factory;
    };
    std::vector<Entry> entries_;
};

}  // namespace zorvi
