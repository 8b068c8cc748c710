package jp.co.quorvel.game;

import java.nio.file.Path;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * Stand-in for the phone application's activity. The game library calls its static methods
 * through JNI, and it calls the library's native methods from a Java thread of its own, as
 * the activity's UI thread would. It answers from the device profile that the host or a test
 * loads; until one is loaded it answers the defaults of {@link DeviceProfile}.
 */
public final class MainActivity {
    static {
        // The library's entry points resolve only in a library the VM loaded itself.
        System.loadLibrary("zorvi");
    }

    private static volatile DeviceProfile profile = DeviceProfile.DEFAULTS;

    /** The stand-in's own thread, from which results reach the library. */
    private static final ExecutorService javaThread =
            Executors.newSingleThreadExecutor(
                    task -> {
                        Thread thread = new Thread(task, "zorvi-java");
                        thread.setDaemon(true);
                        return thread;
                    });

    private MainActivity() {}

    /**
     * Loads the device profile from a JSON file; null restores the defaults. A file that
     * cannot be used throws and leaves the profile in use unchanged.
     */
    public static void loadProfile(String path) throws DeviceProfile.InvalidProfileException {
        profile = path == null ? DeviceProfile.DEFAULTS : DeviceProfile.load(Path.of(path));
    }

    static DeviceProfile profile() {
        return profile;
    }

    public static int getVersionCode() {
        return profile.versionCode;
    }

    /** The device's language as a phone reports it (the profile's device_language); recorded. */
    public static String getDeviceLanguage() {
        CallRecorder.record("getDeviceLanguage");
        return profile.deviceLanguage;
    }

    /** A phone shows its language list here; the stand-in only records the request. */
    public static void showSelectLangListView(int currentLanguage) {
        CallRecorder.record("showSelectLangListView " + currentLanguage);
    }

    // Local notifications: recorded as pending until cancelled or replaced.

    public static void RequestLocalPush(int seconds, String message, String label) {
        CallRecorder.record("RequestLocalPush " + seconds + " " + label + " " + message);
        CallRecorder.schedule(label, seconds, message);
    }

    public static void CancelLocalPush(String label) {
        CallRecorder.record("CancelLocalPush " + label);
        CallRecorder.cancel(label);
    }

    // Banners and rectangles: the stand-in has no advert networks; it records what was asked.

    public static void showAdmobHeader(String unitId) {
        CallRecorder.record("showAdmobHeader " + unitId);
    }

    public static void hideAdmobHeader() {
        CallRecorder.record("hideAdmobHeader");
    }

    public static void showAdmobFooter(String unitId) {
        CallRecorder.record("showAdmobFooter " + unitId);
    }

    public static void hideAdmobFooter() {
        CallRecorder.record("hideAdmobFooter");
    }

    public static void showAdgenerationHeader() {
        CallRecorder.record("showAdgenerationHeader");
    }

    public static void hideAdgenerationHeader() {
        CallRecorder.record("hideAdgenerationHeader");
    }

    public static void showAdgenerationFooter() {
        CallRecorder.record("showAdgenerationFooter");
    }

    public static void hideAdgenerationFooter() {
        CallRecorder.record("hideAdgenerationFooter");
    }

    public static void showAdgRect(boolean show, String locationId, int kind) {
        CallRecorder.record("showAdgRect " + show + " " + locationId + " " + kind);
    }

    public static void showAdmobNativeAd() {
        CallRecorder.record("showAdmobNativeAd");
    }

    public static void hideAdmobNativeAd() {
        CallRecorder.record("hideAdmobNativeAd");
    }

    public static void showAppLovinRect(boolean show) {
        CallRecorder.record("showAppLovinRect " + show);
    }

    // Interstitials.

    public static void showAdmobInterstatial() {
        CallRecorder.record("showAdmobInterstatial");
    }

    /** Whether the AdMob story-end interstitial is loaded (the profile's admob_interstitial_ready). */
    public static boolean isReadyAdmobInterstatial() {
        return profile.admobInterstitialReady;
    }

    public static void showAdgenerationInterstatial() {
        CallRecorder.record("showAdgenerationInterstatial");
    }

    /**
     * The calls the library made to the stand-in since the last take, oldest first, one text
     * each ("RequestLocalPush 259200 push_app_return text", "showAdgRect true 48203 1", ...).
     */
    public static String[] takeRecordedCalls() {
        return CallRecorder.takeCalls();
    }

    /** The local notifications pending now, as "identifier seconds message". */
    public static String[] getPendingNotifications() {
        return CallRecorder.pendingNotifications();
    }

    /** Forgets the recorded calls and the pending notifications. */
    public static void clearRecords() {
        CallRecorder.clear();
    }

    /**
     * Runs a task later on the stand-in's Java thread, in order: how results (advert ends,
     * purchases, the chosen language) reach the library, as from a phone's UI thread.
     */
    static void runOnJavaThread(Runnable task) {
        javaThread.execute(task);
    }

    /** Runs a task on the stand-in's Java thread and waits until it has run. */
    static void runOnJavaThreadAndWait(Runnable task) throws InterruptedException, ExecutionException {
        Future<?> done = javaThread.submit(task);
        done.get();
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
