#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace pine {

// Runs its actions one after another. Steps whose time is reached in one frame all
// run in that frame, in order, even if an earlier one removed the node.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    explicit Sequence(const std::vector<Action*>& actions);

private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    explicit Spawn(const std::vector<Action*>& actions);

private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(Action* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat(Action* action, unsigned times);

private:
    RefPtr<Action> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    void stop() override;
    bool isDone() const override { return false; }
    float getDuration() const override { return 0; }
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

private:
    RefPtr<ActionInterval> inner_;
    bool stopped_ = false;  // a round removed the node: no further round begins
};

// Eases the course of an action: t^rate (in) or t^(1/rate) (out).
class EaseIn : public ActionInterval {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseIn(ActionInterval* action, float rate);

protected:
    RefPtr<ActionInterval> inner_;
    float rate_;
};

class EaseOut : public EaseIn {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    using EaseIn::EaseIn;
};

}  // namespace pine
