#pragma once

#include <string>

#include "engine/Ref.h"

// One text a local notification can show, with the coins it hands over when tapped and the
// picture the Java side shows beside it.
class NotificationModel : public engine::Ref {
  public:
    NotificationModel(std::string title, std::string message, int soundEnabled, std::string coins,
                      int imageTag);
    ~NotificationModel() override;

    virtual const std::string& getTitle() const { return _title; }
    virtual void setTitle(const std::string& value) { _title = value; }
    virtual const std::string& getMessage() const { return _message; }
    virtual void setMessage(const std::string& value) { _message = value; }
    virtual int getImageTag() const { return _imageTag; }
    virtual void setImageTag(int value) { _imageTag = value; }
    virtual int getSoundEnabled() const { return _soundEnabled; }
    virtual void setSoundEnabled(int value) { _soundEnabled = value; }
    virtual const std::string& getCoins() const { return _coins; }
    virtual void setCoins(const std::string& value) { _coins = value; }

  private:
    std::string _title;
    std::string _message;
    int _imageTag;
    // Kept as the file gives it; a scheduled one's sound comes from its kind's settings.
    int _soundEnabled;
    std::string _coins;
};
