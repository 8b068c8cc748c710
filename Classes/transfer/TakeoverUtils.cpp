#include "Classes/transfer/TakeoverUtils.h"

#include "engine/storage/SettingsStore.h"

using namespace zorvi;

void TakeoverUtils::setAlreadyResetOldTransferId(bool done) {
    SettingsStore::getInstance()->setIntegerForKey("already_reset_old_transfer_id", done ? 1 : 0);
}
