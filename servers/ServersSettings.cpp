#include "servers/ServersSettings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

#include "servers/OptoutService.h"
#include "servers/TimeService.h"
#include "servers/TransferService.h"

namespace zorvi {
namespace {

using Kind = StandInServers::Answer::Kind;

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

bool isWholeNumber(const rapidjson::Value& v, int low, int high) {
    return v.IsInt() && v.GetInt() >= low && v.GetInt() <= high;
}

// Fractions are allowed, so a stall of 0.5 is valid; the upper limit is one hour.
bool isSeconds(const rapidjson::Value& v) { return v.IsNumber() && v.GetDouble() >= 0 && v.GetDouble() <= 3600; }

// One time answer: an object with exactly one of the answer keys.
bool readTimeAnswer(const rapidjson::Value& v, StandInServers::Answer& answer, std::string& error) {
    // Exactly one member is required, so the first member is the whole answer and two kinds cannot
    // be mixed.
    if (!v.IsObject() || v.MemberCount() != 1) {
        error = "must be an object with one of now, text, shift_days, body, status, stall, close";
        return false;
    }
    const std::string key = v.MemberBegin()->name.GetString();
    const rapidjson::Value& value = v.MemberBegin()->value;
    // Only true is accepted: "now": false matches no branch and ends in the error below, and
    // "close" works the same way.
    if (key == "now" && value.IsBool() && value.GetBool()) {
        answer.kind = Kind::Now;
    } else if (key == "text" && value.IsString()) {
        answer.kind = Kind::Body;
        answer.body = value.GetString();
    } else if (key == "shift_days" && isWholeNumber(value, -36500, 36500)) {
        // A shifted answer is still of the kind Now, with the days set beside it: -1 stands for
        // yesterday.
        answer.kind = Kind::Now;
        answer.shiftDays = value.GetInt();
    } else if (key == "body" && value.IsString()) {
        answer.kind = Kind::Body;
        answer.body.assign(value.GetString(), value.GetStringLength());
    } else if (key == "status" && isWholeNumber(value, 100, 599)) {
        answer.kind = Kind::Status;
        answer.status = value.GetInt();
    } else if (key == "stall" && isSeconds(value)) {
        answer.kind = Kind::Stall;
        answer.stallSeconds = value.GetDouble();
    } else if (key == "close" && value.IsBool() && value.GetBool()) {
        answer.kind = Kind::Close;
    } else {
        error = "\"" + key + "\" is not a time answer or has a bad value";
        return false;
    }
    return true;
}

// Reads one override in two stages: the loop checks each key and notes what it saw, then the notes
// decide whether the combination makes sense and which kind of answer it is. The keys can
// therefore stand in any order. Relative body files are looked up from baseDir.
bool readOverride(const rapidjson::Value& v, const std::string& baseDir, StandInServers::Override& o,
                  std::string& error) {
    if (!v.IsObject()) {
        error = "must be an object";
        return false;
    }
    bool hasPath = false, hasStatus = false, hasBody = false, hasStall = false, hasClose = false;
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
        const std::string key = m->name.GetString();
        const rapidjson::Value& value = m->value;
        bool ok = true;
        if (key == "path") {
            // An empty string is refused too, since its first character is the closing zero and
            // not a slash.
            ok = value.IsString() && value.GetString()[0] == '/';
            if (ok) o.path = value.GetString();
            hasPath = ok;
        } else if (key == "status") {
            ok = isWholeNumber(value, 100, 599);
            if (ok) o.answer.status = value.GetInt();
            hasStatus = ok;
        } else if (key == "body") {
            // body and body_file share hasBody, so giving both, or either one twice, is a bad
            // value.
            ok = value.IsString() && !hasBody;
            if (ok) o.answer.body.assign(value.GetString(), value.GetStringLength());
            hasBody = true;
        } else if (key == "body_file") {
            ok = value.IsString() && !hasBody;
            if (ok) {
                const std::string file = value.GetString();
                // With the base folder "conf/", "a.json" is read from "conf/a.json", while
                // "/tmp/a.json" is used as it stands.
                const std::string path = !file.empty() && file[0] == '/' ? file : baseDir + file;
                if (!readFile(path, o.answer.body)) {
                    error = "\"body_file\": cannot read " + path;
                    // Returns at once, so that the message with the path is not replaced by the
                    // general one below.
                    return false;
                }
            }
            hasBody = true;
        } else if (key == "stall") {
            ok = isSeconds(value);
            if (ok) o.answer.stallSeconds = value.GetDouble();
            hasStall = ok;
        } else if (key == "close") {
            ok = value.IsBool() && value.GetBool();
            hasClose = ok;
        } else if (key == "count") {
            // Zero is refused, so a count that is given is at least 1; without the key, o.count
            // keeps its default.
            ok = isWholeNumber(value, 1, 1000000);
            if (ok) o.count = value.GetInt();
        } else {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = "bad value for \"" + key + "\"";
            return false;
        }
    }
    if (!hasPath) {
        error = "needs a \"path\" starting with /";
        return false;
    }
    // A status and a body count together as one answer. Status 503 with a body_file gives 1 and
    // passes; status 503 with a stall gives 2, and a path alone gives 0, and both are refused.
    const int answers = ((hasStatus || hasBody) ? 1 : 0) + (hasStall ? 1 : 0) + (hasClose ? 1 : 0);
    if (answers != 1) {
        error = "needs exactly one answer: status (with an optional body or body_file), body, body_file, "
                "stall or close";
        return false;
    }
    if (hasStall) {
        o.answer.kind = Kind::Stall;
    } else if (hasClose) {
        o.answer.kind = Kind::Close;
    } else {
        // A status with a body is of the kind Status and carries the body along; a body alone is
        // of the kind Body and is given status 200.
        o.answer.kind = hasStatus ? Kind::Status : Kind::Body;
        if (!hasStatus) o.answer.status = 200;
    }
    return true;
}

}  // namespace

bool ServersSettings::load(const std::string& file, std::string& error) {
    std::string text;
    if (!readFile(file, text)) {
        error = "cannot read the settings file " + file;
        return false;
    }
    const std::size_t slash = file.rfind('/');
    // The slash is kept, so that names can be appended directly: "conf/test.json" gives "conf/",
    // and "test.json" gives an empty folder, which leaves relative names relative to the working
    // directory.
    const std::string baseDir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    if (!parse(text, baseDir, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

bool ServersSettings::parse(const std::string& json, const std::string& baseDir, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                std::to_string(doc.GetErrorOffset());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the settings must be a JSON object";
        return false;
    }
    // Everything is collected in a new object that replaces this one only after the last key has
    // passed. A failure half-way leaves the current settings as they were, and a second load
    // replaces the first instead of adding to it.
    ServersSettings read;
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        const std::string key = m->name.GetString();
        const rapidjson::Value& value = m->value;
        if (key == "time") {
            if (!value.IsArray() || value.Size() > 4) {
                error = "\"time\" must be a list of at most 4 answers";
                return false;
            }
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                StandInServers::Answer answer;
                if (!readTimeAnswer(value[i], answer, error)) {
                    // Entries are counted from 1 in messages, so the first one in the list is
                    // "entry 1".
                    error = "\"time\" entry " + std::to_string(i + 1) + ": " + error;
                    return false;
                }
                read.time.push_back(answer);
            }
        } else if (key == "overrides") {
            if (!value.IsArray()) {
                error = "\"overrides\" must be a list";
                return false;
            }
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                StandInServers::Override o;
                if (!readOverride(value[i], baseDir, o, error)) {
                    error = "\"overrides\" entry " + std::to_string(i + 1) + ": " + error;
                    return false;
                }
                read.overrides.push_back(o);
            }
        } else if (key == "log_requests") {
            if (!value.IsBool()) {
                error = "\"log_requests\" must be true or false";
                return false;
            }
            read.logRequests = value.GetBool();
        } else if (key == "optout_log" || key == "transfer_store") {
            // Both file keys share this branch, and a relative name is taken from the settings
            // file's folder, like a body_file.
            if (!value.IsString() || value.GetStringLength() == 0) {
                error = "\"" + key + "\" must be a file name";
                return false;
            }
            const std::string file = value.GetString();
            (key == "optout_log" ? read.optoutLog : read.transferStore) = file[0] == '/' ? file : baseDir + file;
        } else {
            // Unknown keys are errors, so a misspelt setting is reported instead of having no
            // effect.
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    *this = std::move(read);
    return true;
}

// Call this before the servers start, as the routes are added here. It returns nothing: a service
// that cannot be installed is reported through say, and the remaining steps still run.
void ServersSettings::applyTo(StandInServers& servers) const {
    TimeService::install(servers);
    servers.setTimeAnswers(time);
    std::string error;
    if (!OptoutService::install(servers, optoutLog, error)) servers.say("stand-in servers: " + error);
    if (!TransferService::install(servers, transferStore, error)) servers.say("stand-in servers: " + error);
    // Overrides are added in the order of the file.
    for (const StandInServers::Override& o : overrides) servers.addOverride(o);
}

}  // namespace zorvi
