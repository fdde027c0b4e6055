#pragma once

// What both HTTP clients (libcurl's and the browser's) keep on the main thread: the
// requests sent and who listens for each. Included by their sources only.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/HttpClient.h"

namespace pine {

// Main-thread side: what was sent and who listens for it.
struct HttpClient::Deliveries {
    struct Entry {
        HttpRequest request;
        std::shared_ptr<HttpHandle::Slot> slot;
    };

    explicit Deliveries(HttpClient* owner) : client(owner) {}

    void deliver(uint64_t id, const HttpResponse& response) {
        auto it = entries.find(id);
        if (it == entries.end()) return;
        Entry entry = std::move(it->second);
        entries.erase(it);
        ++delivered;
        if (client->onDeliver) client->onDeliver(entry.request, response);
        // Taken out first: the callback may destroy the handle's owner, or send again.
        HttpCallback callback = std::move(entry.slot->callback);
        entry.slot->callback = nullptr;
        if (callback) callback(response);
    }

    HttpClient* client;
    std::map<uint64_t, Entry> entries;
    uint64_t nextId = 1;
    uint64_t delivered = 0;
};

}  // namespace pine
