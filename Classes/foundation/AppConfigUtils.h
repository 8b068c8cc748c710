#pragma once
// The game's settings read from the remote configuration (AppConfig): advert weights and unit
// identifiers, the network choice of each placement, and the latest application version.
// Static functions only; a missing configuration or key gives the default (0, empty).
// Rendering thread: the draws use the process-wide rand().
#include <string>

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

class AppConfigUtils {
public:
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

    // 0 AdMob, 1 Ad Generation, -1 none; a weighted draw when both have weight.
    static int getShowHeaderBannerAD();
    static int getShowFooterBannerAD();
    static int getShowStoryEndInterstitalAD();
    // 0 AdMob, 1 Ad Generation, 3 AppLovin (only when it is the one network), -1 none.
    static int getShowRectangleAd();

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

    // "latest_version"; 0 when absent.
    static int getLatestVersion();

    AppConfigUtils() = delete;
};
