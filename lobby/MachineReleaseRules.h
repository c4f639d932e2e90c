#pragma once

// What releasing a machine button does, decided without a scene, so that every path of the
// release can be tested by its row.
struct MachineReleaseRules {
    enum class Outcome {
        Ignored,          // a scene change is pending, or not the end of a touch
        Unavailable,      // the unavailable mark shows for 5 s
        Locked,           // the lock and its level show for 5 s
        Open,             // the machine opens now
        NoScene,          // openable, but the factory has no scene for it yet
        StartDownload,    // the pack is fetched first
        DownloadRunning,  // a second release while its pack comes: nothing more
    };
    struct State {
        bool ended = true;
        bool sceneChangePending = false;
        bool changingScene = false;
        bool unavailable = false;  // listed unavailable for this app version
        bool locked = false;
        bool openedByPromotion = false;
        bool happyHours = false;
        bool shipped = false;  // its assets come with the app
        bool onDisk = false;   // its pack was unpacked whole
        bool downloading = false;
        bool hasScene = true;
    };
    static Outcome decide(const State& state);
    static const char* name(Outcome outcome);
};
