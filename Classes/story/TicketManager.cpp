/*
 * Keeps the number of owned hearts in memory in step with the settings store, and works out from
 * the story tables how many are still needed. A relative change takes the lock, starts from
 * current(), is bounded and goes to store(), which writes it or only marks it unsaved. An unsaved
 * number lasts until a write puts it in the store or a fresh read by load() or getTicketNum()
 * replaces it. The mutex is not recursive, so current(), store() and write() expect the caller to
 * hold it, and code holding it must not call a public method that locks.
 */
#include "Classes/story/TicketManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Classes/foundation/StoryTables.h"
#include "Classes/story/InAppPurchaseModalLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

const char* const kTicketNumKey = "ticket_num";
const char* const kHeartStockNumKey = "heart_stock_num";
constexpr int kNewGameTickets = 5;
constexpr int kTicketLimit = 5;

int readTicketNum() { return SettingsStore::getInstance()->getIntegerForKey(kTicketNumKey, 0); }

// Owned hearts never go below 0 and never past INT_MAX; `op` names the caller in the log.
int boundedHearts(long long value, const char* op) {
    // Callers add in long long, so the sum of two ints arrives here intact: 2147483647 + 1 comes
    // in as 2147483648 and is kept as 2147483647 instead of wrapping below zero.
    long long bounded = std::clamp<long long>(value, 0, INT_MAX);
    if (bounded != value) {
        log("TicketManager::%s: %lld owned hearts is out of range; kept %lld", op, value, bounded);
    }
    return static_cast<int>(bounded);
}

bool isEpisodeStarted(const char* hero, int chapter, int route, int episode) {
    return SettingsStore::getInstance()->getIntegerForKey(
               makeStoryStatusKey(hero, chapter, route, episode), 0) != 0;
}

}  // namespace

TicketManager* TicketManager::getInstance() {
    // A local static is initialised once even when two threads arrive together, which matters
    // because addTicket() can come from a second thread.
    static TicketManager* instance = [] {
        auto* manager = new TicketManager();
        manager->load();
        return manager;
    }();
    return instance;
}

int TicketManager::current() {
    // An unsaved change must be built upon, not read over. With 3 stored, addTicket(2, false)
    // holds 5 and a following addTicket(1, true) writes 6; reading the store again would give 4.
    if (!_unsaved) m_ticket_num = readTicketNum();
    return m_ticket_num;
}

void TicketManager::store(int n, bool save, bool logSave) {
    m_ticket_num = n;
    if (save) {
        write(logSave);
    } else {
        _unsaved = true;
    }
}

void TicketManager::write(bool logSave) {
    SettingsStore::getInstance()->setIntegerForKey(kTicketNumKey, m_ticket_num);
    _unsaved = false;
    if (logSave) log("#### TicketManager::save() m_ticket_num=%d", m_ticket_num);
}

void TicketManager::load() {
    std::lock_guard<std::mutex> lock(_mutex);
    m_ticket_num = readTicketNum();
    _unsaved = false;
}

int TicketManager::getTicketNum() {
    std::lock_guard<std::mutex> lock(_mutex);
    m_ticket_num = readTicketNum();
    // The store's number wins here, so a change made with save = false and not yet written is
    // dropped by asking for the count.
    _unsaved = false;
    return m_ticket_num;
}

void TicketManager::setTicketNum(int n, bool save) {
    std::lock_guard<std::mutex> lock(_mutex);
    store(boundedHearts(n, "setTicketNum"), save);
}

void TicketManager::save() {
    std::lock_guard<std::mutex> lock(_mutex);
    write(true);
}

void TicketManager::addTicket(int n, bool save) {
    std::lock_guard<std::mutex> lock(_mutex);
    store(boundedHearts(static_cast<long long>(current()) + n, "addTicket"), save);
}

void TicketManager::addTicketTogether(int n, const std::function<void()>& alongside) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Declared after the lock, the batch is destroyed before it, so the transaction ends while
    // other threads are still kept out.
    SettingsStore::Batch batch = SettingsStore::getInstance()->batch();
    store(boundedHearts(static_cast<long long>(current()) + n, "addTicket"), true);
    alongside();
}

bool TicketManager::setTicketNumTogether(const std::function<void(const std::function<void(int)>&)>& restore) {
    std::lock_guard<std::mutex> lock(_mutex);
    SettingsStore::Batch batch = SettingsStore::getInstance()->batch();
    // The function handed out calls store() directly, because setTicketNum() would try to lock the
    // mutex already held here.
    restore([this](int n) { store(boundedHearts(n, "setTicketNum"), true); });
    if (batch.commit()) return true;
    // store() has already put the restored number in memory, so after a failed commit it has to be
    // read back to match the store.
    m_ticket_num = readTicketNum();
    _unsaved = false;
    return false;
}

void TicketManager::addTicketWithLimit(int n, bool save) {
    std::lock_guard<std::mutex> lock(_mutex);
    long long owned = current();
    // A player above the limit keeps what they have: 7 stays 7 and is not cut to 5. Below it the
    // sum is capped, so 3 plus 4 gives 5.
    if (owned >= kTicketLimit) return;
    store(boundedHearts(std::min<long long>(owned + n, kTicketLimit), "addTicketWithLimit"), save);
}

void TicketManager::deleteTicket(int n, bool save) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Taking more than there is leaves 0, as a rule rather than an error.
    long long left = std::max<long long>(static_cast<long long>(current()) - n, 0);
    // The floor of 0 is already applied, so taking 5 from 3 stores 0 without a range message.
    store(boundedHearts(left, "deleteTicket"), save);
}

bool TicketManager::isEnoughTicket(int n) { return getTicketNum() >= n; }

void TicketManager::add(int n) {
    std::lock_guard<std::mutex> lock(_mutex);
    store(boundedHearts(static_cast<long long>(current()) + n, "add"), true, false);
}

void TicketManager::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    store(kNewGameTickets, true);
}

void TicketManager::callPurchase() {
    // The shop hangs on the running scene rather than on the caller, so a popup can open it and
    // then remove itself.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("TicketManager::callPurchase: no running scene; the shop is not opened");
        return;
    }
    InAppPurchaseModalLayer* shop = InAppPurchaseModalLayer::create();
    if (!shop) {
        log("TicketManager::callPurchase: the shop could not be created");
        return;
    }
    scene->addChild(shop, 1000);
}

int TicketManager::calcNeedTicketNum() {
    long long total = 0;
    long long paid = 0;
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero) {
        const int* rows = g_character_story_num[hero];
        for (int row = 0; row < STORY_ROW_NUM; ++row) total += rows[row];
        for (int ending = 0; ending < STORY_ENDING_NUM; ++ending) {
            // The rows already count an ending's first episode as 1, so only the rest of its price
            // is added. Prices of 5, 3 and 1 add 4, 2 and 0, which is 6 for each hero.
            total += g_last_story_use_ticket_num[ending] - 1;
        }

        const char* name = g_character_names[hero];
        for (int chapter = 1; chapter <= STORY_CHAPTER_MAX; ++chapter) {
            // Chapter 20 has three routes (the endings); the others only route 1.
            int routes = chapter == STORY_CHAPTER_MAX ? STORY_ROUTE_MAX : 1;
            for (int route = 1; route <= routes; ++route) {
                int episodes = rows[getStoryRow(chapter, route)];
                for (int episode = 1; episode <= episodes; ++episode) {
                    if (!isEpisodeStarted(name, chapter, route, episode)) continue;
                    bool endingStart = chapter == STORY_CHAPTER_MAX && episode == 1;
                    // A started first episode of an ending takes off its full price, matching the
                    // 1 from the rows plus the extra added above. Any other started episode takes
                    // off 1.
                    paid += endingStart ? g_last_story_use_ticket_num[route - 1] : 1;
                }
            }
        }
    }
    return static_cast<int>(total - paid);
}

int TicketManager::calcShortTicketNum() {
    // With 120 needed, 10 owned and a daily count of 5, the shortfall is 105; with 3 needed it is
    // -12. The work is done in long long because two large counts together could pass the range of
    // int.
    long long shortfall = static_cast<long long>(calcNeedTicketNum()) -
                          getInstance()->getTicketNum() -
                          SettingsStore::getInstance()->getIntegerForKey(kHeartStockNumKey, 0);
    return static_cast<int>(std::clamp<long long>(shortfall, INT_MIN, INT_MAX));
}
