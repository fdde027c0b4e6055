#pragma once

#include <string>

// What a server call hears from its NetManager: the answer text, or that there is none.
class NetManagerDelegate {
public:
    virtual ~NetManagerDelegate() = default;
    virtual void onSuccess(const std::string& answer) = 0;
    virtual void onFail() = 0;
};
