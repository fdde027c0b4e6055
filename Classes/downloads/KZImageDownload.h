#pragma once

#include <functional>
#include <string>

#include "engine/HttpClient.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// What both picture nodes share: the spinner and the refresh button on the node, the
// download, the checks on its body, the file in the downloads folder, and the scale.
// It lives inside its node, which it never outlives.
class KZImageDownload {
public:
    // Shows the saved picture (its engine name) on the node; false when it cannot.
    using ShowPicture = std::function<bool(const std::string& picture)>;

    KZImageDownload() = default;
    // A completion that comes after the node is gone goes nowhere.
    ~KZImageDownload() { pending.cancel(); }
    KZImageDownload(const KZImageDownload&) = delete;
    KZImageDownload& operator=(const KZImageDownload&) = delete;

    // Adds the spinner and the hidden refresh button at the centre of the node's content;
    // false when their pictures cannot be loaded. `onRefresh` is the button's handler.
    bool setUp(pine::Node* owner, const std::string& pictureUrl, pine::Size targetSize, ShowPicture show,
               pine::MenuItem::Callback onRefresh);

    void start();
    void fail();
    void onImageDownLoaded(const pine::HttpResponse& response);
    void stopResponseCallBack() { pending.cancel(); }

    bool isPending() const { return pending.listening(); }
    const std::string& getUrl() const { return url; }
    pine::Sprite* getSpinner() const { return spinner; }
    pine::Menu* getRefreshMenu() const { return refreshMenu; }

private:
    // One log line with the reason, then the failed state.
    void failBecause(const std::string& reason);
    // Checks, decodes, saves and shows the body of a successful answer.
    void takePicture(const std::string& body);

    pine::Node* node = nullptr;
    pine::HttpHandle pending;
    pine::Sprite* spinner = nullptr;     // a child of the node
    pine::Menu* refreshMenu = nullptr;   // a child of the node
    std::string url;
    pine::Size target;
    std::string fileName;  // the request's tag: where the picture is saved
    ShowPicture showPicture;
};
