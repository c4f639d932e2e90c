#pragma once

#include <cassert>
#include <tuple>

namespace engine {

// The reference-counted base of every engine object. A new object holds one
// reference, owned by whoever created it; `autorelease` hands that reference to
// the release pool, which gives it up at the end of the frame.
class Ref {
  public:
    // Inline: frames retain and release every action and target they step.
    void retain() {
        assert(_referenceCount > 0 && "retain of a destroyed object");
        ++_referenceCount;
    }
    void release() {
        assert(_referenceCount > 0 && "release of a destroyed object");
        if (--_referenceCount == 0) delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    virtual ~Ref();

  protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

  private:
    unsigned _referenceCount = 1;
};

// A member callback of any engine object, taking the elapsed time.
using SEL_SCHEDULE = void (Ref::*)(float);
#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)

// The arguments a class's constructor takes, kept apart from those of its
// initialiser: `createAndInit<T>(ctor(code), initArgs...)`. They are held by
// reference, so they live as long as the call that uses them.
template <class... Args>
struct CtorArgs {
    std::tuple<Args&&...> args;
};

template <class... Args>
CtorArgs<Args...> ctor(Args&&... args) {
    return {std::forward_as_tuple(static_cast<Args&&>(args)...)};
}

// The static create pattern: allocate, initialise, hand to the release pool.
// Answers nullptr when the initialiser fails.
template <class T, class... Args, class... InitArgs>
T* createAndInit(CtorArgs<Args...> made, InitArgs&&... initArgs) {
    T* object =
        std::apply([](auto&&... args) { return new T(static_cast<Args&&>(args)...); }, made.args);
    if (object->init(static_cast<InitArgs&&>(initArgs)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <class T, class... InitArgs>
T* createAndInit(InitArgs&&... initArgs) {
    return createAndInit<T>(ctor(), static_cast<InitArgs&&>(initArgs)...);
}

}  // namespace engine
