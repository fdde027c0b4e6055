/*
 * Connects a button to its KZImageDownload: init hands over two callbacks and starts the download,
 * showPicture puts the delivered picture on the button, and touches then travel through touchEvent
 * to the delegate. A refused setup makes create return null.
 */
#include "downloads/KZButtonImageDown.h"

KZButtonImageDown* KZButtonImageDown::create(const std::string& url, float contentWidth, float contentHeight,
                                             float targetWidth, float targetHeight, bool pressedImage) {
    auto* button = new KZButtonImageDown();
    if (!button->init(url, {contentWidth, contentHeight}, {targetWidth, targetHeight}, pressedImage)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool KZButtonImageDown::init(const std::string& url, pine::Size content, pine::Size target, bool pressedImage) {
    setContentSize(content);
    // Stored before the download starts because showPicture reads it.
    pressedImageFlag = pressedImage;
    if (!download.setUp(
            this, url, target, [this](const std::string& picture) { return showPicture(picture); },
            [this](pine::Ref* sender) { refreshBtnCallBack(sender); }))
        return false;
    download.start();
    return true;
}

bool KZButtonImageDown::showPicture(const std::string& picture) {
    if (!loadTextures(picture, pressedImageFlag ? picture : std::string(), picture)) return false;
    // Attached only once the textures have loaded, so no touch reaches the delegate before the
    // picture shows; a failed load has already returned false to the download.
    addTouchEventListener([this](pine::Ref* sender, pine::TouchEventType type) { touchEvent(sender, type); });
    return true;
}

void KZButtonImageDown::refreshBtnCallBack(pine::Ref*) { download.start(); }

void KZButtonImageDown::touchEvent(pine::Ref* sender, pine::TouchEventType type) {
    if (delegate) delegate->onKZButtonImageDownTouchEvent(sender, type);
}
