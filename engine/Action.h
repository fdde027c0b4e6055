#pragma once

#include <cstddef>

#include "engine/Ref.h"

namespace pine {

class Node;

// Something a node does over time. An action is run once: a fresh one is made for
// every runAction.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and takes the node's starting state.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the action early or after its last step; the node keeps its current state.
    virtual void stop() {}
    virtual bool isDone() const = 0;
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    // Puts the node in its state at fraction t (0 to 1) of the action's course.
    virtual void update(float t) = 0;
    virtual float getDuration() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Frame steps add up in floating point; a time within this of its mark counts as reached.
    static constexpr double kEpsilon = 1e-4;

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// A step with no duration; it acts once, in the frame its time is reached.
class ActionInstant : public Action {
public:
    bool isDone() const override { return done_; }
    void step(float) override { update(1); }
    void update(float) override;
    float getDuration() const override { return 0; }
    void startWithTarget(Node* target) override;

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// An action with a duration, stepped by frames.
class ActionInterval : public Action {
public:
    bool isDone() const override { return elapsed_ + kEpsilon >= duration_; }
    void step(float dt) override;
    float getDuration() const override { return duration_; }
    void startWithTarget(Node* target) override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : duration_(duration > 0 ? duration : 0) {}

private:
    float duration_;
    double elapsed_ = 0;
};

}  // namespace pine
