// Pin records of a statement by incarnation index, built on first demand.
//
// Nearly every statement has one incarnation: its record pointer then stands in place of the
// table, and the table object is two words. Deeper statements keep one block holding the table
// and the order in which the records were made.
#pragma once

#include <new>

#include "brame/incarn_index.h"
#include "tessil/hooks.h"

namespace brame {

template <class R>
class RecordTable {
public:
    RecordTable() : single(nullptr) {}
    ~RecordTable() {
        if (size <= 1) {
            delete single;
            return;
        }
        for (int i = 0; i < size; i++) delete table[i];
        ::operator delete(table);
    }
    RecordTable(const RecordTable &) = delete;
    RecordTable &operator=(const RecordTable &) = delete;

    R *Find(IncarnIndex idx) const {
        int i = idx.Index();
        if (i < 0 || i >= size) return nullptr;
        return size == 1 ? single : table[i];
    }
    template <class Make>
    R &Get(IncarnIndex idx, Make make) {
        if (size == 0) Allocate(idx.Size());
        // Every incarnation of a statement lies at its one depth. (The error does not return in
        // the program; the first entry keeps a test that goes on within bounds.)
        int i = idx.Index();
        if (idx.Size() != size || i < 0 || i >= size) {
            InternalError("records", __LINE__, "incarnation index outside the statement's table");
            if (i < 0 || i >= size) i = 0;
        }
        R *&entry = size == 1 ? single : table[i];
        if (!entry) {
            entry = make();
            if (size > 1) Order()[made] = i;
            made++;
        }
        return *entry;
    }
    // f(record, index) for each incarnation, the newest first.
    template <class F>
    void EachNewestFirst(F f) {
        if (size == 1) {
            if (single) f(*single, IncarnIndex(0, 0));
            return;
        }
        for (int i = made - 1; i >= 0; i--) {
            int index = Order()[i];
            f(*table[index], IncarnIndex(size - 1, index));
        }
    }
    int Made() const { return made; }

private:
    void Allocate(int entries) {
        if (entries <= 0) InternalError("records", __LINE__, "incarnation table without entries");
        if (entries > 1) {
            table = static_cast<R **>(::operator new(entries * (sizeof(R *) + sizeof(int))));
            for (int i = 0; i < entries; i++) table[i] = nullptr;
        }
        size = entries;
    }
    // The order the records were made in, after the table in its block.
    int *Order() const { return reinterpret_cast<int *>(table + size); }

    union {
        R *single;  // one entry
        R **table;  // more
    };
    int size = 0;  // 0 before the first record
    int made = 0;
};

}  // namespace brame
