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
}
