#pragma once

#include <initializer_list>
#include <string>

#include "app/KZStageTable.h"
#include "common/KZLayerTags.h"
#include "stages/framework/KZGameLayer.h"
#include "stages/framework/StageClearLayer.h"
#include "engine/Scene.h"

namespace pine {
class Sprite;
}
class StageFailLayer;

// The skeleton every stage follows: it claims the back key, picks its music when
// it enters, slides the banner through, fades the room in, brackets animations
// with buttonDisable / buttonEnable and ends in the clear or the fail overlay.
// Its settings (music, clear overlay) come from the stage's row of the stage table.
class KZStageLayer : public KZGameLayer {
public:
    bool init() override;
    void onEnter() override;

    virtual void gameStart();
    void buttonEnable() override;
    void buttonDisable() override;
    virtual void showStageClear();

    int getStageNumber() const { return stage.number; }
    // The menu of the room's tappable objects; null until the stage has set it.
    pine::Menu* getObjectMenu() const { return objectMenu; }
    // The clear overlay once shown.
    StageClearLayer* getClearLayer() const { return clearLayer; }

    // How the attempt stands. It ends once: from the first failure animation or overlay
    // on, nothing re-enables the room and no second ending starts.
    enum class Attempt { Playing, Failing, Failed, Cleared };
    Attempt getAttempt() const { return attempt; }
    bool hasEnded() const { return attempt != Attempt::Playing; }

protected:
    // A stage of the table: a number the table has not is a programmer's error.
    explicit KZStageLayer(int stageNumber);

    // A new scene holding a new stage T, tagged 3000 + its number; null if T cannot be set up.
    template <typename T>
    static pine::Scene* createStageScene() {
        T* layer = T::create();
        if (!layer) return nullptr;
        auto* scene = pine::Scene::create();
        scene->addChild(layer, 0, KZLayerTag::ofStage(layer->getStageNumber()));
        return scene;
    }

    // A room object: an image menu item showing `image` (normal and selected) whose
    // handler is a member of the stage T; null if the picture is missing.
    template <typename T>
    pine::MenuItemImage* createItem(const char* image, void (T::*handler)(pine::Ref*), pine::Vec2 anchor,
                                    pine::Vec2 position) {
        T* stage = static_cast<T*>(this);
        auto* item = pine::MenuItemImage::create(image, image, [stage, handler](pine::Ref* s) { (stage->*handler)(s); });
        if (!item) return nullptr;
        item->setAnchorPoint(anchor);
        item->setPosition(position);
        return item;
    }
    // A room object changes for good (broken, opened, lifted): its normal, selected and
    // disabled pictures all become `image`.
    static void changeItemPicture(pine::MenuItemImage* item, const char* image);

    // The music as the stage enters: its row's track, or silence for track 0.
    virtual void playEntryMusic();
    // Puts `node` into the room, which stays hidden until the banner has gone.
    void addToRoom(pine::Node* node, int zOrder = 0);
    // The room's tappable objects, in this order, as one menu at (0, 0) in the room at
    // `zOrder`; buttonEnable and buttonDisable switch it.
    pine::Menu* setObjectMenu(std::initializer_list<pine::MenuItem*> items, int zOrder = 0);
    // The stage's tappable controls; stages with more than the object menu add theirs.
    virtual void setControlsEnabled(bool enabled);
    // A failure animation starts: the room is disabled for the rest of the attempt.
    // False, with nothing changed, once the attempt is ending: the stage starts nothing.
    bool beginFailure();
    // The fail overlay with a new picture, or with a sprite the stage has placed; nothing
    // once an overlay is up.
    void showStageFail(const std::string& imagePath, float scale);
    void showStageFail(pine::Sprite* sprite, float scale);

private:
    const KZStageDef& stage;
    pine::Layer* roomLayer = nullptr;
    pine::Menu* objectMenu = nullptr;
    StageClearLayer* clearLayer = nullptr;
    Attempt attempt = Attempt::Playing;

    // True when the first overlay may still come.
    bool overlayAllowed() const;
    void addFailLayer(StageFailLayer* fail);
};
