// The row numbers a table of nets has given so far, kept as runs of consecutive numbers: the
// writers give nets in order, so a table of millions of nets holds a run or two, and a count far
// beyond the rows given costs nothing.
#pragma once

#include <iterator>
#include <map>

namespace formatcheck {

class NetRows {
public:
    void Clear() { runs_.clear(); }
    // Takes row n; false when it was given before.
    bool Add(long n) {
        auto next = runs_.upper_bound(n);
        if (next != runs_.begin()) {
            auto previous = std::prev(next);
            if (n < previous->second) return false;
            if (previous->second == n) {
                previous->second = n + 1;
                if (next != runs_.end() && next->first == n + 1) {
                    previous->second = next->second;
                    runs_.erase(next);
                }
                return true;
            }
        }
        if (next != runs_.end() && next->first == n + 1) {
            long end = next->second;
            runs_.erase(next);
            runs_.emplace(n, end);
            return true;
        }
        runs_.emplace(n, n + 1);
        return true;
    }
    // The first row below count that was not given, or -1 when all were.
    long FirstMissing(long count) const {
        if (count <= 0) return -1;
        if (runs_.empty() || runs_.begin()->first != 0) return 0;
        long end = runs_.begin()->second;
        return end < count ? end : -1;
    }

private:
    std::map<long, long> runs_;  // first row of a run -> one past its last
};

}  // namespace formatcheck
