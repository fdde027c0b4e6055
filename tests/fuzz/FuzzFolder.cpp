/*
 * Makes one temporary folder on the first call and returns the same path from then on, with
 * /dev/shm preferred to the system's temporary directory.
 */
#include "FuzzFolder.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path makeFolder() {
    std::error_code ec;
    fs::path parent = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (parent / "quindle-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

}  // namespace

const fs::path& fuzzFolder() {
    static const fs::path folder = [] {
        fs::path made = makeFolder();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fuzzFolder(), ec);
        });
        return made;
    }();
    return folder;
}
