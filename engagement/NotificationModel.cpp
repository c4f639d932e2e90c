#include "engagement/NotificationModel.h"

#include <utility>

NotificationModel::NotificationModel(std::string title, std::string message, int soundEnabled,
                                     std::string coins, int imageTag)
    : _title(std::move(title)),
      _message(std::move(message)),
      _imageTag(imageTag),
      _soundEnabled(soundEnabled),
      _coins(std::move(coins)) {}

NotificationModel::~NotificationModel() = default;
