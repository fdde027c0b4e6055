/*
 * Runs UrlOpener against a small script found through PATH and compares the arguments the script
 * wrote down with the address given. PATH is changed for the whole process in SetUp() and put back
 * in TearDown(). A test that wants the opener to succeed calls installStandIn() first; without it
 * the PATH folder is empty.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "UrlOpener.h"
#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open on a PATH of its own, writing each argument it gets on a line.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quindle-open-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", folder.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void installStandIn() {
        fs::path script = folder / "xdg-open";
        // The interpreter is named by its full path, so the script starts although PATH holds only
        // this folder.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << (folder / "args").string()
                              << "\"; done\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string received() {
        auto bytes = pine::readFile(folder / "args");
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(nothing)";
    }

    fs::path folder;
    std::string oldPath;
};

TEST_F(UrlOpenerTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    installStandIn();
    UrlOpener opener;
    // A shell would split this at the space and the &, and would run the touch, leaving the file
    // that the last check looks for.
    const std::string url = "http://example.org/a b?x=1&y=$(touch " + (folder / "pwned").string() + ");`id`";
    ASSERT_TRUE(opener.open(url));
    int status = 0;
    // Waits for the script to end, so that its output is complete before received() reads it.
    ASSERT_GT(wait(&status), 0);
    EXPECT_EQ(received(), url + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(UrlOpenerTest, WithoutXdgOpenNothingStarts) {
    UrlOpener opener;
    EXPECT_FALSE(opener.open("http://example.org/"));
}

}  // namespace
