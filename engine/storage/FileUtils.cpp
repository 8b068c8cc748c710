/*
 * Finds files for reading in the writable and asset folders, and confines writing and removal to
 * the writable folder. Relative names being read go through readablePath and lookUp, which try
 * each root with the search and resolution folders. Names being written or removed go through
 * confinedPath, which gives a full path or logs a refusal and gives "". File contents then reach
 * the disk through a temporary file that is renamed over the target. The folder settings are
 * shared state behind a mutex, and operations work on copies of them, so set the folders before
 * relying on a lookup.
 */
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/base/FontMapping.h"
#include "engine/base/Log.h"
#include "engine/storage/Plist.h"
#include "engine/storage/PlistValue.h"

namespace fs = std::filesystem;

namespace zorvi {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The parts of a path between its '/' separators, empty ones included.
std::vector<std::string_view> components(const std::string& path) {
    // The views point into `path`, so they last only as long as the caller's string. "a//b/" gives
    // "a", "", "b" and "".
    std::vector<std::string_view> out;
    std::string_view rest(path);
    for (;;) {
        std::size_t slash = rest.find('/');
        out.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) return out;
        rest.remove_prefix(slash + 1);
    }
}

// Only a whole ".." component counts: "a..b" passes, while "a/../b" is caught even though it would
// end up inside.
bool hasParentComponent(const std::string& path) {
    for (std::string_view part : components(path)) {
        if (part == "..") return true;
    }
    return false;
}

// True when the path names nothing below the folder it is relative to ("", ".", "./").
bool namesNothing(const std::string& relative) {
    for (std::string_view part : components(relative)) {
        if (!part.empty() && part != ".") return false;
    }
    return true;
}

// Folders are joined to names by plain concatenation, so they must end in '/'. An empty path stays
// empty, because adding the slash would turn it into the file system root.
std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Works on the text alone, so the folder need not exist and links are not followed:
// "/data/./x/../files" becomes "/data/files/". A relative path is taken from the current
// directory. The final '/' is what the prefix test in confinedPath depends on.
std::string absoluteFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    return asFolder(p.lexically_normal().string());
}

// stat follows links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool endsWithIgnoringCase(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    // The size test comes first, so the pointer never falls before the start of a name shorter
    // than the suffix.
    return s.size() >= n && ::strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Script and text files come from the installed assets only, however the name spells it.
bool isAssetOnly(const std::string& name) {
    return endsWithIgnoringCase(name, ".lua") || endsWithIgnoringCase(name, ".strings");
}

// A name the C library would read only up to its NUL: it would name another file.
bool holdsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

// The name for a log line, its NUL bytes shown as "\0".
std::string printable(const std::string& name) {
    std::string out;
    for (char ch : name) {
        if (ch == '\0') {
            out += "\\0";
        } else {
            out += ch;
        }
    }
    return out;
}

// Logs the refusal itself, so a caller that gets true just returns its failure value. The name
// goes through printable because "%s" would stop at the NUL.
bool refusedForNul(const std::string& name, const char* action) {
    if (!holdsNul(name)) return false;
    log("FileUtils: refused to %s \"%s\": the name holds a NUL byte", action, printable(name).c_str());
    return true;
}

// The real path of an existing file or folder, every link followed; "" when it has none.
std::string realPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result, which has to be freed here.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// True when the real path `path` is `folder` (a real path) or lies inside it.
bool isWithin(const std::string& path, const std::string& folder) {
    // realPath gives "" on failure, so a path that cannot be resolved counts as outside.
    if (path.empty() || folder.empty()) return false;
    // "/" already ends in the separator, so the test below would look one character too far and
    // reject "/etc".
    if (folder == "/") return true;
    // The character after the prefix must be a separator: "/data/files2" starts with
    // "/data/files", but its character 11 is '2', so it is outside.
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The real path of the deepest part of `path` that exists (as itself, a link included).
// A link there that leads nowhere has no real path: "".
std::string realExistingPart(std::string path) {
    // Climbs one component at a time: if only "/w" exists, "/w/a/b" is tried, then "/w/a", then
    // "/w". lstat sees a dangling link as existing, so the climb stops there instead of skipping
    // over it.
    for (;;) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();  // "link/" would follow it
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) return realPath(path);
        // An error other than absence, such as a denied permission, leaves the location unknown.
        // The "" makes isWithin answer false.
        if (errno != ENOENT && errno != ENOTDIR) return {};
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0) return {};
        path.resize(slash);
    }
}

// The folder that holds the target `path` (which may end in '/').
std::string parentOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    // "/w/a/b/" gives "/w/a/", and a name without a separator gives the current folder.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A face name rather than a file: no folder and no extension.
bool isFontName(const std::string& name) {
    return fonts::isSystemFontName(name) && name.find('.') == std::string::npos;
}

// A bad entry is dropped with a log line and the rest keep their order, which is the order lookUp
// tries them in. An empty entry is accepted and stands for the root itself at that position.
std::vector<std::string> folderList(const std::vector<std::string>& paths, const char* what) {
    std::vector<std::string> out;
    for (const std::string& p : paths) {
        if (holdsNul(p) || isAbsolute(p) || hasParentComponent(p)) {
            log("FileUtils: ignoring %s \"%s\": it must be a folder inside the roots", what,
                printable(p).c_str());
            continue;
        }
        out.push_back(asFolder(p));
    }
    return out;
}

// Collects into a local buffer and moves it to `out` only at the end of the file, so a failed read
// leaves `out` as it was.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is reported only by the return value; other errors are logged too.
        if (errno != ENOENT) log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    Buffer data;
    char chunk[8192];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

// write may accept fewer bytes than asked, so the rest is offered again until none is left. On
// false, errno still holds the cause, and the callers read it.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils::FileUtils() {
#ifdef ZORVI_DEFAULT_ASSET_DIR
    config_.assetRoot = absoluteFolder(ZORVI_DEFAULT_ASSET_DIR);
#endif
}

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& path) {
    if (refusedForNul(path, "use as the asset folder")) return;
    std::string root = absoluteFolder(path);
    std::lock_guard<std::mutex> lock(mutex_);
    config_.assetRoot = root;
}

std::string FileUtils::getAssetRoot() const { return config().assetRoot; }

void FileUtils::setWritablePath(const std::string& path) {
    if (refusedForNul(path, "use as the writable folder")) return;
    std::string root = absoluteFolder(path);
    // An empty path clears the setting, after which confinedPath refuses every name. A folder that
    // cannot be created is logged but still becomes the writable path.
    if (!root.empty()) {
        std::error_code ec;
        fs::create_directories(root, ec);
        if (ec) log("FileUtils: cannot create the writable folder %s: %s", root.c_str(), ec.message().c_str());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    config_.writablePath = root;
}

std::string FileUtils::getWritablePath() const { return config().writablePath; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> folders = folderList(paths, "search path");
    std::lock_guard<std::mutex> lock(mutex_);
    config_.searchPaths = std::move(folders);
}

std::vector<std::string> FileUtils::getSearchPaths() const { return config().searchPaths; }

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    std::vector<std::string> folders = folderList(order, "resolution folder");
    std::lock_guard<std::mutex> lock(mutex_);
    config_.resolutions = std::move(folders);
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const { return config().resolutions; }

// Returns a copy, so a lookup sees one consistent set of folders and does not hold the lock while
// it touches the disk.
FileUtils::Config FileUtils::config() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

// The first regular file wins, and the writable root comes first, so a file there hides the asset
// of the same name. With search path "a/", resolution "hd/" and name "x.png", each root is tried
// as "a/hd/x.png", "a/x.png", "hd/x.png", "x.png". Returns "" when nothing matches.
std::string FileUtils::lookUp(const std::string& name, bool writableRoot) const {
    Config c = config();
    std::vector<std::string> roots;
    if (writableRoot && !c.writablePath.empty()) roots.push_back(c.writablePath);
    if (!c.assetRoot.empty()) roots.push_back(c.assetRoot);
    std::vector<std::string> folders = c.searchPaths;
    folders.emplace_back();  // the root itself
    std::vector<std::string> resolutions = c.resolutions;
    resolutions.emplace_back();
    for (const std::string& root : roots) {
        for (const std::string& folder : folders) {
            for (const std::string& resolution : resolutions) {
                std::string candidate = root + folder + resolution + name;
                if (isRegularFile(candidate)) return candidate;
            }
        }
    }
    return {};
}

// A result that is not empty does not prove the file exists: an absolute name comes back
// unchecked, and so does a relative name that was not found, unless it is a script, a text file or
// a font name.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (refusedForNul(name, "read")) return {};
    std::string found = readablePath(name);
    if (!found.empty()) return found;
    if (isAssetOnly(name)) return {};  // never a name the caller would open relative to anywhere
    return isFontName(name) ? fonts::primaryFontFile(name) : name;
}

// Unlike fullPathForFilename, this skips the writable folder and gives "" for a relative name that
// is not found. Absolute names come back unchecked.
std::string FileUtils::fullPathForAsset(const std::string& name) const {
    if (refusedForNul(name, "look up")) return {};
    if (name.empty() || isAbsolute(name)) return name;
    return lookUp(name, false);
}

bool FileUtils::isInstalledAsset(const std::string& fullPath) const {
    if (refusedForNul(fullPath, "look up")) return false;
    const std::string root = getAssetRoot();
    if (!isAbsolute(fullPath) || root.empty()) return false;
    // Both sides are compared as real paths, so a link in the asset folder that leads elsewhere
    // does not count as installed, while an asset root that is itself reached through a link still
    // works.
    const std::string real = realPath(fullPath);
    return !real.empty() && isRegularFile(real) && isWithin(real, realPath(root));
}

// The reading methods share this choice of roots: asset-only names skip the writable one. An
// absolute name is returned without a check that it exists, so callers test the path or let the
// open fail.
std::string FileUtils::readablePath(const std::string& name) const {
    if (refusedForNul(name, "read")) return {};
    if (name.empty() || isAbsolute(name)) return name;
    return lookUp(name, !isAssetOnly(name));
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = readablePath(name);
    return !path.empty() && isRegularFile(path);
}

// A missing, unreadable or empty file gives the same empty string; isFileExist tells a missing one
// apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    std::string path = readablePath(name);
    if (!path.empty()) readWhole(path, out);
    return out;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<std::uint8_t> out;
    std::string path = readablePath(name);
    if (!path.empty()) readWhole(path, out);
    return out;
}

// Turns a name into a full path under the writable folder. With root "/w/", both "a/b" and
// "/w/a/b" give "/w/a/b". The first rule that fails sets `why`, which skips the later checks, and
// the refusal is logged once at the end.
std::string FileUtils::confinedPath(const std::string& name, const char* action) const {
    if (refusedForNul(name, action)) return {};
    const std::string root = getWritablePath();
    const char* why = nullptr;
    std::string relative;
    if (name.empty()) {
        why = "the name is empty";
    } else if (root.empty()) {
        why = "no writable folder is set";
    } else if (hasParentComponent(name)) {
        why = "the name holds a \"..\" component";
    } else if (isAbsolute(name)) {
        // The root ends in '/', so "/w2/x" does not match the root "/w/".
        const bool underRoot = name.compare(0, root.size(), root) == 0;
        if (underRoot && name.size() > root.size() && name[root.size()] == '/') {
            // The writable path joined with an absolute name ("<writable>//etc").
            why = "the name is an absolute name appended to the writable folder";
        } else if (underRoot) {
            relative = name.substr(root.size());
        } else if (name + "/" != root) {
            why = "the name is outside the writable folder";
        }
    } else {
        relative = name;
    }
    // Without this, "." or "./" would let removeDirectory delete the whole writable folder.
    if (!why && namesNothing(relative)) why = "the name is the writable folder itself";
    // The text is inside; the folder that would hold the target must be too, once every
    // link on the way is followed.
    // (A writable folder that is missing holds no link.)
    if (!why) {
        const std::string realRoot = realPath(root);
        // The holding folder is resolved, not the target, which may not exist yet. If the target
        // is a link, the rename in writeThroughTemporary and the unlink in removeFile act on the
        // link itself.
        if (!realRoot.empty() && !isWithin(realExistingPart(parentOf(root + relative)), realRoot))
            why = "the name leads out of the writable folder through a link";
    }
    if (why) {
        log("FileUtils: refused to %s \"%s\": %s", action, name.c_str(), why);
        return {};
    }
    return root + relative;
}

bool FileUtils::writeToFile(const std::string& name, const std::string& contents) {
    return writeToFile(name, contents.data(), contents.size());
}

bool FileUtils::writeToFile(const std::string& name, const std::vector<std::uint8_t>& data) {
    return writeToFile(name, data.data(), data.size());
}

bool FileUtils::writeToFile(const std::string& name, const void* data, std::size_t size) {
    return writeThroughTemporary(name, [data, size](int fd) {
        return writeAll(fd, static_cast<const char*>(data), size) ? 0 : errno;
    });
}

bool FileUtils::writeStreamToFile(const std::string& name, const ChunkSource& fill) {
    return writeThroughTemporary(name, [&fill](int fd) {
        std::vector<char> buffer(kStreamChunk);
        for (;;) {
            // A positive count is the number of bytes put in the buffer, 0 ends the file, and a
            // negative count abandons it.
            const long n = fill(buffer.data(), buffer.size());
            if (n < 0) return -1;
            if (n == 0) return 0;
            // The count is capped at the buffer size, so a source that reports too much cannot
            // cause a read past the end.
            if (!writeAll(fd, buffer.data(), std::min(static_cast<std::size_t>(n), buffer.size()))) return errno;
        }
    });
}

// Puts the content in a new file beside the target and renames it into place, so a reader finds
// either the old content or the complete new one, and a failed write leaves the old file alone.
// `body` returns 0, an errno value, or a negative number when the source gave up.
bool FileUtils::writeThroughTemporary(const std::string& name, const std::function<int(int fd)>& body) {
    std::string path = confinedPath(name, "write");
    if (path.empty()) return false;
    // With a trailing '/', the temporary name would be formed inside the folder: "saves/" would
    // give "saves/.tmp-...".
    if (path.back() == '/') {
        log("FileUtils: refused to write \"%s\": the name is a folder", name.c_str());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The temporary file shares the target's folder because rename cannot cross file systems. The
    // process id and the counter keep simultaneous writers apart: process 41 writing "/w/s.dat"
    // first uses "/w/s.dat.tmp-41-0".
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL fails on a name already in use instead of writing into that file. Missing parent
    // folders are not created here; createDirectory has to come first.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    int err = body(fd);
    const bool abandoned = err < 0;
    bool ok = err == 0;
    // The data is flushed before the rename, so that a crash does not leave the target's name on
    // content that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed whatever happened before, but its error is kept only if nothing
    // failed earlier, so the log shows the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        if (abandoned) {
            log("FileUtils: abandoned writing %s", path.c_str());
        } else {
            log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(err));
        }
    }
    return ok;
}

// A missing file gives false as well, though without a log line.
bool FileUtils::removeFile(const std::string& name) {
    std::string path = confinedPath(name, "remove");
    if (path.empty()) return false;
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT) log("FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (refusedForNul(path, "look up")) return false;
    if (path.empty()) return false;
    // An absolute path is tested wherever it lies; a relative one is looked for only in the
    // writable folder, not in the assets or search paths.
    if (isAbsolute(path)) return isDirectory(path);
    std::string root = getWritablePath();
    return !root.empty() && isDirectory(root + path);
}

bool FileUtils::createDirectory(const std::string& path) {
    std::string full = confinedPath(path, "create the folder");
    if (full.empty()) return false;
    std::error_code ec;
    fs::create_directories(full, ec);
    // The outcome is judged by what is on disk, so a folder that already existed counts as
    // success. When no error was reported, the log blames a file of that name.
    if (isDirectory(full)) return true;
    log("FileUtils: cannot create the folder %s: %s", full.c_str(),
        ec ? ec.message().c_str() : "a file is in the way");
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) {
    if (refusedForNul(path, "remove the folder")) return false;
    // An empty path passes this test and is refused by confinedPath, which logs the reason.
    if (!path.empty() && path.back() != '/') {
        log("Fail to remove directory, path must termniate with '/': %s", path.c_str());
        return false;
    }
    std::string full = confinedPath(path, "remove the folder");
    if (full.empty()) return false;
    // Without the trailing '/', a symbolic link is removed itself rather than followed.
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0) {
        // A folder that is already gone counts as removed, unlike a missing file in removeFile.
        if (errno == ENOENT) return true;
        log("FileUtils: cannot remove the folder %s: %s", full.c_str(), std::strerror(errno));
        return false;
    }
    if (S_ISREG(st.st_mode)) {
        log("FileUtils: refused to remove the folder \"%s\": it is a file", path.c_str());
        return false;
    }
    std::error_code ec;
    // remove_all does not follow links, so one at the path or inside the folder is deleted while
    // what it points to stays.
    fs::remove_all(full, ec);
    if (ec) {
        log("FileUtils: cannot remove the folder %s: %s", full.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::readPlist(const std::string& name, PlistValue& out) const {
    std::string path = readablePath(name);
    // Checked before reading, so a missing file or a folder gives a quiet false, while a file that
    // fails to parse is logged.
    if (path.empty() || !isRegularFile(path)) return false;
    std::string xml;
    if (!readWhole(path, xml)) return false;
    std::string error;
    if (!Plist::parse(xml, out, &error)) {
        log("FileUtils: %s is not a property list: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writePlist(const PlistValue& value, const std::string& name) {
    // A bad name is refused before the value is serialized. writeToFile checks it again and also
    // refuses a name ending in '/', which passes here.
    if (confinedPath(name, "write").empty()) return false;
    std::string xml, error;
    if (!Plist::serialize(value, xml, &error)) {
        log("FileUtils: refused to write the property list \"%s\": %s", name.c_str(), error.c_str());
        return false;
    }
    return writeToFile(name, xml);
}

}  // namespace zorvi
