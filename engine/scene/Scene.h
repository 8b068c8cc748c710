#pragma once
// The root of a screen's node tree. The director runs one scene at a time.
//
// A scene is the size of the window, and its position is its bottom-left corner (it ignores
// its anchor point for position).
#include "engine/scene/Node.h"

namespace zorvi {

class Scene : public Node {
public:
    ZORVI_CREATE_FUNC(Scene)
    bool init() override;
};

}  // namespace zorvi
