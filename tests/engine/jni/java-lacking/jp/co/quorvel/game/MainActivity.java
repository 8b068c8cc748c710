package jp.co.quorvel.game;

/** An activity that lacks what the library looks for, to test the library's fallbacks. */
public final class MainActivity {
    private MainActivity() {}

    /** Tells the tests that this class, not the stand-in, is on the class path. */
    public static boolean isLackingStandIn() {
        return true;
    }

    /** The real name with another signature: a lookup of the real one must still fail. */
    public static long getVersionCode() {
        return 1;
    }

    /** Found, but it throws: the call must answer its fallback with no exception left. */
    public static boolean isReadyAdColony(int code) {
        throw new IllegalStateException("no AdColony here");
    }

    public static int getAdColonyState(int code) {
        throw new IllegalStateException("no AdColony here");
    }

    /** Found, but it answers no string. */
    public static String getDeviceManufacturer() {
        return null;
    }
}
