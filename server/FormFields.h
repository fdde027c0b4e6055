#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quindle::server {

// The fields of a form body "key=value&key=value", taken verbatim: the game never
// percent-encodes, and its Base64 values keep their "+", "/" and "=". A pair without
// "=" is a key with an empty value; a repeated key keeps its first value.
std::map<std::string, std::string> parseFormFields(std::string_view body);

}  // namespace quindle::server
