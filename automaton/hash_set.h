// A set of element pointers found by a hash code, which doubles its slots as it fills, so a lookup
// costs a few probes however many elements it holds. The node cache and the state table hold every
// node and every state of an automaton: a fixed number of buckets would make each lookup walk a
// chain as long as the automaton is large.
#pragma once

#include <cstdint>
#include <vector>

namespace trov {

template <class T> class TROVHashSet {
public:
    TROVHashSet() : slots(MinimumSlots) {}
    TROVHashSet(const TROVHashSet &) = delete;
    TROVHashSet &operator=(const TROVHashSet &) = delete;

    int Size() const { return static_cast<int>(iSize); }

    // The first element with this hash code for which matches(element) is true, or null.
    template <class Match> T *Find(unsigned hash, Match matches) const {
        std::size_t mask = slots.size() - 1;
        for (std::size_t i = Spread(hash) & mask; slots[i].element; i = (i + 1) & mask)
            if (slots[i].hash == hash && matches(*slots[i].element)) return slots[i].element;
        return nullptr;
    }

    void Insert(unsigned hash, T *element) {
        if (2 * (iSize + 1) > slots.size()) Grow();
        Place(hash, element);
        iSize++;
    }

    // Visits every element, in no particular order.
    template <class Visit> void ForEach(Visit visit) const {
        for (const Slot &slot : slots)
            if (slot.element) visit(slot.element);
    }

    // Forgets every element (they are not deleted) and gives the slots back.
    void Clear() {
        std::vector<Slot>(MinimumSlots).swap(slots);
        iSize = 0;
    }

private:
    struct Slot {
        T *element = nullptr;
        unsigned hash = 0;
    };
    static const std::size_t MinimumSlots = 64;

    // Hash codes made of sums of addresses or of small numbers vary in their high bits as much as
    // in their low ones: multiplying spreads every bit of the code over the slot number.
    static std::size_t Spread(unsigned hash) {
        std::uint64_t h = hash * UINT64_C(0x9E3779B97F4A7C15);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    void Place(unsigned hash, T *element) {
        std::size_t mask = slots.size() - 1;
        std::size_t i = Spread(hash) & mask;
        while (slots[i].element) i = (i + 1) & mask;
        slots[i].element = element;
        slots[i].hash = hash;
    }

    void Grow() {
        std::vector<Slot> old(2 * slots.size());
        old.swap(slots);
        for (const Slot &slot : old)
            if (slot.element) Place(slot.hash, slot.element);
    }

    std::vector<Slot> slots;
    std::size_t iSize = 0;
};

}  // namespace trov
