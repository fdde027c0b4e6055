#pragma once

#include <json/json.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quindle::server {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// How much a client may send and how long it may take. A body that arrives whole within
// the limit is far larger than any the game posts; a connection holds at most a head, a
// read's worth and a body in memory.
struct HttpLimits {
    int maxBodyBytes = 8 * 1024;
    int maxHeaderBytes = 8 * 1024;
    int maxConnections = 4096;
    // A kept-alive or new connection with no request coming is closed after this.
    int idleTimeoutMs = 30000;
    // A request from its first byte to its last, and then its answer, each within this.
    int requestTimeoutMs = 10000;
};

// What one member may do to its balance.
struct CoinLimits {
    // The largest amount one UpdateCoin.jsp may credit.
    int maxCredit = 1000;
    // Coin calls of one member within a minute, in each server process; 0 for no limit.
    int callsPerMinute = 60;
};

// What the pages publish. The records hold exactly the fields the game reads, each
// of its type; picture fields name either a full URL or "pictures/NAME.png", which
// this server serves itself.
struct ServerConfig {
    int startingCoins = 100;
    int shareReward = 15;
    Json::Value info;       // Info.jsp
    Json::Value start;      // Start.jsp
    Json::Value apps;       // Apps.jsp, an array
    Json::Value ads;        // AppsADS.jsp, an array
    Json::Value adDialogs;  // AppsADSDialog.jsp, an array
    HttpLimits http;
    CoinLimits coinLimits;
    // Where clients reach this server, ending with "/": picture URLs are built on it.
    // Empty: on the address each request was sent to.
    std::string publicBaseUrl;
    // Every picture the records name on this server, by its path.
    std::map<std::string, PictureSize> pictures;
    // Not in the JSON: the folder in which "pictures/NAME.png" is looked for as a file
    // (the build's generated assets); a picture that is not there is drawn instead.
    std::filesystem::path pictureFolder;
};

// Reads a configuration; on a bad one, nothing and the reason in *error.
std::optional<ServerConfig> parseServerConfig(const std::string& json, std::string* error);
std::optional<ServerConfig> loadServerConfig(const std::filesystem::path& file, std::string* error);

// A picture field's value as a client should fetch it: names on this server get `baseUrl` in front.
std::string resolvePictureUrl(const std::string& value, const std::string& baseUrl);

}  // namespace quindle::server
