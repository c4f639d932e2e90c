#include "engagement/NotificationSeries.h"

#include "engine/StringFormat.h"

namespace notification_series {

namespace {

const int kTimedLeadHours = 3;
const uint64_t kSpecialChipsLimit = 500;
const int kSpecialAwaySeconds = 86400;
const double kNewPlayerSessions = 2;
const int64_t kSpecialDelayNewPlayer = 60;
const int64_t kSpecialDelay = 300;

int intMember(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asCheckedInt();
}

LocalNotification fromText(const NotificationModel& text, const NotificationFreqType& kind,
                           int64_t fireSeconds, const std::string& identifier) {
    LocalNotification out;
    out.fireSeconds = fireSeconds;
    out.type = engine::StringFormat::format("%d", kind.getType());
    out.identifier = identifier;
    out.title = text.getTitle();
    out.message = text.getMessage();
    out.coins = text.getCoins();
    out.imageTag = text.getImageTag();
    return out;
}

const NotificationModel& picked(const Texts& texts, const TextPick& pick) {
    size_t index = pick(texts.size());
    return *texts.at(index < texts.size() ? index : texts.size() - 1);
}

}  // namespace

NotificationFreqType* newKindFromSettings(const engine::Value& settings, int type) {
    if (!settings.isMap() || settings.asValueMap().empty()) return nullptr;
    const engine::ValueMap& map = settings.asValueMap();
    return new NotificationFreqType(
        intMember(map, "frequency"), intMember(map, "gap"), intMember(map, "sound_frequency"),
        intMember(map, "badge_frequency"), intMember(map, "color_frequency"), type);
}

void appendTexts(const engine::ValueMap& file, const std::string& member, Texts& texts) {
    const engine::Value& list = engine::valueAt(file, member);
    if (!list.isVector()) return;
    for (const engine::Value& element : list.asValueVector()) {
        const engine::ValueMap& text = element.asValueMap();
        auto* model = new NotificationModel(
            engine::valueAt(text, "title").asString(), engine::valueAt(text, "message").asString(),
            intMember(text, "is_sound"), engine::valueAt(text, "coins").asString(),
            intMember(text, "imageTag"));
        texts.pushBack(model);
        model->release();
    }
}

std::vector<LocalNotification> series(const NotificationFreqType& kind, const Texts& texts,
                                      int64_t firstDelay, const TextPick& pick) {
    std::vector<LocalNotification> out;
    if (kind.getFrequency() < 1 || texts.empty()) return out;
    const std::string type = engine::StringFormat::format("%d", kind.getType());
    for (int i = 0; i < kind.getFrequency(); ++i) {
        // In 64 bits: a long series with a wide gap passes the 32-bit range of seconds.
        const int64_t delay = firstDelay + int64_t(i) * kind.getTimeGap();
        LocalNotification one = fromText(picked(texts, pick), kind, delay,
                                         engine::StringFormat::format("%s_%d", type.c_str(), i));
        one.sound = i < kind.getSoundFrequency();
        one.color = i < kind.getColorFrequency();
        one.badge = i < kind.getBadgeFrequency();
        out.push_back(std::move(one));
    }
    return out;
}

int64_t timedFirstDelay(int targetHour, const engine::LocalTime& now) {
    const int hoursAhead = targetHour - now.hour;
    return hoursAhead >= kTimedLeadHours ? int64_t(hoursAhead) * 3600 : -1;
}

std::vector<LocalNotification> timedSeries(const NotificationFreqType& kind, const Texts& texts,
                                           int targetHour, const engine::LocalTime& now,
                                           const TextPick& pick) {
    const int64_t delay = timedFirstDelay(targetHour, now);
    if (delay < 0) return {};
    return series(kind, texts, delay, pick);
}

bool specialDue(const SpecialConditions& conditions) {
    const bool firstOrAway = conditions.specialKeyStored == 0 ||
                             conditions.secondsSinceLastSession >= kSpecialAwaySeconds;
    return firstOrAway && conditions.chips <= kSpecialChipsLimit;
}

std::vector<LocalNotification> specialNotification(const NotificationFreqType& kind,
                                                   const Texts& texts,
                                                   const SpecialConditions& conditions,
                                                   const TextPick& pick) {
    if (kind.getFrequency() < 1 || texts.empty() || !specialDue(conditions)) return {};
    const int64_t delay =
        conditions.sessionCount <= kNewPlayerSessions ? kSpecialDelayNewPlayer : kSpecialDelay;
    const std::string type = engine::StringFormat::format("%d", kind.getType());
    LocalNotification one = fromText(picked(texts, pick), kind, delay, type + "_0");
    one.sound = kind.getSoundFrequency() > 0;
    one.color = kind.getColorFrequency() > 0;
    one.badge = kind.getBadgeFrequency() > 0;
    return {one};
}

}  // namespace notification_series
