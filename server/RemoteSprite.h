#pragma once

#include <string>

#include "engine/Sprite.h"

// A sprite whose picture comes from a URL; it shows its placeholder until then.
class RemoteSprite : public engine::Sprite {
  public:
    static RemoteSprite* createWithURL(const std::string& url, const std::string& placeholder,
                                       bool placeholderIsFrameName);

    // The received bytes are also kept as the player's profile picture.
    void setProfilePicture(bool on) { _profilePicture = on; }
    bool isProfilePicture() const { return _profilePicture; }

  private:
    bool _profilePicture = false;
    std::string _url;
};
