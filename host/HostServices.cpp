#include "host/HostServices.h"

#include <rapidjson/document.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "host/java/launcher/JvmLauncher.h"
#include "servers/ServersSettings.h"
#include "servers/StandInServers.h"

namespace zorvi {
namespace host {
namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The game's real host names, sent to the stand-in services with --servers. The build
// puts the same names into the test certificate (ZORVI_GAME_HOSTS).
std::vector<std::string> gameHostNames() {
    std::vector<std::string> names;
    std::string list = ZORVI_GAME_HOSTS;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = list.find(',', start);
        const std::string name = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) names.push_back(name);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

// The device's time zone: the profile's "time_zone", "Asia/Tokyo" when it names none.
// False with a message for a zone that is not a string or not in the zone database.
bool deviceTimeZone(const std::string& profileFile, std::string& zone, std::string& error) {
    zone = "Asia/Tokyo";
    if (profileFile.empty()) return true;
    std::ifstream in(profileFile);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document profile;
    profile.Parse(text.str().c_str());
    // An unreadable or malformed profile is the Java side's to report.
    if (!in || profile.HasParseError() || !profile.IsObject() || !profile.HasMember("time_zone")) return true;
    const rapidjson::Value& value = profile["time_zone"];
    const std::string name = value.IsString() ? value.GetString() : "";
    struct stat st {};
    const bool known = !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
                       ::stat(("/usr/share/zoneinfo/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!known) {
        error = "the device profile's time_zone is not a known time zone";
        return false;
    }
    zone = name;
    return true;
}

}  // namespace

HostServices::HostServices() = default;

HostServices::~HostServices() {
    if (servers_) servers_->stop();
}

bool HostServices::setUpFolders(const HostOptions& options, std::string& error) {
    FileUtils* files = FileUtils::getInstance();
    const std::string assets = options.assetsDir.empty() ? files->getAssetRoot() : options.assetsDir;
    if (!isDirectory(assets)) {
        error = "the asset folder " + assets + " does not exist";
        return false;
    }
    files->setAssetRoot(assets);
    if (::mkdir(options.dataDir.c_str(), 0755) != 0 && !isDirectory(options.dataDir)) {
        error = "cannot make the data folder " + options.dataDir;
        return false;
    }
    files->setWritablePath(options.dataDir);
    return true;
}

bool HostServices::startJava(const HostOptions& options, std::string& error) {
    // The device's zone is the process's, set before the Java side reports its offset.
    std::string zone;
    if (!deviceTimeZone(options.deviceFile, zone, error)) return false;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
    if (!options.java) return true;
    if (!JvmLauncher::getJavaVM() && !JvmLauncher::start(JvmOptions{}, &error)) return false;
    // Also has Java load the game library, which binds the native entry points.
    return JvmLauncher::loadDeviceProfile(options.deviceFile, &error);
}

bool HostServices::startServers(const HostOptions& options, std::string& error) {
    if (!options.servers) return true;
    ServersSettings settings;
    if (!options.serversConfig.empty() && !settings.load(options.serversConfig, error)) return false;
    StandInServers::Options o;
    if (isDirectory(ZORVI_SERVER_CONTENT_DIR)) o.root = ZORVI_SERVER_CONTENT_DIR;
    o.logRequests = settings.logRequests;
    o.log = [](const std::string& line) { log("%s", line.c_str()); };
    servers_.reset(new StandInServers(o));
    settings.applyTo(*servers_);
    if (!servers_->start()) {
        error = "the stand-in services did not start (see the log)";
        servers_.reset();
        return false;
    }
    HttpClient* http = HttpClient::getInstance();
    http->setCaFile(StandInServers::testCaFile());
    http->setConnectTo(servers_->connectToEntries(gameHostNames()));
    std::printf("servers: %s %s\n", servers_->httpOrigin().c_str(), servers_->httpsOrigin().c_str());
    return true;
}

}  // namespace host
}  // namespace zorvi
