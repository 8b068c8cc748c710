#pragma once
// Checks of the services' JSON request bodies: one object with exactly the given members, in
// the given order, each of its type.
#include <rapidjson/document.h>

#include <cstring>
#include <string>
#include <vector>

namespace zorvi::request_body {

enum class Type { String, Bool, Int };
struct Member {
    const char* name;
    Type type;
};

inline bool isOfType(const rapidjson::Value& value, Type type) {
    switch (type) {
    case Type::String:
        return value.IsString();
    case Type::Bool:
        return value.IsBool();
    case Type::Int:
        return value.IsInt();
    }
    return false;
}

// Parses `body` into `doc`; true when it is such an object.
inline bool parse(const std::string& body, const std::vector<Member>& members, rapidjson::Document& doc) {
    doc.Parse(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject() || doc.MemberCount() != members.size()) return false;
    auto it = doc.MemberBegin();
    for (const Member& member : members) {
        if (std::strcmp(it->name.GetString(), member.name) != 0 || !isOfType(it->value, member.type)) return false;
        ++it;
    }
    return true;
}

// The text of a string member the body was checked to have.
inline std::string text(const rapidjson::Document& doc, const char* name) {
    const rapidjson::Value& value = doc[name];
    return std::string(value.GetString(), value.GetStringLength());
}

}  // namespace zorvi::request_body
