#pragma once

#include <memory>
#include <string>

#include "engine/HostTable.h"

// What the simulated host answers; every call is traced by the simulator.
struct HostAnswers {
    std::string memberId = "sim-member";
    std::string appVersion = "1";
    std::string packageName = "org.quindle.game";
    bool initReady = true;
};

// A host table with every method of the Android host activity, answering as a
// phone that shows nothing would.
std::shared_ptr<pine::HostTable> makeRecordingHost(const HostAnswers& answers);
