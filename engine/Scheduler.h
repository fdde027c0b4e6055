#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace pine {

class Node;

// Runs functions of nodes at intervals, in order of scheduling. A function of a
// node that is not in the running scene waits.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    // interval 0: every frame. repeat: times to run after the first (kRepeatForever: no end).
    // Scheduling the same key on the same node again replaces the first.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    bool hasAny() const;
    // Some function would run or count down in the next update: one of a node in the running scene.
    bool hasRunnable() const;

    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        float interval;
        unsigned repeat;
        double untilNext;
        double sinceLast = 0;
        unsigned runs = 0;
        bool dead = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace pine
