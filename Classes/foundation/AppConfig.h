#pragma once
// The remote configuration: the parsed JSON answer of "app_android.conf", fetched from the
// content storage, kept for the whole process, and typed reads by key path.
//
// Until an answer has been parsed the document is empty and every read gives its default.
//
// Requests are not queued: each requestAppConfig sends one more request and replaces the
// stored result callback, and every answer calls the callback stored when it arrives. The
// callback is not owned; one that is destroyed first detaches itself, so a late answer calls
// nobody. Each request keeps a reference to the instance until its answer has been handled.
//
// Rendering thread only (answers come back there through the HTTP client).
#include <rapidjson/document.h>

#include <cstdarg>
#include <string>

#include "engine/base/Ref.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

enum _e_AppConfigResult_ {
    E_APP_CONFIG_RESULT_SUCCESS = 0,
    E_APP_CONFIG_RESULT_DOWNLOAD_FAILED = 1,
    E_APP_CONFIG_RESULT_INVALID_DATA = 2,
    E_APP_CONFIG_RESULT_UNEXPECTED = 3,
};

// Told the outcome of a configuration request. Its destructor detaches it from AppConfig.
class AppConfigResultCallBack {
public:
    virtual ~AppConfigResultCallBack();
    virtual void callback(_e_AppConfigResult_ result) = 0;
};

class AppConfig : public zorvi::Ref {
public:
    // The remote file's path on the content storage.
    static constexpr const char* kPath = "/kelpnest/app/zorviforeign/conf/app_android.conf";

    static AppConfig* getInstance();

    // "https://<content storage>/kelpnest/app/zorviforeign/conf/app_android.conf".
    static std::string getUrl();

    // Stores `callback` (may be null) in place of the previous one and sends a request.
    void requestAppConfig(AppConfigResultCallBack* callback);

    // The answer of a request: not 200 (or no answer) is E_APP_CONFIG_RESULT_DOWNLOAD_FAILED
    // and leaves the document as it was; otherwise the body goes through loadText. Then the
    // stored callback, if any, is told the result.
    void callback(zorvi::HttpClient* client, zorvi::HttpResponse* response);

    // Forgets `callback` if it is the stored one.
    void removeResultCallBack(AppConfigResultCallBack* callback);
    AppConfigResultCallBack* getResultCallBack() const { return callback_; }

    // Takes the text of a successful answer: trims ';', white space and quotes off both ends,
    // parses it (the root must be an object or an array) into the document and, when it
    // parses, stores the trimmed text as "conf_json". The previous document is dropped first,
    // so a text that does not parse leaves an empty one (E_APP_CONFIG_RESULT_INVALID_DATA).
    _e_AppConfigResult_ loadText(const std::string& body);

    // Reads at a key path: one or more member names, ended by a null pointer
    // (getInt("ad", "movie", "max_play_movie_count", nullptr)); the compiler warns when the
    // null is missing. A missing member, a path through a non-object or a value of another
    // type gives the default: null, false, 0, 0.0. An int is read only when written as an
    // integer that fits 32 bits; a double only when written with a fraction or an exponent.
    // getString points into the document, valid until the next answer replaces it.
    const char* getString(const char* key, ...) const __attribute__((sentinel));
    bool getBool(const char* key, ...) const __attribute__((sentinel));
    int getInt(const char* key, ...) const __attribute__((sentinel));
    double getDouble(const char* key, ...) const __attribute__((sentinel));

    // The value itself at the path of `key` and the null-ended names of `rest`; a null value
    // when the path leads nowhere. Valid until the next answer replaces the document.
    const rapidjson::Value& getValue(const char* key, va_list rest) const;

    ~AppConfig() override;

private:
    // One instance: getInstance's.
    AppConfig();

    rapidjson::Document document_;
    AppConfigResultCallBack* callback_ = nullptr;
};
