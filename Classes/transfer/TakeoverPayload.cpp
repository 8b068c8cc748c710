/*
 * Turns the saved progress into one TAB-separated text and back, with both directions driven by a
 * single table of fields. Writing walks the table and asks textOf for each text; reading checks
 * the number of fields and the integers first, then hands each text to restore inside a
 * transaction opened through TicketManager. A field with an owner goes through a manager, the
 * others straight to SettingsStore. Position alone ties a text to its field, so the order in
 * buildFields is the format itself. After a failed commit the managers are read back, so that
 * memory agrees with the store again.
 */
#include "Classes/transfer/TakeoverPayload.h"

#include <algorithm>
#include <charconv>

#include "Classes/AlbumEvent/EventAlbumKeys.h"
#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPieceManager.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

using SetTickets = std::function<void(int)>;
using Field = TakeoverPayload::Field;
using Owner = TakeoverPayload::Owner;

// Fetched anew on each use, so nothing here keeps a pointer to the store.
SettingsStore* settings() { return SettingsStore::getInstance(); }

std::string flagText(bool value) { return value ? "1" : "0"; }

// A field text the reader has already checked.
int intOf(const std::string& text) {
    // Stays 0 when the text is no integer, because readInt leaves its target alone on failure.
    int value = 0;
    TakeoverPayload::readInt(text, &value);
    return value;
}

// The lambdas capture nothing and so become plain function pointers, and the owners have static
// storage, so the table can keep their addresses. This is the one owner that uses setTickets: the
// restore runs inside setTicketNumTogether, which passes in this callback for changing the count
// there.
const Owner kTickets = {
    [] { return std::to_string(TicketManager::getInstance()->getTicketNum()); },
    [](const std::string& text, const SetTickets& setTickets) { setTickets(intOf(text)); },
};
const Owner kPieces = {
    [] { return std::to_string(TicketPieceManager::getInstance()->getPieceNum()); },
    [](const std::string& text, const SetTickets&) { TicketPieceManager::getInstance()->setPieceNum(intOf(text)); },
};
const Owner kMoviePlayCount = {
    [] { return std::to_string(AdManager::getInstance()->getMoviePlayCount()); },
    [](const std::string& text, const SetTickets&) { AdManager::getInstance()->setMoviePlayCount(intOf(text)); },
};
const Owner kAdMovieShow = {
    [] {
        // The flag is loaded before it is asked for, so the payload does not carry a stale copy
        // from memory.
        AdManager::getInstance()->loadAdMovieShow();
        return flagText(AdManager::getInstance()->isAdMovieShow());
    },
    [](const std::string& text, const SetTickets&) { AdManager::getInstance()->setAdMovieShow(intOf(text) != 0); },
};
const Owner kEventNotifyCount = {
    [] { return std::to_string(EventUtils::getShowEventStoryNotifyPopupAfterCount()); },
    [](const std::string& text, const SetTickets&) { EventUtils::setShowEventStoryNotifyPopupAfterCount(intOf(text)); },
};
// For the flags, every non-zero integer restores as true: "1", "2" and "-1" all set it, "0" clears
// it.
const Owner kEventOpenPopup = {
    [] { return flagText(EventUtils::isShowOpenPopup()); },
    [](const std::string& text, const SetTickets&) { EventUtils::setShowOpenPopup(intOf(text) != 0); },
};
const Owner kSideStoryDescPopup = {
    [] { return flagText(SideStoryAdConfig::isShowDescPopup()); },
    [](const std::string& text, const SetTickets&) { SideStoryAdConfig::setShowDescPopup(intOf(text) != 0); },
};
// Carried for information only: the receiving device keeps its own language.
const Owner kLanguage = {
    [] { return std::string(LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage())); },
    nullptr,
};

// Builds the table in payload order. Moving, inserting or removing an entry shifts every later
// field, and payloads written before the change would then restore into the wrong keys. A new
// field can only go at the end, where a shorter payload simply does not reach it.
std::vector<Field> buildFields() {
    std::vector<Field> f;
    f.reserve(TakeoverPayload::FIELD_NUM);
    // The fallback is copied into the field's std::string, so the pointer has to be valid only
    // during the call. That is why progressStart may be a local.
    auto add = [&f](std::string key, TakeoverPayload::Type type, const char* fallback, const Owner* owner = nullptr) {
        f.push_back({std::move(key), type, fallback, owner});
    };
    using T = TakeoverPayload;
    const std::string progressStart = "1,1,1";

    add("last_name", T::STRING, "");
    add("first_name", T::STRING, "");
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        add("story_progress_" + std::to_string(hero), T::STRING, progressStart.c_str());
    // Three fields for each hero, in the order of the list: super_happy, happy and normal of hero
    // 0, then those of hero 1.
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        for (const char* ending : {"super_happy", "happy", "normal"})
            add(std::string("story_cleared_flag_") + ending + "_" + std::to_string(hero), T::INT, "0");
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero) {
        for (int chapter = 1; chapter <= STORY_CHAPTER_MAX; ++chapter) {
            // Chapters before the last have one route; only the last one branches into
            // STORY_ROUTE_MAX routes.
            const int routes = chapter == STORY_CHAPTER_MAX ? STORY_ROUTE_MAX : 1;
            for (int route = 1; route <= routes; ++route) {
                // The scene count comes from the story table, so the number of fields does too:
                // one more scene for a hero moves everything behind it by one position.
                const int scenes = g_character_story_num[hero][getStoryRow(chapter, route)];
                for (int scene = 1; scene <= scenes; ++scene)
                    add(makeStoryStatusKey(g_character_names[hero], chapter, route, scene), T::INT, "0");
            }
        }
    }
    // The hero is the outer loop although the key ends with it: event_story_progress_0_0 is
    // followed by event_story_progress_1_0, not by event_story_progress_0_1.
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        for (int event = 0; event < EVENT_NUM; ++event)
            add("event_story_progress_" + std::to_string(event) + "_" + std::to_string(hero), T::STRING,
                progressStart.c_str());
    // Each part has eight scene fields here, all with route 1.
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        for (int event = 0; event < EVENT_NUM; ++event)
            for (int part = 1; part <= EVENT_PART_NUM; ++part)
                for (int scene = 1; scene <= 8; ++scene)
                    add(makeEventStoryStatusKey(event, g_character_names[hero], part, 1, scene), T::INT, "0");
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        for (int event = 0; event < EVENT_NUM; ++event)
            add("event_story_cleared_flag_" + std::to_string(event) + "_" + std::to_string(hero), T::INT, "0");
    // The last entries a payload must contain. The 26 fields that follow are the ones it may lack:
    // 3003 + 26 = 3029.
    for (int event = 0; event < EVENT_NUM; ++event) add("prologue_state_event" + std::to_string(event), T::INT, "0");

    add("heart_stock_num", T::INT, "5");
    add("ticket_num", T::INT, "0", &kTickets);
    add("install_state", T::INT, "0");
    add("continue_login_days", T::INT, "0");
    add("login_firsttime_inday", T::BOOL, "0");
    add("ticket_piece_num", T::INT, "0", &kPieces);
    add("movie_play_count", T::INT, "0", &kMoviePlayCount);
    add("is_ad_movie_show", T::BOOL, "0", &kAdMovieShow);
    add("key_is_first_buy", T::INT, "1");
    // These are INT, not BOOL, so they go through the store's integer calls and a value such as 2
    // comes back as 2, where a BOOL field would turn it into 1.
    for (const char* key : {"is_tap_chara_select", "is_recovery_btn_notify", "is_already_recovery_btn_notify_view",
                            "is_recovery_time_notify", "is_already_recovery_time_notify_view",
                            "is_already_shop_page_view", "is_already_movie_ad_btn_tap"})
        add(key, T::INT, "0");
    add("event_show_notify_popup_after_count", T::INT, "0", &kEventNotifyCount);
    add("is_event_story_is_show_open_popup", T::BOOL, "0", &kEventOpenPopup);
    add("is_main_story_started", T::BOOL, "0");
    add("is_event_story_started", T::BOOL, "0");
    add("side_story_is_show_ad_desc_popup", T::BOOL, "0", &kSideStoryDescPopup);
    add("is_tap_event_to_main", T::BOOL, "0");
    add("temp_last_login_update_time", T::STRING, "");
    add("temp_continue_login_days_update", T::INT, "0");
    add("is_review_finished", T::BOOL, "0");
    add("selected_lang_at_take_over", T::STRING, "", &kLanguage);
    return f;
}

// The writer's side of a field. An owner's getter takes precedence, and then neither the key nor
// the fallback is looked at.
std::string textOf(const Field& field) {
    if (field.owner) return field.owner->get();
    SettingsStore* s = settings();
    switch (field.type) {
        case TakeoverPayload::STRING:
            return s->getStringForKey(field.key, field.fallback);
        case TakeoverPayload::INT:
            // The fallback is kept as text and converted here: an absent heart_stock_num is
            // written as "5", an absent key_is_first_buy as "1".
            return std::to_string(s->getIntegerForKey(field.key, intOf(field.fallback)));
        case TakeoverPayload::BOOL:
            return flagText(s->getBoolForKey(field.key, intOf(field.fallback) != 0));
    }
    return field.fallback;
}

// The reader's side of a field, run after the whole payload has passed its checks. It must run
// inside the transaction of parse, since it writes at once and has no way to undo.
void restore(const Field& field, const std::string& text, const SetTickets& setTickets) {
    // An owner without a setter falls through to the store: the language is taken from
    // LanguageManager when writing, but is restored under its own key.
    if (field.owner && field.owner->set) {
        field.owner->set(text, setTickets);
        return;
    }
    SettingsStore* s = settings();
    switch (field.type) {
        case TakeoverPayload::STRING:
            s->setStringForKey(field.key, text);
            break;
        case TakeoverPayload::INT:
            s->setIntegerForKey(field.key, intOf(text));
            break;
        case TakeoverPayload::BOOL:
            s->setBoolForKey(field.key, intOf(text) != 0);
            break;
    }
}

// What belongs to one device and must not come along with a restore.
void resetDeviceState() {
    SettingsStore* s = settings();
    s->setIntegerForKey("album_old_tab", 0);
    s->setIntegerForKey("select_character_id", 0);
    s->setIntegerForKey("select_event_character_id", 0);
    s->setIntegerForKey("select_typeof_story", 1);
    setStoryPlayCountToday(0);
    SideStoryMovieAdController::setVungleMoviePlayCount(0);
    SideStoryMovieAdController::getInstance()->resetMoviePlayCount();
    SideStoryTicketPieceManager::getInstance()->reset();
    // Clears the ticket lock of each side story chapter. Chapters count from 1, and a side story
    // with no chapters is passed over.
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        for (int side = 0; side < SIDE_STORY_NUM; ++side)
            for (int chapter = 1; chapter <= g_side_story_chapter_num[hero][side]; ++chapter)
                SideStoryAdConfig::saveSideStoryTicketLockStatus(hero, static_cast<_e_side_story_id>(side), chapter,
                                                                 false);
}

// After a rolled-back restore: the copies the setters above left in memory, read back from
// the store. (TicketManager reads its own back.)
void reloadManagers() {
    TicketPieceManager::getInstance()->load();
    // The getter's result is dropped on purpose: it is called for the reading back it does. The
    // same holds for the side story count below.
    AdManager::getInstance()->getMoviePlayCount();
    AdManager::getInstance()->loadAdMovieShow();
    SideStoryMovieAdController::getInstance()->getMoviePlayCount();
    SideStoryTicketPieceManager::getInstance()->load();
}

}  // namespace

const std::vector<Field>& TakeoverPayload::fields() {
    // Built at the first call, not at program start, so it does not depend on the order in which
    // the story tables of other sources are initialised.
    static const std::vector<Field> table = buildFields();
    return table;
}

std::string TakeoverPayload::create() {
    const std::vector<Field>& table = fields();
    std::string payload;
    // Only the last field goes without a TAB, so the writer leaves one TAB fewer than there are
    // fields.
    for (size_t i = 0; i < table.size(); ++i) appendField(payload, textOf(table[i]), i + 1 == table.size());
    return payload;
}

void TakeoverPayload::appendField(std::string& payload, const std::string& value, bool isLast) {
    // Marks where the new value begins, so that the replacement leaves the separators before it
    // alone. With "x" and a TAB already there, appending "a", TAB, "b" gives "x", TAB, "a b", TAB.
    const size_t start = payload.size();
    payload += value;
    std::replace(payload.begin() + static_cast<std::ptrdiff_t>(start), payload.end(), '\t', ' ');
    if (!isLast) payload += '\t';
}

bool TakeoverPayload::readInt(std::string_view text, int* value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    // from_chars takes exactly an optional '-' and digits, and refuses what leaves the range.
    const auto result = std::from_chars(text.data(), end, parsed);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end. Empty
    // text, "+5", " 5" and "2147483648" are refused as well.
    if (result.ec != std::errc() || result.ptr != end) return false;
    // A null target turns the call into a mere check, which parse uses in its first pass.
    if (value) *value = parsed;
    return true;
}

bool TakeoverPayload::parse(const std::string& payload) {
    // Empty fields between two TABs are kept; a TAB at the very end adds no empty field.
    const std::vector<std::string_view> values = splitViews(payload, '\t');
    // The split texts are views into payload, so that string must stay unchanged until the last
    // field has been restored.
    const std::vector<Field>& table = fields();
    // 3002 fields are refused, 3003 are enough.
    if (values.size() < static_cast<size_t>(MIN_FIELD_NUM)) {
        log("TakeoverUtils::parsePayloadData: refused, %zu fields where at least %d are needed", values.size(),
            MIN_FIELD_NUM);
        return false;
    }
    // Bounds both loops. A payload of 3010 fields restores the first 3010 entries and leaves the
    // other 19 as they are on this device; one of 3040 has its last 11 ignored.
    const size_t present = std::min(values.size(), table.size());
    // A complete pass before any write, so a bad integer late in the payload cannot leave a
    // half-done restore. STRING fields take any text.
    for (size_t i = 0; i < present; ++i) {
        if (table[i].type != STRING && !readInt(values[i], nullptr)) {
            log("TakeoverUtils::parsePayloadData: refused, field %zu (\"%s\") is not an integer", i,
                table[i].key.c_str());
            return false;
        }
    }
    // setTicketNumTogether runs the lambda and reports whether its writes were committed.
    // Everything that has to succeed or fail with the restore belongs inside it.
    const bool committed = TicketManager::getInstance()->setTicketNumTogether([&](const SetTickets& setTickets) {
        TakeoverUtils::setPayloadData(payload);
        for (size_t i = 0; i < present; ++i) {
            if (i + 2 >= table.size()) log("loading... 選択言語: load_counter=%d", static_cast<int>(i));
            restore(table[i], std::string(values[i]), setTickets);
            if (i + 1 == table.size()) log("temp_lang=%s", std::string(values[i]).c_str());
        }
        resetDeviceState();
        TakeoverUtils::setPayloadData("");
    });
    // The store has gone back to the old values by now, but the setters had already changed the
    // managers' copies.
    if (!committed) {
        log("TakeoverUtils::parsePayloadData: the restore could not be saved; the old progress is kept");
        reloadManagers();
        return false;
    }
    // Flushed before true is returned, so a caller can rely on the restore even if the process is
    // killed right after.
    settings()->flush();
    return true;
}
