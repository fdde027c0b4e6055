#pragma once

// Told when the item panel's done button has been pressed.
class StageGetItemLayerDelegate {
public:
    virtual ~StageGetItemLayerDelegate() = default;
    virtual void onStageGetItemLayerDone() = 0;
};
