#pragma once
// The side stories featured in notices ("sidestory_pickup_data.txt", at its fixed address on
// the content storage).
#include <string>

#include "Classes/transfer/TextListManager.h"

// Told once per request whether the list came (status 200).
class SideStoryPickupResponseCallback {
public:
    virtual ~SideStoryPickupResponseCallback() = default;
    virtual void onSideStoryPickupGetResult(bool succeeded) = 0;
};

class SideStoryPickupManager : public TextListManager {
public:
    static SideStoryPickupManager* getInstance();
    // "https://<content storage>/kelpnest/app/zorviforeign/conf/sidestory_pickup_data.txt".
    static std::string defaultAddress();

    // Keeps `receiver` (replacing an earlier one; may be null) and downloads the list.
    void request(SideStoryPickupResponseCallback* receiver);
    void request();
    void request(const char* url, SideStoryPickupResponseCallback* receiver);
    // Forgets `receiver` if it is the kept one: a receiver that goes away before the answer
    // calls this, and the answer then reaches nobody.
    void removeReceiver(const SideStoryPickupResponseCallback* receiver);

private:
    SideStoryPickupManager() = default;
    void answered(bool succeeded) override;

    static SideStoryPickupManager* m_instance;
    SideStoryPickupResponseCallback* m_receiver = nullptr;
};
