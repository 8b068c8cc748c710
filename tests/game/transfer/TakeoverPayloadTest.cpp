// The transfer payload: the fields a fresh install writes and their positions, a restore into
// another install, payloads that end early or run long, payloads refused with nothing written,
// and a restore killed at random points leaving all the old values or all the new ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/TicketManager.h"
#include "Classes/transfer/TakeoverPayload.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "game/home/HomeFixture.h"

namespace {

using zorvi::SettingsStore;
using Snapshot = std::map<std::string, std::string>;

// Reads every key as text, so two snapshots are equal only if the same keys exist with the same
// values; a key that is absent differs from one that holds an empty string.
Snapshot snapshot() {
    SettingsStore* s = SettingsStore::getInstance();
    Snapshot out;
    for (const std::string& key : s->keysWithPrefix("")) out[key] = s->getStringForKey(key, "");
    return out;
}

// Takes the fields by value, so the caller's full payload stays intact for the next case. A
// position past the end throws from at() rather than building a payload nobody meant.
std::string withField(std::vector<std::string> fields, size_t position, const std::string& value) {
    fields.at(position) = value;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
    return out;
}

// Cuts a payload down to its first `count` fields, with no TAB at the end: a count of 3003 ends at
// position 3002. A count above the size gives the whole payload.
std::string joined(const std::vector<std::string>& fields, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
    return out;
}

// A value for every carried key, different for each `round`: strings (the family name holds a
// TAB), integers and flags.
void seedEveryCarriedKey(int round) {
    SettingsStore* s = SettingsStore::getInstance();
    auto batch = s->batch();
    const auto& table = TakeoverPayload::fields();
    // The last table entry, the language, is left out; the restore test checks it by itself.
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        const TakeoverPayload::Field& f = table[i];
        // Rounds 1 and 2 give neighbouring numbers, so the parity flips with the round. At i = 4
        // an integer is 13 in round 1 and -14 in round 2, which puts both signs through the
        // payload, and a flag turns over.
        const int n = static_cast<int>(i) * 3 + round;
        switch (f.type) {
            case TakeoverPayload::STRING:
                s->setStringForKey(f.key, i == 0 ? "Sa\tto " + std::to_string(round) : f.key + "/" + std::to_string(n));
                break;
            case TakeoverPayload::INT:
                s->setIntegerForKey(f.key, n % 2 ? n : -n);
                break;
            case TakeoverPayload::BOOL:
                s->setBoolForKey(f.key, (i + round) % 2 == 0);
                break;
        }
    }
    // Written after the loop to replace the values it gave these two keys, half of which would be
    // negative. The batch lives until the function returns, so these writes fall inside it too.
    s->setIntegerForKey("ticket_num", 40 + round);  // owned hearts stay at 0 or more
    s->setIntegerForKey("ticket_piece_num", 1 + round);
}

// The values that belong to one device, away from their reset values.
void dirtyDeviceState() {
    // Each value must differ from what expectDeviceStateReset() looks for, or a reset that did
    // nothing would pass. The story type is 2 because it resets to 1, where the other integers
    // reset to 0.
    SettingsStore* s = SettingsStore::getInstance();
    s->setIntegerForKey("album_old_tab", 2);
    s->setIntegerForKey("select_character_id", 3);
    s->setIntegerForKey("select_event_character_id", 2);
    s->setIntegerForKey("select_typeof_story", 2);
    s->setIntegerForKey("story_play_count_today", 4);
    s->setIntegerForKey("side_story_vungle_movie_play_count", 3);
    s->setIntegerForKey("side_story_movie_play_count", 2);
    SideStoryTicketPieceManager::getInstance()->setPieceNum(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1, 2);
    SideStoryAdConfig::saveSideStoryTicketLockStatus(3, E_SIDE_STORY_LOVERS_NIGHT, 1, true);
}

// The defaults given here, -1 and "<absent>", are never the expected value, so a restore has to
// write the reset values; deleting the keys would not be enough. The stored payload must likewise
// be present and empty.
void expectDeviceStateReset() {
    SettingsStore* s = SettingsStore::getInstance();
    EXPECT_EQ(s->getIntegerForKey("album_old_tab", -1), 0);
    EXPECT_EQ(s->getIntegerForKey("select_character_id", -1), 0);
    EXPECT_EQ(s->getIntegerForKey("select_event_character_id", -1), 0);
    EXPECT_EQ(s->getIntegerForKey("select_typeof_story", -1), 1);
    EXPECT_EQ(s->getIntegerForKey("story_play_count_today", -1), 0);
    EXPECT_EQ(s->getIntegerForKey("side_story_vungle_movie_play_count", -1), 0);
    EXPECT_EQ(s->getIntegerForKey("side_story_movie_play_count", -1), 0);
    EXPECT_EQ(s->getIntegerForKey(SideStoryTicketPieceManager::pieceKey(0, 0, 1), -1), 0);
    EXPECT_FALSE(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(3, E_SIDE_STORY_LOVERS_NIGHT, 1));
    EXPECT_EQ(s->getStringForKey("takeover_payload", "<absent>"), "");
}

class TakeoverPayloadTest : public home_test::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // Kept because reopen() changes which file the one SettingsStore instance uses, and
        // useFirstStore() needs the way back. The helpers above fetch that same instance, so they
        // act on whichever store is open.
        databasePath_ = settings()->getDatabasePath();
        ASSERT_FALSE(databasePath_.empty());
    }
    // Another install's store, in a folder beside this one's.
    void useSecondStore() {
        // The suffix goes on the folder name, not the file name: a store in ".../files" gets its
        // partner in ".../files-second". What one call leaves in that folder is still there at the
        // next.
        const std::string folder = std::filesystem::path(databasePath_).parent_path().string() + "-second";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(settings()->reopen(folder + "/settings.sqlite3"));
    }
    void useFirstStore() { ASSERT_TRUE(settings()->reopen(databasePath_)); }

    std::string databasePath_;
};

TEST_F(TakeoverPayloadTest, AFreshInstallWritesEveryFieldAtItsPositionWithItsDefault) {
    const std::string payload = TakeoverUtils::createPayloadData();
    // TABs stand between fields only, so 3,028 of them mean 3,029 fields, positions 0 to 3028.
    EXPECT_EQ(std::count(payload.begin(), payload.end(), '\t'), 3028);
    ASSERT_FALSE(payload.empty());
    EXPECT_NE(payload.back(), '\t');
    // rfind() with start 0 matches at the beginning only. Positions 0 and 1 are the empty names, 2
    // to 5 the four "1,1,1" entries, and the "0" is position 6, where the loop below starts.
    EXPECT_EQ(payload.rfind("\t\t1,1,1\t1,1,1\t1,1,1\t1,1,1\t0\t", 0), 0u) << "two empty names first";

    const std::vector<std::string> f = split(payload, '\t');
    ASSERT_EQ(f.size(), 3029u);
    for (size_t i = 6; i <= 3002; ++i) {
        // Positions 975 to 1022 are 48 fields, 4 heroes by 12 events, and hold progress text where
        // their neighbours hold numbers. An assertion stops at the first wrong one, since a single
        // shift would make thousands of them fail.
        const bool progress = i >= 975 && i <= 1022;
        ASSERT_EQ(f[i], progress ? "1,1,1" : "0") << "position " << i;
    }
    // The last 26 fields, positions 3003 to 3028. Index 8 here is position 3011, whose default is
    // 1, and index 22 is position 3025, an empty text.
    const std::vector<std::string> tail(f.begin() + 3003, f.end());
    const std::vector<std::string> expected = {"5", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0", "0",
                                               "0", "0", "0", "0", "0", "0", "0", "0", "0", "",  "0", "0", "en"};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(snapshot().count("takeover_payload"), 0u) << "the writer stores nothing";
}

TEST_F(TakeoverPayloadTest, StoryRecordsTakeThePositionsOfTheirHeroChapterRouteAndScene) {
    // Every main-story key a hero could have, marked with the hero: the carried ones must come
    // out as 247, 238, 253 and 219 fields in hero order, and no key outside the table.
    SettingsStore* s = settings();
    {
        auto batch = s->batch();
        // Offers 20 chapters, 3 routes and 18 scenes for each hero, 4,320 keys in all, far more
        // than the payload carries. The value is hero + 1, so a field read from a key that was not
        // seeded shows up as 0.
        for (int hero = 0; hero < 4; ++hero)
            for (int chapter = 1; chapter <= 20; ++chapter)
                for (int route = 1; route <= 3; ++route)
                    for (int scene = 1; scene <= 18; ++scene)
                        s->setIntegerForKey(makeStoryStatusKey(g_character_names[hero], chapter, route, scene), hero + 1);
        for (int hero = 0; hero < 4; ++hero)
            for (int event = 0; event < 12; ++event) {
                const std::string he = std::to_string(event) + "_" + std::to_string(hero);
                s->setStringForKey("event_story_progress_" + he, "p" + he);
                s->setIntegerForKey("event_story_cleared_flag_" + he, 100 * hero + event);
                for (int part = 1; part <= 5; ++part)
                    for (int scene = 1; scene <= 8; ++scene)
                        s->setIntegerForKey(std::string("story_") + std::to_string(event) + "_" + g_character_names[hero] +
                                                "_" + std::to_string(part) + "_1_" + std::to_string(scene),
                                            ((hero * 12 + event) * 5 + part) * 10 + scene);
            }
        s->setIntegerForKey("story_cleared_flag_happy_2", 7);
        s->setIntegerForKey("prologue_state_event11", 9);
    }
    const std::vector<std::string> f = split(TakeoverUtils::createPayloadData(), '\t');
    ASSERT_EQ(f.size(), 3029u);
    // Indexed by the stored mark, 1 to 4; slot 0 stays unused and is expected to be 0.
    std::vector<int> perHero(5, 0);
    // Positions 18 to 974 are 957 fields, which is 247 + 238 + 253 + 219.
    for (size_t i = 18; i <= 974; ++i) {
        const int hero = std::atoi(f[i].c_str());
        ASSERT_TRUE(hero >= 1 && hero <= 4) << i;
        // Marks may repeat or rise but never fall, which proves that each hero's records form one
        // unbroken run. The first field has no predecessor and is compared with 1.
        ASSERT_GE(hero, i > 18 ? std::atoi(f[i - 1].c_str()) : 1) << "heroes in order at " << i;
        ++perHero[hero];
    }
    EXPECT_EQ(perHero, (std::vector<int>{0, 247, 238, 253, 219}));
    // Three flags per hero start at position 6, so hero 2's middle one is at 13, where the 7
    // stored above must come out.
    EXPECT_EQ(f[6 + 2 * 3 + 1], "7") << "super happy, happy, normal per hero";
    for (int hero = 0; hero < 4; ++hero)
        for (int event = 0; event < 12; ++event) {
            const std::string he = std::to_string(event) + "_" + std::to_string(hero);
            EXPECT_EQ(f[975 + hero * 12 + event], "p" + he);
            // The cleared flags follow the scene block: 4 * 12 * 5 * 8 = 1,920 scenes fill
            // positions 1023 to 2942. Hero 2, event 5 is at 2943 + 29 = 2972 and holds 205.
            EXPECT_EQ(f[2943 + hero * 12 + event], std::to_string(100 * hero + event));
            for (int part = 1; part <= 5; ++part)
                for (int scene = 1; scene <= 8; ++scene)
                    ASSERT_EQ(f[1023 + ((hero * 12 + event) * 5 + part - 1) * 8 + scene - 1],
                              std::to_string(((hero * 12 + event) * 5 + part) * 10 + scene))
                        << he << " part " << part << " scene " << scene;
        }
    // The last field that a payload must reach to be accepted.
    EXPECT_EQ(f[3002], "9");
}

TEST_F(TakeoverPayloadTest, ARestoreInAnotherInstallCarriesEveryKeyAndResetsTheDeviceState) {
    seedEveryCarriedKey(1);
    const std::string payload = TakeoverUtils::createPayloadData();
    EXPECT_EQ(std::count(payload.begin(), payload.end(), '\t'), 3028) << "the TAB in the name became a space";
    // Taken before the switch, because afterwards the same instance reads the second store.
    const Snapshot sent = snapshot();

    useSecondStore();
    // Another round, so that every carried key holds something other than what is sent; a field
    // that the restore skipped would keep its round 2 value and fail below.
    seedEveryCarriedKey(2);
    dirtyDeviceState();
    // Differs from the "en" in the payload, which lets the test tell the sender's language, kept
    // under its own key, from the receiver's, which must not change.
    settings()->setIntegerForKey("selected_language", E_LANG_GERMAN);
    log_.clear();
    ASSERT_TRUE(TakeoverUtils::parsePayloadData(payload, true));

    const auto& table = TakeoverPayload::fields();
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        const TakeoverPayload::Field& f = table[i];
        const std::string was = sent.at(f.key);
        switch (f.type) {
            case TakeoverPayload::STRING:
                // A TAB inside a name would shift every later field by one, so the writer turns it
                // into a space and the name does not come back exactly as it was.
                EXPECT_EQ(settings()->getStringForKey(f.key, ""), i == 0 ? "Sa to 1" : was) << f.key;
                break;
            case TakeoverPayload::INT:
                EXPECT_EQ(settings()->getIntegerForKey(f.key, 0), std::atoi(was.c_str())) << f.key;
                break;
            case TakeoverPayload::BOOL:
                // Compares against the text form "true", which is how the snapshot shows a stored
                // flag.
                EXPECT_EQ(settings()->getBoolForKey(f.key, false), was == "true") << f.key;
                break;
        }
    }
    EXPECT_EQ(settings()->getStringForKey("selected_lang_at_take_over", ""), "en");
    EXPECT_EQ(settings()->getIntegerForKey("selected_language", -1), E_LANG_GERMAN) << "the language stays";
    expectDeviceStateReset();
    EXPECT_EQ(countLines("loading... 選択言語: load_counter=3027"), 1);
    EXPECT_EQ(countLines("loading... 選択言語: load_counter=3028"), 1);
    EXPECT_EQ(countLines("temp_lang=en"), 1);

    // A full round trip: the closing "en" is compared as well, although this install's selected
    // language is German.
    EXPECT_EQ(TakeoverUtils::createPayloadData(), payload) << "written again here, it is the one that came";
    // With false, a value is followed by a TAB; with true, it is the last field and gets none. The
    // empty last value therefore leaves the text as it was.
    EXPECT_EQ(TakeoverUtils::setString("a\t", "b\tc", false), "a\tb c\t");
    EXPECT_EQ(TakeoverUtils::setString("a\t", "", true), "a\t");
}

TEST_F(TakeoverPayloadTest, APayloadEndingEarlyOrRunningLongRestoresAsFarAsItGoes) {
    // Three values away from their defaults, so the payload can be told from what a fresh install
    // would give.
    settings()->setStringForKey("last_name", "Mori");
    settings()->setIntegerForKey("install_state", 1);
    settings()->setBoolForKey("is_review_finished", true);
    const std::vector<std::string> full = split(TakeoverUtils::createPayloadData(), '\t');
    // Only position 3010 differs from the full payload, holding 2 where a flag is normally 0 or 1.
    const std::vector<std::string> flagTwo = split(withField(full, 3010, "2"), '\t');
    struct Case {
        const char* name;
        std::string payload;
        int lastWritten;  // tail position of the last field written; 3002: none of the tail
    };
    // A payload of n fields ends at position n - 1. The shortest one accepted has 3,003 fields,
    // and a TAB at its end adds no field to be written. Whatever follows position 3028 is ignored,
    // so letters there do no harm.
    const std::vector<Case> cases = {
        {"3,003 fields", joined(full, 3003), 3002},
        {"3,011 fields, a flag of 2", joined(flagTwo, 3011), 3010},
        {"3,012 fields", joined(full, 3012), 3011},
        {"3,011 fields and a TAB", joined(flagTwo, 3011) + "\t", 3010},
        {"extra fields, letters in them", joined(full, 3029) + "\tabc\t\t-x", 3028},
    };
    // Tail keys and the values the receiving store holds before: none equal to the payload's.
    const std::vector<std::pair<int, std::string>> tailKeys = {
        {3003, "heart_stock_num"}, {3010, "is_ad_movie_show"}, {3011, "key_is_first_buy"},
        {3012, "is_tap_chara_select"}, {3027, "is_review_finished"}, {3028, "selected_lang_at_take_over"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSecondStore();
        // Each case reuses the second store's folder, so the values restored by the previous case
        // are removed first.
        for (const std::string& key : settings()->keysWithPrefix("")) settings()->deleteValueForKey(key);
        // "old" is stored even under integer and flag keys. No payload here can write that text,
        // so finding it later means the key was not touched.
        for (const auto& [position, key] : tailKeys) settings()->setStringForKey(key, "old");
        settings()->setStringForKey("last_name", "Ito");
        dirtyDeviceState();

        ASSERT_TRUE(TakeoverUtils::parsePayloadData(c.payload, false));
        EXPECT_EQ(settings()->getStringForKey("last_name", ""), "Mori");
        for (const auto& [position, key] : tailKeys) {
            // Works in both directions: a key at or before the last written position must have
            // changed, and one after it must still say "old". With 3,012 fields, position 3011 has
            // changed and 3012 has not.
            EXPECT_EQ(settings()->getStringForKey(key, "") == "old", position > c.lastWritten) << key;
        }
        if (c.lastWritten >= 3010) {
            // The cases that end at 3010 carry the 2, which counts as true; the longer ones carry
            // the default 0.
            EXPECT_EQ(settings()->getBoolForKey("is_ad_movie_show", false), c.lastWritten == 3010) << "2 reads true";
        }
        if (c.lastWritten >= 3028) {
            EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));
        }
        // The device state is reset even when the payload has no tail at all.
        expectDeviceStateReset();
        useFirstStore();
    }
}

TEST_F(TakeoverPayloadTest, ARefusedPayloadWritesNothing) {
    const std::vector<std::string> full = split(TakeoverUtils::createPayloadData(), '\t');
    struct Case {
        const char* name;
        std::string payload;
    };
    // Most cases spoil one field of a payload that is otherwise valid, so only that field can be
    // the cause of the refusal. The cut at 3,002 fields is one short of the shortest accepted
    // length, and the two range cases lie one step outside a 32-bit int. A flag must be a number
    // in the payload, though the store shows it as "true".
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut inside the story records", joined(full, 500)},
        {"cut before the last prologue state", joined(full, 3002)},
        {"letters in a story record", withField(full, 18, "abc")},
        {"a number followed by letters", withField(full, 20, "2x")},
        {"an empty integer", withField(full, 3004, "")},
        {"a minus sign alone", withField(full, 3005, "-")},
        {"a plus sign", withField(full, 3006, "+3")},
        {"a leading space", withField(full, 3006, " 3")},
        {"a decimal point", withField(full, 3026, "1.5")},
        {"above the int range", withField(full, 3004, "2147483648")},
        {"below the int range", withField(full, 3009, "-2147483649")},
        {"a word for a flag", withField(full, 3007, "true")},
    };
    settings()->setStringForKey("last_name", "Mori");
    // A refusal must come before the device reset too, so that state is set away from its reset
    // values.
    dirtyDeviceState();
    const Snapshot before = snapshot();
    for (const Case& c : cases) {
        EXPECT_FALSE(TakeoverUtils::parsePayloadData(c.payload, false)) << c.name;
        // Compared after each case, so a write is reported under the case that made it. The bad
        // field may stand near the end, as at position 3026, and still nothing before it may be
        // stored.
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    EXPECT_TRUE(TakeoverUtils::parsePayloadData(withField(full, 3005, "-2147483648"), false)) << "the int range's edge";
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign would have a wider type.
    EXPECT_EQ(settings()->getIntegerForKey("install_state", 0), -2147483647 - 1);
}

// The managers' copies in memory, as the store holds them after a failed restore.
void expectManagersMatchTheStore() {
    // A restore can change these copies as well as the store, so a rollback of the store alone
    // would leave the game running on values that were never saved.
    SettingsStore* s = SettingsStore::getInstance();
    EXPECT_EQ(AdManager::getInstance()->getNowMoviePlayCount(), s->getIntegerForKey("movie_play_count", -1));
    EXPECT_EQ(AdManager::getInstance()->isAdMovieShow(), s->getBoolForKey("is_ad_movie_show", false));
    EXPECT_EQ(SideStoryMovieAdController::getInstance()->getNowMoviePlayCount(),
              s->getIntegerForKey("side_story_movie_play_count", -1));
    EXPECT_EQ(SideStoryTicketPieceManager::getInstance()->getPieceNum(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1),
              s->getIntegerForKey(SideStoryTicketPieceManager::pieceKey(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1), -1));
}

TEST_F(TakeoverPayloadTest, ARestoreWhoseCommitFailsAnswersFalseAndKeepsEveryOldValue) {
    seedEveryCarriedKey(1);
    const std::string payload = TakeoverUtils::createPayloadData();

    useSecondStore();
    seedEveryCarriedKey(2);
    dirtyDeviceState();
    // Not empty, so the snapshot also shows that a failed restore leaves this key as it was and
    // does not clear it.
    settings()->setStringForKey("takeover_payload", "an earlier one");
    // These reads come after the seeding so that the managers start in step with the second store;
    // the check before the restore confirms it.
    AdManager::getInstance()->getMoviePlayCount();
    AdManager::getInstance()->loadAdMovieShow();
    SideStoryMovieAdController::getInstance()->getMoviePlayCount();
    const Snapshot before = snapshot();
    // The second store holds 42 and the payload 41, so a heart count leaking out of the failed
    // restore would show.
    const int hearts = TicketManager::getInstance()->getTicketNum();
    expectManagersMatchTheStore();

    log_.clear();
    // One commit only, which lets the retry at the end of the test succeed.
    settings()->failNextCommits(1);
    EXPECT_FALSE(TakeoverUtils::parsePayloadData(payload, false));
    EXPECT_EQ(countLines("TakeoverUtils::parsePayloadData: the restore could not be saved; the old progress is kept"), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(TicketManager::getInstance()->getTicketNum(), hearts);
    expectManagersMatchTheStore();
    // Reopening the same path makes the second comparison read the saved file, not values still
    // held in memory.
    ASSERT_TRUE(settings()->reopen(settings()->getDatabasePath()));
    EXPECT_EQ(snapshot(), before) << "on disk too";

    // Nothing is left half-open: the same payload restores once the store can commit again.
    ASSERT_TRUE(TakeoverUtils::parsePayloadData(payload, false));
    EXPECT_EQ(TakeoverUtils::createPayloadData(), payload);
    expectDeviceStateReset();
}

// A restore killed at a random point leaves every carried key as one payload wrote it: the
// old one or the new one, never a mix, and no payload left behind.
TEST_F(TakeoverPayloadTest, ARestoreKilledAtARandomPointLeavesAllOldOrAllNewValues) {
    seedEveryCarriedKey(1);
    const std::string first = TakeoverUtils::createPayloadData();
    seedEveryCarriedKey(2);
    const std::string second = TakeoverUtils::createPayloadData();
    // The store holds the second set of values at this point, so the first payload is restored to
    // give a known start.
    ASSERT_TRUE(TakeoverUtils::parsePayloadData(first, false));
    ASSERT_EQ(TakeoverUtils::createPayloadData(), first);

    // A new seed for each run, put in the trace so that a failing run's choices can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        settings()->close();  // no connection may cross a fork
        int fds[2];
        // The child sends its step number after each finished restore, which lets the parent aim
        // the kill at a restore in progress.
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            for (int step = 1;; ++step) {
                // Odd steps restore the first payload and even ones the second, so from step 2 on
                // each restore replaces every value with the other set. _exit() leaves at once,
                // without running the parent's test clean-up in the child.
                if (!TakeoverUtils::parsePayloadData(step % 2 ? second : first, false)) ::_exit(2);
                if (::write(fds[1], &step, sizeof step) != sizeof step) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // 0 kills by time alone, perhaps before any restore is finished; 1 to 3 wait for that many
        // first. The delay of up to 30 ms then moves the kill to a different place within the
        // work.
        const int killAfter = std::uniform_int_distribution<int>(0, 3)(random);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random));
        int step = 0;
        if (killAfter == 0) {
            std::this_thread::sleep_for(delay);
        } else {
            // Blocks until the child reports. For killAfter = 2 it reads 1, goes on, reads 2 and
            // stops. If the child exits early, read() returns 0 and the loop ends, because the
            // parent has closed its own writing end.
            while (::read(fds[0], &step, sizeof step) == sizeof step && step < killAfter) {
            }
            std::this_thread::sleep_for(delay);
        }
        ::kill(child, SIGKILL);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reached after waitpid(), so the child is gone before the store is reopened. An exit
        // status of 1 or 2 means that the child stopped by itself and the round proved nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        ASSERT_TRUE(settings()->reopen(databasePath_));
        const std::string now = TakeoverUtils::createPayloadData();
        // Either payload is right, since the kill may fall before or after the commit. The step
        // shown is the last one read, 0 when the kill went by time alone.
        EXPECT_TRUE(now == first || now == second) << "a mix after " << step << " restores";
        EXPECT_EQ(settings()->getStringForKey("takeover_payload", ""), "");
    }
}

}  // namespace
