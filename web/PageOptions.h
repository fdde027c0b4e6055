#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the page's address asks for: "?driven" advances the game only inside
// window.quindle.run; "start=stage:N", "start=select" or "start=main" (driven only) opens
// there after the start-up calls, and "start=intro" at the intro, whose engine start the
// script reports (host engine-start), as the simulator's --start; "seed=N" seeds the game's random
// source; "member=ID" (driven only) is the member identifier the host answers.
struct PageOptions {
    bool driven = false;
    std::string start;  // empty: the application's own first scene
    int startStage = 0;
    bool startSelect = false;
    bool startMain = false;
    bool startIntro = false;
    std::optional<uint32_t> seed;
    std::string memberId;
};

// Reads a query string ("?a=b&c", the "?" optional); nothing and *error for a value
// that cannot be used. Keys it does not know are left for the page.
std::optional<PageOptions> parsePageOptions(const std::string& query, std::string* error);
