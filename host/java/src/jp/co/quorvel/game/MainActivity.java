package jp.co.quorvel.game;

import java.io.IOException;
import java.nio.file.Path;
import java.time.Instant;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;

/**
 * Stand-in for the phone application's activity. The game library calls its static methods
 * through JNI, and it calls the library's native methods (the entries) from a Java thread of
 * its own, as the activity's UI thread would. It answers from the device profile that the host
 * or a test loads; until one is loaded it answers the defaults of {@link DeviceProfile}.
 * Methods the game never calls answer fixed defaults (false, 0, -1) and only record the call.
 *
 * <p>Showing an interstitial or a reward movie is an outside screen: the activity goes to the
 * background (entry nativeOnPause), the movie's result entries follow, and the activity comes
 * back (nativeOnResume) after the profile's outside_screen_ms; a Smaad or Chartboost movie
 * shown to the end is closed by its end card, before or after the return as the profile says.
 * A store purchase is an outside screen too: the store's screen reports the purchase started
 * and finished (onPurchase, onFinishedPurchase) before the activity comes back.
 */
public final class MainActivity {
    static {
        // The library's entry points resolve only in a library the VM loaded itself.
        System.loadLibrary("zorvi");
    }

    private static volatile DeviceProfile profile = DeviceProfile.defaults(Path.of("."));

    /** The stand-in's own thread, from which the entries reach the library, in order. */
    private static final ScheduledExecutorService javaThread =
            Executors.newSingleThreadScheduledExecutor(
                    task -> {
                        Thread thread = new Thread(task, "zorvi-java");
                        thread.setDaemon(true);
                        return thread;
                    });

    /** The opening movie's pending end, cancelled when the game stops the movie. */
    private static ScheduledFuture<?> openingMovieEnd;

    private MainActivity() {}

    // --- profile and records ---------------------------------------------------------------

    /**
     * Loads the device profile from a JSON file; null restores the defaults. `dataFolder` is
     * where relative paths of the profile point. A file that cannot be used throws and leaves
     * the profile in use unchanged. The record file starts afresh, and the zone's offset goes
     * to the library (setTimezoneOffset) before this returns, followed by the store's pending
     * purchases (a successful onFinishedPurchase each).
     */
    public static void loadProfile(String path, String dataFolder)
            throws DeviceProfile.InvalidProfileException, InterruptedException, ExecutionException {
        Path folder = Path.of(dataFolder == null || dataFolder.isEmpty() ? "." : dataFolder);
        DeviceProfile loaded = path == null ? DeviceProfile.defaults(folder) : DeviceProfile.load(Path.of(path), folder);
        try {
            CallRecorder.useFile(loaded.recordFile);
        } catch (IOException e) {
            throw new DeviceProfile.InvalidProfileException(
                    "record_file " + loaded.recordFile + " cannot be written (" + e.getMessage() + ")");
        }
        profile = loaded;
        int offsetMinutes = loaded.timeZone.getRules().getOffset(Instant.now()).getTotalSeconds() / 60;
        runOnJavaThreadAndWait(() -> {
            entry("setTimezoneOffset", offsetMinutes);
            for (String id : loaded.store.pending) entry("onFinishedPurchase", true, id);
        });
    }

    static DeviceProfile profile() {
        return profile;
    }

    /**
     * The calls the library made to the stand-in since the last take, oldest first, one text
     * each ("RequestLocalPush 259200 push_app_return text", "showAdgRect true 48203 1", ...).
     */
    public static String[] takeRecordedCalls() {
        return CallRecorder.takeCalls();
    }

    /** The entries the stand-in sent since the last take, oldest first ("onSelectedLanguage 3"). */
    public static String[] takeRecordedEntries() {
        return CallRecorder.takeEntries();
    }

    /** The local notifications pending now, as "identifier seconds message". */
    public static String[] getPendingNotifications() {
        return CallRecorder.pendingNotifications();
    }

    /** Forgets the recorded calls and entries, the mails and the pending notifications. */
    public static void clearRecords() {
        CallRecorder.clear();
        takeSentMails();
    }

    // --- application and platform ----------------------------------------------------------

    public static int getVersionCode() {
        return profile.versionCode;
    }

    /** The device's language as a phone reports it (the profile's device_language); recorded. */
    public static String getDeviceLanguage() {
        CallRecorder.call("getDeviceLanguage");
        return profile.deviceLanguage;
    }

    public static String getDeviceManufacturer() {
        return profile.manufacturer;
    }

    /** The exit dialog; with exit_dialog "quit" the player quits (gameEnd). */
    public static void showAidExit() {
        CallRecorder.call("showAidExit");
        if (profile.exitQuits) runOnJavaThread(() -> entry("gameEnd"));
    }

    /** The advert SDKs start; they answer onInitializedSDK after sdk_init_ms. */
    public static void onStartedGame() {
        CallRecorder.call("onStartedGame");
        runLater(profile.sdkInitMs, () -> entry("onInitializedSDK"));
    }

    /** The language list; with language_answer the player picks that code. */
    public static void showSelectLangListView(int currentLanguage) {
        CallRecorder.call("showSelectLangListView", currentLanguage);
        Integer answer = profile.languageAnswer;
        if (answer != null) runOnJavaThread(() -> entry("onSelectedLanguage", answer));
    }

    /** The opening movie; it ends (openingMovieEnd) after opening_movie_ms. */
    public static void playOpeningMovie(int enableSkip, float volume, int language) {
        CallRecorder.call("playOpeningMovie", enableSkip, volume, language);
        synchronized (MainActivity.class) {
            if (openingMovieEnd != null) openingMovieEnd.cancel(false);
            openingMovieEnd = runLater(profile.openingMovieMs, () -> entry("openingMovieEnd"));
        }
    }

    /** The game stops the movie: its end is not reported any more. */
    public static void stopOpeningMovie() {
        CallRecorder.call("stopOpeningMovie");
        synchronized (MainActivity.class) {
            if (openingMovieEnd != null) openingMovieEnd.cancel(false);
            openingMovieEnd = null;
        }
    }

    // Local notifications: recorded as pending until cancelled or replaced.

    public static void RequestLocalPush(int seconds, String message, String label) {
        CallRecorder.callAs("RequestLocalPush " + seconds + " " + label + " " + message, "RequestLocalPush",
                seconds, message, label);
        CallRecorder.schedule(label, seconds, message);
    }

    public static void CancelLocalPush(String label) {
        CallRecorder.call("CancelLocalPush", label);
        CallRecorder.cancel(label);
    }

    public static void launchUrl(String url) {
        CallRecorder.call("launchUrl", url);
    }

    /** The mails composed, each as {to, subject, body}; the most recent MAX_RECORDS. */
    private static final ArrayDeque<String[]> sentMails = new ArrayDeque<>();

    /**
     * The mail composer: recorded with the address, the subject and the body's length. The three
     * texts are kept apart for {@link #takeSentMails}: a body may hold the player's password, so
     * it is never printed nor written to the record file.
     */
    public static void sendMail(String to, String subject, String body) {
        CallRecorder.call("sendMail", to, subject, body == null ? 0 : body.length());
        synchronized (sentMails) {
            if (sentMails.size() == CallRecorder.MAX_RECORDS) sentMails.removeFirst();
            sentMails.addLast(new String[] {text(to), text(subject), text(body)});
        }
    }

    /**
     * The mails composed since the last take, oldest first, three texts each (address, subject,
     * body; an empty text for a null); the record is emptied.
     */
    private static String text(String maybeNull) {
        return maybeNull == null ? "" : maybeNull;
    }

    public static String[] takeSentMails() {
        synchronized (sentMails) {
            String[] taken = new String[sentMails.size() * 3];
            int i = 0;
            for (String[] mail : sentMails) {
                for (String text : mail) taken[i++] = text;
            }
            sentMails.clear();
            return taken;
        }
    }

    /**
     * The review prompt's mail composer: recorded with the address, the subject and the body's
     * length; the outcome (the profile's review_mail_result) comes back as onSendMailResult
     * from the stand-in's Java thread.
     */
    public static void sendMailForReview(String to, String subject, String body) {
        CallRecorder.call("sendMailForReview", to, subject, body == null ? 0 : body.length());
        boolean sent = profile.reviewMailResult;
        runOnJavaThread(() -> entry("onSendMailResult", sent));
    }

    // --- banners and rectangles: recorded --------------------------------------------------

    public static void showAdmobHeader(String unitId) {
        CallRecorder.call("showAdmobHeader", unitId);
    }

    public static void hideAdmobHeader() {
        CallRecorder.call("hideAdmobHeader");
    }

    public static void showAdmobFooter(String unitId) {
        CallRecorder.call("showAdmobFooter", unitId);
    }

    public static void hideAdmobFooter() {
        CallRecorder.call("hideAdmobFooter");
    }

    public static void showAdgenerationHeader() {
        CallRecorder.call("showAdgenerationHeader");
    }

    public static void hideAdgenerationHeader() {
        CallRecorder.call("hideAdgenerationHeader");
    }

    public static void showAdgenerationFooter() {
        CallRecorder.call("showAdgenerationFooter");
    }

    public static void hideAdgenerationFooter() {
        CallRecorder.call("hideAdgenerationFooter");
    }

    /** Prepares an Ad Generation slot; the plug-in reports the advert it received. */
    public static void initAdgRect(String locationId, int kind) {
        CallRecorder.call("initAdgRect", locationId, kind);
        AdgPlugin.report("ReceiveAd", locationId);
    }

    public static void showAdgRect(boolean show, String locationId, int kind) {
        CallRecorder.call("showAdgRect", show, locationId, kind);
    }

    public static void initAdmobNativeAd(String unitId) {
        CallRecorder.call("initAdmobNativeAd", unitId);
    }

    public static void showAdmobNativeAd() {
        CallRecorder.call("showAdmobNativeAd");
    }

    public static void hideAdmobNativeAd() {
        CallRecorder.call("hideAdmobNativeAd");
    }

    public static void initAppLovinRect() {
        CallRecorder.call("initAppLovinRect");
    }

    public static void showAppLovinRect(boolean show) {
        CallRecorder.call("showAppLovinRect", show);
    }

    // --- interstitials ---------------------------------------------------------------------

    public static void initAdmobInterstatial(String unitId) {
        CallRecorder.call("initAdmobInterstatial", unitId);
    }

    public static void showAdmobInterstatial() {
        CallRecorder.call("showAdmobInterstatial");
        outsideScreen(null, 0);
    }

    /** Whether the AdMob story-end interstitial is loaded (the profile's admob_interstitial_ready). */
    public static boolean isReadyAdmobInterstatial() {
        return profile.admobInterstitialReady;
    }

    public static void initAdgenerationInterstatial() {
        CallRecorder.call("initAdgenerationInterstatial");
    }

    public static void showAdgenerationInterstatial() {
        CallRecorder.call("showAdgenerationInterstatial");
        outsideScreen(null, 0);
    }

    public static void showCBInterstitial() {
        CallRecorder.call("showCBInterstitial");
        outsideScreen(null, 0);
    }

    public static void cacheCBInterstitial() {
        CallRecorder.call("cacheCBInterstitial");
    }

    public static int getCBInterstitialState() {
        return profile.cbInterstitialState;
    }

    public static int getCBStoryEndInterstitialMovieState() {
        return profile.cbStoryEndState;
    }

    public static void showCBStoryEndInterstitial() {
        CallRecorder.call("showCBStoryEndInterstitial");
        outsideScreen(null, 0);
    }

    public static void cacheCBStoryEndInterstitial() {
        CallRecorder.call("cacheCBStoryEndInterstitial");
    }

    public static void cacheCBMovie() {
        CallRecorder.call("cacheCBMovie");
    }

    // --- reward movies ---------------------------------------------------------------------

    public static void initMovieAd(int target, int network, String unitId, int retryMs) {
        CallRecorder.call("initMovieAd", target, network, unitId, retryMs);
    }

    public static int getAdColonyState(int code) {
        return profile.network("adcolony").state(code);
    }

    public static boolean isReadyAdColony(int code) {
        return profile.network("adcolony").isReady(code);
    }

    public static void showAdColony(int code) {
        CallRecorder.call("showAdColony", code);
        outsideScreen("adcolony", code);
    }

    public static int getMaioState(int code) {
        return profile.network("maio").state(code);
    }

    public static void showMaio(int code) {
        CallRecorder.call("showMaio", code);
        outsideScreen("maio", code);
    }

    public static boolean isReadyVungle() {
        return profile.network("vungle").isReadyForAny();
    }

    public static int getVungleState() {
        return profile.network("vungle").stateForAny();
    }

    public static void showVungle(int code) {
        CallRecorder.call("showVungle", code);
        outsideScreen("vungle", code);
    }

    public static boolean isReadySmaad(int code) {
        return profile.network("smaad").isReady(code);
    }

    public static int getSmaadState(int code) {
        return profile.network("smaad").state(code);
    }

    public static void showSmaad(int code) {
        CallRecorder.call("showSmaad", code);
        outsideScreen("smaad", code);
    }

    public static int getCBMovieState(int code) {
        return profile.network("chartboost").state(code);
    }

    public static boolean isReadyCBMovie(int code) {
        return profile.network("chartboost").isReady(code);
    }

    public static void showCBMovie(int code) {
        CallRecorder.call("showCBMovie", code);
        outsideScreen("chartboost", code);
    }

    public static boolean isReadyAdmobRewardVideo() {
        return profile.network("admob").isReadyForAny();
    }

    public static int getAdmobRewardVideoState() {
        return profile.network("admob").stateForAny();
    }

    public static void showAdmobRewardVideo(int code) {
        CallRecorder.call("showAdmobRewardVideo", code);
        outsideScreen("admob", code);
    }

    public static int getAppLovinRewardVideoState() {
        return profile.network("applovin").stateForAny();
    }

    // --- the store ---------------------------------------------------------------------------

    /** The products asked for that the store offers, in the order asked, with their details. */
    public static void getSkuDetailsList(String[] ids) {
        CallRecorder.call("getSkuDetailsList", (Object) ids.clone());
        DeviceProfile.Store store = profile.store;
        List<String> offered = new ArrayList<>();
        for (String id : ids) {
            if (store.products.contains(id)) offered.add(id);
        }
        String[] products = offered.toArray(new String[0]);
        String[] titles = new String[products.length];
        String[] prices = new String[products.length];
        for (int i = 0; i < products.length; i++) {
            titles[i] = DeviceProfile.Store.title(products[i]);
            prices[i] = store.price(products[i]);
        }
        String[] descriptions = titles.clone();
        runOnJavaThread(() -> entry("onSuccessGetProductId", products, titles, descriptions, prices));
    }

    /** The store's purchase screen; it reports the profile's store.purchase. */
    public static void purchaseProductId(String id) {
        CallRecorder.call("purchaseProductId", id);
        boolean success = profile.store.purchaseSucceeds;
        outsideScreen(() -> {
            entry("onPurchase", id);
            entry("onFinishedPurchase", success, id);
        }, null);
    }

    // --- methods the game does not call: recorded, with fixed answers ----------------------

    public static void goURL(String url, int kind) {
        CallRecorder.call("goURL", url, kind);
    }

    public static boolean isTablet() {
        return false;
    }

    public static void showAdWall() {
        CallRecorder.call("showAdWall");
    }

    public static void showAppliPromotionWall() {
        CallRecorder.call("showAppliPromotionWall");
    }

    public static void showAppliPromotionWallPopup() {
        CallRecorder.call("showAppliPromotionWallPopup");
    }

    public static boolean isFirstShowAppliPromotionWallOnToday() {
        return false;
    }

    public static void resetReviewStatus() {
        CallRecorder.call("resetReviewStatus");
    }

    public static void sendAppForestResult(String a, String b, boolean flag, String c) {
        CallRecorder.call("sendAppForestResult", a, b, flag, c);
    }

    public static void sendReword(String a, String b, String c, String d) {
        CallRecorder.call("sendReword", a, b, c, d);
    }

    public static void setVisibleAmoadIcon(boolean show, int x, int y) {
        CallRecorder.call("setVisibleAmoadIcon", show, x, y);
    }

    public static boolean isReadyCBInterstitial() {
        return false;
    }

    public static boolean isReadyCBStoryEndInterstitial() {
        return false;
    }

    public static void showRakutenRdCenter() {
        CallRecorder.call("showRakutenRdCenter");
    }

    public static int getRakutenRdNotGetMissionCount() {
        return 0;
    }

    public static void sendRakutenRdMission(String mission) {
        CallRecorder.call("sendRakutenRdMission", mission);
    }

    public static boolean isInstallApp(String packageName) {
        return false;
    }

    public static void openInstallApp(String packageName) {
        CallRecorder.call("openInstallApp", packageName);
    }

    public static void showRewardWebView(String url) {
        CallRecorder.call("showRewardWebView", url);
    }

    public static void showRecmWebView(String url) {
        CallRecorder.call("showRecmWebView", url);
    }

    public static void addWebView(String url) {
        CallRecorder.call("addWebView", url);
    }

    public static void closeWebView() {
        CallRecorder.call("closeWebView");
    }

    public static void ServiceRequestLocalLeft(String text, float x, float y, float width, float height, int id) {
        CallRecorder.call("ServiceRequestLocalLeft", text, x, y, width, height, id);
    }

    public static void ServiceRequestLocalCenter(String text, float x, float y, float width, float height, int id) {
        CallRecorder.call("ServiceRequestLocalCenter", text, x, y, width, height, id);
    }

    public static void ServiceRemove(int id) {
        CallRecorder.call("ServiceRemove", id);
    }

    public static int ServiceExist(int id) {
        return 0;
    }

    // --- the outside screen of an advert ---------------------------------------------------

    /**
     * The activity leaves for the advert and comes back: background, the network's result
     * (none for an interstitial, `network` null), the return after outside_screen_ms, and the
     * end card of a Smaad or Chartboost movie shown to the end.
     */
    private static void outsideScreen(String network, int code) {
        DeviceProfile.Network answers = network == null ? null : profile.network(network);
        boolean shown = answers != null && answers.result.equals("shown");
        String endCard = null;
        if (shown && answers.endCard && network.equals("smaad")) endCard = "onSmaadCloseEndCard";
        if (shown && answers.endCard && network.equals("chartboost")) endCard = "onCBCloseEndCard";
        Runnable result = answers == null || answers.result.equals("none") ? null : () -> sendResult(network, shown, code);
        outsideScreen(result, endCard);
    }

    /**
     * An outside screen: background, its results, the return after outside_screen_ms, and an
     * end card (or null) before or after the return.
     */
    private static void outsideScreen(Runnable results, String endCard) {
        DeviceProfile p = profile;
        boolean screen = p.outsideScreenMs >= 0;
        boolean endCardFirst = p.endCardBeforeForeground || !screen;
        runOnJavaThread(() -> {
            if (screen) entry("nativeOnPause");
            if (results != null) results.run();
            if (endCard != null && endCardFirst) entry(endCard);
        });
        if (!screen) return;
        runLater(p.outsideScreenMs, () -> {
            entry("nativeOnResume");
            if (endCard != null && !endCardFirst) entry(endCard);
        });
    }

    private static void sendResult(String network, boolean shown, int code) {
        switch (network) {
            case "adcolony": entry("onAdColonyAdFinished", shown, code); break;
            case "maio": entry("onMaioAdFinished", shown, code); break;
            case "vungle": entry("onVungleAdFinished", shown, code); break;
            case "smaad": entry("onSmaadAdFinished", shown, code); break;
            case "chartboost": entry("onCBAdFinished", shown, code); break;
            case "admob": entry("onAdmobRewardVideoFinished", shown, code); break;
            default: entry("onAppLovinRewardVideoFinished", shown, code); break;
        }
    }

    // --- entries -----------------------------------------------------------------------------

    /**
     * Calls an entry and records it once the call has returned, so that whoever reads the record
     * knows the library has the entry; on the stand-in's Java thread.
     */
    static void entry(String name, Object... args) {
        try {
            callEntry(name, args);
        } finally {
            CallRecorder.entry(name, args);
        }
    }

    private static void callEntry(String name, Object[] args) {
        switch (name) {
            case "setTimezoneOffset": setTimezoneOffset((Integer) args[0]); break;
            case "gameEnd": gameEnd(); break;
            case "onInitializedSDK": onInitializedSDK(); break;
            case "onSelectedLanguage": onSelectedLanguage((Integer) args[0]); break;
            case "openingMovieEnd": openingMovieEnd(); break;
            case "nativeOnPause": nativeOnPause(); break;
            case "nativeOnResume": nativeOnResume(); break;
            case "onSmaadCloseEndCard": onSmaadCloseEndCard(); break;
            case "onCBCloseEndCard": onCBCloseEndCard(); break;
            case "onAdColonyAdFinished": onAdColonyAdFinished((Boolean) args[0], (Integer) args[1]); break;
            case "onMaioAdFinished": onMaioAdFinished((Boolean) args[0], (Integer) args[1]); break;
            case "onVungleAdFinished": onVungleAdFinished((Boolean) args[0], (Integer) args[1]); break;
            case "onSmaadAdFinished": onSmaadAdFinished((Boolean) args[0], (Integer) args[1]); break;
            case "onCBAdFinished": onCBAdFinished((Boolean) args[0], (Integer) args[1]); break;
            case "onAdmobRewardVideoFinished": onAdmobRewardVideoFinished((Boolean) args[0], (Integer) args[1]); break;
            case "onAppLovinRewardVideoFinished":
                onAppLovinRewardVideoFinished((Boolean) args[0], (Integer) args[1]);
                break;
            case "onSuccessGetProductId":
                onSuccessGetProductId((String[]) args[0], (String[]) args[1], (String[]) args[2], (String[]) args[3]);
                break;
            case "onPurchase": onPurchase((String) args[0]); break;
            case "onSendMailResult": onSendMailResult((Boolean) args[0]); break;
            case "onFinishedPurchase": onFinishedPurchase((Boolean) args[0], (String) args[1]); break;
            default: throw new IllegalArgumentException("no entry " + name);
        }
    }

    private static native void setTimezoneOffset(int minutes);
    private static native void gameEnd();
    private static native void onInitializedSDK();
    private static native void onSelectedLanguage(int language);
    private static native void openingMovieEnd();
    private static native void nativeOnPause();
    private static native void nativeOnResume();
    private static native void onAdColonyAdFinished(boolean shown, int code);
    private static native void onMaioAdFinished(boolean shown, int code);
    private static native void onVungleAdFinished(boolean shown, int code);
    private static native void onSmaadAdFinished(boolean shown, int code);
    private static native void onSmaadCloseEndCard();
    private static native void onCBAdFinished(boolean shown, int code);
    private static native void onCBCloseEndCard();
    private static native void onAdmobRewardVideoFinished(boolean shown, int code);
    private static native void onAppLovinRewardVideoFinished(boolean shown, int code);
    private static native void onSuccessGetProductId(String[] ids, String[] titles, String[] descriptions,
                                                     String[] prices);
    private static native void onPurchase(String productId);
    private static native void onSendMailResult(boolean ok);
    private static native void onFinishedPurchase(boolean success, String productId);

    // --- the stand-in's Java thread ------------------------------------------------------------

    /**
     * Runs a task later on the stand-in's Java thread, in order: how results (advert ends,
     * purchases, the chosen language) reach the library, as from a phone's UI thread.
     */
    static void runOnJavaThread(Runnable task) {
        javaThread.execute(logged(task));
    }

    /** The same after `delayMs`; tasks due at the same time run in the order given. */
    static ScheduledFuture<?> runLater(int delayMs, Runnable task) {
        return javaThread.schedule(logged(task), delayMs, TimeUnit.MILLISECONDS);
    }

    /** Runs a task on the stand-in's Java thread and waits until it has run. */
    static void runOnJavaThreadAndWait(Runnable task) throws InterruptedException, ExecutionException {
        Future<?> done = javaThread.submit(task);
        done.get();
    }

    /** A task whose failure is printed rather than lost in its future. */
    private static Runnable logged(Runnable task) {
        return () -> {
            try {
                task.run();
            } catch (RuntimeException | LinkageError e) {
                System.err.println("zorvi-java: " + e);
            }
        };
    }

    private static native void nativePing(String text);

    /**
     * Calls the native {@code nativePing} from the stand-in's Java thread and returns once the
     * native call has returned. An error of the call (the library not loaded) is thrown here.
     */
    public static void pingFromJavaThread(String text) throws InterruptedException, ExecutionException {
        runOnJavaThreadAndWait(() -> nativePing(text));
    }
}
