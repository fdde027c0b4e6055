#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pine {

// A Java value crossing the bridge: nothing (void), a boolean, an int or a string.
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

// Calls static Java methods of a class. A method that cannot be found (wrong name,
// wrong signature, a class that is not there, a Java exception) gives nullopt.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual std::optional<JavaValue> callStatic(const std::string& classPath,
                                                const std::string& method,
                                                const std::string& signature,
                                                const std::vector<JavaValue>& args) = 0;
};

}  // namespace pine
