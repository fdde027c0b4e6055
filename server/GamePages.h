#pragma once

#include <json/json.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "CoinCallLimiter.h"
#include "CoinStore.h"
#include "ServerConfig.h"

namespace quindle::server {

// The answer of every page the game posts to, apart from HTTP: the pages read the
// form fields and answer a JSON object with "result" and exactly the members the game
// reads. Safe to call from many threads at once. The coin pages keep the configured
// limits: the largest credit, and the calls a member may make in a minute.
class GamePages {
public:
    GamePages(const ServerConfig& config, CoinStore& store);

    // The answer to `page` (relative to the base URL, e.g. "Apps/Apps.jsp") posted
    // with `body`; nothing for a page this server does not have. Picture names of this
    // server are answered as URLs under `baseUrl`.
    std::optional<Json::Value> answer(const std::string& page, std::string_view body, const std::string& baseUrl);

private:
    using Fields = std::map<std::string, std::string>;
    using Page = std::function<Json::Value(const Fields& fields, const std::string& baseUrl)>;

    // A coin call's member, once it may make the call.
    std::string coinCaller(const Fields& fields);

    const ServerConfig& config_;
    CoinStore& store_;
    CoinCallLimiter limiter_;
    std::map<std::string, Page> pages_;
};

}  // namespace quindle::server
