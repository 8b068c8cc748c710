package jp.co.quorvel.game;

import java.io.IOException;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;

/**
 * What the stand-in answers for the device it pretends to be: a JSON object whose keys are
 * read here, each with a default. Unknown keys are ignored, so a profile written for a later
 * stand-in still loads. A file that is not a JSON object, or a known key of the wrong type,
 * is refused as a whole: the profile in use stays as it was.
 *
 * <pre>
 *   version_code     integer  100
 *   device_language  string   "en"
 *   package_name     string   "jp.co.quorvel.vedad.games.zorviforeign"
 *   admob_interstitial_ready  boolean  false   the story-end interstitial is loaded
 * </pre>
 */
final class DeviceProfile {
    static final DeviceProfile DEFAULTS =
            new DeviceProfile(100, "en", "jp.co.quorvel.vedad.games.zorviforeign", false);

    static final class InvalidProfileException extends Exception {
        private static final long serialVersionUID = 1L;

        InvalidProfileException(String message) {
            super(message);
        }
    }

    final int versionCode;
    final String deviceLanguage;
    final String packageName;
    final boolean admobInterstitialReady;

    private DeviceProfile(int versionCode, String deviceLanguage, String packageName, boolean admobInterstitialReady) {
        this.versionCode = versionCode;
        this.deviceLanguage = deviceLanguage;
        this.packageName = packageName;
        this.admobInterstitialReady = admobInterstitialReady;
    }

    static DeviceProfile load(Path path) throws InvalidProfileException {
        String text;
        try {
            text = Files.readString(path, StandardCharsets.UTF_8);
        } catch (CharacterCodingException e) {
            throw new InvalidProfileException("device profile " + path + ": not UTF-8 text");
        } catch (IOException | SecurityException e) {
            throw new InvalidProfileException("device profile " + path + ": cannot be read (" + e + ")");
        }
        try {
            return parse(text);
        } catch (InvalidProfileException e) {
            throw new InvalidProfileException("device profile " + path + ": " + e.getMessage());
        }
    }

    static DeviceProfile parse(String text) throws InvalidProfileException {
        Object root;
        try {
            root = JsonReader.parse(text);
        } catch (JsonReader.SyntaxError e) {
            throw new InvalidProfileException("malformed JSON at " + e.getMessage());
        }
        if (!(root instanceof Map)) throw new InvalidProfileException("not a JSON object");
        Map<?, ?> keys = (Map<?, ?>) root;
        return new DeviceProfile(
                intValue(keys, "version_code", DEFAULTS.versionCode),
                stringValue(keys, "device_language", DEFAULTS.deviceLanguage),
                stringValue(keys, "package_name", DEFAULTS.packageName),
                boolValue(keys, "admob_interstitial_ready", DEFAULTS.admobInterstitialReady));
    }

    private static int intValue(Map<?, ?> keys, String key, int fallback) throws InvalidProfileException {
        if (!keys.containsKey(key)) return fallback;
        Object value = keys.get(key);
        if (value instanceof java.math.BigDecimal) {
            try {
                return ((java.math.BigDecimal) value).intValueExact();
            } catch (ArithmeticException e) {
                // falls through to the error below
            }
        }
        throw new InvalidProfileException(key + " must be an integer, not " + describe(value));
    }

    private static boolean boolValue(Map<?, ?> keys, String key, boolean fallback) throws InvalidProfileException {
        if (!keys.containsKey(key)) return fallback;
        Object value = keys.get(key);
        if (value instanceof Boolean) return (Boolean) value;
        throw new InvalidProfileException(key + " must be true or false, not " + describe(value));
    }

    private static String stringValue(Map<?, ?> keys, String key, String fallback) throws InvalidProfileException {
        if (!keys.containsKey(key)) return fallback;
        Object value = keys.get(key);
        if (value instanceof String) return (String) value;
        throw new InvalidProfileException(key + " must be a string, not " + describe(value));
    }

    private static String describe(Object value) {
        if (value == null) return "null";
        if (value instanceof String) return "the string \"" + value + "\"";
        if (value instanceof Map) return "an object";
        if (value instanceof java.util.List) return "an array";
        return value.toString();
    }
}
