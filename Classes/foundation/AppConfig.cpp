/*
 * Fetches the remote configuration over HTTP, parses it and answers typed reads from the resulting
 * document. A request stores one callback and sends a GET; the answer comes back through
 * callback(), which passes a successful body to loadText and then reports the result. The getters
 * share getValue, which walks a null-ended list of member names down from the root. The document
 * and the stored callback are the state that requests and reads share.
 */
#include "Classes/foundation/AppConfig.h"

#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// What the content storage may wrap the file in.
constexpr const char* kTrimmed = "; \t\v\r\n\"'";

// The instance while it exists: callbacks destroyed at exit, after it, find none.
AppConfig* liveInstance = nullptr;

// Static because getValue returns a reference: the null value has to outlive the call that hands
// it out.
const rapidjson::Value& nullValue() {
    static const rapidjson::Value value;
    return value;
}

}  // namespace

AppConfigResultCallBack::~AppConfigResultCallBack() {
    // No late answer may call a destroyed screen.
    if (liveInstance) liveInstance->removeResultCallBack(this);
}

AppConfig::AppConfig() { liveInstance = this; }

AppConfig::~AppConfig() {
    if (liveInstance == this) liveInstance = nullptr;
}

// Each getter walks the path of its own variadic list.
#define APP_CONFIG_VALUE(value)                                  \
    va_list rest;                                                \
    va_start(rest, key);                                         \
    const rapidjson::Value& value = getValue(key, rest);         \
    va_end(rest)

AppConfig* AppConfig::getInstance() {
    static AppConfig instance;
    return &instance;
}

std::string AppConfig::getUrl() {
    // kPath begins with the content root ("/kelpnest/").
    return std::string("https://") + game_hosts::kContentStorage + kPath;
}

void AppConfig::requestAppConfig(AppConfigResultCallBack* callback) {
    callback_ = callback;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(getUrl());
    request->setResponseCallback(this, [this](HttpClient* client, HttpResponse* response) {
        this->callback(client, response);
    });
    log("AppConfig::requestAppConfig %s", request->getUrl().c_str());
    HttpClient::getInstance()->send(request);
}

// The document is replaced before the stored callback runs, so a listener told of success can read
// the new values at once. A failed download skips loadText, and the earlier values stay readable.
void AppConfig::callback(HttpClient* /*client*/, HttpResponse* response) {
    _e_AppConfigResult_ result = E_APP_CONFIG_RESULT_DOWNLOAD_FAILED;
    if (response && response->isSucceed()) {
        const std::vector<char>& body = response->getResponseData();
        result = loadText(std::string(body.begin(), body.end()));
    }
    log("AppConfig::callback status=%ld result=%d", response ? response->getResponseCode() : 0L,
        static_cast<int>(result));
    if (callback_) callback_->callback(result);
}

void AppConfig::removeResultCallBack(AppConfigResultCallBack* callback) {
    if (callback_ == callback) callback_ = nullptr;
}

_e_AppConfigResult_ AppConfig::loadText(const std::string& body) {
    const std::string text = trim(body, kTrimmed);
    // Assigning a fresh document frees the old tree, so text pointers from getString and
    // references from getValue end here, even when the new text is then refused.
    document_ = rapidjson::Document();
    // Iterative: a deeply nested text is parsed (or refused) without deep recursion.
    document_.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // A bare scalar such as 42 is valid JSON but is refused here. An array root is accepted, yet
    // named reads on it give their defaults, because getValue looks up names in objects.
    if (document_.HasParseError() || !(document_.IsObject() || document_.IsArray())) {
        document_ = rapidjson::Document();
        return E_APP_CONFIG_RESULT_INVALID_DATA;
    }
    // Written after the parse check, so a refused text leaves the previously stored "conf_json" in
    // place.
    SettingsStore::getInstance()->setStringForKey("conf_json", text);
    SettingsStore::getInstance()->flush();
    return E_APP_CONFIG_RESULT_SUCCESS;
}

const rapidjson::Value& AppConfig::getValue(const char* key, va_list rest) const {
    const rapidjson::Value* current = &document_;
    // For ("ad", "movie", nullptr) the first step uses key, the second takes "movie" from the
    // list, and the null ends the walk.
    for (const char* name = key; name; name = va_arg(rest, const char*)) {
        if (!current->IsObject()) return nullValue();
        auto member = current->FindMember(name);
        if (member == current->MemberEnd()) return nullValue();
        current = &member->value;
    }
    return *current;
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
