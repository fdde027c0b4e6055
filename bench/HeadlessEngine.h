#pragma once

#include <filesystem>
#include <string>

// The engine as the simulator runs it, for one benchmark run: a fresh director on the
// generated assets, a temporary writable folder, an in-process host and a 720 x 1280 view.
// Everything is torn down and the folder removed when it goes.
class HeadlessEngine {
public:
    HeadlessEngine();
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // Empty when the engine is ready; otherwise why it is not.
    const std::string& error() const { return error_; }

    // Runs whole frames until at least `seconds` of game time have passed.
    static void advance(double seconds);

private:
    std::filesystem::path writable_;
    std::string error_;
};
