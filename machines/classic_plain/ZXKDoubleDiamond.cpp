/*
 * Builds machine 2025 from its rules and draws its reels. A spin draws the symbols first, then
 * runs the false-win check unless the server's biasing_status is nonzero.
 */
#include "machines/classic_plain/ZXKDoubleDiamond.h"

#include "machines/classic_plain/ZXKDoubleDiamondRules.h"
#include "server/ServerData.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    // The rules hold no near-miss stops or anticipation pairs to pass on, so the plain profile is
    // used and the flash rule set by hand.
    PlainClassicMachine::Profile profile =
        PlainClassicMachine::profileOf<ZXKDoubleDiamondRules>(code);
    profile.flashes = ZXKDoubleDiamondRules::flashes;
    return profile;
}

}  // namespace

ZXKDoubleDiamond* ZXKDoubleDiamond::create(int code) {
    return engine::createAndInit<ZXKDoubleDiamond>(engine::ctor(code));
}

engine::Scene* ZXKDoubleDiamond::createScene(int code) {
    return createSceneOf<ZXKDoubleDiamond>(code);
}

ZXKDoubleDiamond::ZXKDoubleDiamond(int code) : PlainClassicMachine(machineProfile(code)) {}

void ZXKDoubleDiamond::generateResult(int) {
    drawSymbolReels();
    if (ZXKDoubleDiamondRules::runsFalseWinStep(ServerData::getInstance()->biasing_status != 0))
        checkForFalseWin();
}
