#pragma once

#include <string>

namespace pine {
class Scene;
}

// The scene a run started past the application's own first scene opens: "intro",
// "main", "select", or "stage:N" with `stage` N as the stage being played. Null when it
// cannot be built. The simulator's --start and the driven page's start= both name it.
pine::Scene* createStartScene(const std::string& start, int stage);
