#include "engagement/NotificationFreqType.h"

NotificationFreqType::NotificationFreqType(int frequency, int timeGap, int soundFrequency,
                                           int badgeFrequency, int colorFrequency, int type)
    : _frequency(frequency),
      _timeGap(timeGap),
      _soundFrequency(soundFrequency),
      _badgeFrequency(badgeFrequency),
      _colorFrequency(colorFrequency),
      _type(type) {}

NotificationFreqType::~NotificationFreqType() = default;
