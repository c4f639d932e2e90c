#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// The ad networks as a desktop plays them: every network the game initialises reports a
// video ready, a rewarded video is watched to its end after a few game seconds and an
// interstitial is shown; or, as asked, no network has a video, or the player closes it.
class DesktopAdNetworks {
  public:
    enum class Answer { Fill, NoFill, Closed };
    static std::optional<Answer> parseAnswer(const std::string& text);
    static void setAnswer(Answer answer);
    // Game seconds a rewarded video plays before its end is reported.
    static constexpr double kVideoSeconds = 3;
    static constexpr double kInterstitialSeconds = 1;

    // Answers an ad message of the game ("initialiseAllNetworkSdk", "showRewardVideoAdNative",
    // "showIntertentialAdNative"); other messages are left alone.
    static void answer(const std::string& name, const std::string& json);
    // The letters an initialisation names that have networks behind them: not the off code Z,
    // the empty key or the tracking prompt's switch.
    static std::vector<std::string> networksOf(const std::string& json);
    // The game's "checkVideoAdsLoaded" message for a network's status.
    static std::string statusMessage(const std::string& network, int status);
};

}  // namespace host
