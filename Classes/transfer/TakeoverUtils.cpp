/*
 * Keeps the account transfer's records in two stores and holds no state of its own, so each call
 * works on what the stores contain at that moment. Credentials pass through one pair of helpers
 * that prefers the protected store, while flags, codes, payload and identities go straight to the
 * settings store. An identity is created when first asked for, and a temporary one can later be
 * promoted to the install identity. Building and parsing the payload is left to TakeoverPayload.
 */
#include "Classes/transfer/TakeoverUtils.h"

#include <cstdio>

#include "Classes/Album/StillSaver.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/transfer/TakeoverPayload.h"
#include "engine/base/Log.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

SettingsStore* settings() { return SettingsStore::getInstance(); }

// When the protected write fails, the plain record stays as it was, so a move started by
// credential() is tried again at the next read.
void setCredential(const char* key, const std::string& value) {
    // Only once the protected copy is written does the plain one go.
    if (ProtectedStore::getInstance()->setStringForKey(key, value)) settings()->deleteValueForKey(key);
}

// A credential record: the protected copy; one an earlier version left in the clear moves
// into the protected store first.
std::string credential(const char* key) {
    ProtectedStore* store = ProtectedStore::getInstance();
    // Presence of the key decides, not its content; once a protected record exists, the plain one
    // is no longer consulted.
    if (store->hasKey(key)) return store->getStringForKey(key, "");
    if (!settings()->hasKey(key)) return "";
    const std::string plain = settings()->getStringForKey(key, "");
    setCredential(key, plain);
    return plain;
}

// The identity under `key`; a new one from the Java side, stored, when there is none.
std::string identity(const char* key) {
    // Missing and empty count as the same, which updateUUID() relies on when it empties the
    // temporary identity instead of deleting it.
    std::string id = settings()->getStringForKey(key, "");
    if (!id.empty()) return id;
    id = CommonBridge::createUUID();
    settings()->setStringForKey(key, id);
    return id;
}

}  // namespace

void TakeoverUtils::setAlreadyResetOldTransferId(bool done) {
    settings()->setIntegerForKey("already_reset_old_transfer_id", done ? 1 : 0);
}

bool TakeoverUtils::resetOldIds() {
    if (settings()->getIntegerForKey("already_reset_old_transfer_id", 0) != 0) return false;
    log("TakeoverUtils::resetOldIds()");
    // A temporary identity that is already stored becomes the new install identity here; otherwise
    // a fresh one is made. The ID and password the player entered last are not touched by this
    // clean-up.
    updateUUID();
    setTransferId("");
    setTransferState(0);
    setRegistStatus(false);
    setPayloadData("");
    setTransferResult(-1);
    // Set last, so a run that stops earlier leaves the mark at 0 and the next call repeats all the
    // steps.
    setAlreadyResetOldTransferId(true);
    return true;
}

bool TakeoverUtils::isAlreadyRegist() { return settings()->getBoolForKey("is_takeover_regist", false); }

void TakeoverUtils::setRegistStatus(bool registered) { settings()->setBoolForKey("is_takeover_regist", registered); }

std::string TakeoverUtils::getTransferId() { return credential("transfer_id"); }

void TakeoverUtils::setTransferId(const std::string& id) { setCredential("transfer_id", id); }

std::string TakeoverUtils::getUserInputId() { return credential("transfer_user_input_id"); }

void TakeoverUtils::setUserInputId(const std::string& id) { setCredential("transfer_user_input_id", id); }

std::string TakeoverUtils::getUserInputPassword() { return credential("transfer_user_input_pass"); }

void TakeoverUtils::setUserInputPassword(const std::string& password) {
    setCredential("transfer_user_input_pass", password);
}

int TakeoverUtils::getTransferState() { return settings()->getIntegerForKey("transfer_state", 0); }

void TakeoverUtils::setTransferState(int state) { settings()->setIntegerForKey("transfer_state", state); }

// The default has to differ from 0, because 0 is itself a result and would report a restore that
// never took place.
int TakeoverUtils::getTransferResult() { return settings()->getIntegerForKey("takeover_transfer_result", -1); }

void TakeoverUtils::setTransferResult(int result) { settings()->setIntegerForKey("takeover_transfer_result", result); }

std::string TakeoverUtils::getPayloadData() { return settings()->getStringForKey("takeover_payload", ""); }

void TakeoverUtils::setPayloadData(const std::string& payload) {
    settings()->setStringForKey("takeover_payload", payload);
}

std::string TakeoverUtils::getUUID() { return identity("uuid_id"); }

// Repeated calls give the same value until updateUUID() empties the record; the next call after
// that makes a new one.
std::string TakeoverUtils::getTempUUID() { return identity("temp_uuid_id"); }

// With "uuid_id" A and "temp_uuid_id" B, the install identity becomes B and the temporary one
// empty. B is written to its new place before the old record is emptied.
void TakeoverUtils::updateUUID() {
    std::string id = settings()->getStringForKey("temp_uuid_id", "");
    if (id.empty()) id = CommonBridge::createUUID();
    settings()->setStringForKey("uuid_id", id);
    settings()->setStringForKey("temp_uuid_id", "");
}

std::string TakeoverUtils::getAppId() { return "zorviforeign_quorvel_co_jp"; }

std::string TakeoverUtils::createPayloadData() { return TakeoverPayload::create(); }

bool TakeoverUtils::parsePayloadData(const std::string& payload, bool /*fromOtherMarket*/) {
    return TakeoverPayload::parse(payload);
}

// Works on a copy, so the caller's payload is unchanged and the result must be taken from the
// return value. For example, payload "7", a TAB and value "x" with isLast true give "7", TAB, "x".
std::string TakeoverUtils::setString(const std::string& payload, const std::string& value, bool isLast) {
    std::string out = payload;
    TakeoverPayload::appendField(out, value, isLast);
    return out;
}

void TakeoverUtils::outputTakeoverData(const std::string& text) {
    const std::string folder = StillSaver::galleryFolder();
    if (folder.empty()) return;
    CommonBridge::mkdirs(folder.c_str());
    // Binary mode writes the bytes as they are, without line-end conversion. A folder that could
    // not be made shows up here as a failed open.
    std::FILE* file = std::fopen((folder + "/takeover_data.txt").c_str(), "wb");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
