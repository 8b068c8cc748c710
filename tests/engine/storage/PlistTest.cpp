/*
 * Checks that a property list survives the way from XML text to a PlistValue tree and back, in
 * memory through Plist::parse and Plist::serialize and on disk through FileUtils. Leaves are
 * compared as text first, and numbers and flags are then read out of that text. Dictionary order
 * is part of the contract, so entries are checked by position as well as by key. The refusal tests
 * start from a known value or file and expect a failure to leave it alone and to name a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"
#include "engine/storage/PlistValue.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;
using zorvi::testing::readRaw;
using zorvi::testing::StorageTest;
using zorvi::testing::writeRaw;

namespace {

using PlistTest = StorageTest;

// A pack list as the content storage serves it.
const char* const kServerList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.com/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>version</key>
	<real>2.01</real>
	<key>reset</key>
	<true/>
	<key>data</key>
	<dict>
		<key>20</key>
		<dict>
			<key>id</key><integer>20</integer>
			<key>folder</key><string>pack_20</string>
			<key>hidden</key><false/>
			<key>note</key><string> a &amp; b &lt;c&gt; </string>
			<key>empty</key><string/>
		</dict>
		<key>3</key>
		<dict>
			<key>id</key><integer>3</integer>
			<key>stamp</key><date>2026-12-21T09:05:03Z</date>
			<key>blob</key><data>AAEC</data>
		</dict>
	</dict>
	<key>list</key>
	<array>
		<string>一</string>
		<array/>
		<dict/>
	</array>
</dict>
</plist>
)";

}  // namespace

TEST_F(PlistTest, LeavesReadAsText) {
    PlistValue root;
    ASSERT_TRUE(Plist::parse(kServerList, root));
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.get("version").asString(), "2.01");
    // Flags have no text of their own in XML: the true element reads as "1" and the false element,
    // further down, as "0".
    EXPECT_EQ(root.get("reset").asString(), "1");
    const PlistValue& data = root.get("data");
    ASSERT_TRUE(data.isDictionary());
    ASSERT_EQ(data.size(), 2u);
    // Sorting the keys as numbers would put 3 ahead of 20. Sorting them as text would give this
    // same order, so the check rules out numeric sorting alone.
    EXPECT_EQ(data.entries()[0].first, "20");  // document order
    EXPECT_EQ(data.entries()[1].first, "3");
    const PlistValue& pack = data.get("20");
    EXPECT_EQ(pack.get("id").asString(), "20");
    EXPECT_EQ(pack.get("folder").asString(), "pack_20");
    EXPECT_EQ(pack.get("hidden").asString(), "0");
    EXPECT_EQ(pack.get("note").asString(), " a & b <c> ");
    // An empty leaf and an absent key both give "" from asString, so contains is the way to tell
    // them apart.
    EXPECT_TRUE(pack.contains("empty"));
    EXPECT_EQ(pack.get("empty").asString(), "");
    EXPECT_FALSE(pack.contains("state"));
    EXPECT_EQ(data.get("3").get("stamp").asString(), "2026-12-21T09:05:03Z");
    // The data element keeps its Base64 text; the caller gets "AAEC", not the three bytes it
    // encodes.
    EXPECT_EQ(data.get("3").get("blob").asString(), "AAEC");
    const PlistValue& list = root.get("list");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0).asString(), "一");
    EXPECT_TRUE(list.at(1).isArray());
    EXPECT_TRUE(list.at(2).isDictionary());
    // The list has three elements, so index 9 is past the end and must read as the empty text
    // instead of failing.
    EXPECT_EQ(list.at(9).asString(), "");
}

TEST_F(PlistTest, LeafTextsReadAsNumbersAndFlags) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // A number is taken from the start of the text and stops at the first character that does not
    // fit: " 12abc" gives 12 and "abc" gives 0. Flags follow another rule: just "", "0" and
    // "false" are false here, so "true" and "abc" are true although their number is 0.
    for (const Case& c : std::vector<Case>{{"", 0, 0, false},
                                           {"0", 0, 0, false},
                                           {"false", 0, 0, false},
                                           {"1", 1, 1, true},
                                           {"true", 0, 0, true},
                                           {"2.01", 2, 2.01f, true},
                                           {"1.10", 1, 1.1f, true},
                                           {" 12abc", 12, 12, true},
                                           {"-3", -3, -3, true},
                                           {"abc", 0, 0, true}}) {
        SCOPED_TRACE(c.text);
        PlistValue v(c.text);
        EXPECT_EQ(v.asInt(), c.asInt);
        // The comparison is exact, so the text must convert to the same float as the literal, for
        // example "2.01" to 2.01f.
        EXPECT_EQ(v.asFloat(), c.asFloat);
        EXPECT_EQ(v.asBool(), c.asBool);
    }
    // Containers read as the empty text.
    EXPECT_EQ(PlistValue::makeDictionary().asString(), "");
    EXPECT_FALSE(PlistValue::makeArray().asBool());
}

TEST_F(PlistTest, WrittenFileReadsBackTheSameValue) {
    PlistValue local = PlistValue::makeDictionary();
    // set returns a reference to the stored value. The leaves added through entry therefore land
    // inside local; with a copy, the note read back below would be missing.
    PlistValue& entry = local.set("20", PlistValue::makeDictionary());
    entry.set("id", "20");
    entry.set("state", "candownload");
    entry.set("note", "  spaces, <tags> & \"quotes\"\n\t日本語  ");
    entry.set("empty", "");
    // A default value takes push_back directly, with no makeArray call first.
    PlistValue list;
    list.push_back("a");
    list.push_back(PlistValue::makeDictionary());
    list.push_back(PlistValue::makeArray());
    local.set("list", list);
    // The second set works on the dictionary that the first one returns, so "state" goes under "3"
    // and not into local itself.
    local.set("3", PlistValue::makeDictionary()).set("state", "downloaded");
    local.find("20")->set("state", "downloading");  // replaces in place, keeps the order

    ASSERT_TRUE(FileUtils::getInstance()->writePlist(local, "local_resourcedata.plist"));
    const std::string xml = readRaw(data + "local_resourcedata.plist");
    // rfind with position 0 can match at the very start alone, which makes this a test for the
    // prefix.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);

    PlistValue back;
    ASSERT_TRUE(FileUtils::getInstance()->readPlist("local_resourcedata.plist", back));
    // The checks after this one name the order, the replaced leaf and the escaped text separately,
    // so they do not depend on operator==.
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.entries()[0].first, "20");
    EXPECT_EQ(back.get("20").get("state").asString(), "downloading");
    EXPECT_EQ(back.get("20").get("note").asString(), "  spaces, <tags> & \"quotes\"\n\t日本語  ");

    // The flag and number leaves of a server list survive as their text.
    PlistValue server;
    ASSERT_TRUE(Plist::parse(kServerList, server));
    std::string xmlOfServer;
    ASSERT_TRUE(Plist::serialize(server, xmlOfServer));
    // back still holds the list read from disk. Equality with server shows that parse replaces the
    // old content and does not merge into it.
    ASSERT_TRUE(Plist::parse(xmlOfServer, back));
    EXPECT_EQ(back, server);
    EXPECT_TRUE(back.get("reset").asBool());
}

TEST_F(PlistTest, MalformedListsAreRefusedAndLeaveTheValueUntouched) {
    // In order: no text, no XML, a key without a value, a value without a key, an unknown element,
    // an element left open, and a plist with nothing in it.
    const std::vector<const char*> cases = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>a</key><unknown/></dict></plist>",
        "<plist><array><string>open</array></plist>",
        "<plist></plist>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        // Starting from a leaf with known text makes a half-finished result visible after the
        // refusal.
        PlistValue value("untouched");
        std::string error;
        EXPECT_FALSE(Plist::parse(xml, value, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(value, PlistValue("untouched"));
    }
    // Index 2 is the dictionary whose key "a" has no value, and the log text below names that key.
    // A case inserted ahead of it would break the match.
    writeRaw(data + "server_resourcedata.plist", cases[2]);
    LogCapture log;
    PlistValue value;
    EXPECT_FALSE(FileUtils::getInstance()->readPlist("server_resourcedata.plist", value));
    EXPECT_TRUE(log.contains("is not a property list: no value for key \"a\""));
    EXPECT_FALSE(FileUtils::getInstance()->readPlist("missing.plist", value));
}

TEST_F(PlistTest, NestingIsRefusedPast512ArraysAndDictionaries) {
    // `depth` containers, each the only value of the one around it.
    const auto nested = [](int depth, bool dictionaries) {
        // Two levels of dictionaries give a dict with key k holding a dict with key k holding the
        // string leaf; two levels of arrays give one empty array inside another.
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += dictionaries ? "<dict><key>k</key>" : "<array>";
            close += dictionaries ? "</dict>" : "</array>";
        }
        // The innermost dictionary needs a value for its key.
        return "<plist>" + open + (dictionaries ? "<string>leaf</string>" : "") + close + "</plist>";
    };
    for (bool dictionaries : {false, true}) {
        SCOPED_TRACE(dictionaries ? "dictionaries" : "arrays");
        PlistValue value;
        std::string error;
        // The limit is inclusive: 512 containers pass. The leaf string in the innermost dictionary
        // does not count as a level.
        EXPECT_TRUE(Plist::parse(nested(512, dictionaries), value, &error)) << error;
        for (int depth : {513, 30000}) {
            PlistValue untouched("untouched");
            EXPECT_FALSE(Plist::parse(nested(depth, dictionaries), untouched, &error));
            // error is reused between passes, so the exact match also shows that a new message
            // replaces the old one and is not appended to it.
            EXPECT_EQ(error, "arrays and dictionaries nested deeper than 512");
            EXPECT_EQ(untouched, PlistValue("untouched"));
        }
    }
    writeRaw(data + "deep.plist", nested(30000, false));
    LogCapture log;
    PlistValue value;
    EXPECT_FALSE(FileUtils::getInstance()->readPlist("deep.plist", value));
    EXPECT_TRUE(log.contains("is not a property list: arrays and dictionaries nested deeper than 512"));
}

TEST_F(PlistTest, CarriageReturnsRoundTripAndNulIsRefused) {
    PlistValue value = PlistValue::makeDictionary();
    // XML readers turn a literal CR or CRLF into LF. A carriage return therefore survives a
    // conforming reader just as a numeric character reference, in keys as well as in texts.
    value.set("crlf", "line\r\nnext");
    value.set("cr", "\r");
    value.set("key\rwith cr", "v");
    value.set("lf", "a\nb");
    std::string xml;
    ASSERT_TRUE(Plist::serialize(value, xml));
    PlistValue back;
    ASSERT_TRUE(Plist::parse(xml, back));
    EXPECT_EQ(back, value);

    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->writePlist(value, "list.plist"));
    // Taken while the file holds a good list, to prove at the end that the refused write neither
    // truncated nor replaced it.
    const std::string before = readRaw(data + "list.plist");
    PlistValue nulKey = PlistValue::makeDictionary();
    // The explicit length keeps the NUL in the string; built from the bare literal, it would end
    // at "k". The length 8 for "cut\0here" counts the NUL too.
    nulKey.set(std::string("k\0", 2), "v");
    for (const PlistValue& bad : {PlistValue(std::string("cut\0here", 8)), nulKey}) {
        std::string out = "untouched";
        std::string error;
        EXPECT_FALSE(Plist::serialize(bad, out, &error));
        EXPECT_EQ(out, "untouched");
        EXPECT_NE(error.find("NUL"), std::string::npos);
    }
    PlistValue withNul;
    withNul.push_back("fine");
    // One bad element is enough to refuse the whole list, even with a good one ahead of it.
    withNul.push_back(std::string("cut\0here", 8));
    LogCapture log;
    EXPECT_FALSE(files->writePlist(withNul, "list.plist"));
    EXPECT_TRUE(log.contains("refused to write the property list \"list.plist\": a <string> text holds a NUL byte"));
    EXPECT_EQ(readRaw(data + "list.plist"), before);
}

TEST_F(PlistTest, LargeDictionariesKeepOrderAndFindEveryKey) {
    // Past the size where keys are found through an index: set, replace and erase keep the
    // order and the lookups in step.
    PlistValue dict = PlistValue::makeDictionary();
    for (int i = 0; i < 40; ++i) dict.set("k" + std::to_string(i), std::to_string(i));
    dict.set("k3", "three");
    ASSERT_TRUE(dict.erase("k5"));
    EXPECT_FALSE(dict.erase("k5"));
    ASSERT_EQ(dict.size(), 39u);
    // Replacing k3 keeps its place at index 3. Erasing k5 moves the later entries down by one, so
    // index 5 now holds k6 and 39 of the 40 entries are left.
    EXPECT_EQ(dict.entries()[3], PlistValue::Entry("k3", "three"));
    EXPECT_EQ(dict.entries()[5].first, "k6");
    for (int i = 0; i < 40; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(dict.contains(key), i != 5) << key;
        EXPECT_EQ(dict.get(key).asString(), i == 5 ? "" : i == 3 ? "three" : std::to_string(i)) << key;
    }
    while (dict.size() > 2) dict.erase(dict.entries()[1].first);  // shrinks back below the index
    // Erasing index 1 until two entries remain leaves the first and the last, k0 and k39.
    EXPECT_EQ(dict.entries()[0].first, "k0");
    EXPECT_EQ(dict.get("k39").asString(), "39");
    EXPECT_FALSE(dict.contains("k38"));
    // An erased key that is set again counts as new and goes to the end, behind k0 and k39.
    dict.set("k38", "again");
    EXPECT_EQ(dict.entries()[2].first, "k38");

    // A document with a key twice keeps the first place and the last value, as set does.
    std::string xml = "<plist><dict>";
    for (int i = 0; i < 40; ++i) xml += "<key>k" + std::to_string(i) + "</key><string>" + std::to_string(i) + "</string>";
    xml += "<key>k0</key><string>last</string></dict></plist>";
    PlistValue read;
    ASSERT_TRUE(Plist::parse(xml, read));
    // The text holds 41 pairs, but the second k0 overwrites the first, which leaves 40 entries.
    ASSERT_EQ(read.size(), 40u);
    EXPECT_EQ(read.entries()[0], PlistValue::Entry("k0", "last"));
    EXPECT_EQ(read.get("k39").asString(), "39");
}
