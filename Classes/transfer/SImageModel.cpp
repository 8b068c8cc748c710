/*
 * Fills a pack record from one list entry, copying each value out so that the record does not
 * depend on the entry afterwards.
 */
#include "Classes/transfer/SImageModel.h"

#include "engine/base/Log.h"
#include "engine/storage/PlistValue.h"

using namespace zorvi;

SImageModel* SImageModel::create(const PlistValue* entry) {
    if (!entry) return nullptr;
    return createAutoreleased<SImageModel>(entry);
}

bool SImageModel::init(const PlistValue* entry) {
    if (!entry || !Node::init()) return false;
    const auto take = [entry](const char* key) -> const PlistValue& {
        const PlistValue& value = entry->get(key);
        log("SImageModel::init::%s", value.asString().c_str());
        return value;
    };
    m_id = take("id").asString();
    m_folder = take("folder").asString();
    m_filename = take("filename").asString();
    m_path = take("path").asString();
    // "1.9" is kept as 1 here; SImageDownloadList::compare works on the raw entry, where the
    // fraction still counts.
    m_version = take("version").asInt();
    m_state = take("state").asString();
    return true;
}
