/*
 * Converts XML text to a PlistValue tree and back by way of a pugixml document. Reading goes from
 * parse through readValue, which handles leaves and arrays itself and hands dictionaries to
 * readDictionary, which calls readValue again for each value. Writing recurses through writeValue
 * and leaves each text and key to appendText. The helpers share one error string, filled at the
 * point of failure and passed up unchanged. Both public functions build their result aside and
 * move it into the caller's object only on success.
 */
#include "engine/storage/Plist.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "engine/storage/PlistValue.h"

namespace zorvi {
namespace {

// Reading recurses once per array or dictionary; far deeper than any list the game uses, far
// shallower than what the stack holds.
constexpr int kMaxDepth = 512;

// Declared ahead because readDictionary and readValue call each other.
bool readValue(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth);

// `depth`: the arrays and dictionaries around `node`.
bool readDictionary(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
    // This must come before the reserve below, which does nothing on a value that is not a
    // dictionary.
    out = PlistValue::makeDictionary();
    std::size_t elements = 0;
    // Counts only elements, since comments and whitespace may stand between them. Two keys with
    // their values give 4 elements and so room for 2 entries.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        elements += child.type() == pugi::node_element;
    out.reserve(elements / 2);
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) {
            error = std::string("<") + key.name() + "> where a <key> was expected";
            return false;
        }
        // The value is the next element after the key, with comments or text between them skipped.
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            error = std::string("no value for key \"") + key.child_value() + "\"";
            return false;
        }
        PlistValue element;
        if (!readValue(value, element, error, depth + 1)) return false;
        // A key that occurs twice keeps its first position and takes the later value, because set
        // replaces in place.
        out.set(key.child_value(), std::move(element));
        // Moves the loop on to the value, so its increment continues behind it. Without this the
        // value element would be taken for the next key and refused.
        key = value;
    }
    return true;
}

// Reads one element into `out`. Each path that returns false has set `error`, directly or in a
// nested call, and parse relies on that.
bool readValue(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
    const char* name = node.name();
    const bool dictionary = std::strcmp(name, "dict") == 0;
    const bool array = std::strcmp(name, "array") == 0;
    // The root has depth 0, so containers at depths 0 to 511 are accepted and the 513th nested one
    // is refused. Leaves are not limited, as they do not recurse.
    if ((dictionary || array) && depth >= kMaxDepth) {
        error = "arrays and dictionaries nested deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    if (dictionary) return readDictionary(node, out, error, depth);
    if (array) {
        out = PlistValue::makeArray();
        for (pugi::xml_node child : node.children()) {
            // A container holding only a space keeps that space as a text node, because of the
            // parse flags; skipping non-elements makes it an empty array.
            if (child.type() != pugi::node_element) continue;
            PlistValue element;
            if (!readValue(child, element, error, depth + 1)) return false;
            out.push_back(std::move(element));
        }
        return true;
    }
    if (std::strcmp(name, "true") == 0) {
        out = PlistValue("1");
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = PlistValue("0");
        return true;
    }
    for (const char* leaf : {"string", "integer", "real", "date", "data"}) {
        if (std::strcmp(name, leaf) == 0) {
            // An element without text, such as <string/>, gives "" here. Number and date texts are
            // stored unchecked.
            out = PlistValue(node.text().get());
            return true;
        }
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

// XML holds no NUL, not even as a character reference; pugixml would cut the text at it.
bool appendText(pugi::xml_node parent, const char* element, const std::string& text, std::string& error) {
    if (text.find('\0') != std::string::npos) {
        error = std::string("a <") + element + "> text holds a NUL byte, which XML cannot hold";
        return false;
    }
    parent.append_child(element).text().set(text.c_str());
    return true;
}

// Appends `value` under `parent`. A failure leaves the elements added so far in the document, so
// the caller must discard it.
bool writeValue(pugi::xml_node parent, const PlistValue& value, std::string& error) {
    switch (value.type()) {
        case PlistValue::Type::String:
            return appendText(parent, "string", value.asString(), error);
        case PlistValue::Type::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const PlistValue& element : value.elements()) {
                if (!writeValue(array, element, error)) return false;
            }
            return true;
        }
        case PlistValue::Type::Dictionary: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const PlistValue::Entry& e : value.entries()) {
                // The key goes in before its value, which gives the alternating order
                // readDictionary expects.
                if (!appendText(dict, "key", e.first, error) || !writeValue(dict, e.second, error)) return false;
            }
            return true;
        }
    }
    return true;
}

// Gives an empty node, which tests as false, when there is no child element. Comments before the
// root are passed over this way.
pugi::xml_node firstElement(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

}  // namespace

bool Plist::parse(const std::string& xml, PlistValue& out, std::string* error) {
    std::string why;
    pugi::xml_document doc;
    // Keep a text that is only spaces ("<string> </string>"); drop the indentation.
    pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    PlistValue result;
    if (!parsed) {
        why = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    } else {
        pugi::xml_node root = firstElement(doc);
        // For an empty <plist/> this makes root an empty node, so it is reported as having no
        // value.
        if (root && std::strcmp(root.name(), "plist") == 0) root = firstElement(root);
        if (!root) {
            why = "no value in the document";
        } else {
            // The return value is not needed: a failure always leaves a message in `why`, and that
            // is what decides below. A new failure path in the readers must therefore set the
            // error too.
            readValue(root, result, why, 0);
        }
    }
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    out = std::move(result);
    return true;
}

bool Plist::serialize(const PlistValue& value, std::string& out, std::string* error) {
    pugi::xml_document doc;
    // With a declaration in the document, pugixml does not add its own when saving.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    std::string why;
    if (!writeValue(plist, value, why)) {
        if (error) *error = why;
        return false;
    }
    std::ostringstream xml;
    doc.save(xml, "\t", pugi::format_default, pugi::encoding_utf8);
    // pugixml writes a carriage return in a text as it is, and every reader turns a raw one
    // into a line feed; as a character reference it reads back as itself. Attributes escape
    // theirs already, so every raw one here is inside a text.
    const std::string raw = xml.str();
    std::string written;
    // A lower bound only: "a\rb" grows from 3 characters to 7, and the string extends itself when
    // needed.
    written.reserve(raw.size());
    for (char ch : raw) {
        if (ch == '\r') {
            written += "&#13;";
        } else {
            written += ch;
        }
    }
    out = std::move(written);
    return true;
}

}  // namespace zorvi
