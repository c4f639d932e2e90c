/*
 * Keeps a sequence of counted objects, with one reference held per slot, so an object stored twice
 * is retained twice. Null is refused by each call that adds or replaces, which lets the other
 * methods use elements unchecked. Removal takes the pointer out of the vector before releasing it,
 * as a release may run a destructor that uses the vector again.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A vector that holds one reference to each element: putting one in retains it,
// taking it out, clearing and destroying the vector release it.
template <class T>
class RefVector {
  public:
    RefVector() = default;
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones, swapped into it, are released
            // at the end of the block. Elements in both vectors therefore survive.
            RefVector copy(other);
            std::swap(_items, copy._items);
        }
        return *this;
    }
    // The references change hands with the pointers, so no count is touched. The source is emptied
    // explicitly, or its destructor could release what it no longer holds.
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) {
        other._items.clear();
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // Releases the old elements first; the swap then leaves the source with an empty
            // vector.
            clear();
            std::swap(_items, other._items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        _items.push_back(item);
    }
    void insert(size_t index, T* item) {
        if (!item) return;
        item->retain();
        // An index past the end appends: 9 in a vector of 3 becomes 3.
        _items.insert(_items.begin() + long(std::min(index, _items.size())), item);
    }
    // Releases the element last, so that it may be the vector's last holder.
    void erase(size_t index) {
        if (index >= _items.size()) return;
        T* item = _items[index];
        _items.erase(_items.begin() + long(index));
        item->release();
    }
    // Compares pointers and takes out the first match only; further slots with the same object
    // keep theirs. An absent object changes nothing.
    void eraseObject(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) erase(size_t(it - _items.begin()));
    }
    void replace(size_t index, T* item) {
        if (index >= _items.size() || !item) return;
        // Retained first, since the new item may be the very object in the slot, held by nothing
        // else.
        item->retain();
        T* old = _items[index];
        _items[index] = item;
        old->release();
    }
    void clear() {
        std::vector<T*> items;
        // The vector is empty before the first release, so code run by a destructor cannot meet a
        // pointer already released.
        items.swap(_items);
        for (T* item : items) item->release();
    }

    // An index out of range throws std::out_of_range, unlike erase and replace, which ignore it.
    // No reference is added for the caller.
    T* at(size_t index) const { return _items.at(index); }
    // This and back need a vector that is not empty.
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    bool contains(const T* item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Adding or erasing elements during a loop can invalidate these iterators; loop over a copy of
    // the vector if the body may do so.
    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }

  private:
    void retainAll() {
        for (T* item : _items) item->retain();
    }

    std::vector<T*> _items;
};

}  // namespace engine
