#pragma once

#include <filesystem>

namespace pine {

// The scalable font file with Hangul that labels naming no font are drawn with
// (NanumGothic when there is one); empty when the platform has none.
std::filesystem::path findHangulFont();

}  // namespace pine
