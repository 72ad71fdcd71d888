#include "brame/goloop_set.h"

#include <algorithm>
#include <cstring>

namespace brame {

int GoloopSet::Size = 0;
int GoloopSet::ArraySize = 0;
long *GoloopSet::EmptyValue = nullptr;
unsigned long *GoloopSet::BIT = nullptr;
long *GoloopSet::Singletons = nullptr;
bool GoloopSet::SizeDefined = false;
long *GoloopSet::Free = nullptr;
GoloopSet::GoloopChunkRecord *GoloopSet::ChunkList = nullptr;
GoloopSet::DeclaredGoloopSetRecord *GoloopSet::pDeclaredSetAddressList = nullptr;

static long Mask(int i) { return long(1UL << (i % 32)); }

void GoloopSet::NewGoloopSetChunk() {
    // A chunk holds at least one array, whatever the number of goloops.
    int words = std::max(ChunkGoloopWordSize, ArraySize);
    long *chunk = new long[words]();
    ChunkList = new GoloopChunkRecord{chunk, ChunkList};
    int arrays = words / ArraySize;
    for (int k = 0; k < arrays; k++) {
        long *array = chunk + k * ArraySize;
        array[0] = k + 1 < arrays ? reinterpret_cast<long>(array + ArraySize) : 0;
    }
    Free = chunk;
}

long *GoloopSet::NewGoloopSetArray() {
    if (!Free) NewGoloopSetChunk();
    long *array = Free;
    Free = reinterpret_cast<long *>(array[0]);
    array[0] = 1;
    return array;
}

void GoloopSet::DeleteGoloopSetArray(long *array) {
    if (!SizeDefined || !array) return;
    if (--array[0] <= 0) {
        array[0] = reinterpret_cast<long>(Free);
        Free = array;
    }
}

int DefineGoloopSetSize(int n) {
    GoloopSet::Size = n;
    GoloopSet::ArraySize = n / 32 + 2;
    GoloopSet::EmptyValue = GoloopSet::NewGoloopSetArray();
    std::fill(GoloopSet::EmptyValue + 1, GoloopSet::EmptyValue + GoloopSet::ArraySize, 0L);
    // A set is declared once: after it takes the empty array it is no longer waiting.
    while (GoloopSet::DeclaredGoloopSetRecord *r = GoloopSet::pDeclaredSetAddressList) {
        r->set->value = GoloopSet::EmptyValue;
        GoloopSet::EmptyValue[0]++;
        GoloopSet::pDeclaredSetAddressList = r->next;
        delete r;
    }
    GoloopSet::BIT = new unsigned long[32];
    for (int k = 0; k < 32; k++) GoloopSet::BIT[k] = 1UL << k;
    GoloopSet::Singletons = new long[size_t(GoloopSet::ArraySize) * (n > 0 ? n : 1)]();
    for (int i = 0; i < n; i++) {
        long *array = GoloopSet::Singletons + size_t(i) * GoloopSet::ArraySize;
        array[0] = 1;
        array[1 + i / 32] = Mask(i);
    }
    GoloopSet::SizeDefined = true;
    return n;
}

void ClearGoloopSets() {
    if (!GoloopSet::SizeDefined) return;
    while (GoloopSet::GoloopChunkRecord *r = GoloopSet::ChunkList) {
        GoloopSet::ChunkList = r->next;
        delete[] r->chunk;
        delete r;
    }
    GoloopSet::SizeDefined = false;
    GoloopSet::Free = nullptr;
    GoloopSet::EmptyValue = nullptr;
    delete[] GoloopSet::BIT;
    GoloopSet::BIT = nullptr;
    delete[] GoloopSet::Singletons;
    GoloopSet::Singletons = nullptr;
}

GoloopSet::GoloopSet() : value(nullptr) {
    if (SizeDefined) {
        value = EmptyValue;
        value[0]++;
    } else {
        pDeclaredSetAddressList = new DeclaredGoloopSetRecord{this, pDeclaredSetAddressList};
    }
}

GoloopSet::GoloopSet(int i) : value(Singletons + size_t(i) * ArraySize) { value[0]++; }

GoloopSet::GoloopSet(const GoloopSet &other) : value(other.value) {
    if (value) value[0]++;
}

GoloopSet &GoloopSet::operator=(const GoloopSet &other) {
    if (value != other.value) {
        DeleteGoloopSetArray(value);
        value = other.value;
        if (value) value[0]++;
    }
    return *this;
}

GoloopSet::~GoloopSet() {
    if (value) {
        DeleteGoloopSetArray(value);
        return;
    }
    // Still waiting for the size: forget the record, it would point to a dead set.
    for (DeclaredGoloopSetRecord **r = &pDeclaredSetAddressList; *r; r = &(*r)->next) {
        if ((*r)->set == this) {
            DeclaredGoloopSetRecord *dead = *r;
            *r = dead->next;
            delete dead;
            return;
        }
    }
}

int GoloopSet::Member(int i) const { return value && (value[1 + i / 32] & Mask(i)) ? 1 : 0; }

int GoloopSet::Isempty() const {
    if (!value) return 1;
    for (int w = 1; w < ArraySize; w++)
        if (value[w]) return 0;
    return 1;
}

bool GoloopSet::operator==(const GoloopSet &b) const {
    if (value == b.value) return true;
    if (!value || !b.value) return Isempty() && b.Isempty();
    return std::memcmp(value + 1, b.value + 1, sizeof(long) * (ArraySize - 1)) == 0;
}

GoloopSet GoloopSet::operator|(const GoloopSet &b) const {
    long *result = NewGoloopSetArray();
    for (int w = 1; w < ArraySize; w++) result[w] = value[w] | b.value[w];
    return GoloopSet(result);
}

GoloopSet GoloopSet::operator|(int i) const {
    long *result = NewGoloopSetArray();
    std::memcpy(result + 1, value + 1, sizeof(long) * (ArraySize - 1));
    result[1 + i / 32] |= Mask(i);
    return GoloopSet(result);
}

GoloopSet GoloopSet::operator&(const GoloopSet &b) const {
    long *result = NewGoloopSetArray();
    for (int w = 1; w < ArraySize; w++) result[w] = value[w] & b.value[w];
    return GoloopSet(result);
}

GoloopSet GoloopSet::operator&(int i) const {
    long *result = NewGoloopSetArray();
    bool member = Member(i);
    std::fill(result + 1, result + ArraySize, 0L);
    if (member) result[1 + i / 32] = Mask(i);
    return GoloopSet(result);
}

void GoloopSet::Unshare() {
    if (value[0] == 1) return;
    long *fresh = NewGoloopSetArray();
    std::memcpy(fresh + 1, value + 1, sizeof(long) * (ArraySize - 1));
    value[0]--;  // another holder keeps it
    value = fresh;
}

GoloopSet &GoloopSet::operator|=(const GoloopSet &b) {
    Unshare();
    for (int w = 1; w < ArraySize; w++) value[w] |= b.value[w];
    return *this;
}

GoloopSet &GoloopSet::operator|=(int i) {
    Unshare();
    value[1 + i / 32] |= Mask(i);
    return *this;
}

GoloopSet &GoloopSet::operator&=(const GoloopSet &b) {
    Unshare();
    for (int w = 1; w < ArraySize; w++) value[w] &= b.value[w];
    return *this;
}

GoloopSet &GoloopSet::operator&=(int i) {
    bool member = Member(i);
    Unshare();
    std::fill(value + 1, value + ArraySize, 0L);
    if (member) value[1 + i / 32] = Mask(i);
    return *this;
}

std::ostream &operator<<(std::ostream &out, const GoloopSet &set) {
    for (int i = 0; i < GoloopSet::Size; i++)
        if (set.Member(i)) out << i << ' ';
    return out;
}

}  // namespace brame
