#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One static call made to the Java side, as the recorder keeps it.
struct JavaCall {
    std::string cls, name, sig, arg;
    bool found = false;
};

// The bridge to the app's Java code: static calls by class, name and JNI signature, and the
// messages Java sends back. Headless, the methods are answers that tests register.
class JavaSide {
  public:
    using VoidMethod = std::function<void(const std::string& arg)>;
    using StringMethod = std::function<std::string(const std::string& arg)>;
    using BoolMethod = std::function<bool(const std::string& arg)>;
    using MessageReceiver = std::function<void(const std::string& name, const std::string& json)>;
    using NativeMessageHandler = std::function<void(const std::string& text)>;

    // A method without argument is handed "".
    static void registerVoid(const std::string& cls, const std::string& name,
                             const std::string& sig, VoidMethod method);
    static void registerString(const std::string& cls, const std::string& name,
                               const std::string& sig, StringMethod method);
    static void registerBool(const std::string& cls, const std::string& name,
                             const std::string& sig, BoolMethod method);
    static void unregister(const std::string& cls, const std::string& name, const std::string& sig);
    // Forgets the methods, the message receiver and the recorded calls.
    static void clear();
    static bool hasStaticMethod(const std::string& cls, const std::string& name,
                                const std::string& sig);

    // A missing method, or one registered with another result kind, logs the failed lookup
    // and gives the default: false, "" or false.
    static bool callStaticVoid(const std::string& cls, const std::string& name,
                               const std::string& sig, const std::string& arg = "");
    static std::string callStaticString(const std::string& cls, const std::string& name,
                                        const std::string& sig, const std::string& arg = "");
    static bool callStaticBool(const std::string& cls, const std::string& name,
                               const std::string& sig, const std::string& arg = "");

    // A bool call on the main activity made again and again (the network check before every
    // request): its texts' numbers, its method and its missing-method line are kept until a
    // method, the receiver or the class changes, so that a call only records itself. It
    // records, logs and answers as callStaticBool does.
    class KeptBoolCall {
      public:
        KeptBoolCall(std::string name, std::string sig);
        bool call();

      private:
        std::string _name, _sig;
        std::string _missingLine;
        const void* _method = nullptr;
        uint64_t _changes = UINT64_MAX;
        uint32_t _cls = 0, _nameNumber = 0, _sigNumber = 0;
    };
    // Off, a kept call goes the plain way at every call.
    static void setKeptCallsUsed(bool used);

    // A ring of the latest calls: at least the last `kept` (kDefaultCallsKept unless a test or
    // the host asks for more; clear() goes back to it), at most twice that.
    static const std::vector<JavaCall>& calls();
    static void clearCalls();
    static constexpr size_t kDefaultCallsKept = 1000;
    static void setCallsKept(size_t kept);

    static const std::string& mainActivityClass();
    static void setMainActivityClass(const std::string& cls);
    static const std::string& bridgeClass();
    static void setBridgeClass(const std::string& cls);

    // Takes every message ("(Ljava/lang/String;)V" on the main activity) that no registered
    // method answers.
    static void setMessageReceiver(MessageReceiver receiver);

    // Messages in: the game's dispatch, and the entry Java calls, from any thread. The text
    // always reaches the handler through the main loop, never at once.
    static void setNativeMessageHandler(NativeMessageHandler handler);
    static void nativeEntry(const char* text);
};

}  // namespace engine
