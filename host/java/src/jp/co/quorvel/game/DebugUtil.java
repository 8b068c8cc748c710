package jp.co.quorvel.game;

/** Stand-in for the application's debug helpers; the library calls them by name. */
public final class DebugUtil {
    private DebugUtil() {}
}
