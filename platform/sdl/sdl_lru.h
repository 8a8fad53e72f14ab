// A small least-recently-used cache: the rendered-text textures and the loaded
// music tunes are kept in one, so that what is used again is not made again
// while memory stays bounded.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform::sdl {

template <typename Key, typename Value, typename Hash = std::hash<Key>,
          typename Equal = std::equal_to<>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // The value for a key (any type Hash and Equal accept), marked as just
    // used; null when absent.
    template <typename K>
    Value* find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    // Adds a value for a key that is not present. When that makes the cache
    // too big, the least recently used entry is dropped and its value handed
    // to release(Value&).
    template <typename Release>
    Value& insert(Key key, Value value, Release&& release) {
        order_.emplace_front(std::move(key), std::move(value));
        index_.emplace(order_.front().first, order_.begin());
        while (order_.size() > capacity_) {
            auto last = std::prev(order_.end());
            index_.erase(last->first);
            release(last->second);
            order_.erase(last);
        }
        return order_.front().second;
    }

    // Drops every entry, handing each value to release(Value&).
    template <typename Release>
    void clear(Release&& release) {
        for (auto& entry : order_) release(entry.second);
        order_.clear();
        index_.clear();
    }

    std::size_t size() const { return order_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    using Entry = std::pair<Key, Value>;
    std::size_t capacity_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Equal> index_;
};

}  // namespace platform::sdl
