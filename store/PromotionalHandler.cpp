/*
 * Holds the promotions read from the server's list, gets a picture for each from the device or
 * over HTTP, and shows them one at a time. The list has to be filled before the pictures are
 * refined, because cleaning up and loading both work from it. A picture's promotion id links its
 * file, its texture cache key, its entry in the device setting and its download reply. Showing
 * walks forward through the list by an index that moves on when a view closes or a promotion has
 * no picture yet.
 */
#include "store/PromotionalHandler.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/JsonNode.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "lobby/PopUps.h"
#include "store/PromotionalView.h"

namespace {

PromotionalHandler* s_instance = nullptr;

// The comma ends an entry rather than separating two, so the last id has one as well and entries
// can be appended or cut out whole.
std::string entryOf(int promotionId) {
    return std::to_string(promotionId) + ",";
}

// Whole entries only: "15," holds no entry "5,".
size_t findEntry(const std::string& ids, int promotionId) {
    // In "15,5," the search for 5 first hits position 1, where the character before is "1", and
    // goes on; position 3 follows a comma and is returned.
    const std::string entry = entryOf(promotionId);
    for (size_t at = ids.find(entry); at != std::string::npos; at = ids.find(entry, at + 1))
        if (at == 0 || ids[at - 1] == ',') return at;
    return std::string::npos;
}

}  // namespace

PromotionalHandler* PromotionalHandler::getInstance() {
    if (!s_instance) s_instance = new PromotionalHandler();
    return s_instance;
}

// Clearing the pointer lets a later getInstance build a fresh handler instead of returning the
// deleted one.
void PromotionalHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

PromotionalHandler::~PromotionalHandler() {
    forgetView();
    // Replies still on their way then reach nobody.
    for (engine::network::HttpRequest* request : _requests) {
        // The callback captures this handler, so it is cut before the handler's memory goes. The
        // release then gives back the reference that downloadPicture got from new.
        request->detachCallback();
        request->release();
    }
}

// Also serves as the texture cache key, so loading from disk and storing a download must both
// build the name here. Promotion 7 gives "promotionalImg_7.png".
std::string PromotionalHandler::picturePath(int promotionId) {
    return engine::FileUtils::getInstance()->getWritablePath() + "promotionalImg_" +
           std::to_string(promotionId) + ".png";
}

void PromotionalHandler::createAndAddPromotionalObject(const engine::JsonNode& object) {
    if (!object.isObject()) return;
    PromotionalModel* model = PromotionalModel::create(object);
    // A refused model is not kept and goes with the autorelease pool. A missing template type
    // reads as 0 and is refused too.
    if (model->getTemplateType() != 1 && model->getTemplateType() != 2) return;
    _promotions.pushBack(model);
}

void PromotionalHandler::refinePromotionalImage() {
    // Needs the finished list: run while it is still empty, the cleanup would treat every recorded
    // picture as unwanted and delete it.
    deleteCachedPromtoinImageIfNotRequ();
    loadPromotionalImage();
}

// Gives the first match in list order, or null when no kept promotion has the id.
PromotionalModel* PromotionalHandler::modelWithId(int promotionId) const {
    auto found = std::find_if(
        _promotions.begin(), _promotions.end(),
        [promotionId](PromotionalModel* m) { return m->getPromotionID() == promotionId; });
    return found == _promotions.end() ? nullptr : *found;
}

void PromotionalHandler::deleteCachedPromtoinImageIfNotRequ() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    std::string ids = settings->getStringForKey(kCachedIdsKey, "");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The ids are parsed once before the loop, so cutting entries out of the string inside it does
    // not disturb the walk. With "3,7,12," and only 7 kept, the files of 3 and 12 go and "7," is
    // written back.
    for (int id : YQUtils::extractIntVectorFromSring(ids)) {
        if (modelWithId(id)) continue;
        const size_t at = findEntry(ids, id);
        if (at != std::string::npos) ids.erase(at, entryOf(id).size());
        if (files->isFileExist(picturePath(id))) files->removeFile(picturePath(id));
    }
    settings->setStringForKey(kCachedIdsKey, ids);
}

void PromotionalHandler::loadPromotionalImage() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (PromotionalModel* model : _promotions) {
        const std::string path = picturePath(model->getPromotionID());
        // A missing file and one that yields no texture both end as null, so a damaged picture is
        // downloaded again.
        engine::Texture2D* cached = files->isFileExist(path)
                                        ? engine::TextureCache::getInstance()->addImage(path)
                                        : nullptr;
        if (cached) {
            model->setImageTexture(cached);
            model->setPromotionalImageAvailable(true);
        } else {
            downloadPicture(model);
        }
    }
}

void PromotionalHandler::downloadPicture(PromotionalModel* model) {
    // Without an address the promotion stays marked as having no picture, and showing passes over
    // it.
    if (model->getImageURL().empty()) return;
    // The reference from new belongs to _requests until the reply arrives or the handler is
    // destroyed.
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(model->getImageURL());
    request->setTag("promotion_" + std::to_string(model->getPromotionID()));
    // Bound to the promotion's id: a reply whose promotion is gone does nothing.
    const int promotionId = model->getPromotionID();
    request->setResponseCallback(
        [this, request, promotionId](engine::network::HttpClient*,
                                     engine::network::HttpResponse* response) {
            onPictureReceived(request, promotionId, response);
        });
    // Listed before it is sent, since a reply whose request is not in the list is ignored.
    _requests.push_back(request);
    engine::network::HttpClient::getInstance()->sendImmediate(request);
}

void PromotionalHandler::onPictureReceived(engine::network::HttpRequest* request, int promotionId,
                                           engine::network::HttpResponse* response) {
    auto mine = std::find(_requests.begin(), _requests.end(), request);
    // Taking the request off the list also ensures that one request is handled once.
    if (mine == _requests.end()) return;
    _requests.erase(mine);
    // Autorelease rather than release: the callback now running is stored in the request, which
    // must outlive this call.
    request->autorelease();
    PromotionalModel* model = modelWithId(promotionId);
    // A failed download leaves the promotion without a picture until loadPromotionalImage runs
    // again.
    if (!model || !response || !response->isSucceed()) return;
    const std::vector<char>& data = *response->getResponseData();
    auto* image = new engine::Image();
    if (image->initWithImageData(std::string(data.begin(), data.end()))) {
        const std::string path = picturePath(promotionId);
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        // Drops a texture still cached under this path, so that the new image is not answered with
        // an older one.
        textures->removeTextureForKey(path);
        engine::Texture2D* texture = textures->addImage(image, path);
        image->saveToFile(path);
        model->setImageTexture(texture);
        model->setPromotionalImageAvailable(true);
        // The cleanup looks only at ids in the setting, so a file left out of it would stay on the
        // device after its promotion is gone.
        addPromotionalIDInPref(promotionId);
    }
    // Balances the new above, also when the data could not be decoded.
    image->release();
}

void PromotionalHandler::addPromotionalIDInPref(int promotionId) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    std::string ids = settings->getStringForKey(kCachedIdsKey, "");
    // Keeps ids unique: adding 12 to "3,7," gives "3,7,12,", and adding it again changes nothing.
    if (findEntry(ids, promotionId) != std::string::npos) return;
    settings->setStringForKey(kCachedIdsKey, ids + entryOf(promotionId));
}

void PromotionalHandler::showPromotionalImage(engine::Node* parent) {
    // A promotion whose picture has not come would leave an empty dark layer: it waits for a
    // later run.
    while (_currentIndex >= 0 && size_t(_currentIndex) < _promotions.size() &&
           !_promotions.at(size_t(_currentIndex))->getPromotionalImageAvailable())
        ++_currentIndex;
    if (!parent || _currentIndex < 0 || size_t(_currentIndex) >= _promotions.size()) {
        PopUps::getInstance()->removeOnlyIndex(kPopupTag);
        return;
    }
    // Set before the view is created, so getCurrentModel already gives this promotion while the
    // view is being built.
    _currentModel = _promotions.at(size_t(_currentIndex));
    // A view whose scene went without a close is let go.
    forgetView();
    _view = PromotionalView::create();
    // Held while remembered: its scene may go before it is closed.
    _view->retain();
    parent->addChild(_view, kPopupZ, kPopupTag);
}

// The field is cleared before the release, so code that runs while the view is destroyed finds no
// view here.
void PromotionalHandler::forgetView() {
    if (!_view) return;
    PromotionalView* view = _view;
    _view = nullptr;
    view->release();
}

void PromotionalHandler::closePromotionalView(bool keepShowing) {
    PopUps* popups = PopUps::getInstance();
    // With no view there is nothing to step past, so the index stays where it is.
    if (!_view) {
        popups->removePopUPIndex(kPopupTag);
        return;
    }
    // The handler's own reference keeps the view alive through its removal, so forgetView has to
    // come after it.
    _view->removePromotionalView(keepShowing);
    forgetView();
    // Moves on before the early returns below, so a later showing starts with the next promotion.
    // After the last of three the index is 3, and showPromotionalImage takes the popup out of the
    // queue.
    if (!_promotions.empty()) ++_currentIndex;
    if (keepShowing) {
        // What the link opened is on screen: nothing goes over it, and its close lets the
        // queue go on.
        popups->removeOnlyIndex(kPopupTag);
        return;
    }
    GameApplication* app = GameApplication::running();
    if (app && app->getChangingScene()) {
        // A machine link is taking the lobby away: a promotion built on it now would hold the
        // screen flag over the machine.
        popups->removeOnlyIndex(kPopupTag);
        return;
    }
    showPromotionalImage(engine::Director::getInstance()->getRunningScene());
}
