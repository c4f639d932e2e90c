/*
 * Counts a jackpot figure up toward the bet times the tier's factor and keeps it in the user's
 * store. initialise builds the sprites and label, then the amount, timing and key fields must be
 * set before startJackpot, which loads a record or makes a new one and schedules updateJackpot.
 * Each tick advances the figure, shows it and stores it, so a later start with the same keys
 * carries on from there. The capped flags live in YQUtils by kind, so views of one kind share
 * them.
 */
#include "machines/reel_view/JackpotView.h"

#include <algorithm>
#include <cstdlib>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "slot/GameScene.h"

namespace {

// The accessors are held as member pointers, so one lookup by kind serves the colour and both
// directions of the capped flag.
struct TierLook {
    const char* kind;
    engine::Color3B colour;
    bool (YQUtils::*get)() const;
    void (YQUtils::*set)(bool);
};

// These strings must equal the kinds JackpotHandler passes in. A kind not listed gets the fallback
// colour and is never capped.
const TierLook kTiers[] = {
    {"JackpotKindGRAND", engine::Color3B(228, 163, 57), &YQUtils::getGrandKind,
     &YQUtils::setGrandKind},
    {"JackpotKindMAJOR", engine::Color3B(204, 223, 82), &YQUtils::getMajorkind,
     &YQUtils::setMajorkind},
    {"JackpotKindMINOR", engine::Color3B(147, 255, 122), &YQUtils::getMinorkind,
     &YQUtils::setMinorkind},
    {"JackpotKindMINI", engine::Color3B(222, 95, 251), &YQUtils::getMinikind,
     &YQUtils::setMinikind},
};

const TierLook* lookOf(const std::string& kind) {
    for (const TierLook& tier : kTiers) {
        if (kind == tier.kind) return &tier;
    }
    return nullptr;
}

// A missing field becomes an empty string, which atoi turns into a factor of 0 and which leads
// initialise to an empty sprite.
std::string entryOf(const std::map<std::string, std::string>& entry, const char* name) {
    auto found = entry.find(name);
    return found == entry.end() ? std::string() : found->second;
}

}  // namespace

JackpotView* JackpotView::create() {
    return engine::createAndInit<JackpotView>();
}

bool JackpotView::init() {
    return engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0));
}

bool JackpotView::capped(const std::string& kind) {
    const TierLook* look = lookOf(kind);
    return look && (YQUtils::getInstance()->*(look->get))();
}

void JackpotView::setCapped(const std::string& kind, bool value) {
    if (const TierLook* look = lookOf(kind)) (YQUtils::getInstance()->*(look->set))(value);
}

// The key joins name, folder, amount and kind, with 900 in the amount's place for a keyAmount of
// 900. JackpotHandler deletes by the same pattern with a 32-bit amount, so the two agree only for
// amounts that fit in an int.
std::string JackpotView::keyFor(const char* name) const {
    const char* folder = GameScene::machineFolderName(machineCode);
    return engine::StringFormat::format("%s_%s_%lld_%s", name, folder ? folder : "",
                                        static_cast<long long>(keyAmount), kind.c_str());
}

void JackpotView::initialise(const std::map<std::string, std::string>& entry,
                             const std::string& kindName, const std::string&, bool lobby,
                             int fontSize) {
    kind = kindName;
    factor = static_cast<float>(std::atoi(entryOf(entry, "JackpotFactor").c_str()));
    const std::string base = lobby ? "lobby_images" : YQUtils::getInstance()->getResourcePath();
    const std::string image = entryOf(entry, "JackpotImage");
    tierImage = image.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(image);
    // An empty sprite stands in for a missing image, so the size reads and addChild calls below,
    // and the handler's layout, have an object to work on.
    if (!tierImage) tierImage = engine::Sprite::create();
    addChild(tierImage);
    const engine::Size size = tierImage->getContentSize();
    valueLabel =
        CustomLabel::createWithTTF("0", "fonts/arial_black.ttf", static_cast<float>(fontSize),
                                   engine::Size(0.9f * size.width, 0.9f * size.height), 10);
    if (valueLabel) {
        const TierLook* look = lookOf(kind);
        valueLabel->setColor(look ? look->colour : engine::Color3B(252, 255, 0));
        valueLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        valueLabel->setPosition(0.5f * size.width, 0.14f * size.height);
        tierImage->addChild(valueLabel);
    }
    const std::string overlayFile = base + "/Jackpot/black_" + image;
    if (!image.empty() && engine::FileUtils::getInstance()->isFileExist(overlayFile)) {
        // The dark overlay covers the tier from here until startJackpot hides it.
        overlay = engine::Sprite::create(overlayFile);
        if (overlay) {
            overlay->setPosition(size.width / 2, size.height / 2);
            tierImage->addChild(overlay);
        }
    }
}

void JackpotView::startJackpot() {
    if (overlay) overlay->setVisible(false);
    isRunning = true;
    YQUtils* utils = YQUtils::getInstance();
    const uint64_t stored = utils->getUnSignedLongLong(keyFor(kInitialKey).c_str());
    // A stored initial value of 0 means there is no record, so that key alone decides between
    // carrying on and starting anew.
    if (stored != 0) {
        startValue = static_cast<double>(stored);
        currentValue = utils->getUnSignedLongLong(keyFor(kCurrentKey).c_str());
        finalValue = static_cast<double>(utils->getUnSignedLongLong(keyFor(kFinalKey).c_str()));
        (void)utils->getUnSignedLongLong(keyFor(kIncrementKey).c_str());
    } else {
        // A bet of 900 with factor 20 ends at 18000; a draw of 85 starts the figure at 15300.
        finalValue = static_cast<double>(betAmt * static_cast<uint64_t>(factor));
        const int p = static_cast<int>(engine::Random::uniformInt(80, 90));
        startValue = finalValue * static_cast<double>(static_cast<float>(p) / 100.0f);
        currentValue = static_cast<uint64_t>(startValue);
    }
    // With duration 100 and interval 0.1 there are 1000 steps, so a gap of 2700 climbs 2.7 a tick.
    // A loaded record spreads its remaining gap over the whole duration again and so climbs more
    // slowly. An interval of 0 makes the steps infinite and the increment 0.
    const float steps = duration / interval;
    increment = static_cast<float>((finalValue - startValue) / static_cast<double>(steps));
    // Unscheduling first leaves a single timer, running at the interval now set, however often the
    // start is called.
    unschedule(schedule_selector(JackpotView::updateJackpot));
    schedule(schedule_selector(JackpotView::updateJackpot), interval);
}

void JackpotView::stopJackpot() {
    unschedule(schedule_selector(JackpotView::updateJackpot));
}

void JackpotView::pauseJackpot() {
    unschedule(schedule_selector(JackpotView::updateJackpot));
}

// Carries on from the values in memory without reading the store, so startJackpot must have set
// them before.
void JackpotView::resumeJackpot() {
    unschedule(schedule_selector(JackpotView::updateJackpot));
    schedule(schedule_selector(JackpotView::updateJackpot), interval);
}

void JackpotView::updateJackpot(float) {
    // startValue is the running figure, not a fixed start. It keeps the fraction that currentValue
    // drops and may step past finalValue, which is why the shown value is clamped.
    startValue += static_cast<double>(increment);
    currentValue = static_cast<uint64_t>(std::min(finalValue, startValue));
    // The flag belongs to the kind: once a view of this kind has reached its end, another one
    // jumps to its own final value at its next tick.
    if (capped(kind)) {
        startValue = finalValue;
        currentValue = static_cast<uint64_t>(finalValue);
    }
    if (startValue >= finalValue) {
        if (reset)
            startJackpot();
        else
            unschedule(schedule_selector(JackpotView::updateJackpot));
        setCapped(kind, true);
    }
    if (isRunning && valueLabel) {
        // When no formatted text comes back, the label shows the plain digits.
        engine::RefString* text = YQUtils::getNumString(currentValue, false);
        valueLabel->setString(text ? text->getString() : std::to_string(currentValue));
    }
    storeRecord();
}

void JackpotView::storeRecord() {
    // Four keys every tick; the store writes its file at most once a frame.
    YQUtils* utils = YQUtils::getInstance();
    // The running figure is saved as a whole number: 15302.7 is stored as 15302, and a restart
    // goes on from there.
    utils->setUnSignedLongLong(keyFor(kInitialKey).c_str(), static_cast<uint64_t>(startValue));
    utils->setUnSignedLongLong(keyFor(kCurrentKey).c_str(), currentValue);
    utils->setUnSignedLongLong(keyFor(kFinalKey).c_str(), static_cast<uint64_t>(finalValue));
    // A record shown above its final value runs down: no negative figure in an unsigned key.
    utils->setUnSignedLongLong(keyFor(kIncrementKey).c_str(),
                               static_cast<uint64_t>(std::max(0.0f, increment)));
}
