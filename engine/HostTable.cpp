/*
 * Routes calls to handlers keyed by method and signature together, so overloads stay apart. The
 * class path plays no part: two classes with the same method and signature share one handler.
 */
#include "engine/HostTable.h"

namespace pine {

void HostTable::registerMethod(const std::string& method, const std::string& signature,
                               Handler handler) {
    // Registering the same pair again replaces the earlier handler.
    handlers_[{method, signature}] = std::move(handler);
}

void HostTable::unregisterMethod(const std::string& method, const std::string& signature) {
    handlers_.erase({method, signature});
}

std::optional<JavaValue> HostTable::callStatic(const std::string& /*classPath*/,
                                               const std::string& method,
                                               const std::string& signature,
                                               const std::vector<JavaValue>& args) {
    auto it = handlers_.find({method, signature});
    if (it == handlers_.end()) return std::nullopt;
    if (onCall) onCall(method, args);
    return it->second(args);
}

}  // namespace pine
