/*
 * Checks how resource names turn into paths and how files are read and replaced on disk. Each test
 * gets its own temporary folder with a resource root and a writable folder inside, fills it with
 * small files and asks a Files object to find them. The atomic write tests reuse that folder but
 * call the free functions directly, and look at the directory afterwards to see that no temporary
 * file stayed behind.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using pine::Files;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the string must be writable, and it holds the
        // real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "quindle-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        files.setResourceRoot(folder / "resources");
        files.setWritableFolder(folder / "writable");
    }
    void TearDown() override { fs::remove_all(folder); }

    static void write(const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string text(const std::optional<std::vector<uint8_t>>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    fs::path folder;
    Files files;
};

TEST_F(FilesTest, WritableFolderIsCreatedWithItsParents) {
    files.setWritableFolder(folder / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b" / "c"));
    EXPECT_EQ(files.writableFolder(), folder / "a" / "b" / "c");
    EXPECT_EQ(files.resourceRoot(), folder / "resources");
}

TEST_F(FilesTest, ResourceNamesResolveUnderTheRoot) {
    write(folder / "resources/images/stage/x.png", "png");
    EXPECT_EQ(files.fullPath("images/stage/x.png"), folder / "resources/images/stage/x.png");
    EXPECT_TRUE(files.exists("images/stage/x.png"));
    EXPECT_EQ(text(files.readAll("images/stage/x.png")), "png");
}

TEST_F(FilesTest, WritableFolderComesBeforeTheResources) {
    write(folder / "resources/a.png", "resource");
    write(folder / "writable/a.png", "downloaded");
    EXPECT_EQ(files.fullPath("a.png"), folder / "writable/a.png");
    EXPECT_EQ(text(files.readAll("a.png")), "downloaded");
}

TEST_F(FilesTest, AbsolutePathsAreTakenAsTheyAre) {
    write(folder / "elsewhere/b.txt", "b");
    std::string absolute = (folder / "elsewhere/b.txt").string();
    EXPECT_EQ(files.fullPath(absolute), fs::path(absolute));
    EXPECT_EQ(text(files.readAll(absolute)), "b");
    EXPECT_TRUE(files.fullPath((folder / "elsewhere/missing.txt").string()).empty());
}

TEST_F(FilesTest, NamesWithoutAFileResolveToNothing) {
    write(folder / "resources/images/x.png", "x");
    // In order: no name, no such file, a folder, a folder with a slash, and a name that repeats
    // the root and would mean resources/resources/images/x.png. Only regular files below the root
    // count.
    for (const char* name : {"", "images/missing.png", "images", "images/", "resources/images/x.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(files.fullPath(name).empty());
        EXPECT_FALSE(files.exists(name));
        EXPECT_FALSE(files.readAll(name).has_value());
    }
}

TEST_F(FilesTest, NamesClimbingOutOfTheirFolderAreRefused) {
    // The file really exists one level above both search folders, so "../secret.txt" would find it
    // if climbing were allowed.
    write(folder / "secret.txt", "secret");
    write(folder / "resources/sounds/pop.mp3", "pop");
    for (const char* name : {"../secret.txt", "images/../../secret.txt", "./../secret.txt", "sounds/../../../x"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(files.fullPath(name).empty());
    }
    // ".." that stays inside is only a detour.
    EXPECT_EQ(text(files.readAll("images/../sounds/pop.mp3")), "pop");
}

TEST_F(FilesTest, UnsetFoldersAreNotSearched) {
    // An unset root must not turn into the working folder.
    write(folder / "probe.txt", "x");
    // The working folder belongs to the whole process, so it is put back before the test ends, or
    // later tests would run inside a deleted folder.
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    Files unset;
    EXPECT_TRUE(unset.fullPath("probe.txt").empty());
    fs::current_path(previous);
}

TEST_F(FilesTest, EmptyFileReadsAsNoBytesRatherThanNothing) {
    write(folder / "resources/empty.bin", "");
    auto bytes = files.readAll("empty.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->empty());
}

TEST_F(FilesTest, BinaryContentIsReadVerbatim) {
    // The length is given because the content starts with a zero byte, which would end a plain C
    // string. The line ending inside must not be translated.
    std::string content("\0\x01\xff\r\n\x1a", 6);
    write(folder / "resources/data.bin", content);
    EXPECT_EQ(text(files.readAll("data.bin")), content);
}

class AtomicWriteTest : public FilesTest {};

// The order of a directory listing is unspecified, so comparing the result with a list works for
// folders with a single entry, as below.
std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
    return found;
}

TEST_F(AtomicWriteTest, ReplacesTheFileAndLeavesNoTemporaryFile) {
    fs::path file = folder / "writable/out.bin";
    // The old content is longer than the new, so overwriting in place without truncating would
    // leave a tail and show up here.
    write(file, "old content that is longer");
    std::vector<uint8_t> bytes = {'n', 'e', 'w'};
    std::string error;
    ASSERT_TRUE(pine::writeFileAtomically(file, bytes, &error)) << error;
    EXPECT_EQ(text(pine::readFile(file)), "new");
    EXPECT_EQ(entries(folder / "writable"), std::vector<fs::path>{"out.bin"});
    // Readable by others like any written file (screenshots, saved pictures), not private as mkstemp leaves it.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(AtomicWriteTest, FailsWithAReasonWhenTheFolderIsAFile) {
    // A regular file stands where the parent folder should be, so no file can be created below it.
    // The reason must name the path.
    write(folder / "plain", "x");
    std::string error;
    std::vector<uint8_t> bytes = {'a'};
    EXPECT_FALSE(pine::writeFileAtomically(folder / "plain/out.bin", bytes, &error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

TEST_F(AtomicWriteTest, FailedRenameKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    // Renaming a file over a non-empty folder fails even for root.
    write(folder / "writable/taken/inside.txt", "inside");
    std::string error;
    std::vector<uint8_t> bytes = {'a'};
    EXPECT_FALSE(pine::writeFileAtomically(folder / "writable/taken", bytes, &error));
    // The failure comes at the last step, when the temporary file is already written, so this also
    // covers its removal.
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(text(pine::readFile(folder / "writable/taken/inside.txt")), "inside");
    EXPECT_EQ(entries(folder / "writable"), std::vector<fs::path>{"taken"});
}

}  // namespace
