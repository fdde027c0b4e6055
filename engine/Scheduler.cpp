#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace pine {
namespace {
// Frame steps add up in floating point; a time within this of its mark counts as reached.
constexpr double kEpsilon = 1e-4;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay) {
    unschedule(target, key);
    double first = delay > 0 ? delay : interval;
    entries_.push_back({target, key, std::move(fn), interval, repeat, first});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Entry& e : entries_) {
        if (e.target == target && e.key == key) e.dead = true;
    }
}

void Scheduler::unscheduleAll(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.dead = true;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && e.target == target && e.key == key;
    });
}

bool Scheduler::hasAny() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
}

bool Scheduler::hasRunnable() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.dead && e.target->isRunning(); });
}

void Scheduler::update(float dt) {
    // Entries scheduled during this update wait for the next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
        RefPtr<Node> keep(entries_[i].target);
        entries_[i].untilNext -= dt;
        entries_[i].sinceLast += dt;
        if (entries_[i].untilNext > kEpsilon) continue;
        // One run per frame at most, however short the interval.
        float elapsed = static_cast<float>(entries_[i].sinceLast);
        entries_[i].sinceLast = 0;
        entries_[i].untilNext += entries_[i].interval;
        if (entries_[i].untilNext < 0) entries_[i].untilNext = 0;
        bool last = entries_[i].repeat != kRepeatForever && entries_[i].runs >= entries_[i].repeat;
        ++entries_[i].runs;
        auto fn = entries_[i].fn;  // the entry may be replaced while it runs
        if (last) entries_[i].dead = true;
        fn(elapsed);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

}  // namespace pine
