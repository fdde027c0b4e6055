/*
 * Builds a URL and a form body from plain texts, posts them and passes the outcome to the
 * delegate. execute is the way in for a page; the answer comes back later through
 * onHttpRequestCompleted. That callback holds a bare this, so pending keeps a handle for each
 * request in flight and the destructor cancels them. Exceptions on either path are turned into
 * onFail.
 */
#include "net/NetManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>

#include "common/KZSettingsKeys.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

namespace {

constexpr const char* kContentType = "Content-Type: application/x-www-form-urlencoded; charset=utf-8";

std::string& chosenBaseUrl() {
    static std::string url;
    return url;
}

// A base URL from the settings store: http or https, a host, nothing but printable
// ASCII without spaces, short enough to leave room for the pages; "/" is added at its end.
std::optional<std::string> usableBaseUrl(std::string url) {
    size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || url.size() == scheme || url[scheme] == '/' || url.size() > NetManager::kAreaSize / 2) return {};
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 127; })) return {};
    if (url.back() != '/') url += '/';
    return url;
}

// A zero-terminated text in a fixed area; a piece that does not fit whole is refused
// and nothing of it is written.
class Area {
public:
    bool append(const char* text) {
        size_t length = std::strlen(text);
        // The >= keeps a byte for the terminator: an empty area takes 1023 characters at most.
        // used_ stays below the size, so the subtraction cannot wrap.
        if (length >= bytes_.size() - used_) return false;
        std::memcpy(bytes_.data() + used_, text, length);
        used_ += length;
        bytes_[used_] = '\0';
        return true;
    }
    const char* text() const { return bytes_.data(); }

private:
    std::array<char, NetManager::kAreaSize> bytes_{};
    size_t used_ = 0;
};

// Even positions are keys, odd ones values: {"MemberID", "QQ==", "Coin", "Nw==", nullptr} gives
// MemberID=QQ==&Coin=Nw==, and {nullptr} leaves the body empty. After false the body may still
// hold the pieces that did fit, so it must not be sent.
bool buildBody(std::initializer_list<const char*> fields, Area* body) {
    size_t position = 0;
    for (const char* entry : fields) {
        if (!entry) break;
        bool isKey = position % 2 == 0;
        if (isKey && position > 0 && !body->append("&")) return false;
        if (!body->append(entry)) return false;
        if (isKey && !body->append("=")) return false;
        ++position;
    }
    return true;
}

}  // namespace

NetManager::~NetManager() { stopResponseCallBack(); }

void NetManager::execute(const char* page, std::initializer_list<const char*> fields) {
    try {
        Area body;
        Area url;
        // A text that does not fit is reported at once, so the delegate can hear onFail before
        // execute returns.
        if (!page || !buildBody(fields, &body) || !url.append(getBaseUrl().c_str()) || !url.append(page)) {
            if (delegate) delegate->onFail();
            return;
        }
        httpPost(url.text(), body.text());
    } catch (...) {
        if (delegate) delegate->onFail();
    }
}

void NetManager::httpPost(const char* url, const char* body) {
    pine::HttpRequest request;
    request.method = pine::HttpMethod::Post;
    request.url = url;
    request.headers = {kContentType};
    if (body) request.body = body;
    request.sentOnce = sentOnce;
    // Handles of finished requests are dropped here, so the list does not grow with each post.
    std::erase_if(pending, [](const pine::HttpHandle& h) { return !h.listening(); });
    pending.push_back(pine::Director::getInstance()->http().send(
        std::move(request), [this](const pine::HttpResponse& response) { onHttpRequestCompleted(response); }));
}

void NetManager::onHttpRequestCompleted(const pine::HttpResponse& response) {
    // The request being delivered no longer listens.
    std::erase_if(pending, [](const pine::HttpHandle& h) { return !h.listening(); });
    if (!delegate) return;
    try {
        if (!response.succeeded()) {
            delegate->onFail();
            return;
        }
        std::string answer;
        answer.reserve(response.body.size());
        // Zero bytes are left out wherever they stand, so the delegate gets one unbroken text.
        std::copy_if(response.body.begin(), response.body.end(), std::back_inserter(answer),
                     [](char c) { return c != '\0'; });
        // A throw from the delegate, such as on a field of the wrong type, becomes onFail below.
        delegate->onSuccess(answer);
    } catch (...) {
        delegate->onFail();
    }
}

void NetManager::stopResponseCallBack() {
    for (pine::HttpHandle& handle : pending) handle.cancel();
    pending.clear();
}

// Stored unchecked: the caller has to supply the "/" at the end.
void NetManager::setBaseUrl(const std::string& url) { chosenBaseUrl() = url; }

std::string NetManager::getBaseUrl() {
    if (!chosenBaseUrl().empty()) return chosenBaseUrl();
    // Read again on each call, so a changed setting applies from the next execute.
    std::string configured = pine::Director::getInstance()->settings().getText(KZSettingsKeys::ServerUrl);
    return usableBaseUrl(configured).value_or(KZ_SERVER_URL);
}
