#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "SampleConfig.h"
#include "ServerConfig.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace {

using namespace quindle::server;

TEST(ServerConfigTest, TheSampleHoldsEveryListAndItsPictures) {
    std::string error;
    auto config = parseServerConfig(sampleConfigJson(), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_GE(config->apps.size(), 3u);
    EXPECT_GE(config->ads.size(), 2u);
    EXPECT_GE(config->adDialogs.size(), 2u);
    EXPECT_EQ(config->shareReward, 15);
    // Each app, image notice and popup shows a picture of its own, generated with the
    // assets, and no two of them have one size: the game's scaling shows on every one.
    std::vector<std::string> shown;
    for (const Json::Value& app : config->apps) shown.push_back(app["AppIconUrl"].asString());
    for (const Json::Value& ad : config->ads) shown.push_back(ad["ImageUrl"].asString());
    for (const Json::Value& ad : config->adDialogs) shown.push_back(ad["IconUrl"].asString());
    std::set<std::string> names(shown.begin(), shown.end());
    EXPECT_EQ(names.size(), shown.size());
    std::set<std::pair<float, float>> sizes;
    for (const std::string& picture : shown) {
        SCOPED_TRACE(picture);
        EXPECT_TRUE(config->pictures.count(picture));
        auto bytes = pine::readFile(std::filesystem::path(QUINDLE_ASSET_DIR) / picture);
        ASSERT_TRUE(bytes) << "not generated";
        auto size = pine::pngSize(*bytes);
        ASSERT_TRUE(size);
        sizes.insert({size->width, size->height});
    }
    EXPECT_EQ(sizes.size(), shown.size());
    for (const auto& [path, size] : config->pictures)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUINDLE_ASSET_DIR) / path)) << path;
}

TEST(ServerConfigTest, MissingFieldsAndSectionsGetTheirDefaults) {
    std::string error;
    auto config = parseServerConfig(R"({"apps":[{"AppName":"x"}]})", &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->startingCoins, 100);
    EXPECT_EQ(config->apps[0]["PackageName"], "");
    EXPECT_EQ(config->apps[0]["AppIconUrl"], "");
    EXPECT_EQ(config->info["IsShowTnk"], 0);
    EXPECT_EQ(config->start["NoticeText"], "");
    EXPECT_EQ(config->start.size(), 5u) << "exactly the fields the game reads";
    EXPECT_TRUE(config->ads.isArray());
    EXPECT_TRUE(config->pictures.empty());
}

struct BadConfig {
    const char* name;
    std::string json;
    std::string reason;  // part of the error
};

void PrintTo(const BadConfig& c, std::ostream* out) { *out << c.name; }

class BadConfigTest : public ::testing::TestWithParam<BadConfig> {};

TEST_P(BadConfigTest, IsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(parseServerConfig(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Configs, BadConfigTest,
    ::testing::Values(BadConfig{"NotJson", "{", "not JSON"}, BadConfig{"NotAnObject", "[]", "not a JSON object"},
                      BadConfig{"NestedTooDeep", std::string(1010, '['), "not JSON"},
                      BadConfig{"DuplicateKey", R"({"startingCoins":1,"startingCoins":2})", "not JSON"},
                      BadConfig{"NegativeStart", R"({"startingCoins":-1})", "startingCoins"},
                      BadConfig{"NoReward", R"({"shareReward":0})", "shareReward"},
                      BadConfig{"UnknownSection", R"({"extra":1})", "extra"},
                      BadConfig{"UnknownField", R"({"info":{"IsShowTnk":1,"Other":2}})", "Other"},
                      BadConfig{"TextForNumber", R"({"start":{"IsShow":"1"}})", "start.IsShow"},
                      BadConfig{"NumberForText", R"({"apps":[{"AppName":3}]})", "apps[0].AppName"},
                      BadConfig{"EntryNotObject", R"({"ads":[1]})", "ads[0]"},
                      BadConfig{"ListNotList", R"({"adDialogs":{}})", "adDialogs"},
                      BadConfig{"PictureClimbsOut", R"({"apps":[{"AppIconUrl":"pictures/../x.png"}]})", "AppIconUrl"},
                      BadConfig{"PictureNotPng", R"({"ads":[{"ImageUrl":"pictures/a.gif"}]})", "ImageUrl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerConfigTest, FullUrlsAreKeptAndOwnPicturesResolved) {
    std::string error;
    auto config = parseServerConfig(R"({"apps":[{"AppIconUrl":"https://cdn/x.png"}]})", &error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(config->pictures.empty());
    EXPECT_EQ(resolvePictureUrl("https://cdn/x.png", "http://h:1/"), "https://cdn/x.png");
    EXPECT_EQ(resolvePictureUrl("pictures/a.png", "http://h:1/"), "http://h:1/pictures/a.png");
    EXPECT_EQ(resolvePictureUrl("", "http://h:1/"), "");
}

TEST(ServerConfigTest, AFileThatCannotBeReadIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(loadServerConfig("no-such-folder/config.json", &error));
    EXPECT_NE(error.find("no-such-folder/config.json"), std::string::npos);

    auto file = std::filesystem::temp_directory_path() / ("quindle-config-" + std::to_string(getpid()) + ".json");
    std::ofstream(file) << R"({"startingCoins":"many"})";
    EXPECT_FALSE(loadServerConfig(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos);
    EXPECT_NE(error.find("startingCoins"), std::string::npos);
    std::filesystem::remove(file);
}

}  // namespace
