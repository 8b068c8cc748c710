package jp.co.quorvel.game;

import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A strict JSON reader (RFC 8259) for the device profile; no library is at hand offline.
 *
 * <p>Values come back as {@code Map<String, Object>} (insertion order; a repeated key keeps
 * its last value), {@code List<Object>}, {@code String}, {@code BigDecimal}, {@code Boolean}
 * and {@code null}. Anything else (a trailing comma, a comment, a single-quoted string, a
 * leading zero, text after the value) is a {@link SyntaxError} that names the line and
 * column where reading stopped.
 */
final class JsonReader {
    /** Deeper nesting than this is refused rather than risking the Java stack. */
    static final int MAX_DEPTH = 512;

    static final class SyntaxError extends Exception {
        private static final long serialVersionUID = 1L;
        final int line;
        final int column;

        SyntaxError(String message, int line, int column) {
            super("line " + line + ", column " + column + ": " + message);
            this.line = line;
            this.column = column;
        }
    }

    private final String text;
    private int pos;

    private JsonReader(String text) {
        this.text = text;
    }

    static Object parse(String text) throws SyntaxError {
        JsonReader reader = new JsonReader(text);
        if (text.startsWith("\uFEFF")) reader.pos = 1;
        reader.skipWhitespace();
        Object value = reader.readValue(0);
        reader.skipWhitespace();
        if (reader.pos < text.length()) throw reader.error("unexpected text after the value");
        return value;
    }

    private Object readValue(int depth) throws SyntaxError {
        if (pos >= text.length()) throw error("unexpected end of input, expected a value");
        char c = text.charAt(pos);
        switch (c) {
            case '{':
                return readObject(depth + 1);
            case '[':
                return readArray(depth + 1);
            case '"':
                return readString();
            case 't':
                readLiteral("true");
                return Boolean.TRUE;
            case 'f':
                readLiteral("false");
                return Boolean.FALSE;
            case 'n':
                readLiteral("null");
                return null;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return readNumber();
                throw error("unexpected character " + describe(c) + ", expected a value");
        }
    }

    private Map<String, Object> readObject(int depth) throws SyntaxError {
        checkDepth(depth);
        pos++;  // '{'
        Map<String, Object> object = new LinkedHashMap<>();
        skipWhitespace();
        if (peek() == '}') {
            pos++;
            return object;
        }
        while (true) {
            skipWhitespace();
            if (peek() != '"') throw error("expected a key in double quotes");
            String key = readString();
            skipWhitespace();
            expect(':', "expected ':' after the key");
            skipWhitespace();
            object.put(key, readValue(depth));
            skipWhitespace();
            if (peek() == ',') {
                pos++;
                continue;
            }
            expect('}', "expected ',' or '}' in the object");
            return object;
        }
    }

    private List<Object> readArray(int depth) throws SyntaxError {
        checkDepth(depth);
        pos++;  // '['
        List<Object> array = new ArrayList<>();
        skipWhitespace();
        if (peek() == ']') {
            pos++;
            return array;
        }
        while (true) {
            skipWhitespace();
            array.add(readValue(depth));
            skipWhitespace();
            if (peek() == ',') {
                pos++;
                continue;
            }
            expect(']', "expected ',' or ']' in the array");
            return array;
        }
    }

    private String readString() throws SyntaxError {
        pos++;  // opening quote
        StringBuilder out = new StringBuilder();
        while (true) {
            if (pos >= text.length()) throw error("unterminated string");
            char c = text.charAt(pos);
            if (c == '"') {
                pos++;
                return out.toString();
            }
            if (c < 0x20) throw error("control character " + describe(c) + " in a string");
            if (c != '\\') {
                out.append(c);
                pos++;
                continue;
            }
            pos++;
            if (pos >= text.length()) throw error("unterminated string");
            char e = text.charAt(pos);
            switch (e) {
                case '"': out.append('"'); break;
                case '\\': out.append('\\'); break;
                case '/': out.append('/'); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'n': out.append('\n'); break;
                case 'r': out.append('\r'); break;
                case 't': out.append('\t'); break;
                case 'u':
                    out.append(readHex4());
                    continue;  // readHex4 moved past the digits
                default:
                    throw error("unknown escape \\" + e);
            }
            pos++;
        }
    }

    private char readHex4() throws SyntaxError {
        pos++;  // 'u'
        if (pos + 4 > text.length()) throw error("\\u needs four hex digits");
        int value = 0;
        for (int i = 0; i < 4; i++) {
            int digit = Character.digit(text.charAt(pos), 16);
            if (digit < 0) throw error("\\u needs four hex digits");
            value = value * 16 + digit;
            pos++;
        }
        return (char) value;
    }

    private BigDecimal readNumber() throws SyntaxError {
        int start = pos;
        if (peek() == '-') pos++;
        if (peek() == '0') {
            pos++;
            if (isDigit(peek())) throw error("a number may not start with 0");
        } else if (isDigit(peek())) {
            skipDigits();
        } else {
            throw error("expected a digit");
        }
        if (peek() == '.') {
            pos++;
            if (!isDigit(peek())) throw error("expected a digit after '.'");
            skipDigits();
        }
        if (peek() == 'e' || peek() == 'E') {
            pos++;
            if (peek() == '+' || peek() == '-') pos++;
            if (!isDigit(peek())) throw error("expected a digit in the exponent");
            skipDigits();
        }
        try {
            return new BigDecimal(text.substring(start, pos));
        } catch (NumberFormatException e) {  // an exponent beyond what BigDecimal holds
            throw error("number out of range");
        }
    }

    private void readLiteral(String word) throws SyntaxError {
        if (!text.startsWith(word, pos)) throw error("unexpected word, expected " + word);
        pos += word.length();
    }

    private void checkDepth(int depth) throws SyntaxError {
        if (depth > MAX_DEPTH) throw error("nested deeper than " + MAX_DEPTH);
    }

    private void expect(char c, String message) throws SyntaxError {
        if (peek() != c) throw error(message);
        pos++;
    }

    /** The current character, or 0 at the end (0 is never valid there unescaped). */
    private char peek() {
        return pos < text.length() ? text.charAt(pos) : 0;
    }

    private void skipWhitespace() {
        while (pos < text.length()) {
            char c = text.charAt(pos);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            pos++;
        }
    }

    private void skipDigits() {
        while (isDigit(peek())) pos++;
    }

    private static boolean isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    private static String describe(char c) {
        return c >= 0x20 && c < 0x7F ? "'" + c + "'" : String.format("U+%04X", (int) c);
    }

    private SyntaxError error(String message) {
        int line = 1;
        int column = 1;
        for (int i = 0; i < pos && i < text.length(); i++) {
            if (text.charAt(i) == '\n') {
                line++;
                column = 1;
            } else {
                column++;
            }
        }
        return new SyntaxError(message, line, column);
    }
}
