#pragma once

// Requests video and interstitial ads from the Java side and pays rewarded ones.
class AdvertiseHandler {
  public:
    static AdvertiseHandler* getInstance();
    static void destroyInstance();

  private:
    AdvertiseHandler() = default;
};
