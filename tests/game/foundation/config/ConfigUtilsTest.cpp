// The configuration getters and the advert network draws, with the draws' random numbers fed
// by the test. Without a Java side no movie is ready and Maio's state reads 0.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "Classes/foundation/TimeManager.h"
#include "ConfigFixture.h"
#include "engine/base/Log.h"

namespace config_test {
namespace {

// The numbers the draws get, in order, and how many they took.
std::deque<int> fed;
int taken = 0;
// Stands in for the random source and hands out the numbers in the order the test queued them. The
// count goes up before the queue is looked at, so a draw too many shows both as a failure here and
// in `taken`.
int feed() {
    ++taken;
    if (fed.empty()) {
        ADD_FAILURE() << "a draw took more numbers than the test fed";
        return 0;
    }
    const int value = fed.front();
    fed.pop_front();
    return value;
}

// The queue and the counter belong to the namespace and not to the fixture, so they would carry
// over between tests. SetUp clears them before handing feed to AppConfigUtils. After that a draw
// depends only on the loaded configuration and the numbers queued.
class ConfigUtilsTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        fed.clear();
        taken = 0;
        AppConfigUtils::setRandomSource(feed);
    }
    // loadText replaces the whole document, so a key left out here is absent and does not keep its
    // value from an earlier call. A failing ASSERT leaves only the function it stands in, which
    // must return void for that reason.
    static void configure(const std::string& json) {
        ASSERT_EQ(AppConfig::getInstance()->loadText(json), E_APP_CONFIG_RESULT_SUCCESS) << json;
    }
    // One draw of `choose` with `value` fed; also checks how many numbers it took.
    static int drawWith(int (*choose)(), std::vector<int> values, int expectTaken) {
        // assign replaces the queue, so a number left over from a case that took none cannot slip
        // into the next draw.
        fed.assign(values.begin(), values.end());
        taken = 0;
        const int chosen = choose();
        EXPECT_EQ(taken, expectTaken);
        return chosen;
    }
};

// A placement draw adds up the weights, takes one number modulo the sum and walks through the
// networks in order. The results read 0 for AdMob, 1 for Ad Generation, 2 for Chartboost, 3 for
// AppLovin and -1 for no network. The number of values taken is checked too, since some
// configurations must decide without a draw.
TEST_F(ConfigUtilsTest, PlacementDrawsFollowTheirWeights) {
    struct Case {
        const char* config;
        int (*choose)();
        int fedValue;
        int expected;
        int numbersTaken;
    };
    const char* header31 = R"({"ad": {"header_banner": {"admob": 3, "adgeneration": 1}}})";
    // The sum is 3. A fed 3 leaves 0, which falls in Ad Generation's single share, and a fed 4
    // leaves 1, the first of Chartboost's two.
    const char* startup = R"({"ad": {"startup_interstitial": {"adgeneration": 1, "chartboost": 2}}})";
    // Only AdMob and Ad Generation count here, so the sum is 2: a fed 2 leaves 0 for AdMob and 3
    // leaves 1 for Ad Generation. If AppLovin's 9 were added the sum would be 11, and both numbers
    // would land on AppLovin.
    const char* rectangle = R"({"ad": {"rectangle_ad": {"admob": 1, "adgeneration": 1, "applovin": 9}}})";
    // In the story-end row the weights 2 and 5 add up to 7, and 8 leaves 1, still AdMob's. In the
    // last two rows the sum is 4294967294, which needs more than 32 signed bits. 2147483646 is the
    // last remainder below AdMob's weight and 2147483647 the first beyond it, so the pair sits
    // right on the border.
    const Case cases[] = {
        // Remainders 0-2 modulo 4 are AdMob's, 3 is Ad Generation's.
        {header31, AppConfigUtils::getShowHeaderBannerAD, 0, 0, 1},
        {header31, AppConfigUtils::getShowHeaderBannerAD, 6, 0, 1},
        {header31, AppConfigUtils::getShowHeaderBannerAD, 7, 1, 1},
        {R"({"ad": {"footer_banner": {"admob": 1, "adgeneration": 1}}})", AppConfigUtils::getShowFooterBannerAD, 1, 1, 1},
        {R"({"ad": {"story_end_interstitial": {"admob": 2, "adgeneration": 5}}})",
         AppConfigUtils::getShowStoryEndInterstitalAD, 8, 0, 1},
        // Neither weighted: no draw at all.
        {R"({"ad": {"header_banner": {"admob": 0, "adgeneration": 0}}})", AppConfigUtils::getShowHeaderBannerAD, 0, -1, 0},
        {"{}", AppConfigUtils::getShowStoryEndInterstitalAD, 0, -1, 0},
        // Start-up: Ad Generation 1, Chartboost 2.
        {startup, AppConfigUtils::getShowStartupInterstitalAD, 3, 1, 1},
        {startup, AppConfigUtils::getShowStartupInterstitalAD, 4, 2, 1},
        {R"({"ad": {"startup_interstitial": {"adgeneration": 0, "chartboost": 4}}})",
         AppConfigUtils::getShowStartupInterstitalAD, 0, 2, 0},
        {R"({"ad": {"startup_interstitial": {"adgeneration": 4}}})", AppConfigUtils::getShowStartupInterstitalAD, 0, 1, 0},
        {"{}", AppConfigUtils::getShowStartupInterstitalAD, 0, -1, 0},
        // Rectangle: AppLovin takes part only as the one network.
        {rectangle, AppConfigUtils::getShowRectangleAd, 2, 0, 1},
        {rectangle, AppConfigUtils::getShowRectangleAd, 3, 1, 1},
        {R"({"ad": {"rectangle_ad": {"admob": 0, "adgeneration": 0, "applovin": 5}}})", AppConfigUtils::getShowRectangleAd,
         0, 3, 0},
        {R"({"ad": {"rectangle_ad": {"admob": 2, "adgeneration": 0, "applovin": 5}}})", AppConfigUtils::getShowRectangleAd,
         0, 0, 0},
        // Weights no int sum holds still draw.
        {R"({"ad": {"header_banner": {"admob": 2147483647, "adgeneration": 2147483647}}})",
         AppConfigUtils::getShowHeaderBannerAD, 2147483646, 0, 1},
        {R"({"ad": {"header_banner": {"admob": 2147483647, "adgeneration": 2147483647}}})",
         AppConfigUtils::getShowHeaderBannerAD, 2147483647, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " fed " + std::to_string(c.fedValue));
        configure(c.config);
        // One number is queued even for the cases that should take none, so an unwanted draw shows
        // up as a wrong count and not as an empty queue.
        EXPECT_EQ(drawWith(c.choose, {c.fedValue}, c.numbersTaken), c.expected);
    }
}

TEST_F(ConfigUtilsTest, OnlyNetworkTests) {
    // "story_end_interstitial" leaves out "adgeneration", and a missing weight counts as 0, so
    // AdMob is the only network there. In the other two placements the zeros are written out.
    configure(R"({"ad": {"startup_interstitial": {"adgeneration": 0, "chartboost": 4},
                         "rectangle_ad": {"admob": 0, "adgeneration": 3, "applovin": 0},
                         "story_end_interstitial": {"admob": 1}}})");
    EXPECT_TRUE(AppConfigUtils::isEnableStartupInterstitalOnlyChartboost());
    EXPECT_FALSE(AppConfigUtils::isEnableStartupInterstitalOnlyAdgenaration());
    EXPECT_TRUE(AppConfigUtils::isEnableRectangleAdOnlyAdgenaration());
    EXPECT_FALSE(AppConfigUtils::isEnableRectangleAdOnlyAppLovin());
    EXPECT_TRUE(AppConfigUtils::isEnableStoryEndInterstitalOnlyAdmob());
    EXPECT_FALSE(AppConfigUtils::isEnableStoryEndInterstitalOnlyAdgenaration());
}

TEST_F(ConfigUtilsTest, WeightedIndex) {
    // The sum is 5. Remainders 0 and 1 belong to index 0, and 2 to 4 belong to index 2. Index 1
    // has weight 0 and no remainder leads to it. A fed 9 leaves 4 and so gives index 2.
    const int weights[] = {2, 0, 3};
    // Without a positive weight there is nothing to draw from: the answer is -1 and no number is
    // taken.
    const int negative[] = {-1, -2};
    struct Case {
        const int* weights;
        int count;
        std::vector<int> fedValues;
        int expected;
    };
    // The last three rows give -1 for different reasons: a count of 0 with a valid array, weights
    // below zero, and a null array despite a count of 3.
    const Case cases[] = {
        {weights, 3, {0}, 0}, {weights, 3, {1}, 0}, {weights, 3, {2}, 2}, {weights, 3, {9}, 2},
        {weights, 0, {}, -1}, {negative, 2, {}, -1}, {nullptr, 3, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        fed.assign(c.fedValues.begin(), c.fedValues.end());
        taken = 0;
        EXPECT_EQ(AppConfigUtils::selectIndex(c.weights, c.count), c.expected);
        // The number of values queued is also the number expected to be taken, so the rows with an
        // empty list check that selectIndex returns before drawing.
        EXPECT_EQ(taken, static_cast<int>(c.fedValues.size()));
    }
}

TEST_F(ConfigUtilsTest, GettersReadOnlyTheirOwnType) {
    // Whole numbers and numbers with a fraction are mixed on purpose. An integer getter does not
    // accept 5.0, a decimal getter does not accept 1, and a text getter does not accept a number.
    // Each of them then gives its empty value, 0 or "", instead of converting.
    configure(R"({"ad": {"movie": {"retry_wait_time": 2.5, "max_play_movie_count": 5.0,
                                   "side_max_play_movie_count": 3, "ecpm_piece": {"maio": 3.5, "vungle": 1},
                                   "ecpm_side": {"smaad": 0.5}, "side_setting": {"vungle_limit": 4}}},
                   "piece": {"max_piece_num": 3}, "shop_output_id_limit": 20270115,
                   "local_push": {"msg_for_not_join_event": "Come back!"}})");
    // The configuration holds seconds and the getter returns milliseconds: 2.5 becomes 2500.
    EXPECT_EQ(AppConfigUtils::getAdRewardedVideoRetryTimerExpires(), 2500);
    EXPECT_EQ(AppConfigUtils::getMaxMoviePlayCount(), 0);  // written 5.0
    EXPECT_EQ(AppConfigUtils::getSideStoryMaxMoviePlayCount(), 3);
    EXPECT_EQ(AppConfigUtils::getVungleLimitForSide(), 4);
    EXPECT_EQ(AppConfigUtils::getMaxPieceNum(), 3);
    EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmTicketPiece(E_AD_MOVIE_MAIO), 3.5);
    EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmTicketPiece(E_AD_MOVIE_VUNGLE), 0.0);  // written 1
    EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmSideStoryTicket(E_AD_MOVIE_SMAAD), 0.5);
    // Network types run from 0 to 6. A number outside that range, on either side, has an ecpm of
    // 0.0.
    EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmTicketPiece(7), 0.0);
    EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmSideStoryTicket(-1), 0.0);
    // An ecpm above zero for one of the two request codes is enough: Maio has one only under
    // "ecpm_piece" and Smaad only under "ecpm_side". Vungle's integer 1 reads as 0.0, so Vungle
    // counts as switched off.
    EXPECT_TRUE(AppConfigUtils::isEnableMovieAd(E_AD_MOVIE_MAIO));
    EXPECT_TRUE(AppConfigUtils::isEnableMovieAd(E_AD_MOVIE_SMAAD));
    EXPECT_FALSE(AppConfigUtils::isEnableMovieAd(E_AD_MOVIE_VUNGLE));
    EXPECT_FALSE(AppConfigUtils::isEnableMovieAd(7));
    EXPECT_EQ(AppConfigUtils::getShopOutputIdLimit(), "");  // a number, not a text
    EXPECT_EQ(AppConfigUtils::getLocalPushMessageForNotJoinEvent(), "Come back!");
    EXPECT_EQ(AppConfigUtils::getIdAdmobOrAdxHeaderBanner(), "");

    // The same key as before, now written as 2 without a fraction: it is not read as two seconds
    // but gives 0.
    configure(R"({"ad": {"movie": {"retry_wait_time": 2}}})");
    EXPECT_EQ(AppConfigUtils::getAdRewardedVideoRetryTimerExpires(), 0);
}

// The expected values are those of the sample file, so the two have to be changed together. Since
// a getter gives 0 or "" for a value of another type, writing 5 where 5.0 is needed would already
// fail here.
TEST_F(ConfigUtilsTest, SampleConfigurationHoldsEveryKeyAsItsType) {
    configure(sampleConfiguration());
    EXPECT_EQ(AppConfigUtils::getLatestVersion(), 100);
    EXPECT_EQ(AppConfigUtils::getMaxPieceNum(), 3);
    EXPECT_EQ(AppConfigUtils::getMaxMoviePlayCount(), 5);
    EXPECT_EQ(AppConfigUtils::getSideStoryMaxMoviePlayCount(), 3);
    EXPECT_EQ(AppConfigUtils::getMovieMode(), 0);
    EXPECT_EQ(AppConfigUtils::getVungleLimitForSide(), 3);
    EXPECT_DOUBLE_EQ(AppConfigUtils::getMovieAdGetWaitTime(), 5.0);
    EXPECT_EQ(AppConfigUtils::getAdRewardedVideoRetryTimerExpires(), 2500);
    EXPECT_EQ(AppConfigUtils::getShopOutputIdLimit(), "2027/1/15");
    EXPECT_NE(AppConfigUtils::getLocalPushMessageForNotJoinEvent(), "");
    EXPECT_NE(AppConfigUtils::getIdAdmobOrAdxHeaderBanner(), "");
    EXPECT_NE(AppConfigUtils::getIdAdmobOrAdxFooterBanner(), "");
    EXPECT_NE(AppConfigUtils::getIdAdmobOrAdxRectangle(), "");
    const double ecpm[] = {3.5, 3.5, 1.0, 2.0, 1.5, 3.0, 0.5};  // by _e_ad_movie_type_
    for (int network = 0; network < 7; ++network) {
        SCOPED_TRACE(network);
        EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmTicketPiece(network), ecpm[network]);
        EXPECT_DOUBLE_EQ(AppConfigUtils::getEcpmSideStoryTicket(network), ecpm[network]);
        EXPECT_DOUBLE_EQ(AppConfigUtils::getMovieAdGetWaitTimePiece(network), 30.0);
        EXPECT_DOUBLE_EQ(AppConfigUtils::getMovieAdGetWaitTimeSide(network), 30.0);
    }
    // Ten ratios are added into one check. A weight that was no longer found, or was written with
    // a fraction, would read 0 and drop out of the sum.
    EXPECT_EQ(AppConfigUtils::getHeaderBannerRatioForAdmob() + AppConfigUtils::getHeaderBannerRatioForAdgenaration() +
                  AppConfigUtils::getFooterBannerRatioForAdmob() + AppConfigUtils::getFooterBannerRatioForAdgenaration() +
                  AppConfigUtils::getStoryEndInterstitalRatioForAdmob() +
                  AppConfigUtils::getStoryEndInterstitalRatioForAdgenaration() +
                  AppConfigUtils::getStartupInterstitalRatioForAdgenaration() +
                  AppConfigUtils::getStartupInterstitalRatioForChartboost() +
                  AppConfigUtils::getRectangleAdRatioForAdmob() + AppConfigUtils::getRectangleAdRatioForAdgenaration(),
              10);
    EXPECT_EQ(AppConfigUtils::getRectangleAdRatioForAppLovin(), 0);
}

// The list starts as Vungle, Maio, Adcolony, Smaad, Chartboost, Admob, AppLovin and is sorted from
// the highest ecpm down with a stable order. For E_AD_REQ_PIECE Maio and Adcolony tie at 3.5 and
// keep that order, then comes Vungle with 1.0, and the four without a value stay as they were at
// 0. A code that is neither of the two adds no candidates.
TEST_F(ConfigUtilsTest, CandidatesAreSortedByEcpmKeepingTheirOrderOnTies) {
    configure(R"({"ad": {"movie": {"ecpm_piece": {"vungle": 1.0, "maio": 3.5, "adcolony": 3.5},
                                   "get_wait_time_piece": {"maio": 30.0},
                                   "ecpm_side": {"applovin": 9.0}}}})");
    struct Case {
        int code;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {E_AD_REQ_PIECE, {"Maio", "Adcolony", "Vungle", "Smaad", "Chartboost", "Admob", "AppLovin"}},
        {E_AD_REQ_SIDE, {"AppLovin", "Vungle", "Maio", "Adcolony", "Smaad", "Chartboost", "Admob"}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<ad_movie_ecpm_info> movies;
        AppConfigUtils::createAndSortEcpmAdMovies(c.code, movies);
        std::vector<std::string> order;
        for (const ad_movie_ecpm_info& movie : movies) {
            order.push_back(movie.name);
            EXPECT_FALSE(movie.isReady);
            // Maio's state without a Java side is 0: resting under neither priority.
            EXPECT_EQ(movie.isUsable, movie.type != E_AD_MOVIE_MAIO);
        }
        EXPECT_EQ(order, c.order);
        if (c.code == E_AD_REQ_PIECE) {
            EXPECT_EQ(movies[0].type, E_AD_MOVIE_MAIO);
            // Only Maio has an entry in "get_wait_time_piece". Adcolony, second in the list, has
            // none and so waits 0.0.
            EXPECT_DOUBLE_EQ(movies[0].wait, 30.0);
            EXPECT_DOUBLE_EQ(movies[1].wait, 0.0);
        }
    }
    // What the caller had in the vector is sorted with the rest.
    std::vector<ad_movie_ecpm_info> movies(1);
    // An ecpm of 2.0 lies below the two at 3.5 and above Vungle's 1.0, which puts this entry at
    // index 2 of the eight.
    movies[0].ecpm = 2.0;
    movies[0].name = "earlier";
    AppConfigUtils::createAndSortEcpmAdMovies(E_AD_REQ_PIECE, movies);
    ASSERT_EQ(movies.size(), 8u);
    EXPECT_EQ(movies[2].name, "earlier");
}

// The limit is the last day on which the answer is still true. Year, month and day are compared in
// that order: 2026-12-20 is before 2027/1/15 although its month and day are larger, and 2027-2-1
// is past it although its day is smaller.
TEST_F(ConfigUtilsTest, ShopOutputDateAgainstTheClock) {
    struct Case {
        const char* limit;
        int year, month, day;  // today
        bool enabled;
        const char* logged;  // null: nothing
    };
    // Two kinds of malformed text are told apart in the log. Format[1] means the text does not
    // split into three parts, which includes the empty one. Format[2] means a part is not a usable
    // number: a 0, a letter, or a value too large for an int. Both give false.
    const Case cases[] = {
        {"2027/1/15", 2026, 12, 20, true, nullptr},
        {"2027/1/15", 2027, 1, 15, true, nullptr},
        {"2027/1/15", 2027, 1, 16, false, nullptr},
        {"2027/1/15", 2027, 2, 1, false, nullptr},
        {"2027/1", 2026, 12, 20, false, "isEnableShopOutputId: Error config param format[1]. ret=false"},
        {"", 2026, 12, 20, false, "isEnableShopOutputId: Error config param format[1]. ret=false"},
        {"2027/0/15", 2026, 12, 20, false, "isEnableShopOutputId: Error config param format[2]. ret=false"},
        {"2027/x/15", 2026, 12, 20, false, "isEnableShopOutputId: Error config param format[2]. ret=false"},
        {"99999999999/1/15", 2026, 12, 20, false, "isEnableShopOutputId: Error config param format[2]. ret=false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " on " + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        configure(std::string(R"({"shop_output_id_limit": ")") + c.limit + "\"}");
        // The braces set every field to zero, so only the date and the hour have to be filled in.
        // tm_year counts from 1900 and tm_mon from 0, hence the two subtractions.
        std::tm today{};
        today.tm_year = c.year - 1900;
        today.tm_mon = c.month - 1;
        today.tm_mday = c.day;
        // timegm reads the fields as UTC. At noon the calendar day is the same in time zones less
        // than twelve hours away, so the machine's zone does not shift a case over the limit.
        today.tm_hour = 12;
        TimeManager::getInstance()->setTime(static_cast<double>(timegm(&today)));
        zorvi::LogCapture log;
        EXPECT_EQ(AppConfigUtils::isEnableShopOutputId(), c.enabled);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            // A date that is merely past gives false as well, but without a log line, which only
            // the malformed texts produce.
            EXPECT_FALSE(log.contains("isEnableShopOutputId"));
        }
    }
}

}  // namespace
}  // namespace config_test
