/*
 * Stores one finger's positions; all start equal, so the delta is zero before the first move.
 */
#include "engine/input/Touch.h"

namespace zorvi {

Touch::Touch(int id, const Vec2& location, float windowHeight)
    : id_(id), location_(location), previous_(location), start_(location), windowHeight_(windowHeight) {}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace zorvi
