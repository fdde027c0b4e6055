#pragma once

namespace pine {
class Scene;
}

// One stage's settings, as a row of the stage table.
struct KZStageDef {
    // 1 … 10: the stage layer's tag and its screen identifier are 3000 + number.
    int number;
    // The music track the stage starts as it enters (1 or 2, see KZMusic); 0 for
    // none: the music stops and the current track counts as 2.
    int musicTrack;
    // The z-order of the clear overlay in the stage layer.
    int clearLayerZ;
    // What the hint view shows once the hint is bought.
    const char* hint;
    // A new scene of the stage; null when it cannot be set up.
    pine::Scene* (*createScene)();
};

// Every stage the game has, one row each, in order of number. A new stage is a row in
// KZStageTable.cpp and its sources in the build.
namespace KZStageTable {

// The game's stages are numbered 1 to this.
inline constexpr int kStageCount = 10;

// The row of stage `number`; null when the game has no such stage.
const KZStageDef* find(int number);
// The row of a stage the code knows to exist. Any other number is a programmer's error:
// it fails in debug builds and gets a row without music, hint or scene otherwise.
const KZStageDef& get(int number);
// The hint text of stage `number`, empty for a stage the game does not have.
const char* hintOf(int number);

}  // namespace KZStageTable
