#pragma once
// Values sealed at rest: libsodium secretbox (XSalsa20-Poly1305) with a fresh random nonce
// per write, stored as nonce + box in the settings database (table protected_settings).
// The key is per install: 32 random bytes in "protected.key" beside the database, mode
// 0600, made on the first write. Getters return the plain text.
//
// A value that cannot be opened (no key file, a key file that is not a key, another key,
// a damaged value) reads as absent, with a log line naming the key of the value; the
// secret key itself is never logged. A write with a key file that is not a key (read whole,
// and not 32 bytes) moves it aside as "protected.key.damaged" (then ".damaged-2", ..., as
// the settings database numbers its copies) and starts a new key (the old values stay
// unreadable). A key file that cannot be opened or read for another reason (no file
// descriptors left) fails the read or write with a log line and stays as it is.
// While the settings database lives in memory (no writable folder) nothing can be sealed:
// writes fail and reads are absent, with a log line. Safe from any thread.
#include <string>

namespace zorvi {

class ProtectedStore {
public:
    static ProtectedStore* getInstance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    // True once the sealed value is committed.
    bool setStringForKey(const std::string& key, const std::string& value);
    // True when a value is stored under `key` and opens with the key file.
    bool hasKey(const std::string& key) const;
    // True when the key was there.
    bool deleteValueForKey(const std::string& key);

    // Where the key file of the open database is ("" while the database is in memory).
    std::string getKeyFilePath() const;

private:
    ProtectedStore();
    bool open(const std::string& key, std::string& plain) const;
};

}  // namespace zorvi
