#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/JavaBridge.h"

namespace pine {

// An in-process stand-in for the Java host: C++ handlers registered by method name
// and signature. A call that matches nothing fails like a missing Java method.
class HostTable : public JavaBridge {
public:
    using Handler = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    void registerMethod(const std::string& method, const std::string& signature, Handler handler);
    void unregisterMethod(const std::string& method, const std::string& signature);

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args) override;

    // Observer of every call that reached a handler, for traces and tests.
    std::function<void(const std::string& method, const std::vector<JavaValue>& args)> onCall;

private:
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

}  // namespace pine
