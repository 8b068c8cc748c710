package jp.co.quorvel.game;

/**
 * Stand-in for the Ad Generation advert plug-in: it tells the library about its adverts
 * through its own native method, from the stand-in's Java thread.
 */
public final class AdgPlugin {
    static {
        System.loadLibrary("zorvi");
    }

    private AdgPlugin() {}

    /** Sends a message about the slot `id` (recorded as the entry "receiveAdMessage"). */
    static void report(String message, String id) {
        MainActivity.runOnJavaThread(() -> {
            try {
                receiveAdMessage(message, id);
            } finally {
                CallRecorder.entry("receiveAdMessage", message, id);
            }
        });
    }

    private static native void receiveAdMessage(String message, String id);
}
