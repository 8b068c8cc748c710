#include "Classes/home/TermsOfServicePopup.h"

#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// "<prefix><folder of the current display language>".
std::string languageKey(const char* prefix) {
    return prefix + std::string(LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage()));
}

std::string versionKey() { return languageKey("last_privacy_policy_version_"); }

}  // namespace

bool TermsOfServicePopup::isShowTermsOfServicePopup(int version) {
    const int stored = SettingsStore::getInstance()->getIntegerForKey(versionKey(), 0);
    return stored == 0 || stored < version;
}

void TermsOfServicePopup::setLastPrivacyPolicyVersion(int version) {
    SettingsStore::getInstance()->setIntegerForKey(versionKey(), version);
}

int TermsOfServicePopup::getLastPrivacyPolicyVersion() {
    return SettingsStore::getInstance()->getIntegerForKey(versionKey(), 1);
}
