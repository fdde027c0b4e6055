#pragma once

#include <string>

// The start notices and switches of this run. The three flags, once set by an
// answer, stay set when the start-up calls repeat.
class StartInfo {
public:
    // A fresh start: the flags down, the notice empty.
    static void reset();

    static bool IsShow;
    static std::string NoticeText;
    static bool IsUpdate;
    static int AppVersion;
    static bool IsMTShow;
};
