#pragma once

#include <functional>

#include "engine/Action.h"

namespace pine {

class Show : public ActionInstant {
public:
    static Show* create();
protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
protected:
    void execute() override;
};

// Removes the node from its parent with clean-up: its actions and scheduled functions stop.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
protected:
    void execute() override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
protected:
    void execute() override;
private:
    std::function<void()> fn_;
};

// A call-back that receives the node running it.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
protected:
    void execute() override;
private:
    std::function<void(Node*)> fn_;
};

}  // namespace pine
