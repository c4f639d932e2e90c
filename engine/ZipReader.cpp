/*
 * Walks a zip archive through minizip, which keeps the position of the current entry. Moving to an
 * entry, opening it and reading until 0 or an error is the expected order, and each move or open
 * first closes whatever entry was open. The entry state tells a caller's close apart from the one
 * a read makes at the end of the data, so that minizip's entry is closed once and its checksum
 * verdict is kept.
 */
#include "engine/ZipReader.h"

#include <minizip/unzip.h>

namespace engine {

static_assert(ZipReader::kEndOfList == UNZ_END_OF_LIST_OF_FILE,
              "callers may compare with either code");

namespace {

constexpr uLong kEncryptedFlag = 1;
constexpr uLong kStored = 0;

unzFile handle(void* archive) {
    return static_cast<unzFile>(archive);
}

}  // namespace

std::unique_ptr<ZipReader> ZipReader::open(const std::string& path) {
    unzFile archive = unzOpen64(path.c_str());
    if (!archive) return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(archive));
}

ZipReader::~ZipReader() {
    if (_entry == EntryState::Open) unzCloseCurrentFile(handle(_archive));
    unzClose(handle(_archive));
}

bool ZipReader::getGlobalInfo(ZipGlobalInfo& info) {
    unz_global_info64 global;
    if (unzGetGlobalInfo64(handle(_archive), &global) != UNZ_OK) return false;
    info.numberOfEntries = global.number_entry;
    return true;
}

bool ZipReader::goToFirstFile() {
    closeCurrentFile();
    return unzGoToFirstFile(handle(_archive)) == UNZ_OK;
}

int ZipReader::getCurrentFileInfo(ZipEntryInfo& info, char* nameBuffer, size_t nameBufferSize) {
    unz_file_info64 entry;
    // minizip leaves a name that fills the buffer unterminated, so one byte is kept back.
    const bool wantName = nameBuffer && nameBufferSize > 0;
    const uLong room = wantName ? static_cast<uLong>(nameBufferSize - 1) : 0;
    const int result = unzGetCurrentFileInfo64(
        handle(_archive), &entry, wantName ? nameBuffer : nullptr, room, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) {
        if (wantName) nameBuffer[0] = '\0';
        return result;
    }
    // The terminator goes after the name or at the cut, whichever comes first. With a buffer of 8,
    // room is 7: a 3-byte name ends at index 3, a 10-byte one at index 7.
    if (wantName) nameBuffer[entry.size_filename < room ? entry.size_filename : room] = '\0';
    info.compressedSize = entry.compressed_size;
    info.uncompressedSize = entry.uncompressed_size;
    info.nameLength = entry.size_filename;
    return UNZ_OK;
}

bool ZipReader::openCurrentFile() {
    closeCurrentFile();
    unz_file_info64 entry;
    if (unzGetCurrentFileInfo64(handle(_archive), &entry, nullptr, 0, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return false;
    }
    // Without a password minizip would hand out the ciphertext, and it reads methods it
    // cannot decode (bzip2 here) as raw bytes; both would be written out as garbage.
    if ((entry.flag & kEncryptedFlag) != 0) return false;
    if (entry.compression_method != kStored && entry.compression_method != Z_DEFLATED) {
        return false;
    }
    if (unzOpenCurrentFile(handle(_archive)) != UNZ_OK) return false;
    _entry = EntryState::Open;
    return true;
}

int ZipReader::readCurrentFile(void* buffer, unsigned length) {
    // Reads past the end repeat the first answer, so a checksum error is not turned into a plain
    // end by asking again.
    if (_entry == EntryState::Ended) return _endResult;
    if (_entry == EntryState::Closed) return UNZ_PARAMERROR;
    // Must come before the read: a count of 0 below is taken as the end of the data and would
    // close the entry early.
    if (length == 0) return 0;
    const int count = unzReadCurrentFile(handle(_archive), buffer, length);
    if (count != 0) return count;
    // The checksum is only checked on close, and callers rarely look at what close says.
    _endResult = unzCloseCurrentFile(handle(_archive));
    _entry = EntryState::Ended;
    return _endResult;
}

bool ZipReader::closeCurrentFile() {
    const EntryState was = _entry;
    _entry = EntryState::Closed;
    if (was == EntryState::Ended) return _endResult == UNZ_OK;
    if (was == EntryState::Closed) return false;
    // Reached when the entry is closed before a read has answered 0. minizip compares the checksum
    // only once all the data was read, so true after a partial read says nothing about the rest.
    return unzCloseCurrentFile(handle(_archive)) == UNZ_OK;
}

int ZipReader::goToNextFile() {
    closeCurrentFile();
    return unzGoToNextFile(handle(_archive));
}

}  // namespace engine
