#pragma once

namespace pine {
class Label;
}

// The black "N STAGE" title of the stage bar, the banner and the result overlays:
// the number label, anchored at its bottom left, with "STAGE" as its child.
class KZStageTitle {
public:
    // Null if the font is missing. *totalWidth: number width + 14 + "STAGE" width.
    static pine::Label* create(int number, float numberSize, float stageSize, float* totalWidth);
};
