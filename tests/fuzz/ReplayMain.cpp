// The driver of a fuzz target built without libFuzzer: it runs every input of the
// corpus folders and files named, then, for -max_total_time seconds or -runs inputs,
// inputs made by mutating them. It reads libFuzzer's flags that matter here and skips
// the others, so that one command line serves both builds. It keeps no coverage: new
// inputs are not saved, but the one that breaks a property or crashes is written to
// -artifact_prefix as crash-replay (a corpus input is named before it runs).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, so that a target without an initializer still links; its address is then null, which main
// tests before calling.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The defaults mean "not given": maxTotalTime 0 and runs -1 set no limit, and maxLen 0 lets main
// choose. With neither limit given, only the corpus runs.
struct Flags {
    double maxTotalTime = 0;
    long runs = -1;
    unsigned long seed = 1;
    size_t maxLen = 0;
    std::string artifactPrefix = "./";
    std::string dictionary;
    std::vector<std::string> inputs;
};

Flags parseFlags(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-') {
            flags.inputs.push_back(arg);
            continue;
        }
        size_t eq = arg.find('=');
        if (eq == std::string::npos) continue;
        // For "-runs=100" the equals sign is at 5, so the name is the 4 characters after the dash
        // and the value is "100".
        std::string name = arg.substr(1, eq - 1), value = arg.substr(eq + 1);
        if (name == "max_total_time") flags.maxTotalTime = std::atof(value.c_str());
        else if (name == "runs") flags.runs = std::atol(value.c_str());
        else if (name == "seed") flags.seed = std::strtoul(value.c_str(), nullptr, 10);
        else if (name == "max_len") flags.maxLen = std::strtoul(value.c_str(), nullptr, 10);
        else if (name == "artifact_prefix") flags.artifactPrefix = value;
        else if (name == "dict") flags.dictionary = value;
    }
    return flags;
}

Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> inputFiles(const std::vector<std::string>& inputs) {
    std::vector<fs::path> files;
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            std::vector<fs::path> inFolder;
            // Only the folder's own regular files are taken; subfolders are not entered.
            for (const auto& entry : fs::directory_iterator(input, ec))
                if (entry.is_regular_file()) inFolder.push_back(entry.path());
            // Directory order is unspecified. Sorting keeps the run order, and the corpus index a
            // seed picks, the same from run to run.
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::is_regular_file(input, ec)) {
            files.emplace_back(input);
        } else {
            std::fprintf(stderr, "replay: no such input: %s\n", input.c_str());
            std::exit(1);
        }
    }
    return files;
}

// Lines of name="value" or "value", with \\, \" and \xNN escapes; # starts a comment.
std::vector<Bytes> readDictionary(const std::string& file) {
    std::vector<Bytes> tokens;
    if (file.empty()) return tokens;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t open = line.find('"');
        size_t close = line.rfind('"');
        // A line with a single quote has close equal to open and is skipped too. Whatever stands
        // before the first quote, such as a name, is ignored.
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        Bytes token;
        for (size_t i = open + 1; i < close; ++i) {
            // Both hex digits must lie before the closing quote. For \x41 the digits "41" give 65,
            // and i moves by 3 here and by 1 in the loop, past all four characters.
            if (line[i] == '\\' && i + 1 < close && line[i + 1] == 'x' && i + 3 < close) {
                token.push_back(uint8_t(std::strtoul(line.substr(i + 2, 2).c_str(), nullptr, 16)));
                i += 3;
            } else if (line[i] == '\\' && i + 1 < close) {
                // Any other escape stands for the character after the backslash, so \" gives a
                // quote.
                token.push_back(uint8_t(line[++i]));
            } else {
                token.push_back(uint8_t(line[i]));
            }
        }
        if (!token.empty()) tokens.push_back(std::move(token));
    }
    return tokens;
}

// What the crash handlers write out: the input being run.
const Bytes* currentInput = nullptr;
const char* currentName = "";
std::string crashFile;

// This runs inside signal handlers, so it keeps to open, write and close, with the file name built
// beforehand instead of being put together here. Between inputs there is nothing to save and it
// returns at once.
void writeCurrentInput() {
    if (!currentInput) return;
    int fd = ::open(crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, currentInput->data(), currentInput->size());
    (void)ignored;
    ::close(fd);
    const char* lead = "replay: the failing input (";
    ignored = ::write(2, lead, std::strlen(lead));
    ignored = ::write(2, currentName, std::strlen(currentName));
    ignored = ::write(2, ") is in ", 8);
    ignored = ::write(2, crashFile.c_str(), crashFile.size());
    ignored = ::write(2, "\n", 1);
}

void onDeadlySignal(int signal) {
    writeCurrentInput();
    // With the default action back in place, the raised signal ends the process as the original
    // one would have; otherwise it would come back to this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installCrashHandlers(const Flags& flags) {
    crashFile = flags.artifactPrefix + "crash-replay";
    // SIGABRT is what a broken FUZZ_CHECK raises, so failed properties are saved the same way as
    // crashes.
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onDeadlySignal);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer ends the process itself after a report, so the write is hung on its death
    // callback as well.
    __sanitizer_set_death_callback(writeCurrentInput);
#endif
}

// Every random choice goes through below() and one generator, so the same seed, corpus, dictionary
// and length limit repeat the same sequence of inputs in the same build.
class Mutator {
public:
    Mutator(unsigned long seed, std::vector<Bytes> dictionary, size_t maxLen)
        : random_(seed), dictionary_(std::move(dictionary)), maxLen_(maxLen) {}

    Bytes mutate(const std::vector<Bytes>& corpus) {
        // The corpus must hold at least one entry, which main ensures; the entry itself may be
        // empty. It is copied, so the edits never change the corpus.
        Bytes bytes = corpus[below(corpus.size())];
        size_t steps = 1 + below(4);
        for (size_t i = 0; i < steps; ++i) step(bytes, corpus);
        // Steps may grow the bytes past the limit in between; the cut comes once, at the end.
        if (bytes.size() > maxLen_) bytes.resize(maxLen_);
        return bytes;
    }

private:
    // The zero case is needed because n - 1 would wrap around to the largest size_t.
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    void step(Bytes& bytes, const std::vector<Bytes>& corpus) {
        static const uint8_t interestingBytes[] = {0, 1, 0x7f, 0x80, 0xff, '0', '1', '-', '=', '&', '"', '{', '}'};
        static const uint32_t interestingWords[] = {0, 1, 0x7ffffff0, 0x7fffffff, 0x80000000, 0xffffffff, 8192, 65536};
        // This may equal the size, which is a valid place to insert but not to erase or copy from;
        // cases 3 and 5 therefore test it first.
        size_t at = below(bytes.size() + 1);
        // One of nine edits is drawn. One that cannot apply, such as a bit flip on empty bytes,
        // leaves the input as it is.
        switch (below(9)) {
            case 0:
                if (!bytes.empty()) bytes[below(bytes.size())] ^= uint8_t(1u << below(8));
                break;
            case 1:
                if (!bytes.empty()) bytes[below(bytes.size())] = uint8_t(below(256));
                break;
            case 2:
                if (!bytes.empty()) bytes[below(bytes.size())] = interestingBytes[below(sizeof interestingBytes)];
                break;
            case 3:
                // Removes at least one byte and at most a quarter of the size plus one: with 8
                // bytes, 1 to 3, or fewer near the end.
                if (at < bytes.size()) bytes.erase(bytes.begin() + long(at),
                                                   bytes.begin() + long(std::min(bytes.size(), at + 1 + below(bytes.size() / 4 + 1))));
                break;
            case 4:
                for (size_t n = 1 + below(8); n > 0; --n) bytes.insert(bytes.begin() + long(at), uint8_t(below(256)));
                break;
            case 5:
                if (at < bytes.size()) {
                    // The piece is copied out first, because a vector must not insert a range of
                    // its own elements into itself.
                    Bytes piece(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + 1 + below(16))));
                    bytes.insert(bytes.begin() + long(below(bytes.size() + 1)), piece.begin(), piece.end());
                }
                break;
            case 6: {
                // Joins the head of this input to the tail of a corpus entry, which may be the
                // entry it started from.
                const Bytes& other = corpus[below(corpus.size())];
                size_t from = below(other.size() + 1);
                bytes.resize(std::min(at, bytes.size()));
                bytes.insert(bytes.end(), other.begin() + long(from), other.end());
                break;
            }
            case 7:
                if (!dictionary_.empty()) {
                    const Bytes& token = dictionary_[below(dictionary_.size())];
                    bytes.insert(bytes.begin() + long(at), token.begin(), token.end());
                }
                break;
            default:
                if (bytes.size() >= 4) {
                    uint32_t word = interestingWords[below(std::size(interestingWords))];
                    // With exactly 4 bytes the only place is 0; subtracting 3 keeps all four
                    // writes inside.
                    size_t where = below(bytes.size() - 3);
                    // The highest byte goes first, so 0x7ffffff0 is stored as 7f ff ff f0, the
                    // order in which FuzzInput::int32 reads it back.
                    for (int k = 0; k < 4; ++k) bytes[where + size_t(k)] = uint8_t(word >> (24 - 8 * k));
                }
                break;
        }
    }

    std::mt19937_64 random_;
    std::vector<Bytes> dictionary_;
    size_t maxLen_;
};

void run(const Bytes& bytes, const char* name) {
    // Only the address is kept, so the bytes must stay in place until the target returns. Clearing
    // it afterwards keeps a later crash from being blamed on this input.
    currentInput = &bytes;
    currentName = name;
    // As libFuzzer does, an empty input still comes at a valid address.
    static const uint8_t none = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    currentInput = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Parsed before the target's initializer, which receives pointers to argc and argv and may
    // change them.
    Flags flags = parseFlags(argc, argv);
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    installCrashHandlers(flags);

    std::vector<Bytes> corpus;
    for (const fs::path& file : inputFiles(flags.inputs)) {
        corpus.push_back(readBytes(file));
        // Named first: UndefinedBehaviorSanitizer ends the process without the handlers.
        std::fprintf(stderr, "replay: %s\n", file.c_str());
        run(corpus.back(), file.c_str());
    }
    std::printf("replay: %zu inputs of the corpus ran\n", corpus.size());
    // With no corpus, one empty input gives the mutator something to start from.
    if (corpus.empty()) corpus.emplace_back();

    size_t longest = 0;
    for (const Bytes& bytes : corpus) longest = std::max(longest, bytes.size());
    // Without -max_len the limit is 4096 or the longest corpus input, whichever is larger, so no
    // corpus entry is cut merely for its length.
    Mutator mutator(flags.seed, readDictionary(flags.dictionary), flags.maxLen ? flags.maxLen : std::max<size_t>(4096, longest));
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now(), end = start + std::chrono::duration_cast<Clock::duration>(
                                                             std::chrono::duration<double>(flags.maxTotalTime));
    bool bounded = flags.maxTotalTime > 0 || flags.runs >= 0;
    long done = 0;
    // A limit that was not given is left out of the test, and the first of those given to be
    // reached ends the loop. With -runs=0 no mutated input runs at all.
    while (bounded && (flags.runs < 0 || done < flags.runs) && (flags.maxTotalTime <= 0 || Clock::now() < end)) {
        Bytes bytes = mutator.mutate(corpus);
        run(bytes, "a mutated input");
        ++done;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("replay: %ld mutated inputs ran in %.1f s\n", done, seconds);
    // These two lines use the labels of libFuzzer's final statistics, so the same reader can take
    // them from either build.
    std::printf("stat::number_of_executed_units: %ld\n", long(corpus.size()) + done);
    // The clock starts after the corpus has run, so the rate counts mutated inputs only; the test
    // avoids a division by zero.
    std::printf("stat::average_exec_per_sec: %.0f\n", seconds > 0 ? double(done) / seconds : 0.0);
    return 0;
}
