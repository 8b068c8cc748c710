#pragma once
// Where files come from and where they may go.
//
// Two roots, both set by the host: the installed assets (read only) and the writable folder
// (downloaded packs, the settings database, the game's own files). Both are kept as absolute
// paths ending in '/'.
//
// Looking up a relative name (`fullPathForFilename`): for each root, the writable folder
// first and then the installed assets, try every search path in order and then the root
// itself; inside each of those folders try every resolution-order folder in order and then
// the folder itself. The first existing regular file wins. With search paths {"fr/hd",
// "en/hd"} and the same resolution order, "a.png" tries <writable>fr/hd/fr/hd/a.png,
// <writable>fr/hd/en/hd/a.png, <writable>fr/hd/a.png, ..., <writable>a.png, then the same
// under the assets. Scripts (".lua") and strings files (".strings"), in any letter case,
// are looked up in the installed assets only, so a downloaded pack never supplies code or
// text; the script engine runs only files that `isInstalledAsset` accepts.
//
// Writing and removing are confined to the writable folder. A relative name is taken
// relative to the writable folder; an absolute name is accepted only when it lies inside it
// (the writable path directly followed by a relative name). Refused, with a log line: an
// empty name, an absolute name outside the writable folder, the writable folder itself, any
// name holding a ".." component, and a name whose folder lies outside the writable folder
// once the links in the existing part of it are followed ("link/x" with "link" a link to a
// folder elsewhere). The target itself is never followed: a write replaces a link, a removal
// removes it. Reads are not confined.
//
// A name holding a NUL byte is refused by every operation, before anything else (logged;
// false, "" or empty): the file system would see only the part before the NUL.
//
// Safe from any thread; the roots and search paths are normally set once at start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zorvi {

class PlistValue;

class FileUtils {
public:
    static FileUtils* getInstance();

    // Installed assets (until set: the build's generated asset folder). Relative paths are
    // made absolute; a trailing '/' is added.
    void setAssetRoot(const std::string& path);
    std::string getAssetRoot() const;
    // The writable folder; created (with parents) when missing. Empty until set.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Folders relative to each root ("en/hd"); absolute entries and entries with ".." are
    // dropped with a log line. A trailing '/' is added where missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    std::vector<std::string> getSearchResolutionsOrder() const;

    // The full path of the first existing file for `name` (order above). An absolute name
    // is returned as is. A font name ("arial", "Helvetica": no folder, no extension) that
    // is not found as a file gives the font file labels use for it. A script or strings
    // name that is not found gives "". Any other name that is not found is returned
    // unchanged, and nothing is logged: callers probe with it.
    std::string fullPathForFilename(const std::string& name) const;
    // The same lookup in the installed assets only; "" when not found (absolute names are
    // returned as is).
    std::string fullPathForAsset(const std::string& name) const;
    // True when `fullPath` is an absolute name of an existing regular file that lies inside
    // the installed assets once every link is followed.
    bool isInstalledAsset(const std::string& fullPath) const;

    // True when `name` resolves to an existing regular file (never through font names).
    bool isFileExist(const std::string& name) const;
    // Whole file contents; empty when missing or unreadable (unreadable is logged).
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // Confined writes. The data goes to a temporary file in the same folder, is synced and
    // then renamed over the target, so the target is always either old or new, never half
    // written. The folder must exist. True on success; failures are logged.
    bool writeToFile(const std::string& name, const std::string& contents);
    bool writeToFile(const std::string& name, const void* data, std::size_t size);
    bool writeToFile(const std::string& name, const std::vector<std::uint8_t>& data);
    // The same confined write for data that arrives piece by piece (an archive entry being
    // unpacked): the temporary file is opened first, then `fill` is called with a buffer of
    // kStreamChunk bytes until it returns 0; each call returns how many bytes it put there.
    // A negative return abandons the file: the temporary is deleted and the target stays as
    // it was. When the name is refused or the file cannot be opened, `fill` is never called.
    // True once the whole file is in place.
    static constexpr std::size_t kStreamChunk = 8192;
    using ChunkSource = std::function<long(char* buffer, std::size_t capacity)>;
    bool writeStreamToFile(const std::string& name, const ChunkSource& fill);
    // Confined. True when a file was removed; a missing file is false and not logged.
    bool removeFile(const std::string& name);

    // Relative names are taken relative to the writable folder.
    bool isDirectoryExist(const std::string& path) const;
    // Confined; makes the parents too (mode 0777 less the umask). True when the folder
    // exists afterwards.
    bool createDirectory(const std::string& path);
    // Confined, recursive (symbolic links are removed, not followed). `path` must end in
    // '/'. True when the folder is gone afterwards (also when it was not there).
    bool removeDirectory(const std::string& path);

    // Property lists (XML). Reading resolves `name` like any read; false when missing
    // (not logged) or not a property list (logged). Writing is a confined write as above;
    // a value XML cannot hold (a text with a NUL) is refused, logged, and nothing written.
    bool readPlist(const std::string& name, PlistValue& out) const;
    bool writePlist(const PlistValue& value, const std::string& name);

private:
    FileUtils();

    struct Config {
        std::string assetRoot;
        std::string writablePath;
        std::vector<std::string> searchPaths;
        std::vector<std::string> resolutions;
    };
    Config config() const;
    std::string lookUp(const std::string& name, bool writableRoot) const;
    // The full path of a confined target, or "" (logged) when `name` is refused.
    std::string confinedPath(const std::string& name, const char* action) const;
    std::string readablePath(const std::string& name) const;
    // The write both writeToFile forms share: `body` writes into the open temporary file and
    // returns 0, an errno value, or -1 to abandon the file quietly.
    bool writeThroughTemporary(const std::string& name, const std::function<int(int fd)>& body);

    mutable std::mutex mutex_;
    Config config_;
};

}  // namespace zorvi
