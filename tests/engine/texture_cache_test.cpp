#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

pine::Image solid(int width, int height, uint8_t red) {
    pine::Image image{width, height, {}};
    // Four bytes per pixel, opaque, with only red varying, so the first byte is enough to tell two
    // pictures apart.
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {red, 0, 0, 255});
    return image;
}

}  // namespace

using TextureCacheTest = EngineFixture;

TEST_F(TextureCacheTest, APictureWrittenAgainUnderItsNameShowsTheNewContent) {
    ASSERT_TRUE(pine::savePng(solid(4, 4, 10), writable / "pic.png"));
    pine::Sprite* before = pine::Sprite::create("pic.png");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before->getTexture()->pixels(), nullptr);

    // Size and colour both differ from the first picture, so either would reveal a mix-up.
    pine::Image fresh = solid(6, 2, 200);
    ASSERT_TRUE(pine::savePng(fresh, writable / "pic.png"));
    EXPECT_EQ(pine::Sprite::create("pic.png")->getTexture(), before->getTexture())
        << "known by its name, the old texture stays until replaced";

    pine::Texture* replaced = director()->textures().replace("pic.png", fresh);
    pine::Sprite* after = pine::Sprite::create("pic.png");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getTexture(), replaced);
    EXPECT_EQ(after->getContentSize(), pine::Size(6, 2));
    ASSERT_NE(after->getTexture()->pixels(), nullptr);
    EXPECT_EQ(after->getTexture()->pixels()->rgba[0], 200);
    EXPECT_EQ(before->getContentSize(), pine::Size(4, 4)) << "a sprite made before keeps what it showed";
    EXPECT_EQ(before->getTexture()->pixels()->rgba[0], 10);
}

// Decoding on a worker ahead of the first use gives what decoding on use gives: the
// pixels, or null for bytes that only look like a picture; asked again, nothing changes.
TEST_F(TextureCacheTest, APictureDecodedAheadShowsWhatItWouldHaveShown) {
    ASSERT_TRUE(pine::savePng(solid(3, 5, 77), writable / "ahead.png"));
    pine::Texture* texture = director()->textures().get("ahead.png");
    ASSERT_NE(texture, nullptr);
    texture->decodeAhead();
    texture->decodeAhead();
    const pine::Image* pixels = texture->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 5);
    EXPECT_EQ(pixels->rgba[0], 77);
    texture->decodeAhead();
    EXPECT_EQ(texture->pixels(), pixels);

    // A header with no pixel data behind it: the size is known, the pixels never decode.
    ASSERT_TRUE(pine::savePng(solid(8, 8, 1), writable / "broken.png"));
    std::filesystem::resize_file(writable / "broken.png", 33);  // the signature and the header
    pine::Texture* broken = director()->textures().get("broken.png");
    ASSERT_NE(broken, nullptr);
    broken->decodeAhead();
    EXPECT_EQ(broken->pixels(), nullptr);
}
