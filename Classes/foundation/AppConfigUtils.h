#pragma once
// The game's settings read from the remote configuration (AppConfig): advert weights and unit
// identifiers, the network choice of each placement, the reward-movie limits, waits and
// candidates, the heart pieces of one owned heart, the shop's output date and the latest
// application version. Static functions only; a missing configuration or key, or a value not
// written as its type (an int as an integer, a double with a fraction), gives the default
// (0, 0.0, empty); so does a network outside 0-6.
// Rendering thread: the draws use the process-wide rand(), through a source tests can set.
#include <string>
#include <vector>

// Reward-movie networks.
enum _e_ad_movie_type_ {
    E_AD_MOVIE_ADCOLONY = 0,
    E_AD_MOVIE_MAIO = 1,
    E_AD_MOVIE_VUNGLE = 2,
    E_AD_MOVIE_SMAAD = 3,
    E_AD_MOVIE_CHARTBOOST = 4,
    E_AD_MOVIE_ADMOB = 5,
    E_AD_MOVIE_APPLOVIN = 6,
};

// Reward-movie request codes: the title screen's heart-piece movie, the side-story movie.
enum _e_ad_req_code {
    E_AD_REQ_PIECE = 0,
    E_AD_REQ_SIDE = 1,
};

// One reward-movie candidate of a request code.
struct ad_movie_ecpm_info {
    double ecpm = 0.0;      // the configured eCPM for the request code
    int type = 0;           // _e_ad_movie_type_
    bool isReady = false;   // the Java side has a movie loaded
    bool isUsable = true;   // the network may be used now (only Maio's state can say no)
    double wait = 0.0;      // the configured rest after its movie for the request code
    std::string name;       // "Adcolony", "Maio", ...
};

class AppConfigUtils {
public:
    // Where the weighted draws take their numbers; null puts std::rand back.
    using RandomSource = int (*)();
    static void setRandomSource(RandomSource source);

    static std::string getIdAdmobOrAdxHeaderBanner();
    static std::string getIdAdmobOrAdxFooterBanner();
    static std::string getIdAdmobOrAdxRectangle();

    static int getHeaderBannerRatioForAdmob();
    static int getHeaderBannerRatioForAdgenaration();
    static int getFooterBannerRatioForAdmob();
    static int getFooterBannerRatioForAdgenaration();
    static int getRectangleAdRatioForAdmob();
    static int getRectangleAdRatioForAdgenaration();
    static int getRectangleAdRatioForAppLovin();
    static int getStoryEndInterstitalRatioForAdmob();
    static int getStoryEndInterstitalRatioForAdgenaration();
    static int getStartupInterstitalRatioForAdgenaration();
    static int getStartupInterstitalRatioForChartboost();

    // The one network of a placement: its weight above 0 and the others' 0.
    static bool isEnableHeaderBannerOnlyAdmob();
    static bool isEnableHeaderBannerOnlyAdgenaration();
    static bool isEnableFooterBannerOnlyAdmob();
    static bool isEnableFooterBannerOnlyAdgenaration();
    static bool isEnableStoryEndInterstitalOnlyAdmob();
    static bool isEnableStoryEndInterstitalOnlyAdgenaration();
    static bool isEnableRectangleAdOnlyAdmob();
    static bool isEnableRectangleAdOnlyAdgenaration();
    static bool isEnableRectangleAdOnlyAppLovin();
    static bool isEnableStartupInterstitalOnlyAdgenaration();
    static bool isEnableStartupInterstitalOnlyChartboost();

    // 0 AdMob, 1 Ad Generation, -1 none; a weighted draw when both have weight.
    static int getShowHeaderBannerAD();
    static int getShowFooterBannerAD();
    static int getShowStoryEndInterstitalAD();
    // 0 AdMob, 1 Ad Generation, 3 AppLovin (only when it is the one network), -1 none.
    static int getShowRectangleAd();
    // 1 Ad Generation, 2 Chartboost, -1 none.
    static int getShowStartupInterstitalAD();

    // A weighted index into `weights` (rand() modulo their sum, walked in order); -1 when the
    // count or the sum is not above 0.
    static int selectIndex(const int* weights, int count);

    // Reward movies (ad/movie/...): "movie_mode" (0 on), the post-movie wait "get_wait_time"
    // and each network's rest after its movie per request code, in seconds; the retry time of
    // the reward-video SDK in milliseconds ("retry_wait_time" seconds, truncated); Maio's
    // priority per request code. A network outside 0-6 reads 0.
    static int getMovieMode();
    static double getMovieAdGetWaitTime();
    static double getMovieAdGetWaitTimePiece(int network);
    static double getMovieAdGetWaitTimeSide(int network);
    static int getAdRewardedVideoRetryTimerExpires();
    static int getMaioPriorityForPiece();
    static int getMaioPriorityForSide();
    // Daily reward-movie limits: the title's heart-piece movies and the side-story movies.
    static int getMaxMoviePlayCount();
    static int getSideStoryMaxMoviePlayCount();
    // Side-story Vungle movies a day.
    static int getVungleLimitForSide();
    // Each network's eCPM per request code.
    static double getEcpmTicketPiece(int network);
    static double getEcpmSideStoryTicket(int network);
    // A network with an eCPM above 0 for either request code; false outside 0-6.
    static bool isEnableMovieAd(int network);

    // Appends the seven candidates of request code `code` (E_AD_REQ_PIECE or E_AD_REQ_SIDE;
    // any other appends nothing) in the order Vungle, Maio, AdColony, Smaad, Chartboost,
    // AdMob, AppLovin, asking the Java side which are ready and whether Maio may be used,
    // then sorts the whole vector, higher eCPM first, equal ones keeping their order.
    static void createAndSortEcpmAdMovies(int code, std::vector<ad_movie_ecpm_info>& movies);

    // Heart pieces that make one owned heart ("piece/max_piece_num").
    static int getMaxPieceNum();
    static std::string getLocalPushMessageForNotJoinEvent();
    // "shop_output_id_limit": a date written year/month/day.
    static std::string getShopOutputIdLimit();
    // Today (the synchronised clock) is on or before that date; false, with a log line, when
    // the value is not three numbers or one of them is 0.
    static bool isEnableShopOutputId();

    // "latest_version"; 0 when absent.
    static int getLatestVersion();

    AppConfigUtils() = delete;
};
