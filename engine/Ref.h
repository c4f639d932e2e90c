#pragma once

namespace engine {

// The reference-counted base of every engine object. A new object holds one
// reference, owned by whoever created it; `autorelease` hands that reference to
// the release pool, which gives it up at the end of the frame.
class Ref {
  public:
    void retain();
    void release();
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

// The static create pattern: allocate, initialise, hand to the release pool.
// Answers nullptr when the initialiser fails.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
