#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// What an archive says about itself as a whole.
struct ZipGlobalInfo {
    uint64_t numberOfEntries = 0;
};

// What the archive says about its current entry. `nameLength` is the stored name's full
// length, so that a caller can tell when its name buffer cut the name.
struct ZipEntryInfo {
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    size_t nameLength = 0;
};

// Reads a zip archive entry by entry, in archive order, in the manner of minizip's unzip
// calls that the game's unpacker is written against. Entry names are handed over exactly as
// stored: judging whether a name is safe to write is the unpacker's job.
class ZipReader {
  public:
    // Answered by goToNextFile() after the last entry.
    static constexpr int kEndOfList = -100;

    // nullptr when the file is missing or is not a zip archive. Opens on the first entry.
    static std::unique_ptr<ZipReader> open(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool getGlobalInfo(ZipGlobalInfo& info);
    bool goToFirstFile();
    // 0 when read. The raw name goes into the buffer cut to nameBufferSize - 1 bytes and is
    // always NUL-terminated; a null buffer or a size of 0 skips the name.
    int getCurrentFileInfo(ZipEntryInfo& info, char* nameBuffer, size_t nameBufferSize);
    // Fails for encrypted entries and for compression methods other than stored and deflated.
    bool openCurrentFile();
    // A positive count of bytes, 0 at the end of the entry, negative on error. Damaged data,
    // including a checksum that does not match, is an error at the latest where the end
    // would be.
    int readCurrentFile(void* buffer, unsigned length);
    // False when no entry was open or its data did not match its checksum.
    bool closeCurrentFile();
    // 0 when on the next entry, kEndOfList after the last one, another negative code on error.
    int goToNextFile();

  private:
    enum class EntryState { Closed, Open, Ended };

    explicit ZipReader(void* archive) : _archive(archive) {}

    // minizip's handle, kept opaque so that callers need not see its headers.
    void* _archive;
    EntryState _entry = EntryState::Closed;
    // What closing the entry answered, when the end of its data closed it.
    int _endResult = 0;
};

}  // namespace engine
