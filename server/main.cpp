// quindle-server: the reference game server, standalone.
#include <signal.h>
#include <sys/resource.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>

#include "GameServer.h"
#include "SampleConfig.h"

namespace {

const char* const kUsage =
    "usage: quindle-server --db FILE|URL [--config FILE] [--pictures DIR] [--port N] [--host ADDRESS] [--threads N]\n"
    "                     [--web DIR]\n"
    "  --db FILE       the SQLite database of the members (created when missing)\n"
    "  --db URL        or a PostgreSQL database, postgresql://USER@HOST:PORT/NAME\n"
    "  --config FILE   notices, switches, versions and app lists (default: the sample)\n"
    "  --pictures DIR  the folder holding pictures/NAME.png (default: the build's generated assets)\n"
    "  --port N        default 8080\n"
    "  --host ADDRESS  the address to listen on (default 127.0.0.1)\n"
    "  --threads N     serving threads, each with a database connection (default 16)\n"
    "  --web DIR       serves the browser page built into DIR (scripts/web.sh build) under /play/\n";

// The whole text must be a number within the range: "80x" fails because parsing stops before the
// end, and 70000 fails as a port although it parses. *out may already be overwritten when this
// returns false, so callers must not go on with it.
bool parseInt(const std::string& text, int minimum, int maximum, int* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && *out >= minimum && *out <= maximum;
}

// Every connection is a descriptor: take all the system allows this process.
void raiseDescriptorLimit() {
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without privileges. If either call
    // fails, the server goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Gives the exit code for a wrong command line, 2; a failure while starting up exits with 1.
int usageError(const std::string& message) {
    std::cerr << "quindle-server: " << message << '\n' << kUsage;
    return 2;
}

}  // namespace

// Starts up in an order that matters: options, configuration, database, signal mask, page check,
// server, bind, and only then the thread that waits for a stop signal. Each failure before that
// thread exists can simply return, as there is nothing to join.
int main(int argc, char** argv) {
    using namespace quindle::server;
    GameServer::Settings settings;
    std::string database;
    std::string configFile;
    std::string pictureFolder = QUINDLE_DEFAULT_PICTURE_FOLDER;
    std::string webFolder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // Names are checked before values, so an unknown option at the end of the line is reported
        // as unknown and not as lacking a value.
        static const std::set<std::string> kOptions = {"--db", "--config", "--pictures", "--port", "--host", "--threads", "--web"};
        if (!kOptions.count(arg)) return usageError("unknown option " + arg);
        if (i + 1 >= argc) return usageError(arg + " needs a value");
        // Advancing i here consumes the value, so the loop continues with the next option.
        std::string value = argv[++i];
        if (arg == "--db") {
            database = value;
        } else if (arg == "--config") {
            configFile = value;
        } else if (arg == "--pictures") {
            pictureFolder = value;
        } else if (arg == "--port") {
            // Port 0 is allowed: the system then picks a free one.
            if (!parseInt(value, 0, 65535, &settings.port)) return usageError("--port takes 0 to 65535");
        } else if (arg == "--host") {
            settings.host = value;
        } else if (arg == "--web") {
            webFolder = value;
        } else if (arg == "--threads") {
            if (!parseInt(value, 1, 1024, &settings.threads)) return usageError("--threads takes 1 to 1024");
        }
    }
    if (database.empty()) return usageError("--db is required");

    std::string error;
    // Both ways give the same optional, so one check below covers a bad file and a bad sample.
    auto config =
        configFile.empty() ? parseServerConfig(sampleConfigJson(), &error) : loadServerConfig(configFile, &error);
    if (!config) {
        std::cerr << "quindle-server: " << error << '\n';
        return 1;
    }
    raiseDescriptorLimit();
    // Has to be set before the configuration is moved into the server.
    config->pictureFolder = pictureFolder;
    // One database connection for each serving thread.
    auto store = CoinStore::open(database, &error, settings.threads);
    if (!store) {
        std::cerr << "quindle-server: " << error << '\n';
        return 1;
    }
    // Stop signals are taken by a thread of their own, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs these signals blocked, and threads started from here on inherit the mask.
    // Otherwise a serving thread could receive SIGTERM and its default action would end the
    // process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (!webFolder.empty() && !std::filesystem::is_regular_file(std::filesystem::path(webFolder) / "index.html")) {
        std::cerr << "quindle-server: no page in " << webFolder << " (build it with scripts/web.sh build)\n";
        return 1;
    }
    // Both arguments are moved from; config and store must not be used after this line.
    GameServer server(std::move(*config), std::move(store));
    if (!webFolder.empty()) server.serveWebPage(webFolder);
    if (!server.bind(settings, &error)) {
        std::cerr << "quindle-server: " << error << '\n';
        return 1;
    }
    // The lambda holds references to stopSignals and server, which therefore have to outlive the
    // thread; the join below sees to that.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    // Printed after the bind and with the server's own port, since settings.port may still be 0.
    std::cout << "quindle-server: serving on http://" << settings.host << ":" << server.port() << "/" << std::endl;
    server.serve();
    // Destroying a thread that is still joinable would terminate the process.
    stopper.join();
    return 0;
}
