// The autoplay's machine part: the offers a machine queues after a spin (the special offer,
// the video offers) closed as a player who wants to spin on closes them.

#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/Autoplay.h"
#include "lobby/PopUps.h"
#include "slot/GameScene.h"
#include "store/SpecialOffers.h"

namespace host {

bool Autoplay::answerMachinePopup(GameScene* machine) {
    if (auto* special = dynamic_cast<SpecialOffers*>(machine->getChildByTag(POPUP_SPECIAL_OFFER))) {
        // Closing already: it goes after its animation.
        if (special->isClosing()) return true;
        _print("closing the special offer over the machine");
        special->close();
        return true;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene &&
        (scene->getChildByTag(POPUP_REWARD_VIDEO) || machine->getChildByTag(POPUP_REWARD_VIDEO))) {
        _print("closing the video offer over the machine");
        PopUps::getInstance()->closeRewardVideoPopUp();
        return true;
    }
    return false;
}

}  // namespace host
