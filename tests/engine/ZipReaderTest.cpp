/*
 * Checks ZipReader against archives built with minizip's writer in a temporary folder. writeZip
 * turns a list of entries into a file, ZipReader::open takes its path, and the tests step through
 * the entries with getCurrentFileInfo, openCurrentFile, readCurrentFile, closeCurrentFile and
 * goToNextFile. The reader keeps a current entry, so the order of these calls matters: reading
 * needs an entry that was opened first. For damaged input, an intact archive is written, then cut
 * or patched byte by byte before it is opened.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ZipReader.h"
#include "tests/engine/TempFolder.h"

using engine::ZipReader;

namespace {

// The unpacker's buffer sizes.
constexpr size_t kNameBuffer = 512;
constexpr unsigned kReadPiece = 8192;

// By default an entry is deflated and not encrypted. Method 0 stores the bytes as they are, and a
// non-null password makes minizip encrypt the entry.
struct Entry {
    std::string name;
    std::string bytes;
    int method = Z_DEFLATED;
    const char* password = nullptr;
};

// Written with minizip's own writer, so the fixture does not depend on the code under test.
std::string writeZip(const TempFolder& folder, const std::vector<Entry>& entries) {
    // The name is fixed, so a second call with the same folder replaces the earlier archive.
    const std::string path = folder / "fixture.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        // Negative window bits select a raw deflate stream without the zlib header, which is the
        // form zip entries hold.
        EXPECT_EQ(zipOpenNewFileInZip3(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                       nullptr, entry.method, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                       DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, entry.password, 0),
                  ZIP_OK);
        if (!entry.bytes.empty()) {
            EXPECT_EQ(zipWriteInFileInZip(zip, entry.bytes.data(),
                                          static_cast<unsigned>(entry.bytes.size())),
                      ZIP_OK);
        }
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory at the end of the file. Until then the archive has no
    // index and could not be opened, so the path is of use to the caller only after this.
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    return path;
}

// Bytes that deflate cannot shrink much, from a fixed xorshift sequence.
std::string nonRepeatingBytes(size_t count) {
    std::string bytes(count, '\0');
    // The seed must not be zero, since xorshift would then yield zeros forever. The 32-bit type
    // matters too: bits shifted out on the left have to be lost for the sequence to stay the same
    // on each platform.
    uint32_t x = 2463534242u;
    for (char& byte : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<char>(x >> 24);
    }
    return bytes;
}

// The content of one entry, together with how it arrived: the number of non-empty pieces, the size
// of the largest, and the last result, which is 0 at a normal end and negative on failure.
struct ReadBack {
    std::string bytes;
    int pieces = 0;
    unsigned largestPiece = 0;
    int error = 0;
};

// Reads the open entry the way the unpacker does, to 0 or to the first error.
ReadBack readEntry(ZipReader& zip) {
    ReadBack out;
    std::vector<char> piece(kReadPiece);
    for (;;) {
        const int count = zip.readCurrentFile(piece.data(), kReadPiece);
        // Zero and negative results both end the loop, and the result is kept as it is, so callers
        // tell the end of the entry from a failure by looking at the error field.
        if (count <= 0) {
            out.error = count;
            return out;
        }
        // Appending by count keeps zero bytes inside the data, which treating the piece as a C
        // string would cut off.
        out.bytes.append(piece.data(), static_cast<size_t>(count));
        ++out.pieces;
        out.largestPiece = std::max(out.largestPiece, static_cast<unsigned>(count));
    }
}

std::string currentName(ZipReader& zip) {
    engine::ZipEntryInfo info;
    char name[kNameBuffer];
    EXPECT_EQ(zip.getCurrentFileInfo(info, name, sizeof name), 0);
    return name;
}

}  // namespace

// The entries cover a folder, which has no bytes, a file without a folder entry above it, empty
// and stored files, and names with "..", a leading slash or a backslash. The reader hands names on
// unchanged, so turning a name into a path on disk is left to its caller.
TEST(ZipReader, ReadsEntriesInArchiveOrderByteForByteWithNamesAsStored) {
    TempFolder folder;
    const std::vector<Entry> entries = {
        {"assets/", ""},
        {"assets/reels.json", "{\"reels\":[1,2,3]}"},
        {"loose/deeper/no_folder_entry.txt", "no directory entries above me"},
        {"empty.txt", ""},
        {"big.bin", nonRepeatingBytes(100 * 1024)},
        {"stored.txt", "kept as is", 0},
        {"../evil.txt", "outside"},
        {"/absolute.txt", "rooted"},
        {"back\\slash.txt", "windows"},
    };
    auto zip = ZipReader::open(writeZip(folder, entries));
    ASSERT_NE(zip, nullptr);
    engine::ZipGlobalInfo global;
    ASSERT_TRUE(zip->getGlobalInfo(global));
    ASSERT_EQ(global.numberOfEntries, entries.size());

    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& expected = entries[i];
        SCOPED_TRACE(expected.name);
        engine::ZipEntryInfo info;
        char name[kNameBuffer];
        ASSERT_EQ(zip->getCurrentFileInfo(info, name, sizeof name), 0);
        EXPECT_EQ(std::string(name), expected.name);
        EXPECT_EQ(info.nameLength, expected.name.size());
        EXPECT_EQ(info.uncompressedSize, expected.bytes.size());
        // Folder and empty entries go through the same open, read and close as the others; their
        // first read already returns 0.
        ASSERT_TRUE(zip->openCurrentFile());
        const ReadBack read = readEntry(*zip);
        EXPECT_EQ(read.error, 0);
        // A plain truth check keeps a mismatch in the 100 KB entry from printing both strings in
        // full.
        EXPECT_TRUE(read.bytes == expected.bytes);
        EXPECT_LE(read.largestPiece, kReadPiece);
        EXPECT_TRUE(zip->closeCurrentFile());
        // Moving on from the last entry gives kEndOfList and not an error, so a loop over the
        // archive needs no separate count.
        EXPECT_EQ(zip->goToNextFile(), i + 1 < entries.size() ? 0 : ZipReader::kEndOfList);
    }
}

// A read must fill the whole buffer as long as data remains, not return whatever one inflate step
// happened to produce. The 102400 bytes make (102400 + 8191) / 8192 = 13 pieces: twelve full ones
// and a last one of 4096.
TEST(ZipReader, LargeDeflatedEntryComesInFullPieces) {
    TempFolder folder;
    const std::string big = nonRepeatingBytes(100 * 1024);
    auto zip = ZipReader::open(writeZip(folder, {{"big.bin", big}}));
    ASSERT_NE(zip, nullptr);
    engine::ZipEntryInfo info;
    // With no name buffer and size 0 the call still fills in the sizes.
    ASSERT_EQ(zip->getCurrentFileInfo(info, nullptr, 0), 0);
    // Guards the fixture itself: bytes that compressed to almost nothing would make this a much
    // weaker test of reading in pieces.
    EXPECT_GT(info.compressedSize, big.size() / 2);
    EXPECT_EQ(info.uncompressedSize, big.size());
    ASSERT_TRUE(zip->openCurrentFile());
    const ReadBack read = readEntry(*zip);
    EXPECT_EQ(read.pieces, static_cast<int>((big.size() + kReadPiece - 1) / kReadPiece));
    EXPECT_EQ(read.largestPiece, kReadPiece);
    EXPECT_TRUE(read.bytes == big);
    EXPECT_EQ(zip->readCurrentFile(nullptr, kReadPiece), 0) << "the end stays the end";
}

// A buffer of n bytes receives at most n - 1 characters and a terminator: size 10 gives
// "Machines/", and size 1 gives empty text. nameLength reports the full stored length in each
// case, so a caller can see that the name was cut by comparing it with the buffer size.
TEST(ZipReader, NameIsCutToTheBufferAndAlwaysTerminated) {
    TempFolder folder;
    const std::string stored = "Machines/BuffaloGold/reel_strip_symbols.plist";
    auto zip = ZipReader::open(writeZip(folder, {{stored, "x"}}));
    ASSERT_NE(zip, nullptr);
    const size_t sizes[] = {1, 2, 10, stored.size(), stored.size() + 1, kNameBuffer};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        // Exactly the given size, so that a write past it is caught.
        std::vector<char> buffer(size, '#');
        engine::ZipEntryInfo info;
        ASSERT_EQ(zip->getCurrentFileInfo(info, buffer.data(), buffer.size()), 0);
        EXPECT_EQ(std::string(buffer.data()), stored.substr(0, size - 1));
        EXPECT_EQ(info.nameLength, stored.size());
    }
}

// A zip is found through the end record at its tail. The half archive still starts with a valid
// local header, but has lost that record, so open must give null for it as well.
TEST(ZipReader, MissingOrDamagedArchiveDoesNotOpen) {
    TempFolder folder;
    const std::string real = TempFolder::read(writeZip(folder, {{"a.txt", "alpha"}}));
    const struct {
        const char* what;
        std::string path;
    } rows[] = {
        {"missing", folder / "absent.zip"},
        {"empty", folder.put("empty.zip", "")},
        {"text", folder.put("text.zip", "<html>404 Not Found</html>")},
        {"cut short", folder.put("cut.zip", real.substr(0, real.size() / 2))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ZipReader::open(row.path), nullptr);
    }
}

namespace {

// Offsets of a field in the first local header and in the first central directory record.
void patchFirstEntry(std::string& zip, size_t localOffset, size_t centralOffset,
                     const std::string& bytes) {
    const size_t central = zip.find(std::string("PK\1\2", 4));
    // A failed ASSERT leaves just this helper, not the test that called it, and compiles only in a
    // function returning void.
    ASSERT_EQ(zip.compare(0, 4, std::string("PK\3\4", 4)), 0);
    ASSERT_NE(central, std::string::npos);
    // The method and checksum stand in both headers, and both copies are changed so that they
    // still agree. Replacing the same number of bytes keeps the other offsets in the archive
    // valid.
    zip.replace(localOffset, bytes.size(), bytes);
    zip.replace(central + centralOffset, bytes.size(), bytes);
}

// The central record has an extra two-byte field near its start, which puts the method at 10 there
// and at 8 in the local header. The explicit length 2 keeps the zero high byte, which a plain C
// string would drop.
void methodBzip2(std::string& zip) {
    patchFirstEntry(zip, 8, 10, std::string("\x0c\0", 2));
}
void methodLzma(std::string& zip) {
    patchFirstEntry(zip, 8, 10, std::string("\x0e\0", 2));
}
void wrongChecksum(std::string& zip) {
    patchFirstEntry(zip, 14, 16, "\xde\xad\xbe\xef");
}

}  // namespace

// An entry may be refused at once or fail while being read, as a wrong checksum can show up only
// after the data has been read. Either is accepted, provided the failure is reported and the
// archive stays usable for the entry that follows.
TEST(ZipReader, EntryItCannotDecodeFailsOnOpenOrReadAndTheNextStillReads) {
    TempFolder folder;
    const std::string content = nonRepeatingBytes(300);
    const struct {
        const char* what;
        int method;
        const char* password;
        void (*damage)(std::string&);
    } rows[] = {
        {"encrypted, deflated", Z_DEFLATED, "secret", nullptr},
        {"encrypted, stored", 0, "secret", nullptr},
        {"bzip2", 0, nullptr, methodBzip2},
        {"lzma", 0, nullptr, methodLzma},
        {"checksum mismatch, stored", 0, nullptr, wrongChecksum},
        {"checksum mismatch, deflated", Z_DEFLATED, nullptr, wrongChecksum},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string path = writeZip(
            folder, {{"bad.bin", content, row.method, row.password}, {"good.txt", "fine"}});
        if (row.damage) {
            std::string bytes = TempFolder::read(path);
            row.damage(bytes);
            path = folder.put("damaged.zip", bytes);
        }
        auto zip = ZipReader::open(path);
        ASSERT_NE(zip, nullptr);
        // The read runs only if the open succeeded, and must then end in a negative result instead
        // of 0. The entry is not closed here, so goToNextFile also has to work from that state.
        EXPECT_TRUE(!zip->openCurrentFile() || readEntry(*zip).error < 0);
        ASSERT_EQ(zip->goToNextFile(), 0);
        EXPECT_EQ(currentName(*zip), "good.txt");
        ASSERT_TRUE(zip->openCurrentFile());
        EXPECT_EQ(readEntry(*zip).bytes, "fine");
    }
}

// Before an entry is opened, a read reports an error and a close returns false; neither prevents
// later use. Running off the end is not final either, since goToFirstFile makes the first entry
// current again.
TEST(ZipReader, ReadingNeedsAnOpenEntryAndTheFirstEntryCanBeFoundAgain) {
    TempFolder folder;
    auto zip = ZipReader::open(writeZip(folder, {{"one.txt", "1"}, {"two.txt", "2"}}));
    ASSERT_NE(zip, nullptr);
    char piece[16];
    EXPECT_LT(zip->readCurrentFile(piece, sizeof piece), 0);
    EXPECT_FALSE(zip->closeCurrentFile());

    ASSERT_EQ(zip->goToNextFile(), 0);
    ASSERT_EQ(zip->goToNextFile(), ZipReader::kEndOfList);
    ASSERT_TRUE(zip->goToFirstFile());
    EXPECT_EQ(currentName(*zip), "one.txt");
    // Left open on purpose: the reader closes it when it goes.
    ASSERT_TRUE(zip->openCurrentFile());
    // A read returns the number of bytes delivered, 1 here, even though 16 were asked for.
    EXPECT_EQ(zip->readCurrentFile(piece, sizeof piece), 1);
}
