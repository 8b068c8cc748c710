/*
 * Turns a node and the nodes below it into text. dumpTree passes the root to dumpInto, which
 * appends one describeNode line per node to a shared string and then recurses into the children,
 * so a parent comes before its children.
 */
#include "host/SceneDump.h"

#include <cstdio>

#include "engine/scene/Node.h"

namespace zorvi {
namespace host {
namespace {

// Escapes line feeds, quotes and backslashes, so a text of two lines still takes one line of the
// dump.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') { out += '\\'; out += c; }
        else out += c;
    }
    return out + "\"";
}

void dumpInto(Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describeNode(node);
    out += '\n';
    for (Node* child : node->getChildren()) dumpInto(child, depth + 1, out);
}

}  // namespace

std::string describeNode(const Node* node) {
    char buf[256];
    const Vec2& p = node->getPosition();
    const Size& s = node->getContentSize();
    // Only the numbers go through the fixed buffer; the class name, picture and text can be long
    // and are joined as strings.
    std::snprintf(buf, sizeof buf, " tag=%d z=%d pos=(%g,%g) size=(%g,%g) visible=%d",
                  node->getTag(), node->getZOrder(), p.x, p.y, s.width, s.height,
                  node->isVisible() ? 1 : 0);
    std::string line = node->getClassName() + buf;
    const std::string picture = node->getPictureName();
    if (!picture.empty()) line += " picture=" + picture;
    const std::string text = node->getDisplayText();
    if (!text.empty()) line += " text=" + quoted(text);
    return line;
}

std::string dumpTree(Node* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    return out;
}

}  // namespace host
}  // namespace zorvi
