#pragma once

#include "Canvas.h"

#include <optional>
#include <string_view>

namespace assets {

// The picture a server names for an app, filling `canvas`: a square one is its icon, a
// rounded tile in the app's colour with its emblem; any other shape is an image notice,
// a poster in that colour with the emblem large. Emblem and colour follow from the
// picture's name (its words "quindle", "escape", "spot", ... or else its hash), so that
// every app of the sample has its own and an app's notice shows its icon's emblem;
// `colour`, when given, is the app's colour instead. On a canvas without emoji the emblem
// is a plain star.
void drawAppPicture(Canvas& canvas, std::string_view name, std::optional<Colour> colour = std::nullopt);

}  // namespace assets
