// The reference server's configuration: any text either gives a configuration or says
// why not. A configuration holds settings within their bounds and records of exactly
// the game's fields, each of its type; every picture it names on this server is a plain
// "pictures/NAME.png", and the pages built on it publish its records with only
// fetchable picture URLs.
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CoinStore.h"
#include "FuzzCheck.h"
#include "GamePages.h"
#include "ResultCodes.h"
#include "ServerConfig.h"
#include "common/KZBase64.h"
#include "net/KZServerPages.h"

namespace {

using namespace quindle::server;
namespace P = KZServerPages;

// A field with one of these names is treated as a picture in whichever record it appears;
// checkListPage expects the other fields to be published untouched.
const char* const kPictureFields[] = {"AppIconUrl", "ImageUrl", "IconUrl"};
// Handed to the pages as their own address. The checks expect it in front of local picture paths
// even when the configuration sets publicBaseUrl, and it ends with "/" because paths are simply
// appended.
const std::string kBase = "http://127.0.0.1:1/";

bool isPictureField(const std::string& name) {
    for (const char* field : kPictureFields)
        if (name == field) return true;
    return false;
}

bool isFullUrl(const std::string& value) { return value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0; }

// Only letters, digits, "_" and "-" between the folder and the extension: no way out of it.
bool isPlainPictureName(const std::string& path) {
    const std::string prefix = "pictures/", suffix = ".png";
    // The name must be longer than the 9 characters of "pictures/" plus the 4 of ".png".
    // "pictures/.png" (13) has no name and fails, "pictures/a.png" (14) goes on. The length test
    // also keeps the subtraction below from wrapping.
    if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0) return false;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    // Neither "." nor "/" is in the allowed set, so "pictures/../a.png" stops at index 9.
    for (size_t i = prefix.size(); i < path.size() - suffix.size(); ++i) {
        char c = path[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

void checkRecord(const Json::Value& record, const ServerConfig& config) {
    FUZZ_CHECK(record.isObject(), "a record is an object");
    for (const std::string& name : record.getMemberNames()) {
        const Json::Value& value = record[name];
        // isInt also takes a real number with no fraction inside int's range, so 2.0 passes while
        // 2.5, null and true fail.
        FUZZ_CHECK(value.isInt() || value.isString(), "a record's field is a whole number or a text");
        // An empty text means no picture and a full URL lies elsewhere; both skip the lookup. A
        // number is turned into text first, so a picture field holding 5 would have to be a
        // picture named "5".
        if (!isPictureField(name) || value.asString().empty() || isFullUrl(value.asString())) continue;
        FUZZ_CHECK(config.pictures.count(value.asString()) == 1, "a picture on this server is one the server has");
    }
}

// A list page's answer: the configured records, pictures as URLs a client can fetch.
void checkListPage(GamePages& pages, const std::string& page, const Json::Value& records) {
    std::string body = "PackageName=" + KZBase64::getInstance()->Base64Encode("org.quindle.game");
    std::optional<Json::Value> answer = pages.answer(page, body, kBase);
    FUZZ_CHECK(answer && (*answer)["result"].asInt() == result::Done, "a list page answers");
    const Json::Value& list = (*answer)["List"];
    // Equal sizes are settled before the loop, which uses one index for both lists.
    FUZZ_CHECK(list.isArray() && list.size() == records.size(), "it lists every record");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        // The names come from the configured record: a field lost in publishing reads as null and
        // fails, while an extra published field goes unnoticed.
        for (const std::string& name : records[i].getMemberNames()) {
            const Json::Value& published = list[i][name];
            if (!isPictureField(name)) {
                FUZZ_CHECK(published == records[i][name], "a record's field is published as configured");
                continue;
            }
            const std::string url = published.asString();
            FUZZ_CHECK(url.empty() || isFullUrl(url), "a picture is published as a full URL");
            // Together with the check above, this leaves a local "pictures/a.png" one form, kBase
            // followed by that path, since the bare path is not a full URL.
            FUZZ_CHECK(url == records[i][name].asString() || url == kBase + records[i][name].asString(),
                       "a picture URL is the configured one or this server's");
        }
    }
}

// Here the record's fields stand at the top level of the answer beside "result", not inside
// "List", and picture fields are compared unchanged as well.
void checkRecordPage(GamePages& pages, const std::string& page, const std::string& body, const Json::Value& record) {
    std::optional<Json::Value> answer = pages.answer(page, body, kBase);
    FUZZ_CHECK(answer && (*answer)["result"].asInt() == result::Done, "a record page answers");
    for (const std::string& name : record.getMemberNames())
        FUZZ_CHECK((*answer)[name] == record[name], "a record page publishes the record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ServerConfig> config = parseServerConfig(text, &error);
    if (!config) {
        FUZZ_CHECK(!error.empty(), "a refused configuration says why");
        return 0;
    }
    FUZZ_CHECK(config->startingCoins >= 0 && config->shareReward >= 1, "the coin settings are within bounds");
    FUZZ_CHECK(config->http.maxBodyBytes >= 1 && config->http.maxHeaderBytes >= 1024 &&
                   config->http.maxConnections >= 1 && config->http.idleTimeoutMs >= 1 &&
                   config->http.requestTimeoutMs >= 1,
               "the HTTP limits are within bounds");
    FUZZ_CHECK(config->coinLimits.maxCredit >= 1 && config->coinLimits.callsPerMinute >= 0,
               "the coin limits are within bounds");
    // back() needs a non-empty text, which the full URL test before it guarantees.
    FUZZ_CHECK(config->publicBaseUrl.empty() || (isFullUrl(config->publicBaseUrl) && config->publicBaseUrl.back() == '/'),
               "a public base URL is a full URL ending with /");
    // Proving the keys plain here covers the records too, because checkRecord accepts a local
    // picture only if it is one of these keys.
    for (const auto& [path, size] : config->pictures) {
        FUZZ_CHECK(isPlainPictureName(path), "a picture of this server stays in its folder");
        FUZZ_CHECK(size.width > 0 && size.height > 0, "a picture has a size");
    }
    checkRecord(config->info, *config);
    checkRecord(config->start, *config);
    for (const Json::Value* list : {&config->apps, &config->ads, &config->adDialogs}) {
        FUZZ_CHECK(list->isArray(), "a list is an array");
        for (const Json::Value& record : *list) checkRecord(record, *config);
    }

    // The pages need a store to be built, though no page asked below is a coin or member page. It
    // is declared before them and so outlives them.
    std::unique_ptr<CoinStore> store = CoinStore::open(":memory:", &error);
    FUZZ_CHECK(store != nullptr, "an in-memory store opens");
    GamePages pages(*config, *store);
    checkListPage(pages, P::Apps, config->apps);
    checkListPage(pages, P::AppsADS, config->ads);
    checkListPage(pages, P::AppsADSDialog, config->adDialogs);
    checkRecordPage(pages, P::Start, "PackageName=org.quindle.game", config->start);
    checkRecordPage(pages, P::gamePage(P::Info), "", config->info);
    return 0;
}
