#include "engine/JavaSide.h"

#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/BoundedRecord.h"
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

struct JavaState {
    std::map<Key, Method, std::less<>> methods;
    std::vector<JavaCall> calls;
    size_t callsKept = JavaSide::kDefaultCallsKept;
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

// Recorded before the method runs, so that calls it makes itself come after it.
void record(const std::string& cls, const std::string& name, const std::string& sig,
            const std::string& arg, bool found) {
    appendBounded(state().calls, JavaCall{cls, name, sig, arg, found}, state().callsKept);
    if (!found) {
        // "JavaSide: method %s %s not found in %s", joined without the formatter.
        std::string line;
        line.reserve(40 + name.size() + sig.size() + cls.size());
        line.append("JavaSide: method ").append(name).append(" ").append(sig);
        line.append(" not found in ").append(cls);
        Log::writeLine(std::move(line));
    }
}

}  // namespace

void JavaSide::registerVoid(const std::string& cls, const std::string& name, const std::string& sig,
                            VoidMethod method) {
    state().methods[Key{cls, name, sig}] = Method{std::move(method), nullptr, nullptr};
}

void JavaSide::registerString(const std::string& cls, const std::string& name,
                              const std::string& sig, StringMethod method) {
    state().methods[Key{cls, name, sig}] = Method{nullptr, std::move(method), nullptr};
}

void JavaSide::registerBool(const std::string& cls, const std::string& name, const std::string& sig,
                            BoolMethod method) {
    state().methods[Key{cls, name, sig}] = Method{nullptr, nullptr, std::move(method)};
}

void JavaSide::unregister(const std::string& cls, const std::string& name, const std::string& sig) {
    state().methods.erase(Key{cls, name, sig});
}

void JavaSide::clear() {
    JavaState& s = state();
    s.methods.clear();
    s.calls.clear();
    s.callsKept = kDefaultCallsKept;
    s.receiver = nullptr;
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

const std::vector<JavaCall>& JavaSide::calls() {
    return state().calls;
}

void JavaSide::clearCalls() {
    state().calls.clear();
}

void JavaSide::setCallsKept(size_t kept) {
    state().callsKept = kept == 0 ? 1 : kept;
}

const std::string& JavaSide::mainActivityClass() {
    return state().mainActivity;
}

void JavaSide::setMainActivityClass(const std::string& cls) {
    state().mainActivity = cls;
}

const std::string& JavaSide::bridgeClass() {
    return state().bridge;
}

void JavaSide::setBridgeClass(const std::string& cls) {
    state().bridge = cls;
}

void JavaSide::setMessageReceiver(MessageReceiver receiver) {
    state().receiver = std::move(receiver);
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
