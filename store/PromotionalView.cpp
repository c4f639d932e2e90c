#include "store/PromotionalView.h"

#include "engine/Ref.h"
#include "server/ServerData.h"

PromotionalView* PromotionalView::create(int promotionalAdId) {
    return engine::createAndInit<PromotionalView>(promotionalAdId);
}

bool PromotionalView::init(int promotionalAdId) {
    _promotionalAdId = promotionalAdId;
    return engine::Layer::init();
}

void PromotionalView::showPromotionalImage() {
    ServerData::getInstance()->updatePromotionalAdsViewOrVisitCount(_promotionalAdId, true);
}
