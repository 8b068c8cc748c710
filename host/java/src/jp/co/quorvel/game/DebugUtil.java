package jp.co.quorvel.game;

/** Stand-in for the application's debug helpers; the library calls them by name. */
public final class DebugUtil {
    private DebugUtil() {}

    /** A phone would start touching the screen by itself; the stand-in records the request. */
    public static void startTouchEvent() {
        CallRecorder.call("startTouchEvent");
    }

    public static void stopTouchEvent() {
        CallRecorder.call("stopTouchEvent");
    }

    /** The profile's id_info. */
    public static String getIdInfoString() {
        return MainActivity.profile().idInfo;
    }
}
