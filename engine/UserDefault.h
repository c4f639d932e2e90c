#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameCount.h"
#include "engine/SettingValue.h"
#include "engine/UserDefaultWriter.h"

namespace engine {

// The device's key-value settings, kept across runs in one file of the writable folder. Keys
// and values are byte strings (control bytes included: an old install keeps a total under a
// key that starts with byte 16). Changes are seen by readers at once; the main loop hands them
// to a background writer at most once a second, because some callers write several keys every
// tenth of a second and a durable write costs the frame far more than the frame itself.
class UserDefault {
  public:
    // The first call loads the file from the writable folder of that moment.
    static UserDefault* getInstance();
    // Writes unwritten changes first, durably.
    static void destroyInstance();
    // The main loop's end of a frame of that many seconds: hands what changed to the
    // background writer once a second of frames has passed since the last hand-over.
    // Inline, as every frame ends here.
    static void frameEnded(double seconds) {
        UserDefault* store = s_instance;
        if (!store) {
            FrameCount::endWork &= uint8_t(~FrameCount::kEndSettings);
            return;
        }
        if (store->_writer->hasLaterResult()) store->collectLaterResult();
        store->_sinceHandOver += seconds;
        if (store->_sinceHandOver >= kHandOverSpacing) {
            if (store->_dirty) {
                store->handOver();
            } else {
                store->restIfDone();
            }
        }
    }
    // Pause and exit: when this returns, every change is on disk (or the disk refused it). Does
    // nothing when the store was never opened.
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
    // Writes now, changed or not, and returns once the file is durable.
    void flush();

    const std::string& filePath() const { return _filePath; }

    // Test seams. A cut write stops after the named step as if the process died there: the
    // store then counts as written, so destroyInstance() leaves the files as the cut left them.
    using WriteStep = UserDefaultWriter::Step;
    static void setFailAfterForTest(WriteStep step);
    // Writes begun since the process started, on any thread.
    static int writeCountForTest();
    // Returns once the background writer has finished what it was handed.
    static void waitForWriterForTest();

    // The store, once opened.
    inline static UserDefault* s_instance = nullptr;

  private:
    // How long a stream of changes waits between background writes: a crash loses at most this
    // much beyond its frame, and a store written every tick costs one write a second.
    static constexpr double kHandOverSpacing = 1.0;

    explicit UserDefault(std::string filePath);
    void load();
    void writeNow();
    void handOver();
    // Takes in what the background writer reports of its last write.
    void collectLaterResult();
    void noteResult(const UserDefaultWriter::Result& result);
    void set(const std::string& key, SettingValue value);
    void noteDirty() {
        _dirty = true;
        FrameCount::endWork |= FrameCount::kEndSettings;
    }
    // Once a second has passed since the hand-over (a sum of non-negative steps never falls back
    // below it), with nothing changed and the writer done and its result taken, frames change
    // nothing here until the next change: their ends may pass the store by. The writer is asked
    // whether it is done before whether a result waits.
    void restIfDone() {
        if (_writer->isIdle() && !_writer->hasLaterResult())
            FrameCount::endWork &= uint8_t(~FrameCount::kEndSettings);
    }
    const SettingValue* find(const std::string& key) const;

    std::string _filePath;
    std::map<std::string, SettingValue> _values;
    // Changed since the last write was begun.
    bool _dirty = false;
    // Logs a failing disk once, not every frame it keeps failing.
    bool _writeFailing = false;
    double _sinceHandOver = 0;
    std::unique_ptr<UserDefaultWriter> _writer;
};

}  // namespace engine
