/*
 * Builds actions out of other actions: in order, side by side, repeated, or with their course
 * bent. Apart from RepeatForever, which is driven by step, they receive a fraction t of their
 * whole length in update and turn it into a fraction for the inner action. Sequence, Spawn and
 * Repeat go through seconds for this and close an inner action with update(1) and then stop(), so
 * it reaches its exact end state. startWithTarget has to come before update or stop, because it
 * resets the progress both rely on.
 */
#include "engine/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace pine {
namespace {
float totalDuration(const std::vector<Action*>& actions) {
    float sum = 0;
    for (Action* a : actions) sum += a->getDuration();
    return sum;
}
float longestDuration(const std::vector<Action*>& actions) {
    float longest = 0;
    for (Action* a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}
// Drops null entries, so a braced list may contain steps that are absent. Sequence::create with a
// vector does not pass through here and needs non-null entries.
std::vector<Action*> present(std::initializer_list<Action*> actions) {
    std::vector<Action*> out;
    for (Action* a : actions) {
        if (a) out.push_back(a);
    }
    return out;
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<Action*> actions) { return create(present(actions)); }

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* seq = new Sequence(actions);
    seq->autorelease();
    return seq;
}

// starts_ holds the running sum of the durations before each action: lengths 1, 0 and 2 give
// starts 0, 1 and 1, with a total of 3.
Sequence::Sequence(const std::vector<Action*>& actions) : ActionInterval(totalDuration(actions)) {
    double start = 0;
    for (Action* a : actions) {
        actions_.emplace_back(a);
        starts_.push_back(start);
        start += a->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    // At the end the full duration is taken as it is, so rounding in the product cannot leave the
    // last action short.
    double time = t >= 1 ? getDuration() : t * static_cast<double>(getDuration());
    // One call may pass several actions. With lengths 1, 0 and 2 and t = 0.5, time is 1.5: the
    // first two finish here and the third gets 0.5 / 2 = 0.25.
    while (current_ < actions_.size()) {
        Action* a = actions_[current_].get();
        if (time + kEpsilon < starts_[current_]) break;
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double d = a->getDuration();
        double local = time - starts_[current_];
        // The d <= 0 test also keeps a zero length away from the division below. kEpsilon lets an
        // action that is a rounding error short of its end count as finished.
        if (d <= 0 || local + kEpsilon >= d) {
            a->update(1);
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update(static_cast<float>(local / d));
        break;
    }
}

// Leaves current_ alone, so a stop that arrives from inside update does not keep the remaining due
// actions from running.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    auto* spawn = new Spawn(present(actions));
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(const std::vector<Action*>& actions) : ActionInterval(longestDuration(actions)) {
    for (Action* a : actions) actions_.emplace_back(a);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // update and stop index finished_, and this is where it gets its size.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
    double time = t >= 1 ? getDuration() : t * static_cast<double>(getDuration());
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A shorter action gets its final update and its stop once, then sits out while the longer
        // ones go on.
        if (finished_[i]) continue;
        double d = actions_[i]->getDuration();
        if (d <= 0 || time + kEpsilon >= d) {
            actions_[i]->update(1);
            actions_[i]->stop();
            finished_[i] = true;
        } else {
            actions_[i]->update(static_cast<float>(time / d));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
}

Repeat* Repeat::create(Action* action, unsigned times) {
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

// The action must not be null, since its duration is read here. Zero times gives a zero duration,
// and the inner action is never started.
Repeat::Repeat(Action* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    double d = inner_->getDuration();
    double time = t >= 1 ? getDuration() : t * static_cast<double>(getDuration());
    while (completed_ < times_) {
        // For an inner length of 0.5, three times and t = 0.8, time is 1.2: two rounds complete,
        // 0.2 remains, and the third round gets 0.4.
        double local = time - completed_ * d;
        if (d <= 0 || local + kEpsilon >= d) {
            inner_->update(1);
            inner_->stop();
            ++completed_;
            // The next round starts at once, so between calls the inner action is running exactly
            // while completed_ < times_. stop depends on that.
            if (completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>(local / d));
        break;
    }
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    stopped_ = false;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Every round whose start this frame reaches begins in it, carrying the time past
    // the round's end (or the hair before it), so the rounds keep to the clock.
    while (inner_->isDone() && !stopped_) {
        // Taken before the restart, while the inner action still holds the finished round's time:
        // 1.2 elapsed of 1.0 carries 0.2 into the next round.
        double carry = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // Zero-length inner actions would spin; they simply run once a frame.
        if (inner_->getDuration() <= 0) return;
        inner_->step(static_cast<float>(carry));
    }
}

void RepeatForever::stop() {
    stopped_ = true;
    inner_->stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn(action, rate);
    ease->autorelease();
    return ease;
}

EaseIn::EaseIn(ActionInterval* action, float rate)
    : ActionInterval(action->getDuration()), inner_(action), rate_(rate) {}

void EaseIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// With rate 2, half the time gives 0.25 of the course, and t = 1 stays 1. The inner action is
// moved by update alone, so its own elapsed time plays no part.
void EaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }

void EaseIn::stop() { inner_->stop(); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

// The inverse curve of EaseIn: with rate 2, a quarter of the time already gives half the course.
// The rate must not be zero.
void EaseOut::update(float t) { inner_->update(std::pow(t, 1.0f / rate_)); }

}  // namespace pine
