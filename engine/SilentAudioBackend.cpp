/*
 * Peeks at a file's first byte to learn whether it opens and holds data.
 */
#include "engine/SilentAudioBackend.h"

#include <fstream>

namespace pine {

bool SilentAudioBackend::preload(const std::string& fullPath, bool) {
    std::ifstream in(fullPath, std::ios::binary);
    return in && in.peek() != std::ifstream::traits_type::eof();
}

}  // namespace pine
