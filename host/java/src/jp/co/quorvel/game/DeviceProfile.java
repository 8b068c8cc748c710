package jp.co.quorvel.game;

import java.io.IOException;
import java.math.BigDecimal;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.DateTimeException;
import java.time.ZoneId;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * What the stand-in answers for the device it pretends to be: a JSON object whose keys are
 * read here, each with a default. Unknown keys are ignored, so a profile written for a later
 * stand-in still loads. A file that is not a JSON object, or a known key of the wrong type or
 * value, is refused as a whole: the profile in use stays as it was.
 *
 * <pre>
 *   version_code        integer  100
 *   device_language     string   "en"
 *   package_name        string   "jp.co.quorvel.vedad.games.zorviforeign"  (also FileUtil.getPackageName)
 *   manufacturer        string   "Generic"          getDeviceManufacturer
 *   time_zone           string   "Asia/Tokyo"       its offset goes to setTimezoneOffset at each load
 *   language_answer     integer  none               onSelectedLanguage after showSelectLangListView
 *   opening_movie_ms    integer  500                openingMovieEnd after playOpeningMovie
 *   sdk_init_ms         integer  50                 onInitializedSDK after onStartedGame
 *   exit_dialog         "stay" or "quit"  "stay"    "quit": showAidExit sends gameEnd
 *   external_storage    string   "external/" in the data folder (relative: to the data folder)
 *   storage_permission  boolean  true
 *   id_info             string   "stand-in device"  getIdInfoString
 *   admob_interstitial_ready  boolean  false        the story-end interstitial is loaded
 *   adverts             object   per network key word (adcolony, maio, vungle, smaad,
 *                                chartboost, admob, applovin) an object:
 *       ready     true, false or a list of request codes   false
 *       state     integer   0 when ready for the code, else 1
 *       result    "shown", "not_shown" or "none"           "shown"
 *       end_card  boolean   true (Smaad and Chartboost: the end card is closed after a shown movie)
 *     and cb_interstitial_state, cb_story_end_state  integer  -1
 *   end_card_before_foreground  boolean  false      the end card comes before the return
 *   outside_screen_ms   integer  100                an advert's outside screen: background,
 *                                                   results, foreground after this long; -1: no
 *                                                   background and foreground at all
 *   record_file         string   none               every call and entry as a JSON line
 *                                                   (relative: to the data folder)
 *   review_mail_result  boolean  true               onSendMailResult after sendMailForReview
 *   store               object   the store's billing:
 *       products  list of product ids   the six heart products: those getSkuDetailsList
 *                                       answers (onSuccessGetProductId), of the ids asked for
 *       prices    list of price texts   "$0.99", "$4.99", "$9.99", "$19.99", "$29.99", "$49.99":
 *                                       of heart001 to heart006 in order ("" past the end)
 *       purchase  "success" or "failure"  "success": the result purchaseProductId reports
 *       pending   list of product ids   []: paid earlier; their successful onFinishedPurchase
 *                                       is sent at each profile load
 * </pre>
 */
final class DeviceProfile {
    /** The network key words, by the library's network number. */
    static final List<String> NETWORKS =
            List.of("adcolony", "maio", "vungle", "smaad", "chartboost", "admob", "applovin");

    static final class InvalidProfileException extends Exception {
        private static final long serialVersionUID = 1L;

        InvalidProfileException(String message) {
            super(message);
        }
    }

    /** One advert network's answers. */
    static final class Network {
        static final Network DEFAULT = new Network(false, Collections.emptyList(), null, "shown", true);

        final boolean readyForAll;
        final List<Integer> readyCodes;
        final Integer state;  // null: from readiness
        final String result;
        final boolean endCard;

        Network(boolean readyForAll, List<Integer> readyCodes, Integer state, String result, boolean endCard) {
            this.readyForAll = readyForAll;
            this.readyCodes = readyCodes;
            this.state = state;
            this.result = result;
            this.endCard = endCard;
        }

        boolean isReady(int code) {
            return readyForAll || readyCodes.contains(code);
        }

        /** For the methods that take no request code: ready for any. */
        boolean isReadyForAny() {
            return readyForAll || !readyCodes.isEmpty();
        }

        int state(int code) {
            return state != null ? state : (isReady(code) ? 0 : 1);
        }

        int stateForAny() {
            return state != null ? state : (isReadyForAny() ? 0 : 1);
        }
    }

    /** The heart products, heart001 to heart006, and the hearts each adds. */
    static final List<String> PRODUCTS = List.of(
            "jp.co.quorvel.vedad.games.zorviforeign_heart001", "jp.co.quorvel.vedad.games.zorviforeign_heart002",
            "jp.co.quorvel.vedad.games.zorviforeign_heart003", "jp.co.quorvel.vedad.games.zorviforeign_heart004",
            "jp.co.quorvel.vedad.games.zorviforeign_heart005", "jp.co.quorvel.vedad.games.zorviforeign_heart006");
    static final List<Integer> PRODUCT_HEARTS = List.of(1, 5, 10, 20, 35, 60);

    /** The store's answers. */
    static final class Store {
        List<String> products = PRODUCTS;
        List<String> prices = List.of("$0.99", "$4.99", "$9.99", "$19.99", "$29.99", "$49.99");
        boolean purchaseSucceeds = true;
        List<String> pending = Collections.emptyList();

        /** The price text of a product: by its place among the six, "" for another id. */
        String price(String productId) {
            int slot = PRODUCTS.indexOf(productId);
            return slot >= 0 && slot < prices.size() ? prices.get(slot) : "";
        }

        /** "N hearts" for the six, the id itself for another. */
        static String title(String productId) {
            int slot = PRODUCTS.indexOf(productId);
            return slot >= 0 ? PRODUCT_HEARTS.get(slot) + " hearts" : productId;
        }
    }

    int versionCode = 100;
    String deviceLanguage = "en";
    String packageName = "jp.co.quorvel.vedad.games.zorviforeign";
    boolean admobInterstitialReady = false;
    boolean reviewMailResult = true;
    String manufacturer = "Generic";
    ZoneId timeZone = ZoneId.of("Asia/Tokyo");
    Integer languageAnswer = null;
    int openingMovieMs = 500;
    int sdkInitMs = 50;
    boolean exitQuits = false;
    Path externalStorage;
    boolean storagePermission = true;
    String idInfo = "stand-in device";
    Map<String, Network> networks = new LinkedHashMap<>();
    int cbInterstitialState = -1;
    int cbStoryEndState = -1;
    boolean endCardBeforeForeground = false;
    int outsideScreenMs = 100;
    Path recordFile = null;
    Store store = new Store();

    private DeviceProfile(Path dataFolder) {
        externalStorage = dataFolder.resolve("external");
    }

    static DeviceProfile defaults(Path dataFolder) {
        return new DeviceProfile(dataFolder);
    }

    Network network(String keyWord) {
        return networks.getOrDefault(keyWord, Network.DEFAULT);
    }

    static DeviceProfile load(Path path, Path dataFolder) throws InvalidProfileException {
        String text;
        try {
            text = Files.readString(path, StandardCharsets.UTF_8);
        } catch (CharacterCodingException e) {
            throw new InvalidProfileException("device profile " + path + ": not UTF-8 text");
        } catch (IOException | SecurityException e) {
            throw new InvalidProfileException("device profile " + path + ": cannot be read (" + e + ")");
        }
        try {
            return parse(text, dataFolder);
        } catch (InvalidProfileException e) {
            throw new InvalidProfileException("device profile " + path + ": " + e.getMessage());
        }
    }

    static DeviceProfile parse(String text, Path dataFolder) throws InvalidProfileException {
        Object root;
        try {
            root = JsonReader.parse(text);
        } catch (JsonReader.SyntaxError e) {
            throw new InvalidProfileException("malformed JSON at " + e.getMessage());
        }
        if (!(root instanceof Map)) throw new InvalidProfileException("not a JSON object");
        Map<?, ?> keys = (Map<?, ?>) root;
        DeviceProfile p = new DeviceProfile(dataFolder);
        p.versionCode = intValue(keys, "version_code", p.versionCode);
        p.deviceLanguage = stringValue(keys, "device_language", p.deviceLanguage);
        p.packageName = stringValue(keys, "package_name", p.packageName);
        p.admobInterstitialReady = boolValue(keys, "admob_interstitial_ready", p.admobInterstitialReady);
        p.manufacturer = stringValue(keys, "manufacturer", p.manufacturer);
        if (keys.containsKey("time_zone")) {
            String zone = stringValue(keys, "time_zone", "");
            try {
                p.timeZone = ZoneId.of(zone);
            } catch (DateTimeException e) {
                throw new InvalidProfileException("time_zone \"" + zone + "\" is not a known time zone");
            }
        }
        if (keys.containsKey("language_answer")) p.languageAnswer = intValue(keys, "language_answer", 0);
        p.openingMovieMs = delayValue(keys, "opening_movie_ms", p.openingMovieMs);
        p.sdkInitMs = delayValue(keys, "sdk_init_ms", p.sdkInitMs);
        String exit = stringValue(keys, "exit_dialog", "stay");
        if (!exit.equals("stay") && !exit.equals("quit"))
            throw new InvalidProfileException("exit_dialog must be \"stay\" or \"quit\", not \"" + exit + "\"");
        p.exitQuits = exit.equals("quit");
        if (keys.containsKey("external_storage"))
            p.externalStorage = dataFolder.resolve(stringValue(keys, "external_storage", ""));
        p.storagePermission = boolValue(keys, "storage_permission", p.storagePermission);
        p.idInfo = stringValue(keys, "id_info", p.idInfo);
        p.endCardBeforeForeground = boolValue(keys, "end_card_before_foreground", p.endCardBeforeForeground);
        p.reviewMailResult = boolValue(keys, "review_mail_result", p.reviewMailResult);
        p.outsideScreenMs = intValue(keys, "outside_screen_ms", p.outsideScreenMs);
        if (p.outsideScreenMs < -1) throw new InvalidProfileException("outside_screen_ms must be -1 or more");
        if (keys.containsKey("record_file")) {
            String file = stringValue(keys, "record_file", "");
            if (file.isEmpty()) throw new InvalidProfileException("record_file must not be empty");
            p.recordFile = dataFolder.resolve(file);
        }
        if (keys.containsKey("adverts")) p.parseAdverts(keys.get("adverts"));
        if (keys.containsKey("store")) p.parseStore(keys.get("store"));
        return p;
    }

    private void parseAdverts(Object value) throws InvalidProfileException {
        if (!(value instanceof Map)) throw new InvalidProfileException("adverts must be an object, not " + describe(value));
        Map<?, ?> adverts = (Map<?, ?>) value;
        cbInterstitialState = intValue(adverts, "cb_interstitial_state", cbInterstitialState);
        cbStoryEndState = intValue(adverts, "cb_story_end_state", cbStoryEndState);
        for (String keyWord : NETWORKS) {
            if (!adverts.containsKey(keyWord)) continue;
            Object entry = adverts.get(keyWord);
            if (!(entry instanceof Map))
                throw new InvalidProfileException("adverts." + keyWord + " must be an object, not " + describe(entry));
            try {
                networks.put(keyWord, parseNetwork((Map<?, ?>) entry));
            } catch (InvalidProfileException e) {
                throw new InvalidProfileException("adverts." + keyWord + "." + e.getMessage());
            }
        }
    }

    private void parseStore(Object value) throws InvalidProfileException {
        if (!(value instanceof Map)) throw new InvalidProfileException("store must be an object, not " + describe(value));
        Map<?, ?> keys = (Map<?, ?>) value;
        try {
            if (keys.containsKey("products")) store.products = stringList(keys, "products");
            if (keys.containsKey("prices")) store.prices = stringList(keys, "prices");
            if (keys.containsKey("pending")) store.pending = stringList(keys, "pending");
            String purchase = stringValue(keys, "purchase", "success");
            if (!purchase.equals("success") && !purchase.equals("failure"))
                throw new InvalidProfileException("purchase must be \"success\" or \"failure\", not \"" + purchase + "\"");
            store.purchaseSucceeds = purchase.equals("success");
        } catch (InvalidProfileException e) {
            throw new InvalidProfileException("store." + e.getMessage());
        }
    }

    private static List<String> stringList(Map<?, ?> keys, String key) throws InvalidProfileException {
        Object value = keys.get(key);
        if (!(value instanceof List)) throw new InvalidProfileException(key + " must be a list of strings, not " + describe(value));
        List<String> texts = new ArrayList<>();
        for (Object item : (List<?>) value) {
            if (!(item instanceof String))
                throw new InvalidProfileException(key + " must be a list of strings, not one holding " + describe(item));
            texts.add((String) item);
        }
        return Collections.unmodifiableList(texts);
    }

    private static Network parseNetwork(Map<?, ?> keys) throws InvalidProfileException {
        boolean readyForAll = false;
        List<Integer> readyCodes = new ArrayList<>();
        if (keys.containsKey("ready")) {
            Object ready = keys.get("ready");
            if (ready instanceof Boolean) {
                readyForAll = (Boolean) ready;
            } else if (ready instanceof List) {
                for (Object code : (List<?>) ready) readyCodes.add(toInt("ready", code));
            } else {
                throw new InvalidProfileException("ready must be true, false or a list of request codes, not "
                        + describe(ready));
            }
        }
        Integer state = keys.containsKey("state") ? intValue(keys, "state", 0) : null;
        String result = stringValue(keys, "result", "shown");
        if (!result.equals("shown") && !result.equals("not_shown") && !result.equals("none"))
            throw new InvalidProfileException("result must be \"shown\", \"not_shown\" or \"none\", not \"" + result + "\"");
        boolean endCard = boolValue(keys, "end_card", true);
        return new Network(readyForAll, Collections.unmodifiableList(readyCodes), state, result, endCard);
    }

    private static int delayValue(Map<?, ?> keys, String key, int fallback) throws InvalidProfileException {
        int value = intValue(keys, key, fallback);
        if (value < 0) throw new InvalidProfileException(key + " must be 0 or more");
        return value;
    }

    private static int intValue(Map<?, ?> keys, String key, int fallback) throws InvalidProfileException {
        if (!keys.containsKey(key)) return fallback;
        return toInt(key, keys.get(key));
    }

    private static int toInt(String key, Object value) throws InvalidProfileException {
        if (value instanceof BigDecimal) {
            try {
                return ((BigDecimal) value).intValueExact();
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
        if (value instanceof List) return "an array";
        return value.toString();
    }
}
