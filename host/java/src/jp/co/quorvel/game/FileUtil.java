package jp.co.quorvel.game;

import java.util.UUID;

/** Stand-in for the application's file and identity helpers. */
public final class FileUtil {
    private FileUtil() {}

    /** A new random (version 4) UUID in its 36-character text form, on every call. */
    public static String createUUID() {
        return UUID.randomUUID().toString();
    }
}
