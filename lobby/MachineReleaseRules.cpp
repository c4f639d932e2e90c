/*
 * Maps the state of a machine button to a single outcome through a chain of checks in which the
 * first match wins, so their order is the rule.
 */
#include "lobby/MachineReleaseRules.h"

MachineReleaseRules::Outcome MachineReleaseRules::decide(const State& s) {
    if (s.sceneChangePending || s.changingScene || !s.ended) return Outcome::Ignored;
    if (s.unavailable) return Outcome::Unavailable;
    // A promotion or happy hours lifts the level lock, but not the unavailable mark tested before
    // it.
    if (s.locked && !s.openedByPromotion && !s.happyHours) return Outcome::Locked;
    // The scene matters only once the assets are present; a missing pack is downloaded without
    // asking for it.
    if (s.shipped || s.onDisk) return s.hasScene ? Outcome::Open : Outcome::NoScene;
    return s.downloading ? Outcome::DownloadRunning : Outcome::StartDownload;
}

const char* MachineReleaseRules::name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Ignored:
            return "ignored";
        case Outcome::Unavailable:
            return "unavailable";
        case Outcome::Locked:
            return "locked";
        case Outcome::Open:
            return "open";
        case Outcome::NoScene:
            return "no scene";
        case Outcome::StartDownload:
            return "download";
        case Outcome::DownloadRunning:
            return "download running";
    }
    return "";
}
