// The zorvi program's screenshots: run as a user runs it, pictures decoded afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/scene/Image.h"

using namespace zorvi;

namespace {

// Runs zorvi with `args` (shell words); its output, and its exit status.
int runHost(const std::string& args, std::string& output) {
    const std::string command = std::string(ZORVI_HOST_PROGRAM) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    output.clear();
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What follows "KEY: " on each line that starts so.
std::vector<std::string> lineValues(const std::string& output, const std::string& key) {
    std::vector<std::string> values;
    std::istringstream in(output);
    const std::string head = key + ": ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) values.push_back(line.substr(head.size()));
    return values;
}

std::string lineValue(const std::string& output, const std::string& key) {
    const auto values = lineValues(output, key);
    return values.empty() ? "" : values.front();
}

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Distinct colours in the picture, counted up to `enough`.
std::size_t colours(const Image& picture, std::size_t enough = 2) {
    std::set<std::uint32_t> seen;
    const unsigned char* p = picture.getData();
    for (std::size_t i = 0; i + 4 <= picture.getDataLength() && seen.size() < enough; i += 4)
        seen.insert(static_cast<std::uint32_t>(p[i] | p[i + 1] << 8 | p[i + 2] << 16 | p[i + 3] << 24));
    return seen.size();
}

class HostProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        for (const std::string& dir : made_) std::filesystem::remove_all(dir, ignored);
    }
    std::vector<std::string> made_;
};

}  // namespace

TEST_F(HostProgramTest, DefaultRunWritesAPicturePerSceneInTheFolderItPrints) {
    std::string out;
    ASSERT_EQ(runHost("", out), 0) << out;
    const std::string data = lineValue(out, "data");
    const std::string folder = lineValue(out, "screenshots");
    made_ = {data, folder};
    ASSERT_EQ(folder.rfind("/tmp/zorvi-shots-", 0), 0u) << out;
    EXPECT_NE(out.find("data: " + data + "\nscreenshots: " + folder + "\n"), std::string::npos) << out;

    std::set<std::string> expected;
    int number = 0;
    char name[256];
    for (const std::string& scene : lineValues(out, "scene")) {  // "<layer class> tag=<tag>"
        std::snprintf(name, sizeof name, "%04d-%s.png", ++number, scene.substr(0, scene.find(' ')).c_str());
        expected.insert(name);
    }
    ASSERT_GT(number, 0) << out;
    std::snprintf(name, sizeof name, "%04d-end.png", ++number);
    expected.insert(name);
    EXPECT_EQ(filesIn(folder), expected) << out;
    for (const std::string& file : expected) {
        RefPtr<Image> picture(Image::createWithFile(folder + file));
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->getWidth(), 640) << file;
        EXPECT_EQ(picture->getHeight(), 1136) << file;
    }
}

TEST_F(HostProgramTest, StoryScenePicturesAreNotOneFlatColour) {
    char pattern[] = "/tmp/zorvi-host-story-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string work = std::string(pattern) + "/";
    made_ = {work};
    std::string out;
    ASSERT_EQ(runHost("--data " + work + "data --start-scene story 0 main 1 1 1 1 100 0 0 "
                      "--frames 60 --screenshot " + work + "shots",
                      out),
              0)
        << out;
    const std::set<std::string> files = filesIn(work + "shots");
    ASSERT_GE(files.size(), 2u) << out;  // the story scene and the last frame
    for (const std::string& file : files) {
        RefPtr<Image> picture(Image::createWithFile(work + "shots/" + file));
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(colours(*picture), 2u) << file << " is one flat colour";
    }
}
