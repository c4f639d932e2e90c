#include "server/FileCommandsExecutioner.h"

#include "server/DownloadedAppData.h"

namespace {
DownloadedAppData* s_record = nullptr;
}

DownloadedAppData* FileCommandsExecutioner::getInstance() {
    if (!s_record) s_record = new DownloadedAppData;
    return s_record;
}

void FileCommandsExecutioner::destroyInstance() {
    delete s_record;
    s_record = nullptr;
}

DownloadedAppData* FileCommandsExecutioner::readFile(float) {
    return nullptr;
}
