// The row numbers of a table a reader reads into its model: within the table's declared count, and
// each given once.
#pragma once

#include "tessil/row_map.h"

namespace tessil {

// The rows of one table: each row's number lies within the table's declared count and is given
// once. The rows given are kept, never room sized by the count.
class TableRows {
public:
    void Start(long count) {
        count_ = count;
        given_.clear();
    }
    long Count() const { return count_; }
    bool Has(long n) const { return given_.Has(n); }
    // Whether every row of the count is given.
    bool Whole() const { return long(given_.size()) == count_; }
    // Null when row n fits, else what is wrong with it ("out of range", "given twice").
    const char *Misfit(long n) {
        if (n < 0 || n >= count_) return "out of range";
        if (!given_.Emplace(n, 1)) return "given twice";
        return nullptr;
    }

private:
    long count_ = 0;
    RowMap<char> given_;
};

}  // namespace tessil
