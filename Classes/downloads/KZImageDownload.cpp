/*
 * Carries one picture from its URL to its node. setUp must succeed before anything else, because
 * start and fail use the spinner and menu it stores. From start, control passes through the HTTP
 * completion to onImageDownLoaded and takePicture, and each problem found on the way ends in fail.
 * The refresh button's handler may call start again, which repeats the whole path with the same
 * URL.
 */
#include "downloads/KZImageDownload.h"

#include <filesystem>
#include <new>

#include "common/KZAssets.h"
#include "downloads/KZPictureCheck.h"
#include "downloads/KZPictureFiles.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

constexpr int kOverlayZ = 10;
const char* const kSpinnerImage = KZAssets::Progress;
const char* const kRefreshImage = KZAssets::Download::Refresh;

}  // namespace

// The centre comes from the node's content size, so the caller sets that size first.
bool KZImageDownload::setUp(pine::Node* owner, const std::string& pictureUrl, pine::Size targetSize,
                            ShowPicture show, pine::MenuItem::Callback onRefresh) {
    node = owner;
    url = pictureUrl;
    target = targetSize;
    showPicture = std::move(show);
    pine::Size content = node->getContentSize();
    pine::Vec2 centre{content.width / 2, content.height / 2};

    spinner = pine::Sprite::create(kSpinnerImage);
    pine::MenuItemImage* refresh = pine::MenuItemImage::create(kRefreshImage, kRefreshImage, std::move(onRefresh));
    pine::Sprite* pressed = pine::Sprite::create(kRefreshImage);
    // Nothing is added to the node until all three pictures exist, so a false result leaves it
    // without new children.
    if (!spinner || !refresh || !pressed) return false;
    spinner->setPosition(centre);
    node->addChild(spinner, kOverlayZ);
    pressed->setColor(pine::kGrey);
    refresh->setSelectedImage(pressed);
    refresh->setPosition(centre);
    refreshMenu = pine::Menu::create({refresh});
    // With the menu at the node's origin, the centre given to the refresh item is also its place
    // in the node.
    refreshMenu->setPosition(0, 0);
    refreshMenu->setVisible(false);
    node->addChild(refreshMenu, kOverlayZ);
    return true;
}

void KZImageDownload::start() {
    spinner->setVisible(true);
    // Without this, a start during a running download would add a second rotation to the first.
    spinner->stopAllActions();
    spinner->runAction(pine::RepeatForever::create(pine::RotateBy::create(1.0f, 270)));
    refreshMenu->setVisible(false);
    fileName = KZPictureFiles::fileNameFor(url);
    pending.cancel();  // one completion at a time
    if (url.empty()) {
        failBecause("no picture URL");
        return;
    }
    pine::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = KZPictureCheck::kMaxBodyBytes;
    pending = pine::Director::getInstance()->http().send(
        std::move(request), [this](const pine::HttpResponse& response) { onImageDownLoaded(response); });
}

// Undoes what start showed. It leaves a pending request alone, so a completion can still arrive
// afterwards.
void KZImageDownload::fail() {
    spinner->stopAllActions();
    spinner->setRotation(0);
    spinner->setVisible(false);
    refreshMenu->setVisible(true);
}

void KZImageDownload::failBecause(const std::string& reason) {
    pine::log(pine::LogLevel::Warning, "download", url + ": " + reason);
    fail();
}

void KZImageDownload::onImageDownLoaded(const pine::HttpResponse& response) {
    pending = {};
    if (!response.succeeded()) {
        // Status 0 means that no HTTP answer came, and the transfer's own error is logged instead.
        // A 404 gives "HTTP status 404".
        failBecause(response.status ? "HTTP status " + std::to_string(response.status) : "no answer: " + response.error);
        return;
    }
    // The body may be 8 MiB and its pixels 16 MiB. Running out of memory here ends in the refresh
    // button instead of an exception leaving the completion.
    try {
        takePicture(response.body);
    } catch (const std::bad_alloc&) {
        failBecause("out of memory");
    }
}

void KZImageDownload::takePicture(const std::string& body) {
    if (std::string problem = KZPictureCheck::problemWith(body); !problem.empty()) {
        failBecause(problem);
        return;
    }
    std::string error;
    auto image = pine::decodePng(std::vector<uint8_t>(body.begin(), body.end()), &error);
    if (!image) {
        failBecause(error);
        return;
    }
    std::error_code ec;
    // The error_code form does not throw when the folder cannot be made; saving into a missing
    // folder then fails below with its own reason.
    std::filesystem::create_directories(KZPictureFiles::folder(), ec);
    // The file holds the decoded image encoded again, not the bytes received.
    if (!pine::savePng(*image, KZPictureFiles::folder() / fileName, &error)) {
        failBecause(error);
        return;
    }
    // The file just written is what the name shows from now on, not a texture of its past content.
    std::string picture = KZPictureFiles::resourceName(fileName);
    // Read the size now, because the next statement moves the image away.
    float width = float(image->width), height = float(image->height);
    pine::Director::getInstance()->textures().replace(picture, std::move(*image));

    spinner->stopAllActions();
    spinner->setRotation(0);
    spinner->setVisible(false);
    // A target of 200 over a picture 100 wide gives a scale of 2. A target side of 0 or less
    // leaves that axis as it was.
    if (target.width > 0) node->setScaleX(target.width / width);
    if (target.height > 0) node->setScaleY(target.height / height);
    if (!showPicture(picture)) failBecause("the saved picture cannot be shown");
}
