#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EmojiFont.h"
#include "PictureShelf.h"
#include "SampleConfig.h"
#include "ServerConfig.h"
#include "engine/Image.h"

namespace {

using namespace quindle::server;

pine::Image decoded(const std::optional<std::string>& png) {
    EXPECT_TRUE(png);
    if (!png) return {};
    std::string error;
    auto image = pine::decodePng(std::vector<uint8_t>(png->begin(), png->end()), &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : pine::Image{};
}

// The share of the pixels of two same-sized pictures that clearly differ.
double differingShare(const pine::Image& a, const pine::Image& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0;
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int gap = 0;
        for (size_t c = 0; c < 4; ++c) gap = std::max(gap, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        differing += gap > 64;
    }
    return static_cast<double>(differing) / (a.rgba.size() / 4);
}

class AppPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto file = assets::EmojiFont::findInstalled();
        ASSERT_TRUE(file) << "the build needs Noto Color Emoji";
        emoji = std::make_unique<assets::EmojiFont>(*file);
    }
    std::unique_ptr<assets::EmojiFont> emoji;
};

TEST_F(AppPictureTest, EveryAppOfTheSampleHasAnIconOfItsOwn) {
    std::string error;
    auto config = parseServerConfig(sampleConfigJson(), &error);
    ASSERT_TRUE(config) << error;
    std::vector<std::pair<std::string, pine::Image>> icons;
    for (const Json::Value& app : config->apps) {
        const std::string name = app["AppIconUrl"].asString();
        icons.emplace_back(name, decoded(drawAppPng(name, config->pictures.at(name), emoji.get())));
        EXPECT_EQ(icons.back().second.width, 108) << name;
    }
    ASSERT_GE(icons.size(), 3u);
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GE(differingShare(icons[i].second, icons[j].second), 0.15) << icons[i].first << " and " << icons[j].first;
}

TEST_F(AppPictureTest, ANoticeIsAPosterOfItsSizeAndOtherNamesGetEmblemsToo) {
    const pine::Image notice = decoded(drawAppPng("pictures/notice_escape.png", {720, 1200}, emoji.get()));
    EXPECT_EQ(notice.width, 720);
    EXPECT_EQ(notice.height, 1200);
    const pine::Image some = decoded(drawAppPng("pictures/some_other_app.png", {96, 96}, emoji.get()));
    EXPECT_EQ(some.width, 96);
    // Without the font the emblem is a plain star, still on the app's own tile.
    const pine::Image plain = decoded(drawAppPng("pictures/some_other_app.png", {96, 96}, nullptr));
    EXPECT_GT(differingShare(some, plain), 0.02);
}

TEST_F(AppPictureTest, AnEmptySizeDrawsNothing) {
    EXPECT_FALSE(drawAppPng("pictures/a.png", {0, 10}, emoji.get()));
    EXPECT_FALSE(drawAppPng("pictures/a.png", {10, -1}, emoji.get()));
}

}  // namespace
