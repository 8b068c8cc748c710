/*
 * Keeps text values encrypted with libsodium's secretbox in the Protected table of the settings
 * database, under a key held in a file beside that database. A write loads the key file, or makes
 * one when there is none, then stores a fresh nonce followed by the sealed text. A read takes the
 * same pieces apart and yields the text only if it authenticates. The key is loaded for each
 * operation and wiped afterwards, not cached. Reads and writes hold the database's recursive mutex
 * throughout, so key file and table are used together.
 */
#include "engine/storage/ProtectedStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace zorvi {
namespace {

using Table = SettingsDatabase::Table;
const char* const kKeyFileName = "protected.key";

// The secret key, wiped when it goes out of scope.
struct SecretKey {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

// NotAKey only for a file read whole that does not hold a key; any other failure to open
// or read it (no descriptors left, a folder in its place) is Unreadable, and the file stays.
enum class KeyState { Loaded, Missing, NotAKey, Unreadable };

// Fills `key` only when the result is Loaded. With a 32-byte key, a 32-byte file is Loaded, while
// an empty file, one of 31 bytes or one of 33 or more is NotAKey.
KeyState loadKey(const std::string& path, SecretKey& key) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as Missing, because setStringForKey answers
        // Missing by creating a key.
        if (errno == ENOENT) return KeyState::Missing;
        log("ProtectedStore: cannot open the key file %s: %s", path.c_str(), std::strerror(errno));
        return KeyState::Unreadable;
    }
    // One byte more than a key, so a longer file is seen as not a key.
    unsigned char buffer[crypto_secretbox_KEYBYTES + 1];
    std::size_t got = 0;
    bool whole = true;
    // A read may deliver fewer bytes than asked, so reading goes on until end of file, an error or
    // a full buffer. An interrupted call is simply repeated.
    for (;;) {
        ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("ProtectedStore: cannot read the key file %s: %s", path.c_str(), std::strerror(errno));
            whole = false;
        }
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (got == sizeof buffer) break;
    }
    ::close(fd);
    const bool ok = whole && got == crypto_secretbox_KEYBYTES;
    if (ok) std::memcpy(key.bytes.data(), buffer, key.bytes.size());
    // Wipes the stack copy on success and failure alike; sodium_memzero is not optimised away as a
    // plain memset could be.
    sodium_memzero(buffer, sizeof buffer);
    if (!whole) return KeyState::Unreadable;
    return ok ? KeyState::Loaded : KeyState::NotAKey;
}

// Makes a new key file without ever replacing one: written to a temporary file, then
// linked into place (a key file that appeared meanwhile wins and is used).
bool createKey(const std::string& path, SecretKey& key) {
    crypto_secretbox_keygen(key.bytes.data());
    // The process id keeps processes from sharing a temporary name. A leftover of that name is
    // removed first, since O_EXCL would refuse to open over it.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("ProtectedStore: cannot create the key file %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The umask can take bits away from the mode given to open, so fchmod sets it exactly. A short
    // write counts as failure, and the sync comes before the link, so the final name is never
    // given to a partly written key.
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, key.bytes.data(), key.bytes.size()) == static_cast<ssize_t>(key.bytes.size()) &&
              ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    // link fails with EEXIST when the name is taken, where rename would replace the file and lose
    // the key in it.
    if (ok && ::link(temp.c_str(), path.c_str()) != 0) {
        // Loading overwrites the key generated above, so the caller seals with the one that is on
        // disk.
        ok = errno == EEXIST && loadKey(path, key) == KeyState::Loaded;
        if (!ok) log("ProtectedStore: cannot create the key file %s: %s", path.c_str(), std::strerror(errno));
    } else if (!ok) {
        log("ProtectedStore: cannot write the key file %s", path.c_str());
    }
    ::unlink(temp.c_str());
    return ok;
}

// "/data/s.db" gives "/data/protected.key" and a bare "s.db" gives "protected.key". An empty
// database path gives "", which callers treat as having no key file.
std::string keyFileBeside(const std::string& databasePath) {
    if (databasePath.empty()) return {};
    std::size_t slash = databasePath.rfind('/');
    return (slash == std::string::npos ? std::string() : databasePath.substr(0, slash + 1)) + kKeyFileName;
}

}  // namespace

ProtectedStore::ProtectedStore() {
    // A negative result means failure; 1 only says that the library was already started.
    if (sodium_init() < 0) log("ProtectedStore: libsodium failed to start");
}

ProtectedStore* ProtectedStore::getInstance() {
    static ProtectedStore instance;
    return &instance;
}

std::string ProtectedStore::getKeyFilePath() const {
    SettingsDatabase& db = SettingsStore::getInstance()->db_;
    std::lock_guard<std::recursive_mutex> lock(db.mutex());
    // The database is opened first so that its path is settled before it is used.
    db.ensureOpen();
    return keyFileBeside(db.path());
}

// Fetches and decrypts one value. On every failure it returns false and leaves `plain` as it was.
bool ProtectedStore::open(const std::string& key, std::string& plain) const {
    SettingsDatabase& db = SettingsStore::getInstance()->db_;
    std::lock_guard<std::recursive_mutex> lock(db.mutex());
    std::string sealed;
    if (!db.read(Table::Protected, key, sealed)) return false;
    const std::string keyPath = keyFileBeside(db.path());
    SecretKey secret;
    KeyState state = keyPath.empty() ? KeyState::Missing : loadKey(keyPath, secret);
    if (state == KeyState::Unreadable) {
        log("ProtectedStore: cannot read \"%s\": the key file could not be read", key.c_str());
        return false;
    }
    if (state != KeyState::Loaded) {
        log("ProtectedStore: \"%s\" reads as absent: %s", key.c_str(),
            state == KeyState::Missing ? "there is no key file" : "the key file holds no key");
        return false;
    }
    // 24 bytes of nonce and 16 of authentication tag make 40, so a stored value of 45 bytes holds
    // 5 bytes of text and one of exactly 40 holds the empty text.
    const std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Without this check the unsigned subtractions below would wrap round to huge sizes.
    if (sealed.size() < overhead) {
        log("ProtectedStore: \"%s\" reads as absent: the stored value is damaged", key.c_str());
        return false;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    std::string out(sealed.size() - overhead, '\0');
    // The length passed covers tag and text but not the nonce: 21 for a stored value of 45 bytes.
    // The call fails if the key differs or any byte was changed.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(&out[0]), box,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   secret.bytes.data()) != 0) {
        log("ProtectedStore: \"%s\" reads as absent: it does not open with the key file", key.c_str());
        return false;
    }
    plain = std::move(out);
    return true;
}

std::string ProtectedStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::string plain;
    // The default stands in for every failure, whether the entry is missing, damaged or sealed
    // with another key.
    return open(key, plain) ? plain : defaultValue;
}

// Decrypts the value to find out, so an entry that is stored but cannot be opened counts as
// missing. The text is wiped because only the answer is needed.
bool ProtectedStore::hasKey(const std::string& key) const {
    std::string plain;
    bool ok = open(key, plain);
    sodium_memzero(&plain[0], plain.size());
    return ok;
}

bool ProtectedStore::setStringForKey(const std::string& key, const std::string& value) {
    SettingsDatabase& db = SettingsStore::getInstance()->db_;
    // Held from loading the key to writing the value, so no other thread's store can change the
    // key file between the two.
    std::lock_guard<std::recursive_mutex> lock(db.mutex());
    db.ensureOpen();
    const std::string keyPath = keyFileBeside(db.path());
    if (keyPath.empty()) {
        log("ProtectedStore: cannot store \"%s\": the settings are kept in memory", key.c_str());
        return false;
    }
    SecretKey secret;
    KeyState state = loadKey(keyPath, secret);
    // An unreadable file may still hold the right key. Replacing it would make the values sealed
    // with it impossible to open, so the store is refused.
    if (state == KeyState::Unreadable) {
        log("ProtectedStore: cannot store \"%s\": the key file could not be read", key.c_str());
        return false;
    }
    if (state == KeyState::NotAKey) {
        // createKey never replaces a file, so the name has to be free before it is called. Values
        // sealed with an earlier key will not open with the new one.
        const std::string kept = SettingsDatabase::keepDamagedCopy(keyPath);
        if (kept.empty()) {
            log("ProtectedStore: %s holds no key and cannot be moved aside: %s", keyPath.c_str(),
                std::strerror(errno));
            return false;
        }
        log("ProtectedStore: %s holds no key; kept as %s, making a new key", keyPath.c_str(), kept.c_str());
        state = KeyState::Missing;
    }
    if (state == KeyState::Missing && !createKey(keyPath, secret)) return false;

    // Layout: nonce, tag, then ciphertext as long as the text. A 5-byte value takes 45 bytes.
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + value.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(&sealed[0]);
    // A new random nonce for each write, since using one twice with the same key would reveal
    // relations between the texts. Storing the same value again therefore gives different bytes.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(value.data()),
                          value.size(), nonce, secret.bytes.data());
    return db.write(Table::Protected, key, sealed);
}

// Needs no key, so even a value that no longer opens can be deleted. The key file stays for the
// other entries.
bool ProtectedStore::deleteValueForKey(const std::string& key) {
    return SettingsStore::getInstance()->db_.remove(Table::Protected, key);
}

}  // namespace zorvi
