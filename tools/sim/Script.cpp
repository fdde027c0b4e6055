/*
 * Turns script text into typed ScriptCommand values without running any of them.
 * ScriptReader::next() cuts off comments, splits a line into words and gives them to parseLine(),
 * which chooses by the first word and leaves points, `host` and `settle` lines to helpers. The
 * parsers share one way of failing: they return false or nullopt with the reason in `*error`, and
 * next() adds the line number. parseScript() runs the same reader over a whole stream.
 */
#include "Script.h"

#include <cstdlib>
#include <cmath>
#include <sstream>

namespace {

// strtod rather than from_chars, which the browser build's C++ library lacks for
// floating point; what from_chars refuses (a sign "+", hexadecimal) stays refused.
bool parseDouble(const std::string& text, double* out) {
    // strtod would skip leading blanks and accept these forms, so they are refused beforehand.
    // Words such as "inf" and "nan" pass here and are caught by isfinite() below.
    if (text.empty() || text[0] == '+' || text.find_first_of("xX \t") != std::string::npos) return false;
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    // The number must reach to the end of the word: "12abc" stops at "a" and fails. "1e999"
    // overflows to infinity and fails too. `*out` has been written even when the result is false.
    return end == text.c_str() + text.size() && std::isfinite(*out);
}

// Takes one point off the front of `words`: "@IMAGE" or "X Y".
bool takePoint(std::vector<std::string>& words, size_t& at, ScriptPoint* out, std::string* error) {
    // `at` moves only on success, by one word for an image and by two for coordinates, so the
    // caller can go on with the next word.
    if (at >= words.size()) {
        *error = "a point is missing";
        return false;
    }
    if (words[at][0] == '@') {
        out->image = words[at].substr(1);
        if (out->image.empty()) {
            *error = "@ needs an image path";
            return false;
        }
        ++at;
        return true;
    }
    double x = 0, y = 0;
    // Both coordinates must be there and be numbers, so "10" alone and "10 @images/a.png" are
    // refused alike.
    if (at + 1 >= words.size() || !parseDouble(words[at], &x) || !parseDouble(words[at + 1], &y)) {
        *error = "a point is X Y in design points or @IMAGE";
        return false;
    }
    // A filled `point` is what marks coordinates; for an image it stays empty and
    // Simulator::resolve() searches for the node.
    out->point = pine::Vec2{static_cast<float>(x), static_cast<float>(y)};
    at += 2;
    return true;
}

// host engine-start | back | share | offer AMOUNT TEXT (the text is the rest of the line)
std::optional<ScriptCommand> parseHost(const std::vector<std::string>& words, std::string* error) {
    const std::string what = words.size() > 1 ? words[1] : "";
    // The word count is part of the condition, so "host back now" falls through to the general
    // message at the end.
    if ((what == "engine-start" || what == "back" || what == "share") && words.size() == 2) {
        if (what == "engine-start") return HostCommand{HostCommand::EngineStart, 0, {}};
        if (what == "back") return HostCommand{HostCommand::Back, 0, {}};
        return HostCommand{HostCommand::Share, 0, {}};
    }
    if (what == "offer" && words.size() >= 4) {
        double amount = 0;
        // The amount is read as a double, so "5.0" and "1e3" are whole and "2.5" is not. The limit
        // of 1e9 keeps the cast to int below in range.
        if (!parseDouble(words[2], &amount) || amount != std::floor(amount) || std::fabs(amount) > 1e9) {
            *error = "host offer takes a whole AMOUNT, then TEXT";
            return std::nullopt;
        }
        HostCommand offer{HostCommand::Offer, static_cast<int>(amount), {}};
        // The line was split at blanks, so the text is joined again with single spaces: any run of
        // blanks inside it shrinks to one.
        for (size_t i = 3; i < words.size(); ++i) offer.text += (i > 3 ? " " : "") + words[i];
        return offer;
    }
    *error = "host takes engine-start, back, share or offer AMOUNT TEXT";
    return std::nullopt;
}

// settle [S] and deliver [S]: S seconds of real time at most, 15 when not given.
std::optional<ScriptCommand> parseSettle(const std::vector<std::string>& words, std::string* error) {
    SettleCommand settle{15, words[0] == "deliver"};
    // The word count is tested first, so words[1] is read only when it exists. Zero seconds are
    // refused here, although `wait` accepts them.
    if (words.size() > 2 || (words.size() == 2 && (!parseDouble(words[1], &settle.seconds) || settle.seconds <= 0))) {
        *error = words[0] + " takes at most one positive number of seconds";
        return std::nullopt;
    }
    return settle;
}

// `words` must hold at least the verb; next() skips empty lines before calling this.
std::optional<ScriptCommand> parseLine(std::vector<std::string> words, std::string* error) {
    const std::string verb = words[0];
    size_t at = 1;
    // Reports the first word no parser has taken. In "tap 10 20 30" the point takes two words,
    // `at` is 3 of 4, and "30" is named as unexpected.
    auto noMore = [&]() {
        if (at == words.size()) return true;
        *error = "unexpected '" + words[at] + "' after " + verb;
        return false;
    };
    if (verb == "wait") {
        double s = 0;
        if (words.size() != 2 || !parseDouble(words[1], &s) || s < 0) {
            *error = "wait takes one non-negative number of seconds";
            return std::nullopt;
        }
        return WaitCommand{s};
    }
    if (verb == "tap") {
        TapCommand tap;
        if (!takePoint(words, at, &tap.at, error) || !noMore()) return std::nullopt;
        return tap;
    }
    if (verb == "drag") {
        // The time is optional. The preset 0.2 s becomes 12 moves at the simulator's 60 frames a
        // second.
        DragCommand drag{{}, {}, 0.2};
        if (!takePoint(words, at, &drag.from, error) || !takePoint(words, at, &drag.to, error)) return std::nullopt;
        // In "drag 0 0 50 50 1" the two points take words 1 to 4, so `at` is 5 and that word is
        // the time.
        if (at < words.size()) {
            if (!parseDouble(words[at], &drag.seconds) || drag.seconds < 0) {
                *error = "the drag time is a non-negative number of seconds";
                return std::nullopt;
            }
            ++at;
        }
        if (!noMore()) return std::nullopt;
        return drag;
    }
    if (verb == "back" || verb == "dump") {
        if (!noMore()) return std::nullopt;
        if (verb == "back") return BackCommand{};
        return DumpCommand{};
    }
    if (verb == "dialog") {
        if (words.size() != 2 || (words[1] != "ok" && words[1] != "cancel")) {
            *error = "dialog takes ok or cancel";
            return std::nullopt;
        }
        return DialogCommand{words[1] == "ok"};
    }
    if (verb == "screenshot") {
        if (words.size() != 2) {
            *error = "screenshot takes one file name";
            return std::nullopt;
        }
        return ScreenshotCommand{words[1]};
    }
    if (verb == "settle" || verb == "deliver") return parseSettle(words, error);
    if (verb == "host") return parseHost(words, error);
    *error = "unknown command '" + verb + "'";
    return std::nullopt;
}

}  // namespace

ScriptReader::Result ScriptReader::next(ScriptLine* line, ScriptError* error) {
    std::string text;
    while (std::getline(in_, text)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the script as written.
        ++number_;
        // A "#" starts a comment even in the middle of a word, so no file name or offer text can
        // contain one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream split(text);
        std::vector<std::string> words;
        for (std::string w; split >> w;) words.push_back(w);
        if (words.empty()) continue;
        std::string message;
        auto command = parseLine(words, &message);
        if (!command) {
            *error = ScriptError{number_, message};
            // The bad line has already been consumed, so another call would go on with the line
            // after it.
            return Result::Bad;
        }
        *line = {number_, *command};
        return Result::Line;
    }
    return Result::End;
}

std::variant<std::vector<ScriptLine>, ScriptError> parseScript(std::istream& in) {
    ScriptReader reader(in);
    std::vector<ScriptLine> lines;
    // The command is only a filler, since ScriptLine needs one; next() overwrites it before it is
    // stored.
    ScriptLine line{0, WaitCommand{0}};
    ScriptError error;
    for (;;) {
        switch (reader.next(&line, &error)) {
            case ScriptReader::Result::Line: lines.push_back(line); break;
            case ScriptReader::Result::End: return lines;
            // The commands read before the bad line are dropped, so a caller gets either the whole
            // script or the error.
            case ScriptReader::Result::Bad: return error;
        }
    }
}
