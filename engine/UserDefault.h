#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/SettingValue.h"

namespace engine {

// The device's key-value settings, kept across runs in one file of the writable folder. Keys
// and values are byte strings (control bytes included: an old install keeps a total under a
// key that starts with byte 16). Changes are seen by readers at once but reach the file at the
// end of the frame, because some callers write several keys every tenth of a second.
class UserDefault {
  public:
    // The first call loads the file from the writable folder of that moment.
    static UserDefault* getInstance();
    // Writes unwritten changes first.
    static void destroyInstance();
    // The main loop's end of frame, pause and exit: writes when something changed since the
    // last write; does nothing when the store was never opened.
    static void flushIfChanged();

    // Answer the default when the key is absent; a key written with another type converts.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int32_t getIntegerForKey(const std::string& key, int32_t defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    std::string getDataForKey(const std::string& key, const std::string& defaultValue = "") const;

    // A write of another type replaces the key's value and type.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int32_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const std::string& bytes);

    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const { return _values.count(key) != 0; }
    std::vector<std::string> keys() const;
    // Writes now, changed or not.
    void flush();

    const std::string& filePath() const { return _filePath; }

    // Test seams. A cut write stops after the named step as if the process died there: the
    // store then counts as written, so destroyInstance() leaves the files as the cut left them.
    enum class WriteStep { None, TempWritten, Renamed };
    static void setFailAfterForTest(WriteStep step);
    // Writes begun since the process started.
    static int writeCountForTest();

  private:
    explicit UserDefault(std::string filePath);
    void load();
    void write();
    void set(const std::string& key, SettingValue value);
    const SettingValue* find(const std::string& key) const;

    std::string _filePath;
    std::map<std::string, SettingValue> _values;
    bool _dirty = false;
    // Logs a failing disk once, not every frame it keeps failing.
    bool _writeFailing = false;
};

}  // namespace engine
