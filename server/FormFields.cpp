/*
 * Splits a form body at each "&" and each pair at its first "=", without decoding.
 */
#include "FormFields.h"

namespace quindle::server {

std::map<std::string, std::string> parseFormFields(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        // An empty pair, as in "a=1&&b=2", adds no field.
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string key(pair.substr(0, eq));
        // Later equals signs stay in the value: "Coin=ab==" gives "Coin" and "ab==".
        std::string value(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        fields.emplace(std::move(key), std::move(value));
    }
    return fields;
}

}  // namespace quindle::server
