// The game's sources are listed by hand in two builds: a file or folder left out of
// either builds here and breaks there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kClasses = fs::path(QUINDLE_SOURCE_DIR) / "Classes";

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every source file of the game, as a path relative to Classes/.
std::set<std::string> gameSources() {
    std::set<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(kClasses)) {
        if (entry.path().extension() == ".cpp") sources.insert(fs::relative(entry.path(), kClasses).generic_string());
    }
    return sources;
}

TEST(BuildListsTest, TheCMakeBuildListsEverySourceOfTheGame) {
    std::string listed = fileText(kClasses / "CMakeLists.txt");
    for (const std::string& source : gameSources()) {
        EXPECT_NE(listed.find("  " + source + "\n"), std::string::npos) << source << " is not in Classes/CMakeLists.txt";
    }
}

TEST(BuildListsTest, TheNdkBuildListsEveryFolderOfTheGame) {
    std::string listed = fileText(fs::path(QUINDLE_SOURCE_DIR) / "jni" / "Android.mk");
    for (const std::string& source : gameSources()) {
        std::string folder = fs::path(source).parent_path().generic_string();
        EXPECT_NE(listed.find("$(QUINDLE_ROOT)/Classes/" + folder + "/*.cpp"), std::string::npos)
            << folder << "/ is not in jni/Android.mk";
    }
}

}  // namespace
