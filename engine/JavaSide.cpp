#include "engine/JavaSide.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/MainLoopQueue.h"

namespace engine {
namespace {

const char* const kMessageSignature = "(Ljava/lang/String;)V";

using Key = std::tuple<std::string, std::string, std::string>;
// A look-up by the caller's own texts, without copying them into a key.
using KeyView = std::tuple<std::string_view, std::string_view, std::string_view>;

struct Method {
    JavaSide::VoidMethod onVoid;
    JavaSide::StringMethod onString;
    JavaSide::BoolMethod onBool;
};

// A call as the record keeps it until someone reads the record: its class, name and signature
// by their number among the texts seen, so that a call copies no texts but its argument.
struct HeldCall {
    uint32_t cls, name, sig;
    std::string arg;
    bool found;
};

// The texts calls were made with, each kept once.
class CallTexts {
  public:
    uint32_t number(const std::string& text, uint32_t& last) {
        if (last < _texts.size() && *_texts[last] == text) return last;
        auto it = _numbers.find(text);
        if (it == _numbers.end()) {
            _texts.push_back(std::make_unique<std::string>(text));
            it = _numbers.emplace(*_texts.back(), uint32_t(_texts.size() - 1)).first;
        }
        last = it->second;
        return last;
    }
    const std::string& text(uint32_t number) const { return *_texts[number]; }

  private:
    std::vector<std::unique_ptr<std::string>> _texts;
    std::unordered_map<std::string_view, uint32_t> _numbers;
};

struct JavaState {
    std::map<Key, Method, std::less<>> methods;
    // The record is calls followed by held: calls are written out of held when read.
    std::vector<JavaCall> calls;
    std::vector<HeldCall> held;
    CallTexts texts;
    uint32_t lastCls = UINT32_MAX, lastName = UINT32_MAX, lastSig = UINT32_MAX;
    size_t callsKept = JavaSide::kDefaultCallsKept;
    // Counts the changes that a kept call depends on: methods, receiver, classes.
    uint64_t changes = 0;
    bool keptCallsUsed = true;
    JavaSide::MessageReceiver receiver;
    JavaSide::NativeMessageHandler nativeHandler;
    std::string mainActivity = "com/slots/game/AppActivity";
    std::string bridge = "com/slots/game/NativeBridge";
};

JavaState& state() {
    static JavaState s;
    return s;
}

bool goesToReceiver(const std::string& cls, const std::string& sig) {
    const JavaState& s = state();
    return s.receiver && sig == kMessageSignature && cls == s.mainActivity;
}

const Method* find(const std::string& cls, const std::string& name, const std::string& sig) {
    auto it = state().methods.find(KeyView{cls, name, sig});
    return it == state().methods.end() ? nullptr : &it->second;
}

// Bounded as every record (engine/BoundedRecord.h), over the calls written and held alike.
void makeRoom(JavaState& s) {
    // The ring's room is taken at once rather than grown call by call.
    if (s.held.capacity() == 0) s.held.reserve(2 * s.callsKept);
    const size_t size = s.calls.size() + s.held.size();
    if (size >= 2 * s.callsKept) {
        const size_t drop = size - s.callsKept;
        const size_t written = std::min(drop, s.calls.size());
        s.calls.erase(s.calls.begin(), s.calls.begin() + std::ptrdiff_t(written));
        s.held.erase(s.held.begin(), s.held.begin() + std::ptrdiff_t(drop - written));
    }
}

// "JavaSide: method %s %s not found in %s", joined without the formatter.
std::string missingLine(const std::string& cls, const std::string& name, const std::string& sig) {
    std::string line;
    line.reserve(40 + name.size() + sig.size() + cls.size());
    line.append("JavaSide: method ").append(name).append(" ").append(sig);
    line.append(" not found in ").append(cls);
    return line;
}

// Recorded before the method runs, so that calls it makes itself come after it.
void record(const std::string& cls, const std::string& name, const std::string& sig,
            const std::string& arg, bool found) {
    JavaState& s = state();
    makeRoom(s);
    s.held.push_back(HeldCall{s.texts.number(cls, s.lastCls), s.texts.number(name, s.lastName),
                              s.texts.number(sig, s.lastSig), arg, found});
    if (!found) Log::writeLine(missingLine(cls, name, sig));
}

}  // namespace

void JavaSide::registerVoid(const std::string& cls, const std::string& name, const std::string& sig,
                            VoidMethod method) {
    state().methods[Key{cls, name, sig}] = Method{std::move(method), nullptr, nullptr};
    ++state().changes;
}

void JavaSide::registerString(const std::string& cls, const std::string& name,
                              const std::string& sig, StringMethod method) {
    state().methods[Key{cls, name, sig}] = Method{nullptr, std::move(method), nullptr};
    ++state().changes;
}

void JavaSide::registerBool(const std::string& cls, const std::string& name, const std::string& sig,
                            BoolMethod method) {
    state().methods[Key{cls, name, sig}] = Method{nullptr, nullptr, std::move(method)};
    ++state().changes;
}

void JavaSide::unregister(const std::string& cls, const std::string& name, const std::string& sig) {
    state().methods.erase(Key{cls, name, sig});
    ++state().changes;
}

void JavaSide::clear() {
    JavaState& s = state();
    s.methods.clear();
    s.calls.clear();
    s.held.clear();
    s.callsKept = kDefaultCallsKept;
    s.receiver = nullptr;
    ++s.changes;
}

bool JavaSide::hasStaticMethod(const std::string& cls, const std::string& name,
                               const std::string& sig) {
    return find(cls, name, sig) != nullptr || goesToReceiver(cls, sig);
}

// The method is copied out before it runs, as it may register or unregister methods.
bool JavaSide::callStaticVoid(const std::string& cls, const std::string& name,
                              const std::string& sig, const std::string& arg) {
    const Method* m = find(cls, name, sig);
    if (m == nullptr && goesToReceiver(cls, sig)) {
        MessageReceiver receiver = state().receiver;
        record(cls, name, sig, arg, true);
        receiver(name, arg);
        return true;
    }
    VoidMethod method = m ? m->onVoid : nullptr;
    record(cls, name, sig, arg, bool(method));
    if (method) method(arg);
    return bool(method);
}

std::string JavaSide::callStaticString(const std::string& cls, const std::string& name,
                                       const std::string& sig, const std::string& arg) {
    const Method* m = find(cls, name, sig);
    StringMethod method = m ? m->onString : nullptr;
    record(cls, name, sig, arg, bool(method));
    return method ? method(arg) : std::string();
}

bool JavaSide::callStaticBool(const std::string& cls, const std::string& name,
                              const std::string& sig, const std::string& arg) {
    const Method* m = find(cls, name, sig);
    BoolMethod method = m ? m->onBool : nullptr;
    record(cls, name, sig, arg, bool(method));
    return method ? method(arg) : false;
}

JavaSide::KeptBoolCall::KeptBoolCall(std::string name, std::string sig)
    : _name(std::move(name)), _sig(std::move(sig)) {}

bool JavaSide::KeptBoolCall::call() {
    JavaState& s = state();
    if (!s.keptCallsUsed) return callStaticBool(s.mainActivity, _name, _sig);
    if (_changes != s.changes) {
        const Method* m = find(s.mainActivity, _name, _sig);
        _method = m && m->onBool ? m : nullptr;
        uint32_t hint = UINT32_MAX;
        _cls = s.texts.number(s.mainActivity, hint);
        _nameNumber = s.texts.number(_name, hint);
        _sigNumber = s.texts.number(_sig, hint);
        _missingLine = _method ? std::string() : missingLine(s.mainActivity, _name, _sig);
        _changes = s.changes;
    }
    makeRoom(s);
    s.held.push_back(HeldCall{_cls, _nameNumber, _sigNumber, std::string(), _method != nullptr});
    if (!_method) {
        Log::writeLine(_missingLine);
        return false;
    }
    // Copied out before it runs, as it may register or unregister methods.
    BoolMethod method = static_cast<const Method*>(_method)->onBool;
    return method(std::string());
}

void JavaSide::setKeptCallsUsed(bool used) {
    state().keptCallsUsed = used;
}

const std::vector<JavaCall>& JavaSide::calls() {
    JavaState& s = state();
    if (!s.held.empty()) {
        s.calls.reserve(s.calls.size() + s.held.size());
        for (HeldCall& call : s.held) {
            s.calls.push_back(JavaCall{s.texts.text(call.cls), s.texts.text(call.name),
                                       s.texts.text(call.sig), std::move(call.arg), call.found});
        }
        s.held.clear();
    }
    return s.calls;
}

void JavaSide::clearCalls() {
    state().calls.clear();
    state().held.clear();
}

void JavaSide::setCallsKept(size_t kept) {
    state().callsKept = kept == 0 ? 1 : kept;
}

const std::string& JavaSide::mainActivityClass() {
    return state().mainActivity;
}

void JavaSide::setMainActivityClass(const std::string& cls) {
    state().mainActivity = cls;
    ++state().changes;
}

const std::string& JavaSide::bridgeClass() {
    return state().bridge;
}

void JavaSide::setBridgeClass(const std::string& cls) {
    state().bridge = cls;
}

void JavaSide::setMessageReceiver(MessageReceiver receiver) {
    state().receiver = std::move(receiver);
    ++state().changes;
}

void JavaSide::setNativeMessageHandler(NativeMessageHandler handler) {
    state().nativeHandler = std::move(handler);
}

void JavaSide::nativeEntry(const char* text) {
    if (text == nullptr) return;
    // Only the queue is shared with the calling thread; the handler is read on the main loop.
    runOnMainLoop([message = std::string(text)] {
        NativeMessageHandler handler = state().nativeHandler;
        if (handler) {
            handler(message);
        } else {
            log_printf("JavaSide: no handler for native message %s", message.c_str());
        }
    });
}

}  // namespace engine
