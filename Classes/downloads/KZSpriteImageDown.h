#pragma once

#include <string>

#include "downloads/KZImageDownload.h"
#include "engine/Sprite.h"

// A sprite that becomes a picture downloaded from a URL, scaled to width x height:
// a turning spinner while it downloads, a refresh button when that fails.
class KZSpriteImageDown : public pine::Sprite {
public:
    static KZSpriteImageDown* create(const std::string& url, float width, float height);
    std::string className() const override { return "KZSpriteImageDown"; }

    void start() { download.start(); }
    void fail() { download.fail(); }
    void onImageDownLoaded(const pine::HttpResponse& response) { download.onImageDownLoaded(response); }
    void refreshBtnCallBack(pine::Ref* sender);
    // Users call it before they remove the node while a download may still run.
    void stopResponseCallBack() { download.stopResponseCallBack(); }

    const KZImageDownload& state() const { return download; }

private:
    KZSpriteImageDown() = default;
    bool init(const std::string& url, pine::Size size);

    KZImageDownload download;
};
