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
    // Every picture the records name on this server, by its path.
    std::map<std::string, PictureSize> pictures;
};

// Reads a configuration; on a bad one, nothing and the reason in *error.
std::optional<ServerConfig> parseServerConfig(const std::string& json, std::string* error);
std::optional<ServerConfig> loadServerConfig(const std::filesystem::path& file, std::string* error);

// A picture field's value as a client should fetch it: names on this server get `baseUrl` in front.
std::string resolvePictureUrl(const std::string& value, const std::string& baseUrl);

}  // namespace quindle::server
