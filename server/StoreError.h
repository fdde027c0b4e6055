#pragma once

#include <stdexcept>

namespace quindle::server {

// The database failed; what was asked of it did not happen.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace quindle::server
