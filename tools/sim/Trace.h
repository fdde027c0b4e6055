#pragma once

#include <ostream>
#include <set>
#include <string>

namespace pine {
class Node;
}

// Writes one line per event, game time first: "T kind details".
class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}

    void line(const std::string& kind, const std::string& details);
    // Hooks the engine's observers (scenes, sound, settings, HTTP, host calls) to this trace.
    void attach();
    // Reports what the game changed without an observer: the screen identifier and
    // new toast strips. Called after every frame and every input event.
    void poll();

private:
    void findToasts(pine::Node* scene);

    std::ostream& out_;
    int lastScreen_ = -1;
    std::set<const pine::Node*> seenToasts_;
};
