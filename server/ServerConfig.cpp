/*
 * Turns the server's JSON configuration into a ServerConfig, refusing names it does not know.
 * loadServerConfig reads the file and hands its text to parseServerConfig, where a Reader checks
 * one section after another, records against the field tables, filling in the config and, at the
 * first problem, an error text naming the place. Local pictures found on the way are gathered in
 * config.pictures with the size their field calls for. resolvePictureUrl joins such a name to a
 * base URL.
 */
#include "ServerConfig.h"

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <vector>

namespace quindle::server {
namespace {

enum class Kind { Integer, Text, Picture };

struct FieldRule {
    const char* name;
    Kind kind;
    PictureSize size{};
};

constexpr PictureSize kIcon{108, 108};
constexpr PictureSize kNoticePicture{720, 1200};

// A field left out of these tables is refused by Reader::record, and one listed here appears in
// the output even when the configuration omits it.
const std::vector<FieldRule> kInfoFields = {{"Ad_Full_Show_Num", Kind::Integer},
                                            {"IsUpdateDirect", Kind::Integer},
                                            {"App_Version", Kind::Integer},
                                            {"IsShowTnk", Kind::Integer}};
const std::vector<FieldRule> kStartFields = {{"IsShow", Kind::Integer},
                                             {"NoticeText", Kind::Text},
                                             {"IsUpdate", Kind::Integer},
                                             {"AppVersion", Kind::Integer},
                                             {"IsMTShow", Kind::Integer}};
const std::vector<FieldRule> kAppFields = {{"PackageName", Kind::Text},
                                           {"AppName", Kind::Text},
                                           {"AppContent", Kind::Text},
                                           {"AppIconUrl", Kind::Picture, kIcon},
                                           {"LinkUrl", Kind::Text}};
const std::vector<FieldRule> kAdFields = {
    {"PackageName", Kind::Text}, {"LinkUrl", Kind::Text}, {"ImageUrl", Kind::Picture, kNoticePicture},
    {"Title", Kind::Text},       {"Content", Kind::Text}, {"IconUrl", Kind::Picture, kIcon}};
const std::vector<FieldRule> kAdDialogFields = {{"PackageName", Kind::Text},
                                                {"LinkUrl", Kind::Text},
                                                {"IconUrl", Kind::Picture, kIcon},
                                                {"Title", Kind::Text},
                                                {"Content", Kind::Text}};

constexpr const char* kPicturePrefix = "pictures/";

bool isFullUrl(const std::string& value) { return value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0; }

// "pictures/NAME.png" with a plain NAME, so that it maps to nothing but itself.
bool isPictureName(const std::string& value) {
    const std::string prefix = kPicturePrefix;
    const std::string suffix = ".png";
    // The length test demands at least one character of NAME: "pictures/.png" has 13, exactly the
    // prefix's 9 plus the suffix's 4, and is refused. It also keeps the subtractions below from
    // wrapping around.
    if (value.size() <= prefix.size() + suffix.size() || value.rfind(prefix, 0) != 0) return false;
    if (value.compare(value.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    // Dots and slashes are not plain, so "pictures/../a.png" is refused at its first dot and no
    // accepted name leads to another folder.
    for (size_t i = prefix.size(); i < value.size() - suffix.size(); ++i) {
        char c = value[i];
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// Checks parts of the configuration and writes them through the two pointers, which must outlive
// it. Its methods return false after setting the error; output written up to then stays, so the
// caller has to discard the config.
class Reader {
public:
    Reader(ServerConfig* config, std::string* error) : config_(config), error_(error) {}

    bool fail(const std::string& where, const std::string& what) {
        *error_ = where + ": " + what;
        return false;
    }

    bool number(const Json::Value& root, const char* key, int minimum, int* out) {
        const Json::Value& v = root[key];
        // A missing key or a null leaves *out alone, so the default already in the config stands.
        if (v.isNull()) return true;
        if (!v.isInt() || v.asInt() < minimum)
            return fail(key, "a whole number of at least " + std::to_string(minimum));
        *out = v.asInt();
        return true;
    }

    struct Setting {
        const char* name;
        int minimum;
        int* out;
    };

    // A section of whole-number settings, each optional, none unknown.
    bool settings(const Json::Value& root, const char* key, std::initializer_list<Setting> known) {
        const Json::Value& section = root[key];
        if (section.isNull()) return true;
        if (!section.isObject()) return fail(key, "an object");
        for (const std::string& name : section.getMemberNames()) {
            bool isKnown = false;
            for (const Setting& s : known) isKnown = isKnown || name == s.name;
            if (!isKnown) return fail(key, "unknown setting \"" + name + "\"");
        }
        for (const Setting& s : known) {
            // number() knows the inner name alone, so the section is put in front: an error on
            // "idleTimeoutMs" becomes one on "http.idleTimeoutMs".
            if (!number(section, s.name, s.minimum, s.out)) {
                *error_ = std::string(key) + "." + *error_;
                return false;
            }
        }
        return true;
    }

    // An http or https URL; "/" is added when it does not end with one.
    bool baseUrl(const Json::Value& root, const char* key, std::string* out) {
        const Json::Value& v = root[key];
        if (v.isNull()) return true;
        if (!v.isString() || !isFullUrl(v.asString())) return fail(key, "an http:// or https:// URL");
        *out = v.asString();
        // resolvePictureUrl joins base and name without a separator and relies on this slash.
        if (out->back() != '/') *out += '/';
        return true;
    }

    // Checks one object against its table and builds a fresh copy holding each listed field. A
    // missing or null integer becomes 0 and a missing or null text becomes empty, so readers of
    // the result find the full set of fields. Unknown names are refused first, which catches a
    // misspelt field that would otherwise pass as missing.
    bool record(const Json::Value& source, const std::vector<FieldRule>& fields, const std::string& where,
                Json::Value* out) {
        if (!source.isObject()) return fail(where, "an object");
        for (const std::string& name : source.getMemberNames()) {
            bool known = false;
            for (const FieldRule& f : fields) known = known || name == f.name;
            if (!known) return fail(where, "unknown field \"" + name + "\"");
        }
        *out = Json::Value(Json::objectValue);
        for (const FieldRule& f : fields) {
            const Json::Value& v = source[f.name];
            std::string field = where + "." + f.name;
            if (f.kind == Kind::Integer) {
                if (!v.isNull() && !v.isInt()) return fail(field, "a whole number");
                (*out)[f.name] = v.isNull() ? 0 : v.asInt();
                continue;
            }
            if (!v.isNull() && !v.isString()) return fail(field, "a text");
            std::string text = v.isNull() ? "" : v.asString();
            if (f.kind == Kind::Picture && !text.empty() && !isFullUrl(text)) {
                if (!isPictureName(text)) return fail(field, "a full URL or pictures/NAME.png, not \"" + text + "\"");
                // emplace keeps the first size a path was met with. In an ad, ImageUrl comes
                // before IconUrl, so a path first met there and used for both stays 720 by 1200.
                config_->pictures.emplace(text, f.size);
            }
            (*out)[f.name] = text;
        }
        return true;
    }

    // A missing list becomes an empty array, not null. The index goes into the error's place, so a
    // bad icon in the third app is reported as "apps[2].AppIconUrl".
    bool list(const Json::Value& root, const char* key, const std::vector<FieldRule>& fields, Json::Value* out) {
        *out = Json::Value(Json::arrayValue);
        const Json::Value& source = root[key];
        if (source.isNull()) return true;
        if (!source.isArray()) return fail(key, "a list");
        for (Json::ArrayIndex i = 0; i < source.size(); ++i) {
            Json::Value entry;
            if (!record(source[i], fields, std::string(key) + "[" + std::to_string(i) + "]", &entry)) return false;
            out->append(entry);
        }
        return true;
    }

private:
    ServerConfig* config_;
    std::string* error_;
};

}  // namespace

std::optional<ServerConfig> parseServerConfig(const std::string& json, std::string* error) {
    Json::CharReaderBuilder builder;
    // Text after the closing brace and repeated keys are errors; JsonCpp's defaults would let both
    // pass.
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    try {
        parsed = parser->parse(json.data(), json.data() + json.size(), &root, &errors);
    } catch (const Json::Exception& e) {
        errors = e.what();  // JsonCpp throws, rather than fails, past its nesting limit
    }
    if (!parsed) {
        *error = "not JSON: " + errors;
        return std::nullopt;
    }
    if (!root.isObject()) {
        *error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    ServerConfig config;
    Reader reader(&config, error);
    const Json::Value empty(Json::objectValue);
    // record() refuses null, so a missing section is read as an empty object and its fields get
    // their defaults. The lookup on the non-const root adds a missing key as null, which the check
    // of section names below accepts, as both keys are known.
    auto section = [&](const char* key) -> const Json::Value& { return root[key].isNull() ? empty : root[key]; };
    // The && chain stops at the first failure, so *error keeps the message of that one.
    bool ok = reader.number(root, "startingCoins", 0, &config.startingCoins) &&
              reader.number(root, "shareReward", 1, &config.shareReward) &&
              reader.record(section("info"), kInfoFields, "info", &config.info) &&
              reader.record(section("start"), kStartFields, "start", &config.start) &&
              reader.list(root, "apps", kAppFields, &config.apps) && reader.list(root, "ads", kAdFields, &config.ads) &&
              reader.list(root, "adDialogs", kAdDialogFields, &config.adDialogs) &&
              reader.settings(root, "http",
                              {{"maxBodyBytes", 1, &config.http.maxBodyBytes},
                               {"maxHeaderBytes", 1024, &config.http.maxHeaderBytes},
                               {"maxConnections", 1, &config.http.maxConnections},
                               {"idleTimeoutMs", 1, &config.http.idleTimeoutMs},
                               {"requestTimeoutMs", 1, &config.http.requestTimeoutMs}}) &&
              reader.settings(root, "coinLimits",
                              {{"maxCredit", 1, &config.coinLimits.maxCredit},
                               {"callsPerMinute", 0, &config.coinLimits.callsPerMinute}}) &&
              reader.baseUrl(root, "publicBaseUrl", &config.publicBaseUrl);
    if (!ok) return std::nullopt;
    // Runs after the values are read, so a bad value is reported ahead of an unknown section. A
    // new section has to be added to this list too, or a configuration using it is refused.
    for (const std::string& key : root.getMemberNames()) {
        static const char* const known[] = {"startingCoins", "shareReward", "info",       "start",
                                            "apps",          "ads",         "adDialogs",  "http",
                                            "coinLimits",    "publicBaseUrl"};
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || key == k;
        if (!isKnown) {
            *error = "unknown section \"" + key + "\"";
            return std::nullopt;
        }
    }
    return config;
}

std::optional<ServerConfig> loadServerConfig(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto config = parseServerConfig(text.str(), error);
    if (!config) *error = file.string() + ": " + *error;
    return config;
}

// An empty value stays empty, so a record without a picture does not end up with the bare base
// URL. With an empty baseUrl the name comes back unchanged.
std::string resolvePictureUrl(const std::string& value, const std::string& baseUrl) {
    if (value.empty() || isFullUrl(value)) return value;
    return baseUrl + value;
}

}  // namespace quindle::server
