#pragma once
// The privacy-policy consent of each display language.
//
// The consent keys carry the current display language's folder name
// ("last_privacy_policy_version_en", ...), so each language keeps its own consent.
class TermsOfServicePopup {
public:
    // Consent is needed: the stored version (0 when absent) is 0 or below `version`.
    static bool isShowTermsOfServicePopup(int version);
    // The policy version last consented to; 0 means consent is needed.
    static void setLastPrivacyPolicyVersion(int version);
    // Reads 1 when nothing is stored.
    static int getLastPrivacyPolicyVersion();

    TermsOfServicePopup() = delete;
};
