// A strings file saved with CR LF line ends or a leading byte-order mark reads as its LF twin:
// its first key is found and a key or value with a line break keeps a plain LF.
#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "tests/game/foundation/LineEndTwins.h"
#include "tests/game/foundation/language/LanguageFixture.h"

namespace {

using StringsLineEndsTest = LanguageFixture;

TEST_F(StringsLineEndsTest, EveryTwinGivesTheSameTexts) {
    const std::string lf =
        "\"first\" = \"one\";\n"
        "\"two\nlines\" = \"multi\nline\";\n"
        "\"last\" = \"end\";\n";
    for (const auto& twin : foundation_test::lineEndTwins(lf)) {
        SCOPED_TRACE(twin.name);
        writeAsset("en/Localizable.strings", twin.text);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        EXPECT_EQ(LanguageManager::LocalizedString("first", "none"), "one");
        EXPECT_EQ(LanguageManager::LocalizedString("two\nlines", "none"), "multi\nline");
        EXPECT_EQ(LanguageManager::LocalizedString("last", "none"), "end");
    }
}

}  // namespace
