// The seven start-up calls against the embedded server, as the simulator and the
// desktop program run them (the game's calls on the engine's HTTP client, each one
// settled before the next), beside the same seven POSTs sent back to back by one curl
// handle on one kept-alive connection: what the calls cost over the HTTP itself.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "EmbeddedServer.h"
#include "HeadlessEngine.h"
#include "RecordingHost.h"
#include "SimNetwork.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "net/NetManager.h"

namespace {

struct Served {
    HeadlessEngine engine;
    RecordingHost host{HostAnswers{}};  // the member and package the simulator's phone has
    std::unique_ptr<quindle::server::EmbeddedServer> server;
    std::string error;

    Served() {
        if (!engine.error().empty()) {
            error = engine.error();
            return;
        }
        pine::Director::getInstance()->setJavaBridge(host.table());
        server = quindle::server::EmbeddedServer::start({}, &error);
        if (server) NetManager::setBaseUrl(server->baseUrl());
    }
};

void BM_StartupCalls(benchmark::State& state) {
    Served served;
    if (!served.server) {
        state.SkipWithError(served.error.c_str());
        return;
    }
    size_t requests = 0;
    pine::Director::getInstance()->http().onSend = [&](const pine::HttpRequest&) { ++requests; };
    for (auto _ : state) {
        std::string error;
        if (!SimNetwork::runStartupCalls(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["requests_per_run"] = double(requests) / double(state.iterations());
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_SevenPostsOnOneConnection(benchmark::State& state) {
    Served served;
    if (!served.server) {
        state.SkipWithError(served.error.c_str());
        return;
    }
    // The requests exactly as the game sends them.
    std::vector<pine::HttpRequest> sent;
    pine::Director::getInstance()->http().onSend = [&](const pine::HttpRequest& r) { sent.push_back(r); };
    std::string error;
    if (!SimNetwork::runStartupCalls(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, discard);
    for (auto _ : state) {
        for (const pine::HttpRequest& request : sent) {
            curl_slist* headers = nullptr;
            for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_URL, request.url.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, long(request.body.size()));
            CURLcode result = curl_easy_perform(curl.get());
            curl_slist_free_all(headers);
            if (result != CURLE_OK) {
                state.SkipWithError(curl_easy_strerror(result));
                return;
            }
        }
    }
    state.counters["requests_per_run"] = double(sent.size());
}

}  // namespace

BENCHMARK(BM_StartupCalls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SevenPostsOnOneConnection)->Unit(benchmark::kMillisecond)->UseRealTime();
