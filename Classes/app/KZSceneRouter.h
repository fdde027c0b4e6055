#pragma once

namespace pine {
class Scene;
}

// Builds the scenes that one screen leads to from another. A scene that cannot be set
// up gives null, and its callers then stay where they are.
namespace KZSceneRouter {

// The scene the application starts with.
pine::Scene* createFirstScene();
// A new scene of stage n; null for a stage the game does not have.
pine::Scene* createStageScene(int n);
// The stage-select scene; `review` asks for the store review after the last stage.
pine::Scene* createStageSelectScene(bool review);
pine::Scene* createMainScene();

}  // namespace KZSceneRouter
