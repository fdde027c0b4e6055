#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/HostTable.h"

// What the simulated host answers; every call is traced by the simulator.
struct HostAnswers {
    std::string memberId = "sim-member";
    std::string appVersion = "1";
    std::string packageName = "org.quindle.game";
    bool initReady = true;
    // Answering the permission request, the host reports the running engine on the next
    // frame, as the activity does.
    bool engineStartAfterPermissions = true;
};

// A host table with every method of the Android host activity, answering as a
// phone that shows nothing would. Dialogs stay open until the script answers them.
class RecordingHost {
public:
    explicit RecordingHost(const HostAnswers& answers);

    std::shared_ptr<pine::HostTable> table() const { return table_; }
    // The tag of the dialog opened last and still open; it is closed by this call.
    std::optional<int> takeNewestDialog();

private:
    std::shared_ptr<pine::HostTable> table_;
    std::vector<int> openDialogs_;
};
