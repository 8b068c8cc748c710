package jp.co.quorvel.game;

import java.util.ArrayDeque;
import java.util.Deque;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * What the library asked the stand-in to do, for tests and the host to read back: one text
 * per call (for example {@code "showAdmobHeader unit-1"}), and the local notifications that
 * are pending now, by identifier. The call record keeps the most recent {@link #MAX_CALLS}
 * calls so that a long host run stays bounded. Any thread.
 */
final class CallRecorder {
    static final int MAX_CALLS = 10000;

    private static final Deque<String> calls = new ArrayDeque<>();
    /** Identifier to "seconds message", in the order first scheduled. */
    private static final Map<String, String> notifications = new LinkedHashMap<>();

    private CallRecorder() {}

    static synchronized void record(String call) {
        if (calls.size() == MAX_CALLS) calls.removeFirst();
        calls.addLast(call);
    }

    /** The calls recorded so far, oldest first; the record is emptied. */
    static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    /** A new request replaces the pending notification of the same identifier. */
    static synchronized void schedule(String label, int seconds, String message) {
        notifications.remove(label);
        notifications.put(label, seconds + " " + message);
    }

    static synchronized void cancel(String label) {
        notifications.remove(label);
    }

    /** The pending notifications as "identifier seconds message", in the order scheduled. */
    static synchronized String[] pendingNotifications() {
        String[] pending = new String[notifications.size()];
        int i = 0;
        for (Map.Entry<String, String> entry : notifications.entrySet()) {
            pending[i++] = entry.getKey() + " " + entry.getValue();
        }
        return pending;
    }

    static synchronized void clear() {
        calls.clear();
        notifications.clear();
    }
}
