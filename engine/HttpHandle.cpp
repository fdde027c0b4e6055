/*
 * Cancelling empties the slot shared with Deliveries, so a later delivery finds no callback.
 */
#include "engine/HttpClient.h"

namespace pine {

void HttpHandle::cancel() {
    if (slot_) slot_->callback = nullptr;
    slot_.reset();
}

bool HttpHandle::listening() const { return slot_ && slot_->callback; }

}  // namespace pine
