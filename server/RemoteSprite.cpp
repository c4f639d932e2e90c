#include "server/RemoteSprite.h"

RemoteSprite* RemoteSprite::createWithURL(const std::string& url, const std::string& placeholder,
                                          bool placeholderIsFrameName) {
    auto* sprite = new RemoteSprite();
    bool ok = placeholderIsFrameName ? sprite->initWithSpriteFrameName(placeholder)
                                     : sprite->initWithFile(placeholder);
    if (!ok && !sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->_url = url;
    sprite->autorelease();
    return sprite;
}
