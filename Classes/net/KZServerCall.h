#pragma once

#include <json/json.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "net/NetManager.h"

// What every server call shares: it posts one page of the game server with its fields
// through a NetManager of its own, reads a "result" 1 answer into the holders, and
// reports success, or the failure code (the server's "result", or -999 without a
// usable answer).
class KZServerCall : public NetManagerDelegate {
public:
    void onSuccess(const std::string& answer) final;
    void onFail() final;

protected:
    // What posting again does to an answer still on its way.
    enum class Repeat {
        // The call starts afresh with a new NetManager: the earlier answer goes nowhere.
        DropsEarlierAnswer,
        // One NetManager is kept across posts: every answer comes.
        KeepsEarlierAnswers,
    };
    explicit KZServerCall(Repeat repeat) : repeat(repeat) {}

    // Posts `page` with `fields`: key, value, key, value …, up to a null entry.
    void post(const std::string& page, std::initializer_list<const char*> fields);
    // The Base64 form of a field's value.
    static std::string encoded(const std::string& value);
    // Each post on a connection of its own, never re-sent by the HTTP client: for a call
    // that changes something, whose lost answer must fail rather than apply twice.
    void neverResend() { sentOnce = true; }

    // The answer said "result" 1: store the call's members, each with its default when
    // missing. Throws on a member of the wrong type (handled as no usable answer); what
    // was stored before it stays.
    virtual void readAnswer(const Json::Value& answer) = 0;
    virtual void succeeded() = 0;
    virtual void failed(int code) = 0;

private:
    const Repeat repeat;
    bool sentOnce = false;
    std::unique_ptr<NetManager> net;
};

// A server call that reports to its listener's two operations.
template <typename Listener, void (Listener::*Success)(), void (Listener::*Fail)(int)>
class KZServerCallTo : public KZServerCall {
public:
    // Not owned; set by whoever creates the call. Without one, outcomes are dropped.
    void setDelegate(Listener* listener) { delegate = listener; }

protected:
    using KZServerCall::KZServerCall;

private:
    void succeeded() final {
        if (delegate) (delegate->*Success)();
    }
    void failed(int code) final {
        if (delegate) (delegate->*Fail)(code);
    }

    Listener* delegate = nullptr;
};
