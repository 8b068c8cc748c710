package jp.co.quorvel.game;

import java.io.BufferedWriter;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.Deque;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * What the library asked the stand-in to do and what the stand-in sent back, for tests and the
 * host to read: one text per call (for example {@code "showAdmobHeader unit-1"}) and per entry
 * sent to the library ({@code "onSelectedLanguage 3"}), and the local notifications that are
 * pending now, by identifier. Each record keeps the most recent {@link #MAX_RECORDS} texts so
 * that a long host run stays bounded.
 *
 * <p>With a record file, every call and entry is also written to it as one JSON line,
 * {@code {"kind": "call" or "entry", "name": ..., "args": [...]}}, and flushed at once. Any
 * thread.
 */
final class CallRecorder {
    static final int MAX_RECORDS = 10000;

    private static final Deque<String> calls = new ArrayDeque<>();
    private static final Deque<String> entries = new ArrayDeque<>();
    /** Identifier to "seconds message", in the order first scheduled. */
    private static final Map<String, String> notifications = new LinkedHashMap<>();
    private static BufferedWriter file;

    private CallRecorder() {}

    /** A call of the library into the stand-in. */
    static void call(String name, Object... args) {
        record(calls, "call", name, args, null);
    }

    /** A call whose text puts its arguments in another order than the call's. */
    static void callAs(String text, String name, Object... args) {
        record(calls, "call", name, args, text);
    }

    /** An entry of the library that the stand-in calls. */
    static void entry(String name, Object... args) {
        record(entries, "entry", name, args, null);
    }

    private static synchronized void record(Deque<String> texts, String kind, String name, Object[] args,
                                            String givenText) {
        StringBuilder text = new StringBuilder(name);
        if (givenText != null) {
            text = new StringBuilder(givenText);
        } else {
            for (Object arg : args) text.append(' ').append(arg instanceof Object[] ? Arrays.toString((Object[]) arg) : arg);
        }
        if (texts.size() == MAX_RECORDS) texts.removeFirst();
        texts.addLast(text.toString());
        if (file == null) return;
        StringBuilder line = new StringBuilder("{\"kind\": ");
        Json.string(line, kind);
        line.append(", \"name\": ");
        Json.string(line, name);
        line.append(", \"args\": [");
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            Json.value(line, args[i]);
        }
        line.append("]}\n");
        try {
            file.write(line.toString());
            file.flush();
        } catch (IOException e) {
            System.err.println("CallRecorder: the record file cannot be written (" + e + "); recording to it stops");
            closeFile();
        }
    }

    /**
     * Starts the record file afresh at `path`; null stops writing one. A file that cannot be
     * made throws and leaves the one in use as it was.
     */
    static synchronized void useFile(Path path) throws IOException {
        BufferedWriter next = null;
        if (path != null) {
            Path parent = path.toAbsolutePath().getParent();
            if (parent != null) Files.createDirectories(parent);
            next = Files.newBufferedWriter(path, StandardCharsets.UTF_8);
        }
        closeFile();
        file = next;
    }

    private static void closeFile() {
        if (file == null) return;
        try {
            file.close();
        } catch (IOException e) {
            // nothing more can be lost: every line was flushed when written
        }
        file = null;
    }

    /** The calls recorded so far, oldest first; the record is emptied. */
    static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    /** The entries sent so far, oldest first; the record is emptied. */
    static synchronized String[] takeEntries() {
        String[] taken = entries.toArray(new String[0]);
        entries.clear();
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
        entries.clear();
        notifications.clear();
    }

    /** JSON text of the recorded values: strings, booleans, whole and fractional numbers, arrays of them. */
    private static final class Json {
        static void value(StringBuilder out, Object value) {
            if (value == null) {
                out.append("null");
            } else if (value instanceof Object[]) {
                out.append('[');
                Object[] items = (Object[]) value;
                for (int i = 0; i < items.length; i++) {
                    if (i > 0) out.append(", ");
                    value(out, items[i]);
                }
                out.append(']');
            } else if (value instanceof Boolean || value instanceof Integer || value instanceof Long) {
                out.append(value);
            } else if (value instanceof Float || value instanceof Double) {
                double d = ((Number) value).doubleValue();
                out.append(Double.isFinite(d) ? value.toString() : "null");
            } else {
                string(out, value.toString());
            }
        }

        static void string(StringBuilder out, String text) {
            out.append('"');
            for (int i = 0; i < text.length(); i++) {
                char c = text.charAt(i);
                switch (c) {
                    case '"': out.append("\\\""); break;
                    case '\\': out.append("\\\\"); break;
                    case '\n': out.append("\\n"); break;
                    case '\r': out.append("\\r"); break;
                    case '\t': out.append("\\t"); break;
                    default:
                        if (c < 0x20) {
                            out.append(String.format("\\u%04x", (int) c));
                        } else {
                            out.append(c);
                        }
                }
            }
            out.append('"');
        }
    }
}
