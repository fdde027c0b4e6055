#pragma once

#include <string>

namespace quindle::server {

// sample-config.json as it was at build time: what the embedded server publishes.
const std::string& sampleConfigJson();

}  // namespace quindle::server
