// The Java stand-in's mail composer: tests read the three texts of each mail, while the
// recorded call and the record file keep only the address, subject and body length.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/home/NativeBridge.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

namespace {

using zorvi::testing::JavaMail;

// Sends mails through NativeBridge in a test JVM and compares three views of them: the full texts,
// the list of recorded calls and the record file on disk. The profile that names the file is
// loaded before the first mail is sent.
class MailStandInTest : public zorvi::test::JvmTest {};

TEST_F(MailStandInTest, TestsReadEachMailsTextsWhichTheRecordsLeaveOut) {
    const std::string recordFile = filePath("record.jsonl");
    ASSERT_TRUE(loadProfileText("{\"record_file\": \"" + recordFile + "\"}"));
    zorvi::testing::clearJavaRecords(env);
    const std::string body = "ID: player_01\nPassword: secret_42\n";
    NativeBridge::sendMail("", "Transfer ID", body.c_str());
    NativeBridge::sendMail("a@b.invalid", "件名", "本文");

    EXPECT_EQ(zorvi::testing::takeJavaMails(env),
              (std::vector<JavaMail>{{"", "Transfer ID", body}, {"a@b.invalid", "件名", "本文"}}));
    // Taking the mails also empties the list.
    EXPECT_TRUE(zorvi::testing::takeJavaMails(env).empty());
    // The empty address leaves two spaces in a row. Lengths count characters: the second body is
    // 2, though it has 6 bytes in UTF-8.
    EXPECT_EQ(zorvi::testing::takeJavaCalls(env),
              (std::vector<std::string>{"sendMail  Transfer ID " + std::to_string(body.size()), "sendMail a@b.invalid 件名 2"}));
    std::ifstream in(recordFile);
    std::stringstream record;
    record << in.rdbuf();
    EXPECT_NE(record.str().find("\"sendMail\""), std::string::npos) << record.str();
    EXPECT_EQ(record.str().find("secret_42"), std::string::npos) << record.str();

    NativeBridge::sendMail("a@b.invalid", "again", "secret_42");
    // Clearing the records must drop untaken mails as well.
    zorvi::testing::clearJavaRecords(env);
    EXPECT_TRUE(zorvi::testing::takeJavaMails(env).empty());
}

}  // namespace
