// Rows numbered from 0, each with what a reader keeps of it. The rows a file gives are numbered
// near their count, one after the other: they are kept in a vector, without a node or a hash of
// their own. A number far past the rows kept (a damaged file's) goes to a hash map: no room is
// ever sized by a number alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessil {

template <typename T>
class RowMap {
    static_assert(!std::is_same<T, bool>::value, "a vector of bool gives no address of a row: use char");

public:
    void clear() {
        dense_.clear();
        present_.clear();
        sparse_.clear();
        size_ = 0;
    }
    std::size_t size() const { return size_; }

    // Row n's value, or null when it is not given.
    const T *Find(long n) const {
        if (n >= 0 && std::size_t(n) < dense_.size()) return present_[std::size_t(n)] ? &dense_[std::size_t(n)] : nullptr;
        auto found = sparse_.find(n);
        return found == sparse_.end() ? nullptr : &found->second;
    }
    bool Has(long n) const { return Find(n) != nullptr; }

    // Gives row n that value unless it has one: whether it had none.
    bool Emplace(long n, T value) {
        if (Has(n)) return false;
        Set(n, std::move(value));
        return true;
    }
    // Gives row n that value, in place of any it had.
    void Set(long n, T value) {
        if (n >= 0 && std::size_t(n) >= dense_.size() && std::size_t(n) <= 2 * size_ + 4096) Grow(std::size_t(n) + 1);
        if (n >= 0 && std::size_t(n) < dense_.size()) {
            size_ += !present_[std::size_t(n)];
            present_[std::size_t(n)] = 1;
            dense_[std::size_t(n)] = std::move(value);
            return;
        }
        size_ += sparse_.insert_or_assign(n, std::move(value)).second;
    }

    // Calls f(n, value) for each row given.
    template <typename F>
    void ForEach(F f) const {
        for (std::size_t n = 0; n < dense_.size(); ++n)
            if (present_[n]) f(long(n), dense_[n]);
        for (const auto &row : sparse_) f(row.first, row.second);
    }

private:
    // Room for the rows below size at least, and twice what there was: the rows the hash map holds
    // that now fit move into the vector.
    void Grow(std::size_t size) {
        std::size_t room = std::max(size, 2 * dense_.size());
        dense_.resize(room);
        present_.resize(room, 0);
        for (auto row = sparse_.begin(); row != sparse_.end();) {
            if (row->first >= 0 && std::size_t(row->first) < room) {
                present_[std::size_t(row->first)] = 1;
                dense_[std::size_t(row->first)] = std::move(row->second);
                row = sparse_.erase(row);
            } else {
                ++row;
            }
        }
    }

    std::vector<T> dense_;
    std::vector<unsigned char> present_;
    std::unordered_map<long, T> sparse_;
    std::size_t size_ = 0;
};

}  // namespace tessil
