/*
 * Builds zip archives of pictures for each language, a plist that lists them, and a set of damaged
 * archives. writeLanguagePacks drives the normal path: packPictures names the files, readFile
 * loads them, withFolderEntries adds the folders and writeZip stores the result, after which
 * resourceList describes the same packs. writeFaultZips uses writeZip too, then spoils one
 * finished archive on disk. Functions that can fail return false with a reason in `error`, and the
 * two drivers stop at the first failure, leaving what was already written.
 */
#include "tools/packs/PackWriter.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace zorvi::packs {
namespace {

// These names become part of the picture file names, so each must match the files in the asset
// folder exactly.
const char* const kHeroes[] = {"teppei", "takeru", "rei", "naomi"};
constexpr int kStillsPerHero = 2;
const char* const kLanguages[] = {"en", "fr", "de"};

// Replaces whatever `out` held. An empty file is a success with empty bytes; a file that cannot be
// opened leaves `out` as it was.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Pads to at least two digits: 1 gives "01" and 12 gives "12".
std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The first deflated entry's data made invalid: its first block claims the reserved type.
bool spoilFirstEntryData(const std::string& path, std::string& error) {
    // The whole archive is loaded, patched in memory and written back. The least size of 31 is a
    // 30-byte local file header plus one byte, so the length fields read below are inside the
    // buffer.
    std::string bytes;
    if (!readFile(path, bytes) || bytes.size() < 31) {
        error = "cannot read back " + path;
        return false;
    }
    // Zip stores its numbers low byte first. The casts through unsigned char keep bytes from 0x80
    // up from being sign-extended.
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    // In the local header the name length is at offset 26 and the extra field length at 28; the
    // data follows both. For "bad-data.png", 12 characters, and no extra field, the data starts at
    // 30 + 12 = 42.
    const std::size_t data = 30 + u16(26) + u16(28);
    if (data >= bytes.size()) {
        error = "no entry data in " + path;
        return false;
    }
    // Deflate reads the lowest bits first: bit 0 marks the last block and bits 1-2 give its type.
    // 0xFF sets both type bits, making type 3. The headers and directory are untouched, so the
    // archive still opens and fails only on inflating.
    bytes[data] = static_cast<char>(0xFF);
    return writeFile(path, bytes) || (error = "cannot write " + path, false);
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string& error) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        error = "cannot create " + path;
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        // The month stays 0, which is January here, but a day of 0 would be no valid date, so it
        // is set. With a fixed date the entries' stamps do not change from run to run.
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mday = 1;
        const bool folder = !entry.name.empty() && entry.name.back() == '/';
        // The three calls must run in this order for each entry, and the || chain stops at the
        // first that fails. A folder entry is stored with method 0, and an entry without bytes
        // skips the write.
        if (zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                folder ? 0 : Z_DEFLATED, folder ? 0 : Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            (!entry.bytes.empty() &&
             zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) != ZIP_OK) ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            error = "cannot add " + entry.name + " to " + path;
            ok = false;
            break;
        }
    }
    // Runs after a failed entry too, because the handle must still be closed. The `&& ok` keeps
    // the first error message from being replaced by this one.
    if (zipClose(zip, nullptr) != ZIP_OK && ok) {
        error = "cannot finish " + path;
        ok = false;
    }
    return ok;
}

// For "en/hd/a.jpg" the result is "en/", "en/hd/", "en/hd/a.jpg"; a second file in that folder
// adds only itself. Names should be plain files: one already ending in '/' would come out twice.
std::vector<ZipEntry> withFolderEntries(const std::vector<ZipEntry>& files) {
    std::vector<ZipEntry> out;
    std::set<std::string> made;
    for (const ZipEntry& file : files) {
        for (std::size_t slash = file.name.find('/'); slash != std::string::npos;
             slash = file.name.find('/', slash + 1)) {
            const std::string folder = file.name.substr(0, slash + 1);
            if (made.insert(folder).second) out.push_back({folder, {}});
        }
        out.push_back(file);
    }
    return out;
}

const std::vector<int>& listedPacks() {
    static const std::vector<int> ids = {12, 3, 7, kNewerBuildPack};
    return ids;
}

// Packs 3, 7 and 12 get two pictures for each of the four heroes, eight in all. Any other id falls
// to the default and gets four, so the list is never empty, which resourceList relies on.
std::vector<std::string> packPictures(int id) {
    std::vector<std::string> names;
    for (const char* hero : kHeroes) {
        for (int n = 1; n <= kStillsPerHero; ++n) {
            const std::string nn = twoDigits(n);
            switch (id) {
                case 3: names.push_back("Album/Main/Still/still_" + std::string(hero) + "_" + nn + ".jpg"); break;
                case 7: names.push_back("Album/Main/Thumbnail/still_icon_" + std::string(hero) + "_" + nn + ".jpg"); break;
                case 12:
                    names.push_back("Album/Event/Still/event_still_0_" + std::string(hero) + "_" + nn + ".jpg");
                    break;
                default:
                    if (n == 1) names.push_back("Album/Main/Still/still_" + std::string(hero) + "_01.jpg");
                    break;
            }
        }
    }
    return names;
}

// Values go into the XML unescaped, so `origin` and `language` must hold no '&' or '<'. `origin`
// must end with '/', since "app/" is appended directly.
std::string resourceList(const std::string& origin, const std::string& language, int minBuild) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <key>version</key><string>1.0</string>\n"
        "  <key>reset</key><false/>\n"
        "  <key>data</key>\n  <dict>\n";
    for (int id : listedPacks()) {
        // The first picture can speak for the pack because all pictures of one pack share a
        // folder: pack 3 in English gives "en/hd/Album/Main/Still".
        const std::string folder = language + "/hd/" + fs::path(packPictures(id).front()).parent_path().string();
        const std::string file = "pack_" + std::to_string(id) + ".zip";
        xml += "    <key>pack" + std::to_string(id) + "</key>\n    <dict>\n";
        xml += "      <key>id</key><string>" + std::to_string(id) + "</string>\n";
        xml += "      <key>version</key><string>1.0</string>\n";
        xml += "      <key>target_build_ver_min_android</key><string>" +
               std::to_string(id == kNewerBuildPack ? 999 : minBuild) + "</string>\n";
        xml += "      <key>folder</key><string>" + folder + "</string>\n";
        xml += "      <key>filename</key><string>" + file + "</string>\n";
        // From "app/zorviforeign/" on, this must stay the same as the folder and file names in
        // writeLanguagePacks, or the list points at nothing.
        xml += "      <key>path</key><string>" + origin + "app/zorviforeign/" + language + "/dlfiles/" + file +
               "</string>\n";
        xml += "    </dict>\n";
    }
    xml += "  </dict>\n</dict>\n</plist>\n";
    return xml;
}

bool writeLanguagePacks(const std::string& assetDir, const std::string& outDir, const std::string& origin,
                        std::string& error) {
    for (const char* language : kLanguages) {
        const std::string folder = outDir + "/kelpnest/app/zorviforeign/" + language + "/dlfiles/";
        std::error_code ec;
        // The error code is not looked at here; a folder that could not be made shows up when the
        // first pack in it cannot be created.
        fs::create_directories(folder, ec);
        for (int id : listedPacks()) {
            std::vector<ZipEntry> files;
            for (const std::string& picture : packPictures(id)) {
                // The language appears only in the name inside the archive. The file is read
                // without it, so all languages carry the same pictures.
                ZipEntry file{std::string(language) + "/hd/" + picture, {}};
                if (!readFile(assetDir + "/" + picture, file.bytes)) {
                    error = "missing picture " + assetDir + "/" + picture + " (content/pictures.tsv)";
                    return false;
                }
                files.push_back(std::move(file));
            }
            if (!writeZip(folder + "pack_" + std::to_string(id) + ".zip", withFolderEntries(files), error)) return false;
        }
        // The list comes after the language's packs, so a pack that fails ends the run before this
        // list is written.
        if (!writeFile(folder + "resourcedata.plist", resourceList(origin, language))) {
            error = "cannot write " + folder + "resourcedata.plist";
            return false;
        }
    }
    return true;
}

bool writeFaultZips(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!writeFile(folder + "/corrupt.zip", "this is not an archive\n")) {
        error = "cannot write corrupt.zip";
        return false;
    }
    struct Fault {
        const char* file;
        const char* entry;
    };
    // Only the entry names matter here; the archives themselves are well formed. They skip
    // withFolderEntries on purpose, as it would add the folder entries that no-folder.zip must
    // lack.
    const Fault faults[] = {
        {"bad-data.zip", "bad-data.png"},
        {"traversal.zip", "../outside.png"},
        {"top-file.zip", "settings.sqlite3"},
        {"no-folder.zip", "no-folder/sub/a.png"},
    };
    for (const Fault& fault : faults) {
        std::vector<ZipEntry> entries(1);
        entries[0].name = fault.entry;
        // The bytes must not be empty, or bad-data.zip would have no deflated data to spoil.
        entries[0].bytes.assign(2000, 'p');
        if (!writeZip(folder + "/" + fault.file, entries, error)) return false;
    }
    // Must come after the loop, which writes the archive that is patched here.
    return spoilFirstEntryData(folder + "/bad-data.zip", error);
}

}  // namespace zorvi::packs
