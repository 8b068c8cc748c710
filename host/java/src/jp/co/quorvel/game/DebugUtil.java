package jp.co.quorvel.game;

/** Stand-in for the application's debug helpers; the library calls them by name. */
public final class DebugUtil {
    private DebugUtil() {}

    /** A phone would start touching the screen by itself; the stand-in records the request. */
    public static void startTouchEvent() {
        CallRecorder.record("startTouchEvent");
    }

    public static void stopTouchEvent() {
        CallRecorder.record("stopTouchEvent");
    }
}
