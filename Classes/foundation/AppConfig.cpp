#include "Classes/foundation/AppConfig.h"

#include <cstdarg>

#include "Classes/foundation/TextHelpers.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// What the content storage may wrap the file in.
constexpr const char* kTrimmed = "; \t\v\r\n\"'";

const rapidjson::Value& nullValue() {
    static const rapidjson::Value value;
    return value;
}

// The value at the key path of `first` and the null-ended list that follows it.
const rapidjson::Value& walk(const rapidjson::Value& root, const char* first, va_list rest) {
    const rapidjson::Value* current = &root;
    for (const char* key = first; key; key = va_arg(rest, const char*)) {
        if (!current->IsObject()) return nullValue();
        auto member = current->FindMember(key);
        if (member == current->MemberEnd()) return nullValue();
        current = &member->value;
    }
    return *current;
}

}  // namespace

// Each getter walks the path of its own variadic list.
#define APP_CONFIG_VALUE(value)                       \
    va_list rest;                                     \
    va_start(rest, key);                              \
    const rapidjson::Value& value = walk(document_, key, rest); \
    va_end(rest)

AppConfig* AppConfig::getInstance() {
    static AppConfig instance;
    return &instance;
}

_e_AppConfigResult_ AppConfig::loadText(const std::string& body) {
    const std::string text = trim(body, kTrimmed);
    document_ = rapidjson::Document();
    document_.Parse(text.c_str(), text.size());
    if (document_.HasParseError() || !(document_.IsObject() || document_.IsArray())) {
        document_ = rapidjson::Document();
        return E_APP_CONFIG_RESULT_INVALID_DATA;
    }
    SettingsStore::getInstance()->setStringForKey("conf_json", text);
    SettingsStore::getInstance()->flush();
    return E_APP_CONFIG_RESULT_SUCCESS;
}

const char* AppConfig::getString(const char* key, ...) const {
    APP_CONFIG_VALUE(value);
    return value.IsString() ? value.GetString() : nullptr;
}

bool AppConfig::getBool(const char* key, ...) const {
    APP_CONFIG_VALUE(value);
    return value.IsTrue();
}

int AppConfig::getInt(const char* key, ...) const {
    APP_CONFIG_VALUE(value);
    return value.IsInt() ? value.GetInt() : 0;
}

double AppConfig::getDouble(const char* key, ...) const {
    APP_CONFIG_VALUE(value);
    // Only a number written with a fraction or an exponent is a double here.
    return value.IsDouble() ? value.GetDouble() : 0.0;
}
