/*
 * Holds objects that are each owed one release per add, which drain pays in the order they were
 * added.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace zorvi {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // The swap empties objects_ first, so a release that adds to the pool cannot disturb this
    // loop.
    draining.swap(objects_);
    for (Ref* obj : draining) obj->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace zorvi
