#pragma once
// The per-frame release pool. The director drains it at the end of every frame.
// Render thread only.
#include <vector>

namespace zorvi {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added so far, once per add. Objects autoreleased while draining
    // stay for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace zorvi
