#pragma once

#include <string>
#include <vector>

#include "ServedGameFixture.h"
#include "net/holders/AppsADSInfoItem.h"
#include "scenes/main/MainScene.h"

// The title screen with the holders filled as the intro would fill them, and the
// scripted server serving their pictures.
class MainFixture : public ServedGameFixture {
protected:
    void SetUp() override;

    // `count` apps "app0", "app1" … with 64 x 64 icons, and AppsNum = count.
    void listApps(int count);
    // Promoted apps of the image notice and of the two-button popup, by package name.
    void listNotices(const std::vector<std::string>& packages);
    void listPopups(const std::vector<std::string>& packages);

    // Runs (or replaces the running scene with) a new title screen; its layer.
    MainScene* startMain();
    MainScene* mainLayer() const;
    // A new run on the same device: the engine starts afresh on the same writable folder
    // (the settings file stays), the run's state is reset and the holders keep what
    // the server said.
    void nextRun();

    pine::Node* listChild(int tag) const;
    std::string stored(const char* key) const;
    int storedCount(const char* key) const;

private:
    void serveItems(const std::vector<pine::RefPtr<AppsADSInfoItem>>& items);
};
