#include "engine/storage/Plist.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "engine/storage/PlistValue.h"

namespace zorvi {
namespace {

bool readValue(const pugi::xml_node& node, PlistValue& out, std::string& error);

bool readDictionary(const pugi::xml_node& node, PlistValue& out, std::string& error) {
    out = PlistValue::makeDictionary();
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) {
            error = std::string("<") + key.name() + "> where a <key> was expected";
            return false;
        }
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            error = std::string("no value for key \"") + key.child_value() + "\"";
            return false;
        }
        PlistValue element;
        if (!readValue(value, element, error)) return false;
        out.set(key.child_value(), std::move(element));
        key = value;
    }
    return true;
}

bool readValue(const pugi::xml_node& node, PlistValue& out, std::string& error) {
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return readDictionary(node, out, error);
    if (std::strcmp(name, "array") == 0) {
        out = PlistValue::makeArray();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue element;
            if (!readValue(child, element, error)) return false;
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
            out = PlistValue(node.text().get());
            return true;
        }
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

void writeValue(pugi::xml_node parent, const PlistValue& value) {
    switch (value.type()) {
        case PlistValue::Type::String:
            parent.append_child("string").text().set(value.asString().c_str());
            break;
        case PlistValue::Type::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const PlistValue& element : value.elements()) writeValue(array, element);
            break;
        }
        case PlistValue::Type::Dictionary: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const PlistValue::Entry& e : value.entries()) {
                dict.append_child("key").text().set(e.first.c_str());
                writeValue(dict, e.second);
            }
            break;
        }
    }
}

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
        if (root && std::strcmp(root.name(), "plist") == 0) root = firstElement(root);
        if (!root) {
            why = "no value in the document";
        } else {
            readValue(root, result, why);
        }
    }
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    out = std::move(result);
    return true;
}

std::string Plist::serialize(const PlistValue& value) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, value);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace zorvi
