/*
 * Checks that a member identifier is made once, stored in a file and read back, and what happens
 * when the file is bad or can't be written. Each test works in its own temporary folder and
 * gathers the log lines, since a silent success and a logged replacement both return a valid
 * identifier.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "MemberId.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

class MemberIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quindle-member-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so the string holds the created
        // folder afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        pine::setLogSink([this](pine::LogLevel, const std::string&, const std::string& text) { logs.push_back(text); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is.
        pine::setLogSink({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string fileText() {
        auto bytes = pine::readFile(folder / "member_id");
        // "(none)" tells a missing file from an empty one.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }

    fs::path folder;
    std::vector<std::string> logs;
};

TEST_F(MemberIdTest, MadeOnceAndKept) {
    std::string first = loadOrCreateMemberId(folder);
    EXPECT_TRUE(isMemberId(first)) << first;
    EXPECT_EQ(fileText(), first);
    EXPECT_EQ(loadOrCreateMemberId(folder), first);
    EXPECT_TRUE(logs.empty());
}

TEST_F(MemberIdTest, AFileThatHoldsNoIdentifierIsReplaced) {
    // Includes both lengths next to the valid 32, and a string of the right length with a wrong
    // letter.
    const std::string bads[] = {"", "not an id", std::string(32, 'G'), std::string(31, 'a'), std::string(33, 'a')};
    for (const std::string& bad : bads) {
        std::ofstream(folder / "member_id", std::ios::binary) << bad;
        std::string id = loadOrCreateMemberId(folder);
        EXPECT_TRUE(isMemberId(id)) << "from '" << bad << "'";
        EXPECT_EQ(fileText(), id);
    }
    // One line for each bad file, the empty one included.
    EXPECT_EQ(logs.size(), 5u);
}

TEST_F(MemberIdTest, AFolderThatIsNotThereStillGivesAnIdentifier) {
    std::string id = loadOrCreateMemberId(folder / "missing");
    EXPECT_TRUE(isMemberId(id));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("this run only"), std::string::npos) << logs[0];
}

}  // namespace
