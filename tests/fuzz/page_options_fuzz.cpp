// The browser page's address: any query is read or refused with a reason, and what is
// read holds only values the page can use.
#include <cctype>
#include <string>

#include "FuzzCheck.h"
#include "PageOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string query(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto options = parsePageOptions(query, &error);
    if (!options) {
        FUZZ_CHECK(!error.empty(), "a refused address says why");
        return 0;
    }
    FUZZ_CHECK(options->driven || (options->start.empty() && options->memberId.empty()),
               "start and member are read for the driven page only");
    int starts = int(options->startSelect) + int(options->startMain) + int(options->startIntro) +
                 int(options->startStage != 0);
    FUZZ_CHECK(starts == (options->start.empty() ? 0 : 1), "a start names exactly one place");
    FUZZ_CHECK(options->startStage >= 0 && options->startStage <= 10, "a start stage is one of the ten");
    FUZZ_CHECK(options->memberId.size() <= 64, "a member identifier is short");
    for (char c : options->memberId)
        FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_',
                   "a member identifier is letters, digits, '-' and '_'");
    return 0;
}
