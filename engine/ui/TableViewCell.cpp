/*
 * Puts a new cell's anchor at (0, 0) after the base initialises.
 */
#include "engine/ui/TableViewCell.h"

namespace zorvi {

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2());
    return true;
}

}  // namespace zorvi
