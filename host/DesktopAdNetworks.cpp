/*
 * Plays the ad networks' part in the game's message exchange. answer takes a message name and its
 * JSON, picks a status from the process-wide setting, and report logs it and feeds it back through
 * JavaSide::nativeEntry. The setting is read when a message arrives, so changing it later does not
 * alter an answer already waiting on the scheduler.
 */
#include "host/DesktopAdNetworks.h"

#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Scheduler.h"
#include "engine/Value.h"
#include "host/Transcript.h"

namespace host {
namespace {

DesktopAdNetworks::Answer& current() {
    static DesktopAdNetworks::Answer answer = DesktopAdNetworks::Answer::Fill;
    return answer;
}

// The target of the delayed answers on the scheduler.
int s_delayedAnswers = 0;
// Numbers the scheduler keys, so that two answers pending on the same target do not share one.
unsigned s_answerCount = 0;

const char* const kReady = "video ready";
const char* const kNone = "no video";

// The statuses here must match those answer sends; 5, the closed video, falls to the default.
std::string statusText(int status) {
    switch (status) {
        case 1:
            return kReady;
        case 2:
            return kNone;
        case 3:
            return "video watched to its end";
        case 4:
            return "interstitial shown";
        default:
            return "closed by the player";
    }
}

// On the frame after, as a phone's Java side posts it; later by the delay.
void report(const std::string& network, int status, double delaySeconds) {
    std::string message = DesktopAdNetworks::statusMessage(network, status);
    // Everything is captured by value, because a delayed answer runs after report has returned and
    // its arguments are gone.
    auto deliver = [network, status, message] {
        Transcript::get().line(
            "ads", network + ": " + statusText(status) + " (" + std::to_string(status) + ")");
        engine::JavaSide::nativeEntry(message.c_str());
    };
    if (delaySeconds <= 0) return deliver();
    engine::Director::getInstance()->getScheduler()->schedule(
        [deliver](float) { deliver(); }, &s_delayedAnswers, 0, 0, float(delaySeconds), false,
        "ad-answer-" + std::to_string(++s_answerCount));
}

engine::ValueMap paramsOf(const std::string& json) {
    engine::Value message = engine::JsonConvert::parseJsonText(json);
    // Malformed or unexpected JSON ends as an empty map, so callers find no networks and no
    // parameters instead of failing.
    if (!message.isMap()) return {};
    auto it = message.asValueMap().find("calling_method_params");
    if (it == message.asValueMap().end() || !it->second.isMap()) return {};
    return it->second.asValueMap();
}

}  // namespace

// The match is exact and case-sensitive; "Fill" gives nothing.
std::optional<DesktopAdNetworks::Answer> DesktopAdNetworks::parseAnswer(const std::string& text) {
    if (text == "fill") return Answer::Fill;
    if (text == "nofill") return Answer::NoFill;
    if (text == "closed") return Answer::Closed;
    return std::nullopt;
}

void DesktopAdNetworks::setAnswer(Answer answer) {
    current() = answer;
}

std::string DesktopAdNetworks::statusMessage(const std::string& network, int status) {
    engine::ValueMap params{{"AdsName", engine::Value(network)},
                            {"AdsStatus", engine::Value(status)}};
    engine::ValueMap message{{"calling_method_name", engine::Value("checkVideoAdsLoaded")},
                             {"calling_method_params", engine::Value(std::move(params))}};
    return engine::JsonConvert::toJsonText(engine::Value(std::move(message)));
}

std::vector<std::string> DesktopAdNetworks::networksOf(const std::string& json) {
    std::vector<std::string> out;
    for (const auto& entry : paramsOf(json)) {
        const std::string& key = entry.first;
        // A Z anywhere in the key rules it out, not just a key that is Z alone: of "A", "Z" and
        // "showIDFA", only "A" stays.
        if (key.empty() || key == "showIDFA" || key.find('Z') != std::string::npos) continue;
        out.push_back(key);
    }
    return out;
}

void DesktopAdNetworks::answer(const std::string& name, const std::string& json) {
    const Answer how = current();
    if (name == "initialiseAllNetworkSdk") {
        // Closed still reports a ready video here, since the player can close one only after it
        // has been shown.
        for (const std::string& network : networksOf(json))
            report(network, how == Answer::NoFill ? 2 : 1, 0);
        return;
    }
    bool video = name == "showRewardVideoAdNative";
    if (!video && name != "showIntertentialAdNative") return;
    engine::ValueMap params = paramsOf(json);
    auto it = params.find("Adnetwork");
    // A request without a network name is still answered, under an empty name.
    std::string network = it == params.end() ? std::string() : it->second.asString();
    double delay = video ? kVideoSeconds : kInterstitialSeconds;
    // With Fill, a rewarded video reports 3 after 3 seconds and an interstitial 4 after 1 second.
    // Closed waits just as long before its 5, while NoFill answers without delay because nothing
    // plays.
    switch (how) {
        case Answer::Fill:
            return report(network, video ? 3 : 4, delay);
        case Answer::NoFill:
            return report(network, 2, 0);
        case Answer::Closed:
            return report(network, 5, delay);
    }
}

}  // namespace host
