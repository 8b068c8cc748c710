#pragma once
// Text form of a scene tree, one node a line, indented by depth.
#include <string>

namespace zorvi {

class Node;

namespace host {

// "ClassName tag=T z=Z pos=(x,y) size=(w,h) visible=0|1[ picture=NAME][ text="..."]"
std::string describeNode(const Node* node);
std::string dumpTree(Node* root);

}  // namespace host
}  // namespace zorvi
