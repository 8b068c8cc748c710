// The reward-movie candidates with the Java stand-in's answers: which network is ready for
// which request code, and when Maio may be used by its state and the code's priority.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/story/AdManager.h"
#include "support/TempInstall.h"
#include "support/jvm/TestJvm.h"

namespace {

class ConfigJvmTest : public zorvi::test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("config-jvm", false);
        ASSERT_TRUE(install_->ok());
        // The wait times are reached through the class and not through this fixture, so they are
        // reset here to keep one test from starting with what another left.
        AdManager::resetAllMovieWaitTime();
    }
    void TearDown() override {
        // The AppConfig singleton outlives the test. Loading an empty text drops the document a
        // test put there, so the next one starts without its priorities.
        AppConfig::getInstance()->loadText("");
        install_.reset();
        JvmTest::TearDown();
    }
    void useProfile(const std::string& json) {
        std::string error;
        ASSERT_TRUE(loadProfileText(json, &error)) << error;
    }
    // The candidates of the code by type.
    static std::vector<ad_movie_ecpm_info> candidates(int code) {
        std::vector<ad_movie_ecpm_info> movies;
        AppConfigUtils::createAndSortEcpmAdMovies(code, movies);
        // The list arrives sorted by ecpm. Placing each movie at the index of its type lets the
        // cases look it up by type, and at() throws if a type lies outside 0 to 6.
        std::vector<ad_movie_ecpm_info> byType(7);
        for (const ad_movie_ecpm_info& movie : movies) byType.at(static_cast<std::size_t>(movie.type)) = movie;
        // With fewer than seven movies some slots of byType would keep default values and could
        // pass as "not ready".
        EXPECT_EQ(movies.size(), 7u);
        return byType;
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

TEST_F(ConfigJvmTest, ReadinessIsAskedPerRequestCode) {
    // A plain true holds for both request codes, while a list holds only for the codes in it. So
    // "smaad" with [0] is ready for E_AD_REQ_PIECE alone and "adcolony" with [1] for E_AD_REQ_SIDE
    // alone. Maio has no entry and is expected not ready for either.
    useProfile(R"({"adverts": {"vungle": {"ready": true}, "adcolony": {"ready": [1]}, "smaad": {"ready": [0]},
                               "chartboost": {"ready": [1]}, "admob": {"ready": true}, "applovin": {"ready": true}}})");
    struct Case {
        int code;
        std::vector<bool> ready;  // by _e_ad_movie_type_
    };
    const Case cases[] = {
        // AdColony, Maio, Vungle, Smaad, Chartboost, AdMob, AppLovin (switched off: never ready).
        {E_AD_REQ_PIECE, {false, false, true, true, false, true, false}},
        {E_AD_REQ_SIDE, {true, false, true, false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<ad_movie_ecpm_info> movies = candidates(c.code);
        for (int type = 0; type < 7; ++type) EXPECT_EQ(movies[type].isReady, c.ready[type]) << movies[type].name;
    }
}

TEST_F(ConfigJvmTest, MaioIsUsableInTheRestingStateItsPriorityAllows) {
    struct Case {
        int state;
        int priority;
        bool usable;
    };
    // State 1 is usable under priority 0 and 1 alike. State 2 is usable only with priority 0, and
    // state 3 only with a priority other than 0, which the 5 shows is not limited to 1. State 0 is
    // not usable.
    const Case cases[] = {
        {1, 0, true}, {2, 0, true}, {3, 0, false}, {0, 0, false},
        {1, 1, true}, {3, 1, true}, {2, 1, false}, {3, 5, true},
    };
    for (const Case& c : cases) {
        for (int code : {E_AD_REQ_PIECE, E_AD_REQ_SIDE}) {
            SCOPED_TRACE("state " + std::to_string(c.state) + " priority " + std::to_string(c.priority) + " code " +
                         std::to_string(code));
            useProfile(R"({"adverts": {"maio": {"state": )" + std::to_string(c.state) + "}}}");
            // Only the request code's own setting counts: the other one says the opposite.
            const int other = c.priority == 0 ? 1 : 0;
            const std::string piece = std::to_string(code == E_AD_REQ_PIECE ? c.priority : other);
            const std::string side = std::to_string(code == E_AD_REQ_SIDE ? c.priority : other);
            ASSERT_EQ(AppConfig::getInstance()->loadText(R"({"ad": {"movie": {"piece_setting": {"maio_priority": )" +
                                                         piece + R"(}, "side_setting": {"maio_priority": )" + side +
                                                         "}}}}"),
                      E_APP_CONFIG_RESULT_SUCCESS);
            EXPECT_EQ(candidates(code)[E_AD_MOVIE_MAIO].isUsable, c.usable);
        }
    }
}

}  // namespace
