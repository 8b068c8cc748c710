#pragma once
// One finger on the screen, from touch began to touch ended or cancelled.
//
// Locations are window points with the origin at the bottom-left (the coordinates of the
// scene graph). The "in view" variants give the same points with the origin at the top-left,
// as a phone's view reports them.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace zorvi {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location, float windowHeight);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Location minus previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    Vec2 getLocationInView() const { return toView(location_); }
    Vec2 getPreviousLocationInView() const { return toView(previous_); }
    Vec2 getStartLocationInView() const { return toView(start_); }

    // The dispatcher moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    Vec2 toView(const Vec2& p) const { return {p.x, windowHeight_ - p.y}; }

    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
    float windowHeight_;
};

}  // namespace zorvi
