#pragma once

#include "engine/Node.h"

namespace pine {

// The root of a screen; its content size is the window size.
class Scene : public Node {
public:
    static Scene* create();
    const char* kind() const override { return "Scene"; }
    bool init() override;
    // The game class of a scene is the class of its main layer.
    std::string className() const override;
};

}  // namespace pine
