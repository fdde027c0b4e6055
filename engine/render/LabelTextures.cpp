/*
 * Rasterises each distinct text look once, uploads it as a premultiplied texture and hands out the
 * stored picture until it has gone unused for too long.
 */
#include "engine/render/LabelTextures.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Log.h"

namespace pine {

const LabelTextures::Picture& LabelTextures::pictureFor(const Label& label, float pixelScale, uint64_t frame) {
    // The entry goes in before rasterising, so a failed or empty look keeps a null texture and is
    // not tried again until evicted.
    auto [it, added] = pictures_.try_emplace(TextLook::of(label, pixelScale));
    Picture& picture = it->second;
    picture.lastUsed = frame;
    if (!added) return picture;
    ++rasterized_;
    std::string error;
    auto image = rasterizer_.rasterize(it->first, &error);
    if (!image) {
        log(LogLevel::Error, "render", "cannot draw the text \"" + label.getString() + "\": " + error);
        return picture;
    }
    if (image->width == 0) return picture;
    picture.gpu = GlTexture::fromPremultiplied(*image, &error);
    if (!picture.gpu) {
        log(LogLevel::Error, "render", "cannot draw the text \"" + label.getString() + "\": " + error);
        return picture;
    }
    Size size = label.layout().size;
    // A text 50 points wide at scale 2 in a 128 texel image ends at u = 100 / 128, about 0.78.
    picture.uMax = std::min(1.0f, size.width * pixelScale / float(image->width));
    picture.vMax = std::min(1.0f, size.height * pixelScale / float(image->height));
    return picture;
}

void LabelTextures::evictUnused(uint64_t frame, uint64_t keepFrames) {
    // Adding avoids the unsigned wrap of frame - keepFrames in early frames. With 600 kept, a
    // picture last used in frame 10 goes in frame 611.
    std::erase_if(pictures_, [&](const auto& item) { return item.second.lastUsed + keepFrames < frame; });
}

}  // namespace pine
