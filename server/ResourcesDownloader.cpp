#include "server/ResourcesDownloader.h"

ResourcesDownloader::ResourcesDownloader(CustomButton* button, int machineCode)
    : _button(button), _machineCode(machineCode) {}
