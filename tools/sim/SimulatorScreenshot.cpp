// The `screenshot` line: the only part of the simulator that needs a GL context,
// which is made on first use so that every other script runs without one.
#include "Simulator.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/render/OffscreenRenderer.h"

bool Simulator::screenshot(const std::string& file, int line, ScriptError* error) {
    pine::Director* director = pine::Director::getInstance();
    if (!offscreen_) {
        pine::ContextError why;
        pine::Size size = director->getWinSize();
        offscreen_ = pine::OffscreenRenderer::create(size, size, &why);
        if (!offscreen_) {
            *error = {line, "cannot draw a screenshot: " + why.message, 1};
            return false;
        }
    }
    pine::Image frame = offscreen_->capture(director->getRunningScene());
    std::string why;
    if (!pine::savePng(frame, file, &why)) {
        *error = {line, "cannot write the screenshot " + file + ": " + why};
        return false;
    }
    return true;
}
