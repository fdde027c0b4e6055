/*
 * Sets up the process-wide director over real assets and a scratch folder, steps it by hand, and
 * takes it down again. A failed setup step leaves its reason in the error and skips the rest.
 */
#include "HeadlessEngine.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/HostTable.h"
#include "engine/Ref.h"

HeadlessEngine::HeadlessEngine() {
    pine::Director::destroyInstance();
    std::filesystem::path assets = QUINDLE_BENCH_ASSET_DIR;
    if (!std::filesystem::is_directory(assets / "images")) {
        error_ = "no assets in " + assets.string() + " (build the 'assets' target)";
        return;
    }
    // mkdtemp replaces the six X's in place, so afterwards the pattern holds the folder's real
    // path.
    std::string pattern = (std::filesystem::temp_directory_path() / "quindle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a temporary writable folder";
        return;
    }
    writable_ = pattern;

    pine::Director* director = pine::Director::getInstance();
    director->files().setResourceRoot(assets);
    director->files().setWritableFolder(writable_);
    director->setJavaBridge(std::make_shared<pine::HostTable>());
    AppDelegate::setUpView();
}

HeadlessEngine::~HeadlessEngine() {
    pine::Director::destroyInstance();
    pine::AutoreleasePool::shared().drain();
    // Still empty if the constructor gave up before making the folder.
    if (!writable_.empty()) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }
}

void HeadlessEngine::advance(double seconds) {
    pine::Director* director = pine::Director::getInstance();
    // Rounded up: at an interval of 0.25, 0.6 seconds takes 3 frames.
    auto count = static_cast<long>(std::ceil(seconds / director->getAnimationInterval()));
    for (long i = 0; i < count; ++i) director->stepFrame();
}
