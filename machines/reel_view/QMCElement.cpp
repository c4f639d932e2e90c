/*
 * Turns a symbol code into an element whose name, description and marks follow from that code.
 * init and setProperties both go through nameFromCode, so code and image name change together, and
 * setProperties also sets the jackpot and clear marks that setBonusElementValue reads later.
 */
#include "machines/reel_view/QMCElement.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "machines/reel_view/ReelViewRules.h"

QMCElement* QMCElement::initWithNumber(int code, int spare, bool blurred) {
    auto* element = new QMCElement();
    if (!element->init(code, spare, blurred)) {
        log_printf("QMCElement deleted: init failed for %d", code);
        delete element;
        return nullptr;
    }
    element->autorelease();
    return element;
}

std::string QMCElement::createNameWithNumber(int code) {
    char buffer[48];
    // Only 2134 and 2135 take the draw; others leave the shared sequence alone.
    const uint32_t draw = code == 2134 || code == 2135 ? engine::Random::next31() : 0;
    return ReelViewRules::imageName(code, draw, buffer, sizeof buffer);
}

void QMCElement::nameFromCode(int code) {
    name = createNameWithNumber(code);
    // The description is the part after the last slash, which QMElementView::refreshImage looks
    // for in the name to swap the image.
    const size_t slash = name.rfind('/');
    descriptionText = slash == std::string::npos ? name : name.substr(slash + 1);
}

bool QMCElement::init(int code, int, bool isBlurred) {
    bonus = code == 2116;
    normal = code > 0;
    eCode = kindCode = code;
    twoReelElement = false;
    blurred = isBlurred;
    nameFromCode(code);
    return true;
}

void QMCElement::setProperties(int code, bool clear) {
    jackpot = code >= 2144 && code <= 2147;
    clearValue = clear;
    eCode = kindCode = code;
    normal = code > 0;
    nameFromCode(code);
    bonus = code == 2116 || jackpot;
}

void QMCElement::changeElementTo(int code, bool flag) {
    setProperties(code, clearValue);
    if (jackpot) bonus = flag;
}

void QMCElement::setBonusElementValue(int64_t value, bool force) {
    // A bonus element keeps its first nonzero value unless forced. Jackpot 2145 holding 0 and
    // given 500 stores its own code 2145; with force it stores 500.
    if (bonus) {
        if (bonusElementValue == 0 || force)
            bonusElementValue = !force && jackpot ? kindCode : value;
    } else if (clearValue) {
        bonusElementValue = 0;
    }
}
