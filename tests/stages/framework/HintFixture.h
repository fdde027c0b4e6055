#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "stages/framework/KZStageLayer.h"
#include "NetFixture.h"
#include "ScriptedServer.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

// Keeps a server answer back until the test lets it go, so that the test can act
// while the spend is in flight.
class AnswerGate {
public:
    // Server thread: tells that the request is here, then waits to be let go.
    void holdHere();
    // Test thread: false if no request came within `seconds`.
    bool waitArrived(double seconds = 10);
    void open();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool arrived_ = false;
    bool open_ = false;
};

// A stage on the headless engine whose hint spends go to a scripted loopback server;
// alert answers and the back key come in through the host's natives.
class HintFixture : public NetFixture {
public:
    static constexpr const char* kSpendPath = "/Game/Quindle/UpdateCoin.jsp";
    static constexpr const char* kNotEnoughCoins = "코인이 부족합니다 충전후 이용해 주세요.";
    static constexpr const char* kSpendFailed = "처리 도중 오류가 발생하였습니다. 재시도 해주세요.";
    static constexpr const char* kStage1Hint = "사물을 터치하여 스마트폰을 찾아보세요!";
    static constexpr const char* kAccepted = R"({"result":1,"Coin":90})";

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs stage n as stage select does, past its banner and the room's fade-in.
    KZStageLayer* startStage(int n);
    KZStageLayer* stage() const { return stage_; }

    // Every spend is answered at once with `status` and `body`.
    void answerSpends(int status, const std::string& body);
    // Every spend is answered with `body` once the gate opens.
    void holdSpends(const std::string& body);
    int spendsReceived() const;

    void tapHint();
    void tapNode(const pine::Node* node);
    void confirm();
    void cancel();
    // The alert opened for a balance, as the host receives it.
    static Dialog hintAlert(const std::string& now, const std::string& after);

    pine::MenuItemImage* hintButton();
    // The veil the spend's success added to the stage; null before.
    pine::LayerColor* hintView() const;
    // The done button inside the hint view.
    pine::MenuItemImage* doneButton() const;
    int screen() const;
    bool toastShown(const std::string& text) { return findByText(text) != nullptr; }
    // Real time, bounded: until the HTTP worker has nothing left to send or wait for.
    bool waitForTransfers(double seconds = 10);

    // Neither the key listener nor the host's native leaves the stage, and it stays busy.
    void expectBackIgnored(const char* phase);

    ScriptedServer server;
    std::shared_ptr<AnswerGate> gate = std::make_shared<AnswerGate>();

private:
    KZStageLayer* stage_ = nullptr;
};
