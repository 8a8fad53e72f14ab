// Generation-checked handles: a handle is (generation << 16) | index, always
// positive; index 0 is never used. Looking up -1, 0, a handle never issued or
// one whose slot was freed (and perhaps reused) yields nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class HandleTable {
public:
    static constexpr int kMaxIndex = 0xFFFF;

    // Stores a value and returns its handle, or -1 when every index is taken.
    int add(T value) {
        int index = 0;
        if (!freeList_.empty()) {
            index = freeList_.back();
            freeList_.pop_back();
        } else {
            if (slots_.size() > static_cast<std::size_t>(kMaxIndex)) return -1;
            if (slots_.empty()) slots_.emplace_back();  // index 0 stays unused
            index = static_cast<int>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[static_cast<std::size_t>(index)];
        s.generation = (s.generation + 1) & 0x7FFF;
        if (s.generation == 0) s.generation = 1;
        s.value = std::move(value);
        return (s.generation << 16) | index;
    }

    // The value behind a handle, or null for an invalid or stale handle.
    T* get(int handle) {
        if (handle <= 0) return nullptr;
        const std::size_t index = static_cast<std::size_t>(handle & 0xFFFF);
        const int generation = (handle >> 16) & 0x7FFF;
        if (index == 0 || index >= slots_.size()) return nullptr;
        Slot& s = slots_[index];
        if (!s.value || s.generation != generation) return nullptr;
        return &*s.value;
    }

    // Removes and returns the value; nothing for an invalid handle.
    std::optional<T> remove(int handle) {
        if (get(handle) == nullptr) return std::nullopt;
        const std::size_t index = static_cast<std::size_t>(handle & 0xFFFF);
        std::optional<T> out = std::move(slots_[index].value);
        slots_[index].value.reset();
        freeList_.push_back(static_cast<int>(index));
        return out;
    }

    // Visits every live value (for release at shutdown).
    template <typename F>
    void forEach(F&& f) {
        for (auto& s : slots_)
            if (s.value) f(*s.value);
    }

    void clear() {
        slots_.clear();
        freeList_.clear();
    }

    std::size_t liveCount() const {
        std::size_t n = 0;
        for (auto& s : slots_) n += s.value ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        int generation = 0;
        std::optional<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<int> freeList_;
};

}  // namespace platform
