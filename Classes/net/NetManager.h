#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "net/NetManagerDelegate.h"
#include "engine/HttpClient.h"

// Posts a form to one page of the game server and hands the answer text, or a failure,
// to its owner. Owned by one server call; it never outlives its delegate.
class NetManager {
public:
    // The URL and the body are each built in an area of this many bytes, terminator
    // included; what does not fit fails the call instead.
    static constexpr size_t kAreaSize = 1024;

    NetManager() = default;
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    void setDelegate(NetManagerDelegate* listener) { delegate = listener; }
    // Each request on a connection of its own, never re-sent by the HTTP client.
    void setSentOnce(bool once) { sentOnce = once; }

    // Posts `page` with `fields`: key, value, key, value …, up to a null entry. Keys and
    // values go into the body verbatim, without percent-encoding.
    void execute(const char* page, std::initializer_list<const char*> fields);
    // Sends at once; a null body posts an empty one.
    void httpPost(const char* url, const char* body);
    void onHttpRequestCompleted(const pine::HttpResponse& response);
    // Completions still to come go nowhere.
    void stopResponseCallBack();

    // Where the game server lives, ending with "/": the page names are appended to it.
    // A URL set here wins (the simulator's, the desktop's and the tests' --server); an
    // empty one falls back to the settings store's KZSettingsKeys::ServerUrl, when it
    // holds an http:// or https:// URL, and else to the build's KZ_SERVER_URL.
    static void setBaseUrl(const std::string& url);
    static std::string getBaseUrl();

private:
    NetManagerDelegate* delegate = nullptr;
    bool sentOnce = false;
    // Every request still in flight: a call object may post again before an answer comes.
    std::vector<pine::HttpHandle> pending;
};
