// A downloaded body checked before it is decoded: a body the check lets through is a
// PNG within the picture limits whose chunks lie inside it as the decoder reads them
// too, and the decoder then gives a picture of the declared size or refuses it with a
// reason.
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "downloads/KZPictureCheck.h"
#include "engine/Image.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refusal is logged; thousands of lines a second help nobody.
    pine::setLogSink([](pine::LogLevel, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string problem = KZPictureCheck::problemWith(body);
    if (!problem.empty()) return 0;

    FUZZ_CHECK(body.size() <= KZPictureCheck::kMaxBodyBytes, "an accepted body is within the size limit");
    std::vector<uint8_t> bytes(body.begin(), body.end());
    std::optional<pine::Size> declared = pine::pngSize(bytes);
    FUZZ_CHECK(declared.has_value(), "an accepted body is a PNG the engine reads the size of");
    FUZZ_CHECK(declared->width <= KZPictureCheck::kMaxSide && declared->height <= KZPictureCheck::kMaxSide &&
                   double(declared->width) * double(declared->height) <= double(KZPictureCheck::kMaxPixels),
               "an accepted body declares a size within the limits");

    std::string error;
    std::optional<pine::Image> image = pine::decodePng(bytes, &error);
    if (image) FUZZ_CHECK(pine::Size(float(image->width), float(image->height)) == *declared, "it decodes at its size");
    else {
        FUZZ_CHECK(!error.empty(), "a refusal says why");
        FUZZ_CHECK(error.find("past the end of the") == std::string::npos,
                   "the check and the decoder agree on where the chunks lie");
    }
    return 0;
}
