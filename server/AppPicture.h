#pragma once

#include <optional>
#include <string>

#include "ServerConfig.h"

namespace assets {
class EmojiFont;
}

namespace quindle::server {

// The picture a configuration names, drawn for an app: a square one is its icon, a
// rounded tile in the app's colour with its emblem; any other shape is an image notice,
// a poster in that colour with the emblem large. Emblem and colour follow from the
// picture's name (its words "quindle", "escape", "spot", ... or else its hash), so that
// every app of the sample has its own and an app's notice shows its icon's emblem.
// Without `emoji` the emblem is a plain star. Nothing for an empty size or when drawing fails.
std::optional<std::string> drawAppPicture(const std::string& name, PictureSize size, assets::EmojiFont* emoji);

}  // namespace quindle::server
