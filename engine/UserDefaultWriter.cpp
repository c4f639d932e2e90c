/*
 * Replaces one file with new bytes through a temp file and a rename, on a background thread or on
 * the caller's. writeLater leaves bytes in _pending for run() to pick up, while writeNow empties
 * _pending and writes by itself. Both end in write(), which runs without _mutex, so _writing, set
 * under the lock beforehand, keeps the two apart. _changed wakes whoever waits for these states to
 * change.
 */
#include "engine/UserDefaultWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace engine {
namespace {

bool writeDurably(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        // A write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers
        // the 4 from offset 6. An interrupted call changes nothing, so the same range is offered
        // again.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Makes the rename itself survive a power cut.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::atomic<UserDefaultWriter::Step> UserDefaultWriter::s_failAfter{Step::None};
std::atomic<int> UserDefaultWriter::s_writes{0};

UserDefaultWriter::UserDefaultWriter(std::string filePath) : _filePath(std::move(filePath)) {}

UserDefaultWriter::~UserDefaultWriter() {
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Set under the lock, as a change between run()'s test of its condition and its sleep
        // would go unnoticed.
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
}

void UserDefaultWriter::writeLater(std::string bytes) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _pending = std::move(bytes);
        _idle.store(false, std::memory_order_relaxed);
        if (!_thread.joinable()) _thread = std::thread([this] { run(); });
    }
    _changed.notify_all();
}

UserDefaultWriter::Result UserDefaultWriter::writeNow(const std::string& bytes) {
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Dropped before the wait, or run() could go on to these older bytes when its current
        // write ends.
        _pending.reset();
        _changed.wait(lock, [this] { return !_writing; });
        // run() sets _idle only after a write of its own, so bytes dropped before it began them
        // would leave this false.
        _idle.store(true, std::memory_order_release);
        _writing = true;
        // Cleared after the wait, since the write waited for may have just left its result.
        _laterResult.reset();
        _hasLaterResult.store(false, std::memory_order_relaxed);
    }
    Result result = write(bytes);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _writing = false;
    }
    _changed.notify_all();
    return result;
}

void UserDefaultWriter::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [this] { return !_writing && !_pending; });
}

std::optional<UserDefaultWriter::Result> UserDefaultWriter::takeLaterResult() {
    // A result that lands just after the look is taken by the next call.
    if (!_hasLaterResult.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard<std::mutex> lock(_mutex);
    std::optional<Result> result = std::move(_laterResult);
    _laterResult.reset();
    _hasLaterResult.store(false, std::memory_order_relaxed);
    return result;
}

void UserDefaultWriter::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || (_pending && !_writing); });
        // What was handed over still goes before the thread ends.
        if (!_pending) return;
        std::string bytes = std::move(*_pending);
        _pending.reset();
        _writing = true;
        lock.unlock();
        Result result = write(bytes);
        lock.lock();
        _writing = false;
        _laterResult = std::move(result);
        _hasLaterResult.store(true, std::memory_order_release);
        // Stored after the result, so that a reader who sees true here sees that store too. Bytes
        // handed over during the write keep it false.
        _idle.store(!_pending, std::memory_order_release);
        _changed.notify_all();
    }
}

void UserDefaultWriter::setFailAfter(Step step) {
    s_failAfter = step;
}

int UserDefaultWriter::writesBegun() {
    return s_writes;
}

UserDefaultWriter::Result UserDefaultWriter::write(const std::string& bytes) {
    ++s_writes;
    auto cutAfter = [](Step step) {
        // A match puts None back, so one setFailAfter cuts a single write; a mismatch leaves
        // s_failAfter as it was.
        Step expected = step;
        return s_failAfter.compare_exchange_strong(expected, Step::None);
    };
    // The error code's text, as strerror's buffer may be shared between threads.
    auto failed = [this](const char* what) {
        const std::string why = std::error_code(errno, std::generic_category()).message();
        return Result{Outcome::Failed,
                      std::string("cannot ") + what + " " + _filePath + " (" + why + ")"};
    };
    const std::string temp = _filePath + ".tmp";
    if (!writeDurably(temp, bytes)) {
        // The reason is built before the removal, which may change errno.
        Result result = failed("write");
        std::remove(temp.c_str());
        return result;
    }
    if (cutAfter(Step::TempWritten)) return Result{Outcome::Cut, {}};
    if (std::rename(temp.c_str(), _filePath.c_str()) != 0) return failed("replace");
    if (cutAfter(Step::Renamed)) return Result{Outcome::Cut, {}};
    // The slash is kept: in "a/b.xml" it is at 1, so the first 2 characters, "a/", name the
    // folder.
    syncFolder(_filePath.substr(0, _filePath.find_last_of('/') + 1));
    return Result{};
}

}  // namespace engine
