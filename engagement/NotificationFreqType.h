#pragma once

#include "engine/Ref.h"

// How the server wants one kind of local notification scheduled: how many a series holds,
// the seconds between them, and how many of the first ones carry a sound, a badge, a colour.
class NotificationFreqType : public engine::Ref {
  public:
    NotificationFreqType(int frequency, int timeGap, int soundFrequency, int badgeFrequency,
                         int colorFrequency, int type);
    ~NotificationFreqType() override;

    virtual int getFrequency() const { return _frequency; }
    virtual void setFrequency(int value) { _frequency = value; }
    virtual int getTimeGap() const { return _timeGap; }
    virtual void setTimeGap(int value) { _timeGap = value; }
    virtual int getSoundFrequency() const { return _soundFrequency; }
    virtual void setSoundFrequency(int value) { _soundFrequency = value; }
    virtual int getBadgeFrequency() const { return _badgeFrequency; }
    virtual void setBadgeFrequency(int value) { _badgeFrequency = value; }
    virtual int getColorFrequency() const { return _colorFrequency; }
    virtual void setColorFrequency(int value) { _colorFrequency = value; }
    virtual int getType() const { return _type; }
    virtual void setType(int value) { _type = value; }

  private:
    int _frequency;
    int _timeGap;  // seconds
    int _soundFrequency;
    int _badgeFrequency;
    int _colorFrequency;
    int _type;  // the kind id, 105-108
};
