#pragma once

#include <cassert>

// Screen identifiers: which screen owns the back key right now, and whether the busy
// spinner may show. The environment stores any value; these are the ones that mean
// something.
namespace KZScreen {

// The title screen, and the intro before it (which sets none).
inline constexpr int Main = 1001;
// Stage select. The two after it are treated as stage select too, without switching
// its buttons; the game itself only ever sets the first.
inline constexpr int StageSelect = 2001;
inline constexpr int StageSelectSecond = 2002;
inline constexpr int StageSelectThird = 2003;
// Stages 1 to 10 while they can be played.
inline constexpr int StageFirst = 3001;
inline constexpr int StageLast = 3010;
// Over the title screen: the image notice, and the two-button popup.
inline constexpr int ImageNotice = 5001;
inline constexpr int TwoButtonPopup = 5002;
// A stage whose buttons are disabled: an animation, an overlay or a hint spend runs.
inline constexpr int Busy = 123123;

constexpr bool isStageSelect(int id) { return id >= StageSelect && id <= StageSelectThird; }
constexpr bool isStage(int id) { return id >= StageFirst && id <= StageLast; }
constexpr bool isKnown(int id) {
    return id == Main || isStageSelect(id) || isStage(id) || id == ImageNotice || id == TwoButtonPopup || id == Busy;
}

// The identifier of stage `number` (1 … 10) while it can be played.
constexpr int ofStage(int number) {
    assert(number >= 1 && number <= StageLast - StageFirst + 1 && "a stage number is 1 to 10");
    return StageFirst - 1 + number;
}

}  // namespace KZScreen
