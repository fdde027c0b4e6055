// The reference server's coin page over loopback HTTP: requests per second and
// latency percentiles at a fixed number of clients, each on one kept-alive connection.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedServer.h"
#include "common/KZBase64.h"

namespace {

constexpr int kRequestsPerClient = 200;

// The text goes in as a C string, so it is encoded only up to its first zero byte.
std::string b64(const std::string& text) { return KZBase64::getInstance()->Base64Encode(text.c_str()); }

// One round: every client posts its spends at once; gives each request's latency in µs.
std::vector<double> round(int port, int clients, int* failures) {
    // Each client thread writes only to its own slot, so no lock is needed. Both vectors get their
    // full size before the first thread starts and are never resized while threads run.
    std::vector<std::vector<double>> latencies(clients);
    std::vector<int> failed(clients, 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The client number is captured by value because the loop changes it while the threads
        // run. The rest is captured by reference, which holds because round() joins the threads
        // before it returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const std::string body = "MemberID=" + b64("bench-" + std::to_string(c)) + "&Coin=" + b64("-1");
            for (int i = 0; i < kRequestsPerClient; ++i) {
                auto begin = std::chrono::steady_clock::now();
                auto response = client.Post("/Game/Quindle/UpdateCoin.jsp", body,
                                            "application/x-www-form-urlencoded; charset=utf-8");
                auto end = std::chrono::steady_clock::now();
                // The test for a missing response comes first, as the others dereference it. A
                // failed request is counted, yet its time still joins the latencies below.
                if (!response || response->status != 200 || response->body.find("\"result\":1") == std::string::npos) {
                    ++failed[c];
                }
                latencies[c].push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (int c = 0; c < clients; ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        *failures += failed[c];
    }
    return all;
}

// Reorders the values in place, since only the wanted one has to be in its sorted position. With
// 1600 values, p = 0.50 picks index 800; p = 1 would give 1600, which is cut to the last index,
// 1599.
double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void runCoinPage(benchmark::State& state, const std::string& database) {
    const int clients = static_cast<int>(state.range(0));
    quindle::server::EmbeddedServer::Options options;
    options.configJson = R"({"startingCoins": 2000000000})";
    options.database = database;
    options.threads = clients;
    std::string error;
    auto server = quindle::server::EmbeddedServer::start(options, &error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // These ids match the ones round() posts with, so a member's first contact with the server
        // falls outside the timed rounds.
        httplib::Client client("127.0.0.1", server->port());
        for (int c = 0; c < clients; ++c) {
            client.Post("/Game/Quindle/MemberInfo.jsp", "MemberID=" + b64("bench-" + std::to_string(c)) + "&Version=1",
                        "application/x-www-form-urlencoded");
        }
    }
    std::vector<double> latencies;
    int failures = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        std::vector<double> one = round(server->port(), clients, &failures);
        // The sum covers whole rounds, including starting the threads and opening the connections,
        // and is the divisor for requests_per_s.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        latencies.insert(latencies.end(), one.begin(), one.end());
    }
    state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_us"] = percentile(latencies, 0.50);
    state.counters["p99_us"] = percentile(latencies, 0.99);
    state.counters["failures"] = failures;
    state.SetItemsProcessed(static_cast<int64_t>(latencies.size()));
}

void BM_CoinPageInMemory(benchmark::State& state) { runCoinPage(state, ":memory:"); }

void BM_CoinPageOnDisk(benchmark::State& state) {
    auto file = std::filesystem::temp_directory_path() / ("quindle-bench-" + std::to_string(getpid()) + ".db");
    runCoinPage(state, file.string());
    // The server lived inside runCoinPage(), so the database is closed by now. Removing a side
    // file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// The requests run on other threads, so real time is measured rather than the CPU time of the
// benchmark's own thread.
BENCHMARK(BM_CoinPageInMemory)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinPageOnDisk)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
