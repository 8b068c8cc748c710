#pragma once
// Fixtures of the stand-in services' tests: a fresh folder per test, and servers started from
// a settings file in it with a way to ask them as the game would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/ServersSettings.h"
#include "servers/StandInServers.h"

namespace zorvi::test {

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zorvi-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = std::string(pattern) + "/";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + name, std::ios::binary) << text;
        return dir_ + name;
    }

    std::string dir_;
};

// Servers started from a settings file, and a way to ask them as the game would.
class SettingsServers : public SettingsFolder {
protected:
    void start(const std::string& json) {
        std::string error;
        ASSERT_TRUE(settings_.load(write("servers.json", json), error)) << error;
        // The services' files stay in this test's folder.
        if (settings_.optoutLog.empty()) settings_.optoutLog = dir_ + "optout.log";
        if (settings_.transferStore.empty()) settings_.transferStore = dir_ + "transfer.sqlite";
        std::filesystem::create_directories(dir_ + "root/kelpnest");
        write("root/kelpnest/app.conf", "{\"latest_version\": 100}");
        StandInServers::Options options;
        options.root = dir_ + "root";
        options.logRequests = settings_.logRequests;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(line);
        };
        servers_ = std::make_unique<StandInServers>(options);
        settings_.applyTo(*servers_);
        ASSERT_TRUE(servers_->start());
    }
    void TearDown() override {
        if (servers_) servers_->stop();
        SettingsFolder::TearDown();
    }

    // Status (or -1 when no answer came) and body of a GET with the given Host header.
    int get(bool https, const std::string& host, const std::string& path, std::string* body = nullptr) {
        const httplib::Headers headers = {{"Host", host}};
        httplib::Result result = [&] {
            if (https) {
                httplib::SSLClient client("127.0.0.1", servers_->httpsPort());
                client.set_ca_cert_path(StandInServers::testCaFile().c_str());
                client.enable_server_certificate_verification(true);
                return client.Get(path.c_str(), headers);
            }
            httplib::Client client("127.0.0.1", servers_->httpPort());
            return client.Get(path.c_str(), headers);
        }();
        if (!result) return -1;
        if (body) *body = result->body;
        return result->status;
    }

    // Status (or -1 when no answer came) and body of an HTTPS POST.
    int post(const std::string& path, const std::string& body, std::string* answer = nullptr) {
        httplib::SSLClient client("127.0.0.1", servers_->httpsPort());
        client.set_ca_cert_path(StandInServers::testCaFile().c_str());
        client.enable_server_certificate_verification(true);
        httplib::Result result = client.Post(path.c_str(), body, "application/octet-stream");
        if (!result) return -1;
        if (answer) *answer = result->body;
        return result->status;
    }

    std::vector<std::string> log() {
        std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }

    ServersSettings settings_;
    std::unique_ptr<StandInServers> servers_;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

}  // namespace zorvi::test
