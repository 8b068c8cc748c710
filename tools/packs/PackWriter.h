#pragma once
// Picture packs for the stand-in content storage, written with minizip's zip functions:
// the per-language packs with their list ("resourcedata.plist"), and the damaged archives
// the tests serve in their place.
//
// Each language folder <out>/kelpnest/app/zorviforeign/<lang>/dlfiles/ gets:
//   pack_3.zip   the main stills     <lang>/hd/Album/Main/Still/still_<hero>_<nn>.jpg
//   pack_7.zip   their thumbnails    <lang>/hd/Album/Main/Thumbnail/still_icon_<hero>_<nn>.jpg
//   pack_12.zip  the event stills    <lang>/hd/Album/Event/Still/event_still_0_<hero>_<nn>.jpg
//   pack_99.zip  listed for app builds from 999 only
//   resourcedata.plist  "version", "reset" false and "data" with the four entries, whose
//                       "path" names the content storage by its host name
// Each pack holds a folder entry for every folder on the way, then its pictures, copied
// from the installed pictures (the placeholders of content/pictures.tsv).
//
// Damaged archives (writeFaultZips), each standing for a failure of extraction:
//   corrupt.zip    not an archive at all
//   bad-data.zip   opens; its one entry, a deflated file at the top, fails to inflate
//   traversal.zip  an entry "../outside.png"
//   top-file.zip   an entry "settings.sqlite3" (the settings database's name)
//   no-folder.zip  a file in a subfolder with no folder entry for it
#include <string>
#include <vector>

namespace zorvi::packs {

struct ZipEntry {
    std::string name;  // a name ending in '/' is a folder entry
    std::string bytes;
};

// Deflated entries in the given order. False with a reason in `error`.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string& error);

// Every folder entry on the way to each file (in order of first appearance), then the file.
std::vector<ZipEntry> withFolderEntries(const std::vector<ZipEntry>& files);

// The pictures a pack carries, as names under a language folder's "hd/" ("Album/Main/Still/…").
std::vector<std::string> packPictures(int id);
// The pack ids listed, in list order; the last needs app build 999.
const std::vector<int>& listedPacks();
constexpr int kNewerBuildPack = 99;

// The list of one language; `origin` is "https://<content storage host><root>". The listed
// packs take app builds from `minBuild` on (the last one from 999).
std::string resourceList(const std::string& origin, const std::string& language, int minBuild = 1);

// The packs and list of every language under `outDir`, pictures read from `assetDir`.
bool writeLanguagePacks(const std::string& assetDir, const std::string& outDir, const std::string& origin,
                        std::string& error);

// The damaged archives into `folder`.
bool writeFaultZips(const std::string& folder, std::string& error);

}  // namespace zorvi::packs
