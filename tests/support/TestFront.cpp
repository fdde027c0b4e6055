// quindle-test-front: a crafted game server for simulator cases. It runs the reference
// server embedded, on a loopback port, behind a front on another port that passes every
// request on, except those to a stalled page: those it holds without an answer until the
// program it runs has ended. It runs PROGRAM with every argument "{server}" replaced by
// the front's address, and exits as PROGRAM does.
//
//   quindle-test-front [--config FILE] [--pictures DIR] [--stall PAGE]... -- PROGRAM ARGS...
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedServer.h"

extern char** environ;

namespace {

int usage(const std::string& why) {
    std::cerr << "quindle-test-front: " << why
              << "\nusage: quindle-test-front [--config FILE] [--pictures DIR] [--stall PAGE]... -- PROGRAM ARGS...\n";
    return 2;
}

// Takes the words by value because argv points into their own characters, which must stay in place
// until the spawn.
int run(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first word must be a path to the program.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "quindle-test-front: cannot start " << words[0] << '\n';
        return 127;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Follows the shell's convention: exit code 3 stays 3, and death by signal 9 becomes 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    quindle::server::EmbeddedServer::Options options;
    std::set<std::string> stalled;
    std::vector<std::string> program;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            // Everything after "--" belongs to the program, even words that look like options of
            // this one.
            program.assign(argv + i + 1, argv + argc);
            break;
        }
        // Each option takes a value, so this is checked before the name: an unknown option in last
        // place is reported as lacking one.
        if (i + 1 >= argc) return usage(arg + " needs a value");
        std::string value = argv[++i];
        if (arg == "--config") {
            std::ifstream in(value);
            if (!in) return usage("cannot read " + value);
            std::ostringstream text;
            text << in.rdbuf();
            options.configJson = text.str();
        } else if (arg == "--pictures") {
            options.pictureFolder = value;
        } else if (arg == "--stall") {
            stalled.insert(value);
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (program.empty()) return usage("no program to run");

    std::string error;
    auto server = quindle::server::EmbeddedServer::start(options, &error);
    if (!server) {
        std::cerr << "quindle-test-front: " << error << '\n';
        return 1;
    }
    std::mutex mutex;
    std::condition_variable ended;
    bool ending = false;
    httplib::Server front;
    auto pass = [&](const httplib::Request& request, httplib::Response& response) {
        // The leading slash is dropped, so "--stall a/b" holds requests for "/a/b".
        if (stalled.count(request.path.substr(1))) {
            std::unique_lock lock(mutex);
            // The predicate guards against spurious wake-ups and lets a request that arrives after
            // the end through at once.
            ended.wait(lock, [&] { return ending; });
            response.status = 503;
            return;
        }
        // A client for each request, so that handlers running at the same time share no
        // connection.
        httplib::Client back("127.0.0.1", server->port());
        auto answer = request.method == "POST"
                          ? back.Post(request.path, request.body, request.get_header_value("Content-Type"))
                          : back.Get(request.path);
        // Empty only when no reply came back; an error status from the embedded server is passed
        // on as it is.
        if (!answer) {
            response.status = 502;
            return;
        }
        response.status = answer->status;
        response.set_content(answer->body, answer->get_header_value("Content-Type"));
    };
    front.Post(".*", pass);
    front.Get(".*", pass);
    int port = front.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::cerr << "quindle-test-front: no loopback port\n";
        return 1;
    }
    std::thread serving([&] { front.listen_after_bind(); });
    // A program that ends at once could otherwise lead to stop() before the loop runs, and the
    // join would hang.
    for (int i = 0; i < 5000 && !front.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    for (std::string& word : program) {
        for (size_t at = word.find("{server}"); at != std::string::npos; at = word.find("{server}"))
            word.replace(at, 8, url);
    }
    int code = run(program);
    {
        // Set under the lock, so that a handler between its check and its sleep cannot miss the
        // wake-up.
        std::lock_guard lock(mutex);
        ending = true;
    }
    // Held requests are released before the join, because the serving thread cannot finish while a
    // handler still waits.
    ended.notify_all();
    front.stop();
    serving.join();
    return code;
}
