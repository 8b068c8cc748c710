#pragma once
// One entry of the picture-pack list, as the pack's download uses it: the pack's id
// (reported back once it is extracted), the zip's address and file name, the folder its
// pictures land in, its version (the integer part) and its state in the local copy.
//
// Every value of the list is text; the version reads as its leading integer, as the list's
// integers do (PlistValue::asInt). Keys the download does not use
// ("target_build_ver_min_android") are ignored.
//
// Rendering thread.
#include <string>

#include "engine/scene/Node.h"

namespace zorvi {
class PlistValue;
}

class SImageModel : public zorvi::Node {
public:
    // A record filled from a pack entry (a dictionary), autoreleased; null without an entry.
    // Each value taken is logged as "SImageModel::init::%s".
    static SImageModel* create(const zorvi::PlistValue* entry);
    using Node::init;
    bool init(const zorvi::PlistValue* entry);

    const std::string& getId() const { return m_id; }
    const std::string& getFolder() const { return m_folder; }
    const std::string& getFilename() const { return m_filename; }
    const std::string& getPath() const { return m_path; }
    int getVersion() const { return m_version; }
    const std::string& getState() const { return m_state; }

private:
    std::string m_id;
    std::string m_folder;
    std::string m_filename;
    std::string m_path;
    int m_version = 0;
    std::string m_state;
};
