package jp.co.quorvel.game;

/** A class whose start fails, as the activity's does when the library cannot be loaded. */
public final class DebugUtil {
    static {
        System.loadLibrary("zorvi-not-there");
    }

    private DebugUtil() {}

    public static void startTouchEvent() {}
}
