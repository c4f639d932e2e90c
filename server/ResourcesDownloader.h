#pragma once

class CustomButton;

// Fetches and unpacks the asset pack of one machine for the lobby button that asked for it.
class ResourcesDownloader {
  public:
    ResourcesDownloader(CustomButton* button, int machineCode);
    virtual ~ResourcesDownloader() = default;

    CustomButton* getButton() const { return _button; }
    int getMachineCode() const { return _machineCode; }

  private:
    CustomButton* _button;
    int _machineCode;
};
