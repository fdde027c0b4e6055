#include "engine/SystemFont.h"

namespace pine {

// The page has no font service: its build ships the font the desktop's fontconfig
// picks, at a fixed place of the page's file system. It arrives after the first frame,
// so the place is named even before the file is there.
std::filesystem::path findHangulFont() { return "/system-fonts/NanumGothic.ttf"; }

}  // namespace pine
