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
