/*
 * Holds the game's settings in a sorted map and mirrors them to one binary file. The first
 * getInstance loads the file, reads are answered from memory, and a change only marks the store as
 * dirty. Each write encodes the whole map and passes the bytes to the writer, either at once or
 * for the background. Results come back through noteResult, where a failure makes the store dirty
 * again so that the write is retried. destroyInstance has to run for the last changes to be
 * flushed before the store goes.
 */
#include "engine/UserDefault.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The file: magic, version, records of (type, key length, key, value length, value), then an
// FNV-1a hash of all before it so that a torn or damaged file is never half-loaded.
// Numbers are little-endian whatever the device.
const char kFileName[] = "UserDefault.bin";
const char kMagic[] = "SLUD";
// parsedFile accepts exactly this number, so raising it makes load set aside the files written
// before and start empty.
const uint32_t kVersion = 1;
// Four bytes of magic and four of version. With the hash, an empty store takes 16 bytes.
const size_t kHeaderSize = 8;
const size_t kHashSize = 8;

UserDefault*& instance() {
    return UserDefault::s_instance;
}

// 64-bit FNV-1a: each byte is mixed in first and multiplied afterwards, with unsigned overflow
// wrapping by design. Changing the constants or the order would make existing files fail their
// checksum.
uint64_t fnv1a(const char* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes the lowest byte first, so 258 in four bytes becomes 2, 1, 0, 0. Higher bytes that do not
// fit are dropped.
void putNumber(std::string& out, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

uint64_t numberFrom(const char* data, size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
        // Goes through unsigned char because a plain char may be signed, and a byte of 0x80 or
        // more would then set all the higher bits. At most eight bytes fit the result.
        value |= static_cast<uint64_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    }
    return value;
}

template <typename To, typename From>
To bitsOf(From value) {
    static_assert(sizeof(To) == sizeof(From), "same width");
    To bits;
    // Copying the bytes is the defined way to reinterpret a float as an integer or back; a pointer
    // cast would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string encodedValue(const SettingValue& value) {
    std::string out;
    switch (value.type()) {
        case SettingValue::Type::Bool:
            putNumber(out, value.asBool() ? 1 : 0, 1);
            break;
        case SettingValue::Type::Integer:
            // Via uint32_t a negative number keeps its four-byte pattern: -1 is stored as four
            // bytes of 0xff and read back as -1.
            putNumber(out, static_cast<uint32_t>(value.asInteger()), 4);
            break;
        case SettingValue::Type::Float:
            putNumber(out, bitsOf<uint32_t>(value.asFloat()), 4);
            break;
        case SettingValue::Type::Double:
            putNumber(out, bitsOf<uint64_t>(value.asDouble()), 8);
            break;
        case SettingValue::Type::String:
        case SettingValue::Type::Data:
            out = value.asString();
            break;
    }
    return out;
}

// Rebuilds a value from its type byte and raw bytes. Numbers must have their exact width and a
// bool must be 0 or 1; a wrong size or an unknown type gives nullopt, which makes parsedFile
// refuse the whole file.
std::optional<SettingValue> decodedValue(uint8_t type, const std::string& bytes) {
    // Only numbers use n, so for texts longer than eight bytes it is left at 0.
    const uint64_t n = bytes.size() <= 8 ? numberFrom(bytes.data(), bytes.size()) : 0;
    switch (static_cast<SettingValue::Type>(type)) {
        case SettingValue::Type::Bool:
            if (bytes.size() != 1 || n > 1) return std::nullopt;
            return SettingValue::ofBool(n == 1);
        case SettingValue::Type::Integer:
            if (bytes.size() != 4) return std::nullopt;
            return SettingValue::ofInteger(static_cast<int32_t>(static_cast<uint32_t>(n)));
        case SettingValue::Type::Float:
            if (bytes.size() != 4) return std::nullopt;
            return SettingValue::ofFloat(bitsOf<float>(static_cast<uint32_t>(n)));
        case SettingValue::Type::Double:
            if (bytes.size() != 8) return std::nullopt;
            return SettingValue::ofDouble(bitsOf<double>(n));
        case SettingValue::Type::String:
            return SettingValue::ofString(bytes);
        case SettingValue::Type::Data:
            return SettingValue::ofData(bytes);
    }
    return std::nullopt;
}

// The map is sorted, so equal settings give the same bytes. A bool under a three-letter key takes
// 1 + 4 + 3 + 4 + 1 = 13 bytes, which makes a file of 29 with header and hash.
std::string encodedFile(const std::map<std::string, SettingValue>& values) {
    std::string out(kMagic, 4);
    putNumber(out, kVersion, 4);
    for (const auto& [key, value] : values) {
        const std::string bytes = encodedValue(value);
        // The enumerator's number goes into the file, so renumbering SettingValue::Type would
        // change the meaning of stored records.
        putNumber(out, static_cast<uint8_t>(value.type()), 1);
        putNumber(out, key.size(), 4);
        out += key;
        putNumber(out, bytes.size(), 4);
        out += bytes;
    }
    // Comes last, as it covers everything written so far.
    putNumber(out, fnv1a(out.data(), out.size()), kHashSize);
    return out;
}

// Reads length-prefixed pieces without ever reaching past the records.
struct Reader {
    // Only a reference: the string must outlive the reader. pos never passes end.
    const std::string& bytes;
    size_t pos;
    size_t end;

    bool take(size_t size, std::string* out) {
        // Subtracting can't wrap because pos is at most end, whereas pos + size could for a huge
        // length read from the file. On false nothing moves.
        if (size > end - pos) return false;
        if (out) out->assign(bytes, pos, size);
        pos += size;
        return true;
    }
    bool number(size_t size, uint64_t* out) {
        std::string piece;
        if (!take(size, &piece)) return false;
        *out = numberFrom(piece.data(), size);
        return true;
    }
};

// Answers why the bytes are not a store file, or nullptr when they are.
const char* parsedFile(const std::string& bytes, std::map<std::string, SettingValue>* values) {
    // Comes first, or the subtraction below would wrap for a short file.
    if (bytes.size() < kHeaderSize + kHashSize) return "too short";
    const size_t end = bytes.size() - kHashSize;
    // Checked before the magic, so an unrelated file is normally reported as a checksum mismatch.
    if (numberFrom(bytes.data() + end, kHashSize) != fnv1a(bytes.data(), end)) {
        return "checksum mismatch";
    }
    if (bytes.compare(0, 4, kMagic) != 0) return "not a settings file";
    if (numberFrom(bytes.data() + 4, 4) != kVersion) return "unknown version";
    Reader in{bytes, kHeaderSize, end};
    // A file without records skips the loop and is valid. A refusal halfway leaves earlier records
    // in values, so load parses into a map of its own.
    while (in.pos < end) {
        uint64_t type = 0, keySize = 0, valueSize = 0;
        std::string key, value;
        if (!in.number(1, &type) || !in.number(4, &keySize) || !in.take(keySize, &key) ||
            !in.number(4, &valueSize) || !in.take(valueSize, &value)) {
            return "truncated record";
        }
        std::optional<SettingValue> decoded = decodedValue(static_cast<uint8_t>(type), value);
        if (!decoded) return "bad value";
        // If a key occurs twice, the later record wins.
        values->insert_or_assign(std::move(key), std::move(*decoded));
    }
    return nullptr;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance()) {
        instance() = new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName);
    }
    return instance();
}

void UserDefault::destroyInstance() {
    // Must come before the delete, which would take unwritten changes with it. Without an instance
    // both steps do nothing.
    flushIfChanged();
    delete instance();
    instance() = nullptr;
}

void UserDefault::flushIfChanged() {
    UserDefault* store = instance();
    if (!store) return;
    // A clean store may still have a write under way. If it failed, collecting its result makes
    // the store dirty, and the check below then writes at once.
    if (!store->_dirty) {
        // A background write may still be on its way; it failed if the disk refused it.
        store->_writer->waitUntilIdle();
        store->collectLaterResult();
    }
    if (store->_dirty) store->writeNow();
}

// The writer is given the member because the parameter has already been moved from; _filePath
// therefore has to be declared before _writer.
UserDefault::UserDefault(std::string filePath)
    : _filePath(std::move(filePath)), _writer(std::make_unique<UserDefaultWriter>(_filePath)) {
    // Its first second of frames is counted.
    FrameCount::endWork |= FrameCount::kEndSettings;
    load();
}

// The pointer leads into the map and holds until that key is deleted or the store destroyed;
// setting other keys does not move it.
const SettingValue* UserDefault::find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// The default answers only for a missing key. A value stored as another type goes through
// SettingValue's own conversion, and the same holds for the getters below.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const SettingValue* value = find(key);
    return value ? value->asBool() : defaultValue;
}

int32_t UserDefault::getIntegerForKey(const std::string& key, int32_t defaultValue) const {
    const SettingValue* value = find(key);
    return value ? value->asInteger() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const SettingValue* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const SettingValue* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const SettingValue* value = find(key);
    return value ? value->asString() : defaultValue;
}

std::string UserDefault::getDataForKey(const std::string& key,
                                       const std::string& defaultValue) const {
    // Texts and raw bytes are read the same way, so either getter finds what the other's setter
    // stored.
    return getStringForKey(key, defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, SettingValue::ofBool(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int32_t value) {
    set(key, SettingValue::ofInteger(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, SettingValue::ofFloat(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, SettingValue::ofDouble(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, SettingValue::ofString(value));
}

void UserDefault::setDataForKey(const std::string& key, const std::string& bytes) {
    set(key, SettingValue::ofData(bytes));
}

void UserDefault::set(const std::string& key, SettingValue value) {
    auto it = _values.find(key);
    // The same value again changes nothing on disk; ticking jackpots often repeat themselves.
    if (it != _values.end() && it->second == value) return;
    // Replaces the old value together with its type, so a key can change from one type to another.
    _values.insert_or_assign(key, std::move(value));
    noteDirty();
}

void UserDefault::deleteValueForKey(const std::string& key) {
    // Deleting an absent key causes no write.
    if (_values.erase(key)) noteDirty();
}

// Copies in sorted order, so the caller may change or delete settings while going through them.
std::vector<std::string> UserDefault::keys() const {
    std::vector<std::string> out;
    out.reserve(_values.size());
    for (const auto& entry : _values) out.push_back(entry.first);
    return out;
}

void UserDefault::flush() {
    // Writes even when nothing has changed, unlike flushIfChanged.
    writeNow();
}

void UserDefault::setFailAfterForTest(WriteStep step) {
    UserDefaultWriter::setFailAfter(step);
}

int UserDefault::writeCountForTest() {
    return UserDefaultWriter::writesBegun();
}

void UserDefault::waitForWriterForTest() {
    if (!instance()) return;
    instance()->_writer->waitUntilIdle();
    instance()->collectLaterResult();
}

void UserDefault::load() {
    std::error_code ec;
    // A temporary file is a write that never reached its rename; the file beside it is whole.
    fs::remove(_filePath + ".tmp", ec);
    // A missing file is the normal first start: the store stays empty and nothing is logged.
    if (!fs::exists(_filePath, ec)) return;
    std::map<std::string, SettingValue> loaded;
    const char* why = parsedFile(FileUtils::getInstance()->getDataFromFile(_filePath), &loaded);
    if (!why) {
        // Taken over only after the whole file has parsed, and without marking the store dirty,
        // since the file already holds these values.
        _values = std::move(loaded);
        return;
    }
    // Kept, not deleted, so that a damaged file can still be looked at.
    const std::string aside = _filePath + ".damaged";
    // A failed rename is ignored through ec; the store starts empty either way.
    fs::rename(_filePath, aside, ec);
    log_printf("UserDefault: %s is damaged (%s), set aside as %s; starting empty",
               _filePath.c_str(), why, aside.c_str());
}

void UserDefault::writeNow() {
    // Cleared before the result is noted: a failure calls noteDirty, and clearing afterwards would
    // lose the retry.
    _dirty = false;
    noteResult(_writer->writeNow(encodedFile(_values)));
}

// Out of line, so that the frames that hand nothing over save no registers for it.
[[gnu::noinline]] void UserDefault::handOver() {
    _dirty = false;
    _sinceHandOver = 0;
    // The writer gets finished bytes, not the map, so settings may go on changing meanwhile; such
    // a change makes the store dirty again.
    _writer->writeLater(encodedFile(_values));
}

void UserDefault::collectLaterResult() {
    // Does nothing while no background result is ready.
    if (std::optional<UserDefaultWriter::Result> result = _writer->takeLaterResult())
        noteResult(*result);
}

void UserDefault::noteResult(const UserDefaultWriter::Result& result) {
    switch (result.outcome) {
        case UserDefaultWriter::Outcome::Written:
            _writeFailing = false;
            break;
        case UserDefaultWriter::Outcome::Failed:
            // Logged once per run of failures; the next successful write clears the flag, so a
            // later failure is logged again.
            if (!_writeFailing) log_printf("UserDefault: %s; will retry", result.reason.c_str());
            _writeFailing = true;
            noteDirty();
            break;
        case UserDefaultWriter::Outcome::Cut:
            // The process died there: nothing more is owed to the file.
            break;
    }
}

}  // namespace engine
