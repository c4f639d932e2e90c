/*
 * Keeps counted objects under keys, with one reference held per entry. Each way in retains and
 * each way out releases, and the map is brought to its new state before a release, because that
 * may destroy the object and run code that comes back to the map.
 */
#pragma once

#include <map>
#include <vector>

namespace engine {

// A map that holds one reference to each value, in the manner of RefVector.
template <class K, class T>
class RefMap {
  public:
    RefMap() = default;
    RefMap(const RefMap& other) : _items(other._items) {
        // The copied pointers are a second set of holders, so each needs a reference of its own.
        for (auto& [key, item] : _items) item->retain();
    }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            // The old entries move into the copy and are released when it goes out of scope, after
            // this map has its new ones.
            RefMap copy(other);
            std::swap(_items, copy._items);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    // A null value stores nothing and leaves what was there.
    void insert(const K& key, T* item) {
        if (!item) return;
        // Retained before the old value is released: storing the same object again under its key
        // could otherwise destroy it while its count is 1.
        item->retain();
        auto it = _items.find(key);
        if (it == _items.end()) {
            _items.emplace(key, item);
            return;
        }
        T* old = it->second;
        it->second = item;
        old->release();
    }
    void erase(const K& key) {
        auto it = _items.find(key);
        if (it == _items.end()) return;
        T* item = it->second;
        _items.erase(it);
        item->release();
    }
    void clear() {
        // Emptied by the swap first, so a destructor that looks into this map finds it empty and
        // not half released.
        std::map<K, T*> items;
        items.swap(_items);
        for (auto& [key, item] : items) item->release();
    }

    T* at(const K& key) const {
        auto it = _items.find(key);
        return it == _items.end() ? nullptr : it->second;
    }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // A copy in ascending key order, which stays valid while entries are erased in a loop over it.
    std::vector<K> keys() const {
        std::vector<K> out;
        for (const auto& [key, item] : _items) out.push_back(key);
        return out;
    }
    typename std::map<K, T*>::const_iterator begin() const { return _items.begin(); }
    typename std::map<K, T*>::const_iterator end() const { return _items.end(); }

  private:
    std::map<K, T*> _items;
};

}  // namespace engine
