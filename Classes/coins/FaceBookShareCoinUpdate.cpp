#include "coins/FaceBookShareCoinUpdate.h"

#include <algorithm>
#include <vector>

#include "common/KZUtils.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/MemberInfo.h"
#include "engine/DeferDelete.h"

namespace {

// The coordinators whose outcome has not been handled yet. Held here rather than by
// nobody, so that one whose answer never comes (the engine ended first) is still
// owned and goes away with the process.
std::vector<std::unique_ptr<FaceBookShareCoinUpdate>>& waiting() {
    static std::vector<std::unique_ptr<FaceBookShareCoinUpdate>> coordinators;
    return coordinators;
}

}  // namespace

void FaceBookShareCoinUpdate::start() {
    waiting().push_back(std::make_unique<FaceBookShareCoinUpdate>());
    waiting().back()->coinUpdate();
}

void FaceBookShareCoinUpdate::coinUpdate() {
    if (!call) {
        call = std::make_unique<Sp_UpdateCoinFaceBookShare>();
        call->setDelegate(this);
    }
    call->execute(KZEnvironment::getInstance()->getMemberID(), KZUtils::to_string(kShareReward));
}

void FaceBookShareCoinUpdate::onSp_UpdateCoinFaceBookShareSuccess() {
    MemberInfo::FaceBookShare = 1;
    KZEnvironment::getInstance()->showAlertView("", "[페이스북 공유]\n15코인 획득.", "확인", "", 0, nullptr);
    KZRunState::get().coinChanged({MemberInfo::Coin, true});
    disposeAfterDelivery();
}

void FaceBookShareCoinUpdate::onSp_UpdateCoinFaceBookShareFail(int) {
    KZUtils::showToast("오류가 발생하였습니다. 다시 시도해주세요.", ToastPosLower);
    disposeAfterDelivery();
}

void FaceBookShareCoinUpdate::disposeAfterDelivery() {
    // At the next frame, once this delivery has unwound. A failure may follow a success
    // whose handling threw: the second finds the coordinator gone from the list.
    auto& coordinators = waiting();
    auto self = std::find_if(coordinators.begin(), coordinators.end(), [this](const auto& c) { return c.get() == this; });
    if (self == coordinators.end()) return;
    std::unique_ptr<FaceBookShareCoinUpdate> retired = std::move(*self);
    coordinators.erase(self);
    pine::deferDelete(std::move(retired));
}
