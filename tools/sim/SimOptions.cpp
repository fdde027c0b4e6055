/*
 * Reads the simulator's command line into a SimOptions in one pass from left to right. A branch
 * for each option fetches its value through the `value` lambda, checks it and stores it; a word
 * that is no option becomes the script. The first bad word ends the parse with nullopt and the
 * reason in `*error`. Options are checked one by one and not against each other, so `--coin`
 * without `--offline` is accepted here.
 */
#include "SimOptions.h"

#include <charconv>
#include <cstring>

const char* const kSimUsage =
    "usage: quindle-sim [--start stage:N|select|main|intro] [--seed N] [--settings DIR] [--assets DIR]\n"
    "                   [--offline [--coin N] [--cur-stage N] [--share 0|1] [--tnk 0|1]]\n"
    "                   [--member ID] [--app-version N] [--package NAME] [--host-init true|false]\n"
    "                   [--server URL] SCRIPT|-\n";

namespace {

// Accepts a text only when all of it is a number that fits T. from_chars takes no leading blank or
// "+", and no minus sign for an unsigned type. As uint32_t, 4294967295 passes and 4294967296 is
// out of range.
template <typename T>
bool parseNumber(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string* error) {
    SimOptions options;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own `i`, so the value is not read again as an option. The next word
        // is taken whatever it looks like: `--member -x` gives the member "-x".
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--start") {
            if (!value(&v)) return std::nullopt;
            // Stays 0 for the three named starts, so `startStage` is above 0 only for a stage.
            int n = 0;
            // What is none of the three names must be "stage:N". The prefix is compared before
            // substr(6), which would throw on a shorter text. "stage:7" gives 7, while "stage:"
            // and "stage:11" are refused.
            if (v == "select") {
                options.startSelect = true;
            } else if (v == "main") {
                options.startMain = true;
            } else if (v == "intro") {
                options.startIntro = true;
            } else if (v.rfind("stage:", 0) != 0 || !parseNumber(v.substr(6), &n) || n < 1 || n > 10) {
                *error = "--start takes intro, main, select or stage:N with N from 1 to 10, not '" + v + "'";
                return std::nullopt;
            }
            // The word itself is kept too: Simulator::start() builds its scene from it and takes
            // an empty one as a normal launch.
            options.start = v;
            options.startStage = n;
        } else if (arg == "--seed") {
            if (!value(&v)) return std::nullopt;
            uint32_t seed = 0;
            if (!parseNumber(v, &seed)) {
                *error = "--seed takes an unsigned number, not '" + v + "'";
                return std::nullopt;
            }
            // Stored only when given, so 0 is a seed like any other and differs from no seed.
            options.seed = seed;
        } else if (arg == "--settings") {
            if (!value(&options.settingsDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(&options.assetsDir)) return std::nullopt;
        } else if (arg == "--server") {
            if (!value(&v)) return std::nullopt;
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                *error = "--server takes an http:// or https:// URL, not '" + v + "'";
                return std::nullopt;
            }
            options.serverUrl = v.back() == '/' ? v : v + "/";
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--coin" || arg == "--cur-stage" || arg == "--share" || arg == "--tnk") {
            if (!value(&v)) return std::nullopt;
            int n = 0;
            bool flag = arg == "--share" || arg == "--tnk";
            // One check serves four options: the two flags take 0 or 1, `--coin` takes any int
            // from 0, and `--cur-stage` goes to 11, one beyond the last stage `--start` accepts.
            if (!parseNumber(v, &n) || n < 0 || (flag && n > 1) || (arg == "--cur-stage" && (n < 1 || n > 11))) {
                *error = arg + (flag ? " takes 0 or 1" : arg == "--cur-stage" ? " takes 1 to 11" : " takes a whole number") +
                         ", not '" + v + "'";
                return std::nullopt;
            }
            if (arg == "--coin") options.coin = n;
            if (arg == "--cur-stage") options.curStage = n;
            if (arg == "--share") options.share = n;
            if (arg == "--tnk") options.tnk = n;
        } else if (arg == "--member") {
            if (!value(&options.host.memberId)) return std::nullopt;
        } else if (arg == "--app-version") {
            if (!value(&v)) return std::nullopt;
            // The number is parsed only as a check. The host's version is a string and keeps the
            // text as typed, so "007" stays "007".
            unsigned version = 0;
            if (!parseNumber(v, &version)) {
                *error = "--app-version takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            options.host.appVersion = v;
        } else if (arg == "--package") {
            if (!value(&options.host.packageName)) return std::nullopt;
        } else if (arg == "--host-init") {
            if (!value(&v)) return std::nullopt;
            if (v != "true" && v != "false") {
                *error = "--host-init takes true or false, not '" + v + "'";
                return std::nullopt;
            }
            options.host.initReady = v == "true";
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            *error = "unknown option " + arg;
            return std::nullopt;
        } else if (!haveScript) {
            // A lone "-" is too short for the option test above and lands here as the script's
            // name.
            options.script = arg;
            haveScript = true;
        } else {
            *error = "only one script may be given";
            return std::nullopt;
        }
    }
    // Can be judged only after the loop, since the script may stand before, between or after the
    // options.
    if (!haveScript) {
        *error = "no script given";
        return std::nullopt;
    }
    // Started at the intro, the script reports the running engine itself (host engine-start).
    options.host.engineStartAfterPermissions = !options.startIntro;
    return options;
}
