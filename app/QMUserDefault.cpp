/*
 * Keeps typed values in four separate maps inside one object made on first use, and logs a line
 * when a get call finds no key. Reads of a bool go either through getBoolForKey, which looks the
 * key up each time, or through KeptBool, which keeps its answer and compares a shared change count
 * to know whether that answer still holds.
 */
#include "app/QMUserDefault.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/Log.h"

namespace {

QMUserDefault* s_instance = nullptr;
// Bool writes, erases, new and dropped records count: a kept bool read holds while it stays.
uint64_t s_changes = 1;
bool s_readsKept = true;

template <typename T>
using KeyMap = std::map<std::string, T, std::less<>>;

// "Not Found %s %s ", joined without the formatter: made at its length, the parts copied in.
std::string missLineOf(const char* getterName, std::string_view name) {
    constexpr std::string_view kHead = "Not Found ";
    const std::string_view getter(getterName);
    // The line starts as all spaces, so the 2 extra characters become the gap after the getter and
    // the trailing space: "getBoolForKey" with "music" gives 10 + 13 + 5 + 2 = 30.
    std::string line(kHead.size() + getter.size() + name.size() + 2, ' ');
    char* at = line.data();
    at = std::copy(kHead.begin(), kHead.end(), at);
    at = std::copy(getter.begin(), getter.end(), at);
    std::copy(name.begin(), name.end(), at + 1);
    return line;
}

template <typename T>
T readOrDefault(const KeyMap<T>& map, const char* key, const T& defaultValue,
                const char* getterName) {
    // The view lets the map compare the caller's text directly, without building a std::string for
    // the lookup. The key must not be null.
    const std::string_view name(key);
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    engine::Log::writeLine(missLineOf(getterName, name));
    return defaultValue;
}

template <typename T>
bool eraseKey(KeyMap<T>& map, const char* key) {
    return map.erase(key) != 0;
}

}  // namespace

QMUserDefault* QMUserDefault::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new QMUserDefault();
        ++s_changes;
        s_instance->init();
    }
    return s_instance;
}

void QMUserDefault::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
    ++s_changes;
}

bool QMUserDefault::init() {
    return true;
}

void QMUserDefault::setStringForKey(const char* key, const std::string& value) {
    _stringMap[key] = value;
}

void QMUserDefault::setIntegerForKey(const char* key, int value) {
    _integerMap[key] = value;
}

void QMUserDefault::setDoubleForKey(const char* key, double value) {
    _doubleMap[key] = value;
}

void QMUserDefault::setBoolForKey(const char* key, bool value) {
    ++s_changes;
    _boolMap[key] = value;
}

std::string QMUserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    return readOrDefault(_stringMap, key, defaultValue, "getStringForKey");
}

int QMUserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    return readOrDefault(_integerMap, key, defaultValue, "getIntegerForKey");
}

double QMUserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    return readOrDefault(_doubleMap, key, defaultValue, "getDoubleForKey");
}

bool QMUserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    return readOrDefault(_boolMap, key, defaultValue, "getBoolForKey");
}

void QMUserDefault::deleteValueForKey(const char* key) {
    ++s_changes;
    // The || chain stops at the first successful erase. A key held as both text and integer loses
    // its text here and keeps the integer until a second call.
    eraseKey(_boolMap, key) || eraseKey(_stringMap, key) || eraseKey(_integerMap, key) ||
        eraseKey(_doubleMap, key);
}

bool QMUserDefault::KeptBool::read() {
    if (s_readsKept && s_instance && seen == s_changes) {
        // A kept miss still logs at every read, as getBoolForKey would.
        if (!found) engine::Log::writeLine(missLine);
        return value;
    }
    const KeyMap<bool>& map = getInstance()->_boolMap;
    const std::string_view name(key);
    auto it = map.find(name);
    found = it != map.end();
    value = found ? it->second : defaultValue;
    if (!found) {
        missLine = missLineOf("getBoolForKey", name);
        engine::Log::writeLine(missLine);
    }
    // Must come after getInstance(), which raises the count when it makes the record; a count
    // taken earlier would make this answer look outdated at the next read.
    seen = s_changes;
    return value;
}

void QMUserDefault::setReadsKept(bool kept) {
    s_readsKept = kept;
}

bool QMUserDefault::areReadsKept() {
    return s_readsKept;
}
