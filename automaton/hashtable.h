// N buckets of chained lists. The users compute the bucket and compare elements themselves.
#pragma once

#include "automaton/chained_list.h"

namespace trov {

template <class T, int N> class TROVHashtable {
public:
    static const int BucketCount = N;

    TROVHashtable() = default;
    TROVHashtable(const TROVHashtable &) = delete;
    TROVHashtable &operator=(const TROVHashtable &) = delete;
    ~TROVHashtable() {
        for (int i = N - 1; i >= 0; i--) buckets[i].Clear();
    }

    TROVChainedList<T> &Bucket(int i) { return buckets[i]; }
    const TROVChainedList<T> &Bucket(int i) const { return buckets[i]; }

private:
    TROVChainedList<T> buckets[N];
};

}  // namespace trov
