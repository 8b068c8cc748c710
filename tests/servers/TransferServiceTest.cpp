// The transfer service: its rules over a run of requests, the bodies it refuses, what its
// store keeps of a password, overrides that replace its answers after handling, its address
// file and transfer-enable page, and its log lines.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ServersFixture.h"
#include "servers/TransferService.h"

using namespace zorvi;

namespace {

// Drives the transfer service over HTTP through three requests: regist stores a payload under an
// ID and password, transfer hands it to another device, and transfer_result reports whether that
// device restored it. Small builders make the request bodies, ask() posts one and returns the
// error code of the answer, and rows() looks into the SQLite store behind the service. Most tests
// are sequences: an account has an owner and at times a holder, and each request depends on what
// earlier ones left in the store. Others cover overrides, static pages and the log.
const std::string kId = "player_01:secret_42";
// A payload as the game writes it: fields joined by TABs.
const std::string kPayload = "Emma\t1\t\t-\t7";

// Makes a JSON string literal, escaping TABs, quotes and backslashes; a TAB becomes a backslash
// and a t. Other control characters pass unchanged and would make the JSON invalid, so texts given
// here must not contain line breaks.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

// The member order is part of the request: the service answers code 1 when the members are
// swapped. Keep uuid, transfer_id, market, data in this order.
std::string registBody(const std::string& uuid, const std::string& transferId, const std::string& data) {
    return "{\"uuid\":" + quoted(uuid) + ",\"transfer_id\":" + quoted(transferId) +
           ",\"market\":\"google\",\"data\":" + quoted(data) + "}";
}
// The flag is a bare JSON boolean; the same word sent as a text is refused with code 1.
std::string transferBody(const std::string& uuid, const std::string& transferId) {
    return "{\"uuid\":" + quoted(uuid) + ",\"transfer_id\":" + quoted(transferId) +
           ",\"market\":\"google\",\"different_os_enable\":false}";
}
// The result comes first and is a bare number: 0 says the payload was restored, 1 that it was not.
// Any other number, such as 2 in the test of bad bodies, gets code 1.
std::string resultBody(int result, const std::string& uuid, const std::string& transferId) {
    return "{\"result\":" + std::to_string(result) + ",\"uuid\":" + quoted(uuid) + ",\"transfer_id\":" +
           quoted(transferId) + ",\"market\":\"google\"}";
}

// These paths hold the app's own segment, and the override settings further down spell the same
// paths out in full. They match exactly, so a change to the path scheme has to be made in both
// places.
const std::string kRegist = TransferService::requestPath("regist");
const std::string kTransfer = TransferService::requestPath("transfer");
const std::string kResult = TransferService::requestPath("transfer_result");

class TransferServers : public test::SettingsServers {
protected:
    // The answer's "error_code" (-2 when it has none); `answer` gets the parsed answer.
    int ask(const std::string& path, const std::string& body, rapidjson::Document* answer = nullptr) {
        std::string text;
        const int status = post(path, body, &text);
        // Refusals by the rules also arrive with status 200 and differ only in error_code. For a
        // request whose status an override replaces, use post() instead, or this check fails.
        EXPECT_EQ(status, 200) << path;
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        // The order of the tests matters: RapidJSON may only be asked for a member of an object,
        // and indexing a member that is missing trips its assertion.
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("error_code") || !doc["error_code"].IsInt())
            return -2;
        const int code = doc["error_code"].GetInt();
        // Swapping hands over the parsed tree without a copy and leaves doc empty, so the code is
        // read first. On the -2 path the caller's document stays untouched.
        if (answer) answer->Swap(doc);
        return code;
    }

    // Rows of one query on the store file, each as its columns joined by '|'.
    std::vector<std::string> rows(const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<std::string> out;
        // Read-only opening does not create a missing file, so a wrong store path fails here
        // rather than giving an empty database.
        EXPECT_EQ(sqlite3_open_v2((dir_ + "transfer.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        // A query that does not compile leaves the statement null; the loop is then skipped and
        // the failed expectation above reports it.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // SQLite gives a null pointer for a NULL column, written as the word NULL so that
                // an account without a holder reads like "dev-B|newer|NULL". The pointer is valid
                // only until the next step, hence the copy into the row.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row += (i ? "|" : "") + std::string(text ? text : "NULL");
            }
            out.push_back(row);
        }
        // The statement must be finalized before the close, as sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(TransferServers, EachRequestFollowsItsRulesInOrder) {
    start("{}");
    // IDs need at least 6 characters, and passwords may have up to 64: the steps try an ID of 5
    // and a password of 65, then both limits exactly.
    const std::string longPart(65, 'a');
    const std::string maxPart(64, 'z');
    struct Step {
        const char* what;
        std::string path;
        std::string body;
        int code;
    };
    // The steps share one store, so their order is the test. The transfer makes dev-B the holder
    // while dev-A still owns the account; only dev-B's report of 0 moves ownership and closes
    // dev-A out with 102. That closing follows the device, as it also hits an ID never registered,
    // yet a wrong password is answered first, with 105. A report of 1 from dev-C ends its hold and
    // leaves dev-B the owner.
    const Step steps[] = {
        {"an ID of 5", kRegist, registBody("dev-A", "abcde:secret_42", kPayload), 105},
        {"a password of 65", kRegist, registBody("dev-A", "player_01:" + longPart, kPayload), 105},
        {"a letter outside the set", kRegist, registBody("dev-A", "player-01:secret_42", kPayload), 105},
        {"no colon", kRegist, registBody("dev-A", "player_01secret_42", kPayload), 105},
        {"a second colon", kRegist, registBody("dev-A", "player_01:secret:42", kPayload), 105},
        {"6 and 64 characters", kRegist, registBody("dev-A", "abcdef:" + maxPart, kPayload), 0},
        {"a new ID", kRegist, registBody("dev-A", kId, "old"), 0},
        {"the owner registers again", kRegist, registBody("dev-A", kId, kPayload), 0},
        {"a wrong password", kRegist, registBody("dev-A", "player_01:secret_43", kPayload), 105},
        {"another device", kRegist, registBody("dev-B", kId, kPayload), 105},

        {"transfer: a wrong password", kTransfer, transferBody("dev-B", "player_01:secret_43"), 103},
        {"transfer: an unknown ID", kTransfer, transferBody("dev-B", "player_02:secret_42"), 103},
        {"transfer: not an ID", kTransfer, transferBody("dev-B", "x"), 103},
        {"transfer: to the owner", kTransfer, transferBody("dev-A", kId), 104},
        {"transfer", kTransfer, transferBody("dev-B", kId), 0},

        {"report: a wrong password", kResult, resultBody(0, "dev-B", "player_01:secret_43"), 103},
        {"report: an unknown ID", kResult, resultBody(0, "dev-B", "player_02:secret_42"), 103},
        {"report: neither holder nor owner", kResult, resultBody(0, "dev-C", kId), 102},
        {"report: the owner, not the holder", kResult, resultBody(0, "dev-A", kId), 0},
        {"report: restored", kResult, resultBody(0, "dev-B", kId), 0},
        {"report: repeated by the new owner", kResult, resultBody(0, "dev-B", kId), 0},
        {"report: repeated by the old owner", kResult, resultBody(0, "dev-A", kId), 102},

        {"the old owner's check", kRegist, registBody("dev-A", kId, kPayload), 102},
        {"the old owner, another ID", kRegist, registBody("dev-A", "player_09:secret_42", kPayload), 102},
        {"the old owner, a wrong password", kRegist, registBody("dev-A", "player_01:secret_43", kPayload), 105},
        {"the new owner's check", kRegist, registBody("dev-B", kId, "newer"), 0},
        {"transfer back to the new owner", kTransfer, transferBody("dev-B", kId), 104},

        {"a transfer that fails to restore", kTransfer, transferBody("dev-C", kId), 0},
        {"report: not restored", kResult, resultBody(1, "dev-C", kId), 0},
        {"report: no longer the holder", kResult, resultBody(1, "dev-C", kId), 102},
        {"the owner kept it", kTransfer, transferBody("dev-B", kId), 104},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        rapidjson::Document answer;
        // Stops at the first wrong code, because later steps build on the state this one should
        // have left.
        ASSERT_EQ(ask(step.path, step.body, &answer), step.code);
        if (step.code == 0 && step.path == kRegist) {
            // The ID alone, without the password.
            rapidjson::Document sent;
            sent.Parse(step.body.c_str());
            // The sent body is parsed again to get the expected ID: from "player_01:secret_42" the
            // part before the colon, "player_01", must come back.
            const std::string transferId = sent["transfer_id"].GetString();
            ASSERT_TRUE(answer["transfer_id"].IsString());
            EXPECT_EQ(answer["transfer_id"].GetString(), transferId.substr(0, transferId.find(':')));
        }
        if (step.code == 0 && step.path == kTransfer) {
            ASSERT_TRUE(answer["data"].IsString());
            // Wrapping one side in a string compares the text; two plain character pointers would
            // be compared by address.
            EXPECT_EQ(answer["market"].GetString(), std::string("google"));
        }
    }
    // The payload is the one dev-B sent with its last registration, and the holder is empty again
    // after dev-C's failed restore.
    EXPECT_EQ(rows("SELECT owner_uuid, payload, holder_uuid FROM accounts WHERE id = 'player_01'"),
              std::vector<std::string>{"dev-B|newer|NULL"});
    // One row only, although dev-B reported its restore twice: the repeat does not record a second
    // move.
    EXPECT_EQ(rows("SELECT id, uuid FROM moved_away"), std::vector<std::string>{"player_01|dev-A"});
}

TEST_F(TransferServers, TheTransferCarriesThePayloadAndMarketAsRegistered) {
    start("{}");
    // A capital letter and an empty text show that the market is neither normalized nor checked
    // against a list.
    const std::string markets[] = {"Google", ""};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(markets[i]);
        const std::string transferId = "player_0" + std::to_string(i) + ":secret_42";
        // The body is put together by hand because registBody always sends "google".
        ASSERT_EQ(ask(kRegist, "{\"uuid\":\"dev-A\",\"transfer_id\":" + quoted(transferId) + ",\"market\":" +
                                   quoted(markets[i]) + ",\"data\":" + quoted(kPayload) + "}"),
                  0);
        rapidjson::Document answer;
        ASSERT_EQ(ask(kTransfer, transferBody("dev-B", transferId), &answer), 0);
        ASSERT_TRUE(answer["data"].IsString() && answer["market"].IsString());
        // The payload holds TABs and an empty field, so it must survive escaping, storage and the
        // answer unchanged. The transfer request itself names "google", so the market compared
        // next can only come from the registration.
        EXPECT_EQ(answer["data"].GetString(), kPayload);
        EXPECT_EQ(answer["market"].GetString(), markets[i]);
    }
}

TEST_F(TransferServers, ABodyThatIsNotTheRequestsObjectIsCodeOneAndChangesNothing) {
    start("{}");
    // Sets up an account with both an owner and a holder, so that a bad body that was acted on
    // after all has something to change.
    ASSERT_EQ(ask(kRegist, registBody("dev-A", kId, kPayload)), 0);
    ASSERT_EQ(ask(kTransfer, transferBody("dev-B", kId)), 0);
    struct Case {
        const char* what;
        std::string path;
        std::string body;
    };
    // Most bodies carry a uuid or an ID that would leave a visible trace if accepted, such as a
    // player_02 row or dev-C as holder. The report with a result of 2 comes from the real holder,
    // so only the number is wrong.
    const Case cases[] = {
        {"nothing", kRegist, ""},
        {"not JSON", kRegist, "uuid=dev-C"},
        {"a list", kRegist, "[\"dev-C\"]"},
        {"members out of order", kRegist,
         R"({"transfer_id":"player_02:secret_42","uuid":"dev-C","market":"google","data":""})"},
        {"a member missing", kRegist, R"({"uuid":"dev-C","transfer_id":"player_02:secret_42","market":"google"})"},
        {"a member more", kRegist,
         R"({"uuid":"dev-C","transfer_id":"player_02:secret_42","market":"google","data":"","x":1})"},
        {"a number for the data", kRegist,
         R"({"uuid":"dev-C","transfer_id":"player_02:secret_42","market":"google","data":7})"},
        {"an empty uuid", kRegist, registBody("", "player_02:secret_42", kPayload)},
        {"a text for the flag", kTransfer,
         R"({"uuid":"dev-C","transfer_id":"player_01:secret_42","market":"google","different_os_enable":"false"})"},
        {"a transfer body to regist", kRegist, transferBody("dev-C", "player_02:secret_42")},
        {"a text for the result", kResult,
         R"({"result":"0","uuid":"dev-B","transfer_id":"player_01:secret_42","market":"google"})"},
        {"a result of 2", kResult, resultBody(2, "dev-B", kId)},
        {"an empty uuid to report", kResult, resultBody(0, "", kId)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(c.path, c.body), 1);
    }
    // The query has no filter, so an additional account would show here as well as a changed owner
    // or holder.
    EXPECT_EQ(rows("SELECT id, owner_uuid, holder_uuid FROM accounts"), std::vector<std::string>{"player_01|dev-A|dev-B"});
    EXPECT_TRUE(rows("SELECT * FROM moved_away").empty());
}

TEST_F(TransferServers, TheStoreKeepsThePasswordOnlyAsAHashInTheGivenTables) {
    start(R"({"transfer_store": "store/transfer.sqlite"})");
    ASSERT_EQ(ask(kRegist, registBody("dev-A", kId, kPayload)), 0);
    // The servers are stopped before the file is read as raw bytes and then moved.
    servers_->stop();
    std::ifstream in(dir_ + "store/transfer.sqlite", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Finding the ID shows that the file was read and holds its texts in plain form. Without this,
    // an empty read would let the password check below pass.
    EXPECT_NE(bytes.str().find("player_01"), std::string::npos);
    EXPECT_EQ(bytes.str().find("secret_42"), std::string::npos);

    // rows() opens the store directly in the fixture's folder, so the file is moved there from its
    // subfolder.
    std::filesystem::rename(dir_ + "store/transfer.sqlite", dir_ + "transfer.sqlite");
    // Compares the full column list in order; a column added to the store has to be added here
    // too.
    EXPECT_EQ(rows("SELECT name FROM pragma_table_info('accounts')"),
              (std::vector<std::string>{"id", "password_hash", "owner_uuid", "market", "payload", "holder_uuid"}));
    EXPECT_EQ(rows("SELECT name FROM pragma_table_info('moved_away')"), (std::vector<std::string>{"id", "uuid"}));
    const std::vector<std::string> hash = rows("SELECT password_hash FROM accounts");
    ASSERT_EQ(hash.size(), 1u);
    EXPECT_EQ(hash[0].rfind("$argon2id$", 0), 0u) << hash[0];
    // sodium_init gives 0 the first time, 1 when the library is already set up and a negative
    // number on failure, so 1 is fine here.
    ASSERT_GE(sodium_init(), 0);
    // The length 9 is that of "secret_42" without its terminator. The hash therefore covers only
    // the part after the colon, not the ID.
    EXPECT_EQ(crypto_pwhash_str_verify(hash[0].c_str(), "secret_42", 9), 0);
}

TEST_F(TransferServers, TheStoreOutlivesTheServers) {
    start("{}");
    ASSERT_EQ(ask(kRegist, registBody("dev-A", kId, kPayload)), 0);
    // The second start brings up servers on the same store. An empty store would answer 103 for an
    // unknown ID; 104 shows that dev-A is still known as the owner.
    start("{}");
    EXPECT_EQ(ask(kTransfer, transferBody("dev-A", kId)), 104);
}

TEST_F(TransferServers, OverridesReplaceTheAnswerAfterTheRequestWasHandled) {
    // The two entries for regist are used up in order, one request each, so the third registration
    // shows the service's own answer again.
    start(R"({"overrides": [
        {"path": "/takeover/zorviforeign_quorvel_co_jp/regist", "status": 500, "count": 1},
        {"path": "/takeover/zorviforeign_quorvel_co_jp/regist", "body": "{\"error_code\":101}", "count": 1},
        {"path": "/takeover/zorviforeign_quorvel_co_jp/transfer", "stall": 0.3, "count": 1},
        {"path": "/takeover/zorviforeign_quorvel_co_jp/transfer_result", "close": true, "count": 1}]})");
    std::string body;
    EXPECT_EQ(post(kRegist, registBody("dev-A", kId, kPayload), &body), 500);
    // An override with only a status sends an empty body, so the service's real answer does not
    // leak through with the 500.
    EXPECT_EQ(body, "");
    // The first was stored: another device's registration is refused, though answered 101.
    EXPECT_EQ(post(kRegist, registBody("dev-B", kId, kPayload), &body), 200);
    EXPECT_EQ(body, "{\"error_code\":101}");
    // Had the first registration been dropped along with its answer, dev-B would now own the ID
    // and get 0 instead of 105.
    EXPECT_EQ(ask(kRegist, registBody("dev-B", kId, kPayload)), 105);

    const auto before = std::chrono::steady_clock::now();
    rapidjson::Document answer;
    EXPECT_EQ(ask(kTransfer, transferBody("dev-B", kId), &answer), 0);
    // A stall delays the service's own answer without replacing it, so code and payload are still
    // checked. The bound is 50 ms below the 0.3 s asked for.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
    EXPECT_EQ(answer["data"].GetString(), kPayload);

    // The report gets no answer, yet the data moved: the old owner is closed, a repeat is fine.
    EXPECT_EQ(post(kResult, resultBody(0, "dev-B", kId)), -1);
    EXPECT_EQ(ask(kRegist, registBody("dev-A", kId, kPayload)), 102);
    // The count of 1 is used up by the closed request, so this repeat is answered. dev-B is the
    // owner by now, and an owner's report of 0 is accepted.
    EXPECT_EQ(ask(kResult, resultBody(0, "dev-B", kId)), 0);
}

TEST_F(TransferServers, TheAddressFileAndTheEnablePageAnswer) {
    start("{}");
    std::string body;
    EXPECT_EQ(get(true, "cdn.quorvel.invalid", TransferService::kAddressFilePath, &body), 200);
    EXPECT_EQ(body, "https://takeover.quorvel.invalid/takeover\n");
    // Puts the address together from base address, app segment and request name, and checks that
    // it leads to the path the service answers on. A slash at the end of the base address would
    // break this.
    EXPECT_EQ(TransferService::baseUrl() + "/" + TransferService::kAppId + "/regist", "https://" +
              std::string(TransferService::kHost) + kRegist);
    for (const char* language : {"en", "fr", "de"}) {
        EXPECT_EQ(get(true, "www.quorvel.invalid", "/kelpnest/pages/" + std::string(language) + "/takeover_enable.html",
                      &body),
                  200)
            << language;
        EXPECT_NE(body.find("<html>"), std::string::npos);
    }
    // Only the three languages above are shown to have the page; for this one the host answers
    // 404.
    EXPECT_EQ(get(true, "www.quorvel.invalid", "/kelpnest/pages/ja/takeover_enable.html"), 404);
    EXPECT_EQ(get(true, "cdn.quorvel.invalid", kRegist), 404);
}

TEST_F(TransferServers, EachRequestIsLoggedWithoutItsBody) {
    start(R"({"log_requests": true,
        "overrides": [{"path": "/takeover/zorviforeign_quorvel_co_jp/transfer", "status": 503}]})");
    ask(kRegist, registBody("dev-A", kId, kPayload));
    // Uses post() because the override turns the status into 503, which ask() would report as a
    // failure.
    post(kTransfer, transferBody("dev-B", kId));
    ask(kResult, "{}");
    std::vector<std::string> lines;
    for (const std::string& line : log()) {
        // Covers password, ID, both devices and a piece of the payload. It runs over every log
        // line, including the general request lines that log_requests turns on.
        for (const char* secret : {"secret_42", "player_01", "dev-A", "dev-B", "Emma"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        if (line.rfind("transfer: ", 0) == 0) lines.push_back(line);
    }
    // A replaced answer is logged with the status that was sent and the code the service had
    // reached, so the second line shows 503 beside error_code 0: the transfer itself went through.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "transfer: POST " + kRegist + " -> 200 (error_code 0)",
                         "transfer: POST " + kTransfer + " -> 503 (error_code 0, replaced by an override)",
                         "transfer: POST " + kResult + " -> 200 (error_code 1)",
                     }));
}

}  // namespace
