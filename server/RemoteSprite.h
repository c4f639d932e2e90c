#pragma once

#include <string>

#include "engine/RefVector.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

// A sprite whose picture comes from a URL: it shows its placeholder at once and swaps in the
// picture when it arrives. Pictures are shared through the texture cache under their URL.
class RemoteSprite : public engine::Sprite {
  public:
    // Null when the placeholder cannot be shown.
    static RemoteSprite* createWithURL(const std::string& url, const std::string& placeholder,
                                       bool placeholderIsFrameName);

    // Fetches again from a failure count of 0.
    void reDownload();
    // The picture on its way is no longer wanted here: when it lands it goes to the cache
    // only, and a failure is not retried. For a sprite that now shows another picture.
    void dropPendingPicture();
    bool isPictureWanted() const { return _pictureWanted; }
    bool isDownloaded() const;
    // How many failed attempts are retried, for every sprite.
    static void setRetryLimit(int limit);
    // One failed attempt: retried while within the limit.
    void downloadFailed();

    // The received bytes are also kept as the player's profile picture. The creator that
    // sets this takes one extra reference, which the sprite gives up once the picture is
    // stored or the last attempt failed.
    void setProfilePicture(bool on) { _profilePicture = on; }
    bool isProfilePicture() const { return _profilePicture; }

    const std::string& getURL() const { return _url; }
    int getFailureCount() const { return _failureCount; }

    ~RemoteSprite() override;

  protected:
    void refreshAndDownloadInternal();
    void imageReceivedCallback(engine::network::HttpClient* client,
                               engine::network::HttpResponse* response);

  private:
    void dropRequest();
    // The creator's extra reference goes at most once, however many replies come.
    void releaseCreatorReference();

    static int _retryLimit;

    bool _profilePicture = false;
    std::string _url;
    engine::network::HttpRequest* _request = nullptr;  // retained while in flight
    int _failureCount = 0;
    engine::RefVector<engine::Texture2D> _textures;
    bool _creatorReferenceReleased = false;
    bool _pictureWanted = true;
};
