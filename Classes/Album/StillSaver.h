#pragma once
// Saving a still into the gallery folder of the device's external storage, for the main,
// event and side-story still viewers.
//
// The folder is the external storage directory the Java side gives, "/", and the localised
// text of the key "Zorvi-Mintalo" (fallback "none"); the Java side creates it with its
// parents. The picture is found through the file utilities (writable folder, then the
// installed assets) and copied byte for byte with plain file I/O: the gallery folder lies
// outside the writable folder on a phone, so the file utilities' confined writes cannot
// reach it. The copy goes to a temporary file beside the destination and is renamed over it
// only once every byte is written, synced and the file closed, so an earlier copy of the same
// still stays whole when a later save fails. Only then is the gallery asked to scan it.
//
// Rendering thread (the Java calls run synchronously on it).
#include <string>

class StillSaver {
public:
    // How the last save press ended, waiting for the viewer's next frame to show it.
    enum Result : int {
        NONE = 0,   // nothing waits
        SAVED = 1,  // "スチルを保存しました"
        FAILED = 2, // "スチルを保存できませんでした"
    };

    // Copies the picture `source` (a name for the file utilities) as `fileName` into the
    // gallery folder and has the gallery scan it. SAVED only after a complete write; FAILED
    // (logged, no file left behind, no scan) when the storage answer is empty, the source is
    // missing, unreadable or empty, or the destination cannot be created or fully written.
    static Result save(const std::string& source, const std::string& fileName);

    // The gallery folder; empty when the Java side gives no storage directory.
    static std::string galleryFolder();

    // The localised message of a result; empty for NONE.
    static std::string message(Result result);
};
