#pragma once

// The tags the screens' layers carry in their scenes, by which the host's callbacks and
// the spinner find them, and the tag of the spinner in its layer.
namespace KZLayerTag {

inline constexpr int Intro = 1000;
inline constexpr int Main = 1001;
inline constexpr int StageSelect = 2001;
inline constexpr int Spinner = 900001;

// The layer of stage `number` (1 … 10).
constexpr int ofStage(int number) { return 3000 + number; }

}  // namespace KZLayerTag
