/*
 * Sizes a scene to the window and names it after the first child whose class name differs from its
 * kind.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace pine {

Scene* Scene::create() { return makeNode<Scene>(); }

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Scene::className() const {
    for (Node* child : getChildren()) {
        std::string name = child->className();
        if (name != child->kind()) return name;
    }
    return kind();
}

}  // namespace pine
