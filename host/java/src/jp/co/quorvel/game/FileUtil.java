package jp.co.quorvel.game;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.UUID;

/** Stand-in for the application's file and identity helpers. */
public final class FileUtil {
    private FileUtil() {}

    /** The profile's external storage folder. */
    public static String getExternalStorageDirectory() {
        return MainActivity.profile().externalStorage.toString();
    }

    /** Makes the folder with its parents, as a phone's file system would; failures are printed. */
    public static void mkdirs(String path) {
        CallRecorder.call("mkdirs", path);
        try {
            Files.createDirectories(Path.of(path));
        } catch (IOException | RuntimeException e) {
            System.err.println("FileUtil.mkdirs " + path + ": " + e);
        }
    }

    public static void updateGallery(String file) {
        CallRecorder.call("updateGallery", file);
    }

    /** A new random (version 4) UUID in its 36-character text form, on every call. */
    public static String createUUID() {
        return UUID.randomUUID().toString();
    }

    public static String getPackageName() {
        return MainActivity.profile().packageName;
    }

    /** The device's clipboard: the last text copied; null before any copy. */
    private static volatile String clipboard;

    /** Keeps the text as the clipboard's and records it. */
    public static void copyToClipboard(String text) {
        clipboard = text;
        CallRecorder.call("copyToClipboard", text);
    }

    /** The clipboard's text, for tests; null before any copy. */
    public static String getClipboardText() {
        return clipboard;
    }
}
