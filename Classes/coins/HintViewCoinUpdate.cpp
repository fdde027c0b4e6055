#include "coins/HintViewCoinUpdate.h"

#include "env/KZEnvironment.h"
#include "common/KZUtils.h"

void HintViewCoinUpdate::use() {
    if (!call) {
        call = std::make_unique<Sp_UpdateOfferCoin>();
        call->setDelegate(this);
    }
    call->execute(KZEnvironment::getInstance()->getMemberID(), KZUtils::to_string(-kHintPrice));
}

void HintViewCoinUpdate::onSp_UpdateOfferCoinSuccess() {
    if (delegate) delegate->onHintViewCoinUpdateSuccess();
}

void HintViewCoinUpdate::onSp_UpdateOfferCoinFail(int code) {
    if (delegate) delegate->onHintViewCoinUpdateFail(code);
}
