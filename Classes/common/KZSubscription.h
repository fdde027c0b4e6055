#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A listening that ends with its token: the owner keeps the token as a member, and
// when the owner dies the listener is cut off, whatever the source still sends.
class KZSubscription {
public:
    KZSubscription() = default;
    KZSubscription(KZSubscription&&) noexcept = default;
    KZSubscription& operator=(KZSubscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::move(other.cancel_);
        }
        return *this;
    }
    ~KZSubscription() { cancel(); }

    // Stops listening now; nothing happens if it already has.
    void cancel() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }

private:
    template <typename... Args>
    friend class KZSignal;
    explicit KZSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

    std::function<void()> cancel_;
};

// Tells each of its listeners, in the order they came, what happened. A listener that
// goes while the news is being sent is not told; one that comes then is told next time.
template <typename... Args>
class KZSignal {
public:
    KZSubscription subscribe(std::function<void(Args...)> listener) {
        int id = ++listeners_->lastId;
        listeners_->entries.push_back({id, std::move(listener)});
        std::weak_ptr<Listeners> weak = listeners_;
        return KZSubscription([weak, id] {
            if (auto listeners = weak.lock()) std::erase_if(listeners->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    void emit(Args... args) const {
        std::vector<int> ids;
        for (const Entry& e : listeners_->entries) ids.push_back(e.id);
        for (int id : ids) {
            auto& entries = listeners_->entries;
            auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries.end()) continue;
            std::function<void(Args...)> listener = it->listener;  // it may unsubscribe itself
            listener(args...);
        }
    }

    size_t listenerCount() const { return listeners_->entries.size(); }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> listener;
    };
    struct Listeners {
        int lastId = 0;
        std::vector<Entry> entries;
    };
    // Shared with the tokens, so that a token outliving its signal cuts nothing.
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};
