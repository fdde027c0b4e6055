// PNG bytes: the decoder and the size reader agree, a decoded picture stays within the
// limits and holds exactly its pixels, a refusal says why, and a small picture saved
// again decodes to the same pixels.
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refusal is logged; thousands of lines a second help nobody.
    pine::setLogSink([](pine::LogLevel, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::optional<pine::Size> header = pine::pngSize(bytes);
    if (header)
        FUZZ_CHECK(double(header->width) * double(header->height) <= double(pine::maxImagePixels),
                   "the size reader gives only sizes within the pixel limit");

    std::string error;
    std::optional<pine::Image> image = pine::decodePng(bytes, &error);
    if (!image) {
        FUZZ_CHECK(!error.empty(), "a refusal says why");
        return 0;
    }
    FUZZ_CHECK(image->width > 0 && image->height > 0, "a decoded picture has pixels");
    FUZZ_CHECK(size_t(image->width) * size_t(image->height) <= pine::maxImagePixels, "it is within the pixel limit");
    FUZZ_CHECK(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4, "it holds RGBA8 of its size");
    FUZZ_CHECK(header && *header == pine::Size(float(image->width), float(image->height)),
               "the size reader gives the decoded size");

    if (image->rgba.size() <= 64 * 64 * 4) {
        const auto file = fuzzFolder() / "again.png";
        FUZZ_CHECK(pine::savePng(*image, file), "a decoded picture saves");
        std::optional<pine::Image> again = pine::decodePng(pine::readFile(file).value_or(std::vector<uint8_t>{}));
        FUZZ_CHECK(again && again->width == image->width && again->height == image->height &&
                       again->rgba == image->rgba,
                   "a saved picture decodes to the same pixels");
    }
    return 0;
}
