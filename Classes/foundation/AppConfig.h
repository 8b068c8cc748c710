#pragma once
// The remote configuration: the parsed JSON answer of "app_android.conf", kept for the whole
// process, and typed reads by key path.
//
// Until an answer has been parsed the document is empty and every read gives its default.
// Rendering thread only.
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Ref.h"

enum _e_AppConfigResult_ {
    E_APP_CONFIG_RESULT_SUCCESS = 0,
    E_APP_CONFIG_RESULT_DOWNLOAD_FAILED = 1,
    E_APP_CONFIG_RESULT_INVALID_DATA = 2,
    E_APP_CONFIG_RESULT_UNEXPECTED = 3,
};

class AppConfig : public zorvi::Ref {
public:
    static AppConfig* getInstance();

    // Takes the text of a successful answer: trims ';', white space and quotes off both ends,
    // parses it (the root must be an object or an array) into the document and, when it
    // parses, stores the trimmed text as "conf_json". The previous document is dropped first,
    // so a text that does not parse leaves an empty one (E_APP_CONFIG_RESULT_INVALID_DATA).
    _e_AppConfigResult_ loadText(const std::string& body);

    // Reads at a key path: one or more member names, ended by a null pointer
    // (getInt("ad", "movie", "max_play_movie_count", nullptr)). A missing member, a path
    // through a non-object or a value of another type gives the default: null, false, 0,
    // 0.0. An int is read only when written as an integer that fits 32 bits; a double only
    // when written with a fraction or an exponent. getString points into the document, valid
    // until the next loadText.
    const char* getString(const char* key, ...) const;
    bool getBool(const char* key, ...) const;
    int getInt(const char* key, ...) const;
    double getDouble(const char* key, ...) const;

    AppConfig() = default;
    ~AppConfig() override = default;

private:
    rapidjson::Document document_;
};
