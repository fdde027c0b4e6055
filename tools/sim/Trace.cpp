/*
 * Turns engine events and game state into text lines on one stream. attach() installs callbacks
 * that report scenes, sounds, settings, HTTP traffic and host calls as they happen, while poll()
 * compares the current state with what was last seen and reports the differences. Both end in
 * line(), which puts the director's total time in front, so events and polled changes share one
 * clock and one format.
 */
#include "Trace.h"

#include <json/json.h>

#include <climits>
#include <cstdio>

#include "env/KZEnvironment.h"
#include "TreeDump.h"
#include "engine/Director.h"
#include "engine/HostTable.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

// A value that is not a bool, int or string becomes null, so the argument keeps its place in the
// array.
Json::Value toJson(const pine::JavaValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* i = std::get_if<int>(&v)) return *i;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return Json::nullValue;
}

}  // namespace

void Trace::line(const std::string& kind, const std::string& details) {
    char time[32];
    // Three decimals at all times: 1.5 prints as 1.500.
    std::snprintf(time, sizeof time, "%.3f", pine::Director::getInstance()->getTotalTime());
    out_ << time << ' ' << kind;
    if (!details.empty()) out_ << ' ' << details;
    out_ << '\n';
}

// The callbacks capture this, so the trace must stay alive and in place for as long as the engine
// can call them.
void Trace::attach() {
    pine::Director* director = pine::Director::getInstance();
    director->onSceneStart = [this](pine::Scene* scene) { line("scene", scene->className()); };
    director->audio().onEvent = [this](const pine::AudioEvent& e) {
        switch (e.kind) {
            case pine::AudioEventKind::EffectPlay: line("effect", e.name); break;
            case pine::AudioEventKind::MusicPlay: line("music", e.name + (e.loop ? " loop" : " once")); break;
            case pine::AudioEventKind::MusicStop: line("music-stop", ""); break;
            // Other audio events leave no line.
            default: break;
        }
    };
    director->settings().onWrite = [this](const std::string& key, const std::string& value) {
        line("settings", key + " " + value);
    };
    pine::HttpClient& http = director->http();
    http.onSend = [this](const pine::HttpRequest& request) {
        std::string text = (request.method == pine::HttpMethod::Post ? "POST " : "GET ") + request.url;
        if (!request.body.empty()) text += " " + request.body;
        line("http", text);
    };
    http.onDeliver = [this](const pine::HttpRequest& request, const pine::HttpResponse& response) {
        line("http-done", request.url + " " + std::to_string(response.status));
    };
    // onCall exists only on a HostTable; with another kind of bridge, host calls are not traced.
    if (auto* host = dynamic_cast<pine::HostTable*>(&director->javaBridge())) {
        host->onCall = [this](const std::string& method, const std::vector<pine::JavaValue>& args) {
            Json::Value array(Json::arrayValue);
            for (const auto& a : args) array.append(toJson(a));
            line("host", method + " " + compactJson(array));
        };
    }
}

void Trace::poll() {
    int screen = KZEnvironment::getInstance()->getCurSceneScreen();
    // lastScreen_ starts at -1, so the first poll reports whatever screen is current unless that
    // is -1 too.
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        line("screen", std::to_string(screen));
    }
    if (pine::Scene* scene = pine::Director::getInstance()->getRunningScene()) findToasts(scene);
}

void Trace::findToasts(pine::Node* scene) {
    // A toast is a strip on top of the whole scene holding one label.
    for (pine::Node* child : scene->getChildren()) {
        // Strips are remembered by node address, so one that stays up for many frames is reported
        // once.
        if (child->getLocalZOrder() != INT_MAX || seenToasts_.count(child)) continue;
        for (pine::Node* part : child->getChildren()) {
            if (auto* label = dynamic_cast<pine::Label*>(part)) {
                // Remembered only once a label is found, so a strip that gets its label later is
                // still reported by a later poll.
                seenToasts_.insert(child);
                line("toast", label->getString());
                break;
            }
        }
    }
}
