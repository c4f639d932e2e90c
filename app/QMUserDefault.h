#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// This run's copy of the player's record: typed values under text keys, filled at login and
// changed by play. It lives in memory only; nothing here reaches the device or the server.
// The calls match the device's settings store so that a caller can use either store alike.
class QMUserDefault {
  public:
    static QMUserDefault* getInstance();
    static void destroyInstance();

    virtual bool init();

    void setStringForKey(const char* key, const std::string& value);
    void setIntegerForKey(const char* key, int value);
    void setDoubleForKey(const char* key, double value);
    void setBoolForKey(const char* key, bool value);

    // Each reads its own map only. A missing key is logged and read as the default; the map is
    // not changed by a read.
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    // Without the log line of a missing key, for a writer that compares before it writes.
    bool hasStringForKey(const char* key) const { return findStringForKey(key) != nullptr; }
    // The stored text itself, without the log line of a missing key (null: none).
    const std::string* findStringForKey(const char* key) const {
        auto it = _stringMap.find(std::string_view(key));
        return it == _stringMap.end() ? nullptr : &it->second;
    }

    // Erases the key from the first map holding it, in the order bool, string, integer, double.
    void deleteValueForKey(const char* key);

    virtual ~QMUserDefault() = default;

    // One bool key read again and again (a sound switch at every sound): getBoolForKey's answer
    // and the line of a missing key, kept until the record changes or another one is made.
    class KeptBool {
      public:
        KeptBool(const char* key, bool defaultValue) : key(key), defaultValue(defaultValue) {}
        bool read();

      private:
        const char* key;
        bool defaultValue;
        uint64_t seen = 0;  // the record's changes when the answer was found; 0 for never
        bool found = false;
        bool value = false;
        std::string missLine;
    };
    // Kept reads answer from what they kept (the default), or look the key up at every read;
    // the answers and the log are the same.
    static void setReadsKept(bool kept);
    static bool areReadsKept();

  private:
    QMUserDefault() = default;
    QMUserDefault(const QMUserDefault&) = delete;
    QMUserDefault& operator=(const QMUserDefault&) = delete;

    // Found by the caller's text itself: most reads are of keys the record never had.
    std::map<std::string, std::string, std::less<>> _stringMap;
    std::map<std::string, int, std::less<>> _integerMap;
    std::map<std::string, double, std::less<>> _doubleMap;
    std::map<std::string, bool, std::less<>> _boolMap;
};
