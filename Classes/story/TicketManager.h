#pragma once
// Owned hearts ("ticket_num"): kept across days and spent to raise the daily story count
// ("heart_stock_num"), and the hearts still needed to start every main-story episode.
//
// A process-wide singleton, never freed. The settings store is the truth: every public
// read goes to it, and every change made with save = true is written at once. Owned hearts
// stay within 0 to INT_MAX: a change that would leave that range stops at its edge and
// logs.
//
// Rendering thread, except addTicket, which the Java side also calls on a thread of its
// own: one lock, held for the whole of each operation, keeps them from interleaving.
#include <functional>
#include <mutex>

#include "engine/base/Ref.h"

class TicketManager : public zorvi::Ref {
public:
    static TicketManager* getInstance();

    // Reads "ticket_num" again.
    void load();
    int getTicketNum();
    void setTicketNum(int n, bool save);
    void save();
    void addTicket(int n, bool save);
    // addTicket(n, true) and `alongside` (more settings writes) in one settings transaction:
    // both are committed or neither. This manager's lock is taken before the store's, as
    // addTicket takes them; `alongside` must not call back into this manager.
    void addTicketTogether(int n, const std::function<void()>& alongside);
    // `restore` (more settings writes) in one settings transaction under this manager's lock,
    // taken before the store's as above. `restore` sets owned hearts only through the function
    // it is given, which does setTicketNum(n, true)'s work; it must not call this manager.
    // Commits before the lock is let go and answers SettingsStore::Batch::commit's answer;
    // when that is false, the owned hearts are read back from the store.
    bool setTicketNumTogether(const std::function<void(const std::function<void(int)>& setTicketNum)>& restore);
    // Raises the hearts towards 5 only while there are at most 4.
    void addTicketWithLimit(int n, bool save);
    void deleteTicket(int n, bool save);
    bool isEnoughTicket(int n);
    // Adds and writes, without the save log line.
    void add(int n);
    // New game: 5 owned hearts, written.
    void reset();
    // Opens the heart shop over the running scene.
    void callPurchase();

    // Hearts still needed to start every main-story episode of the four heroes not yet
    // started; the first episode of each ending costs its own price.
    static int calcNeedTicketNum();
    // calcNeedTicketNum minus owned hearts minus the daily story count; negative when the
    // player has more than enough.
    static int calcShortTicketNum();

    ~TicketManager() override = default;

private:
    TicketManager() = default;
    // The value to change: the unsaved one when there is one, else the store's.
    int current();
    // Keeps n (already bounded) and writes it when save is true.
    void store(int n, bool save, bool logSave = true);
    void write(bool logSave);

    std::mutex _mutex;
    int m_ticket_num = 0;
    // m_ticket_num holds a change not yet written to the store.
    bool _unsaved = false;
};
