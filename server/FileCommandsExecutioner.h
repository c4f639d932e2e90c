#pragma once

struct DownloadedAppData;

// Reads the machine-tuning file left in the writable folder into its one record.
class FileCommandsExecutioner {
  public:
    // The record, allocated on first use; never null.
    static DownloadedAppData* getInstance();
    static void destroyInstance();
    // The record when a file not older than the app was read, else null.
    static DownloadedAppData* readFile(float appVersion);
};
