// A process for the engine tests to watch from outside or to kill:
//   engine_child decode FILE CEILING_MIB   decodes a PNG under a memory ceiling and
//       prints "decoded W x H" or "refused REASON", then "peak-growth-kib N"
//   engine_child save-forever FILE         saves settings again and again, printing
//       each saved counter on its own line, until it is killed
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "SettingsWriter.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

long peakRssKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The address space this process has now, plus `mib`. Sanitizers reserve terabytes of
// shadow up front and cannot run under such a limit: there only the peak is measured.
void setCeiling(long mib) {
#if !defined(__SANITIZE_ADDRESS__)
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(mib) * 1024 * 1024;
    rlimit ceiling{limit, limit};
    if (setrlimit(RLIMIT_AS, &ceiling) != 0) std::perror("setrlimit");
#else
    (void)mib;
#endif
}

int decode(const char* file, long ceilingMib) {
    std::optional<std::vector<uint8_t>> bytes = pine::readFile(file);
    if (!bytes) return 2;
    pine::setLogSink([](pine::LogLevel, const std::string&, const std::string& text) {
        std::printf("log %s\n", text.c_str());
    });
    setCeiling(ceilingMib);
    long before = peakRssKib();
    std::string error;
    std::optional<pine::Image> image = pine::decodePng(*bytes, &error);
    long growth = peakRssKib() - before;
    if (image) std::printf("decoded %d x %d\n", image->width, image->height);
    else std::printf("refused %s\n", error.c_str());
    std::printf("peak-growth-kib %ld\n", growth);
    return 0;
}

int saveForever(const char* file) {
    pine::SettingsStore store(file);
    for (int counter = store.getInteger(SettingsWriter::kCounterKey) + 1;; ++counter) {
        SettingsWriter::fill(store, counter);
        if (!store.flush()) return 1;
        std::string line = std::to_string(counter) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "decode" && argc == 4) return decode(argv[2], std::atol(argv[3]));
    if (mode == "save-forever" && argc == 3) return saveForever(argv[2]);
    std::fprintf(stderr, "usage: engine_child decode FILE CEILING_MIB | save-forever FILE\n");
    return 2;
}
