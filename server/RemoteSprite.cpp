/*
 * Shows a placeholder sprite, fetches the real picture over HTTP and swaps it in, with the texture
 * cache keyed by URL as the meeting point of sprites that show the same picture. A request's reply
 * ends in imageReceivedCallback, which either stores and shows the texture or hands over to
 * downloadFailed, and that sends the request again until the retry limit is passed. At most one
 * request is held at a time: a new one and the destructor both go through dropRequest first,
 * because the callback holds a bare pointer to the sprite.
 */
#include "server/RemoteSprite.h"

#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

using engine::network::HttpRequest;
using engine::network::HttpResponse;

int RemoteSprite::_retryLimit = 3;

RemoteSprite* RemoteSprite::createWithURL(const std::string& url, const std::string& placeholder,
                                          bool placeholderIsFrameName) {
    auto* sprite = new RemoteSprite();
    sprite->_url = url;
    bool shown = placeholderIsFrameName ? sprite->initWithSpriteFrameName(placeholder)
                                        : sprite->initWithFile(placeholder);
    if (!shown) {
        // Not yet autoreleased, so the sprite is deleted directly.
        delete sprite;
        return nullptr;
    }
    if (engine::Texture2D* cached = engine::TextureCache::getInstance()->getTextureForKey(url))
        sprite->setTexture(cached);
    else
        sprite->refreshAndDownloadInternal();
    sprite->autorelease();
    return sprite;
}

RemoteSprite::~RemoteSprite() {
    dropRequest();
}

void RemoteSprite::reDownload() {
    _pictureWanted = true;
    _failureCount = 0;
    refreshAndDownloadInternal();
}

void RemoteSprite::dropPendingPicture() {
    _pictureWanted = false;
}

bool RemoteSprite::isDownloaded() const {
    return engine::TextureCache::getInstance()->getTextureForKey(_url) != nullptr;
}

void RemoteSprite::setRetryLimit(int limit) {
    _retryLimit = limit;
}

void RemoteSprite::dropRequest() {
    if (!_request) return;
    // A reply still on its way then reaches nobody.
    _request->detachCallback();
    _request->release();
    _request = nullptr;
}

void RemoteSprite::refreshAndDownloadInternal() {
    dropRequest();
    _request = new HttpRequest();
    _request->setRequestType(HttpRequest::Type::GET);
    _request->setUrl(_url);
    _request->setTag(_url + std::to_string(_failureCount));
    _request->setResponseCallback(
        [this](engine::network::HttpClient* client, HttpResponse* response) {
            imageReceivedCallback(client, response);
        });
    engine::network::HttpClient::getInstance()->sendImmediate(_request);
}

void RemoteSprite::imageReceivedCallback(engine::network::HttpClient*, HttpResponse* response) {
    std::string bytes;
    if (response && response->isSucceed()) {
        const std::vector<char>& body = *response->getResponseData();
        bytes.assign(body.begin(), body.end());
    }
    auto* image = new engine::Image();
    if (bytes.empty() || !image->initWithImageData(bytes)) {
        image->release();
        downloadFailed();
        return;
    }
    _failureCount = 0;
    dropRequest();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // After reDownload the cache may still hold the earlier picture under this URL; it goes first
    // so the new one takes the key.
    cache->removeTextureForKey(_url);
    engine::Texture2D* texture = cache->addImage(image, _url);
    image->release();
    _textures.pushBack(texture);
    if (_pictureWanted) setTexture(texture);
    if (!_profilePicture) return;
    engine::UserDefault::getInstance()->setDataForKey("fb_image", bytes);
    // Last: the sprite may go with this reference.
    releaseCreatorReference();
}

void RemoteSprite::downloadFailed() {
    ++_failureCount;
    dropRequest();
    // With the limit at 3, failures 1, 2 and 3 each send again and failure 4 stops, so a picture
    // is asked for up to four times.
    if (_pictureWanted && _failureCount <= _retryLimit) {
        refreshAndDownloadInternal();
        return;
    }
    // No picture is coming: the creator's reference would otherwise keep the sprite forever.
    if (_profilePicture) releaseCreatorReference();
}

void RemoteSprite::releaseCreatorReference() {
    if (_creatorReferenceReleased) return;
    // Set before release(), which may destroy the sprite and its fields with it.
    _creatorReferenceReleased = true;
    release();
}
