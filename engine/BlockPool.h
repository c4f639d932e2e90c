#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace engine {

// Blocks for objects of type T that a spin makes and lets go by the hundred: cut from slabs of
// many at once and given back to a list for the next, never to the heap. Never destroyed, so
// that objects let go at exit still find it and the slabs stay reachable.
template <class T>
class BlockPool {
  public:
    static void* take() {
        BlockPool& pool = instance();
        if (pool._spare.empty()) pool.refill();
        void* block = pool._spare.back();
        pool._spare.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
        return block;
    }

    static void give(void* block) {
        // A spare block stays poisoned, so a use after its release is still caught.
        ASAN_POISON_MEMORY_REGION(block, sizeof(T));
        instance()._spare.push_back(block);
    }

    // For a class's operator new and delete: a derived class of someone else's, of another
    // size, goes to the heap.
    static void* takeSized(size_t size) {
        return size == sizeof(T) ? take() : ::operator new(size);
    }
    static void giveSized(void* block, size_t size) {
        if (size == sizeof(T)) {
            give(block);
        } else {
            ::operator delete(block);
        }
    }

  private:
    static constexpr size_t kSlab = 64;

    static BlockPool& instance() {
        static auto* pool = new BlockPool();
        return *pool;
    }

    // Out of line, so that take() stays small enough to inline where blocks are made.
    [[gnu::noinline]] void refill() {
        // sizeof is a multiple of the alignment, and the slab is aligned for any object.
        auto* slab = static_cast<char*>(::operator new(sizeof(T) * kSlab));
        _slabs.push_back(slab);
        for (size_t i = kSlab; i-- > 0;) {
            ASAN_POISON_MEMORY_REGION(slab + i * sizeof(T), sizeof(T));
            _spare.push_back(slab + i * sizeof(T));
        }
    }

    std::vector<void*> _spare;
    std::vector<char*> _slabs;
};

}  // namespace engine
