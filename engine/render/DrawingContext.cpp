/*
 * Reads the current frame back from GL into an Image of four bytes per pixel, then reverses the
 * row order in place by swapping rows from both ends towards the middle. An odd middle row stays
 * where it is.
 */
#include "engine/render/DrawingContext.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace pine {

Image DrawingContext::readPixels() {
    bind();
    Size size = frameSize();
    Image image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    size_t row = size_t(image.width) * 4;
    image.rgba.resize(row * size_t(image.height));
    // Rules out padding between rows, which `row` does not count.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL hands the bottom row first.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + std::ptrdiff_t(row * size_t(top)),
                         image.rgba.begin() + std::ptrdiff_t(row * size_t(top + 1)),
                         image.rgba.begin() + std::ptrdiff_t(row * size_t(bottom)));
    return image;
}

}  // namespace pine
