// The settings file: whatever a file holds, loading it and saving it gives a file that
// loads and saves to the same bytes again, and no save leaves a temporary file behind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> loadAndSave(const fs::path& file) {
    pine::SettingsStore store(file);
    FUZZ_CHECK(store.flush(), "a store saves");
    std::optional<std::vector<uint8_t>> saved = pine::readFile(file);
    FUZZ_CHECK(saved.has_value(), "the saved file reads back");
    return *saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A corrupt file is logged each time; thousands of lines a second help nobody.
    pine::setLogSink([](pine::LogLevel, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = fuzzFolder() / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::vector<uint8_t> first = loadAndSave(file);
    std::vector<uint8_t> second = loadAndSave(file);
    FUZZ_CHECK(first == second, "load, save, load, save gives the same file");
    size_t entries = std::distance(fs::directory_iterator(fuzzFolder()), fs::directory_iterator());
    FUZZ_CHECK(entries == 1, "saving leaves no temporary file");
    return 0;
}
