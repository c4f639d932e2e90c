#pragma once

struct DownloadedAppData;

// Reads the machine-tuning file left in the writable folder into its one record. Nothing in
// the game writes the file; one older than the app is deleted.
class FileCommandsExecutioner {
  public:
    // The record, allocated on first use; never null.
    static DownloadedAppData* getInstance();
    static void destroyInstance();
    // The record when a well-formed file not older than the app was read, else null. A file of
    // another length, with a negative weight or a table whose total is not above 0 counts as
    // absent and leaves the record as it was.
    static DownloadedAppData* readFile(float appVersion);
};
