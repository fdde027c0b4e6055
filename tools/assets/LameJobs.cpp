/*
 * Encodes WAV data to MP3 by running one lame process per job, side by side. encodeMp3s writes the
 * WAV to a temporary file, opens an AtomicFile for the result and spawns the encoder on the two
 * paths; a second loop then waits for the processes in job order. An Encoding keeps both files
 * alive until its process has ended, and waitForLame commits the output only after exit code 0.
 * Errors from both loops are joined into one exception.
 */
#include "LameJobs.h"

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace assets {

namespace {

struct Encoding {
    // The input is never committed: AtomicFile only serves to remove it afterwards.
    std::unique_ptr<AtomicFile> input;
    std::unique_ptr<AtomicFile> output;
    pid_t pid = -1;
};

pid_t startLame(const std::string& lame, const Encoding& encoding) {
    const std::string input = encoding.input->temporaryPath().string();
    const std::string output = encoding.output->temporaryPath().string();
    // argv needs writable char pointers, so the arguments live in local strings that outlast the
    // spawn call.
    std::string arguments[] = {lame, "--quiet", "-b", "64", input, output};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), arguments[4].data(), arguments[5].data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (error != 0) throw std::runtime_error("cannot run " + lame + ": " + std::strerror(error));
    return pid;
}

// Empty when lame succeeded.
std::string waitForLame(Encoding& encoding) {
    int status = 0;
    // A signal can interrupt the wait while lame is still running, so EINTR means wait again.
    while (waitpid(encoding.pid, &status, 0) < 0) {
        if (errno != EINTR) return "cannot wait for lame: " + std::string(std::strerror(errno));
    }
    const std::string target = encoding.output->target().string();
    if (WIFSIGNALED(status)) return "lame was killed by signal " + std::to_string(WTERMSIG(status)) + " on " + target;
    if (WEXITSTATUS(status) != 0) return "lame failed with exit code " + std::to_string(WEXITSTATUS(status)) + " on " + target;
    encoding.output->commit();
    return {};
}

}  // namespace

void encodeMp3s(const std::string& lame, const std::vector<Mp3Job>& jobs) {
    std::vector<Encoding> started;
    // With the room reserved, push_back cannot reallocate and throw after a process has started,
    // which would leave it without a waiter.
    started.reserve(jobs.size());
    std::string failures;
    try {
        for (const Mp3Job& job : jobs) {
            Encoding encoding;
            encoding.input = std::make_unique<AtomicFile>(job.target.string() + ".wav");
            encoding.input->write(job.wav);
            encoding.output = std::make_unique<AtomicFile>(job.target);
            encoding.pid = startLame(lame, encoding);
            started.push_back(std::move(encoding));
        }
    } catch (const std::exception& error) {
        // A failed start ends the loop, so later jobs are not begun, but those already running are
        // still waited for and may commit.
        failures = error.what();
    }
    // Every started lame is waited for, so none outlives its temporary files.
    for (Encoding& encoding : started) {
        std::string failure;
        try {
            failure = waitForLame(encoding);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) failures += (failures.empty() ? "" : "\n") + failure;
    }
    if (!failures.empty()) throw std::runtime_error(failures);
}

}  // namespace assets
