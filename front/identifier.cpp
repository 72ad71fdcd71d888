#include "front/identifier.h"

#include <cstdlib>
#include <cstring>

#include "front/ic_put.h"

StringHashTable IdTable(1013);

StringTable::~StringTable() {
    for (unsigned i = 0; i < count; ++i) std::free(strings[i]);
    delete[] strings;
}

bool StringTable::Present(const char *text, unsigned &found) const {
    auto at = positions.find(std::string_view(text));
    if (at == positions.end()) return false;
    found = at->second;
    return true;
}

void StringTable::AddString(const char *text, unsigned &found) {
    if (Present(text, found)) return;
    if (count == capacity) {
        // Grow by the step at least, geometrically for crowded buckets.
        unsigned larger = capacity + (capacity > unsigned(growth) ? capacity : unsigned(growth));
        char **moved = new char *[larger];
        for (unsigned i = 0; i < count; ++i) moved[i] = strings[i];
        delete[] strings;
        strings = moved;
        capacity = larger;
    }
    strings[count] = strdup(text);
    positions.emplace(std::string_view(strings[count]), count);
    found = count++;
}

StringHashTable::StringHashTable(unsigned buckets) : buckets(buckets), tables(new StringTable[buckets]) {}

unsigned StringHashTable::Hash(const char *text) const {
    unsigned sum = 0;
    for (const char *p = text; *p; ++p) sum += unsigned(int(static_cast<signed char>(*p)));
    return sum % buckets;
}

void StringHashTable::AddString(const char *text, unsigned &bucket, unsigned &index) {
    bucket = Hash(text);
    tables[bucket].AddString(text, index);
}

Identifier::Identifier(const char *text, TextPointer *position)
    : AbstractSyntaxNodeWithTextPointer(position) {
    IdTable.AddString(text, bucket, index);
}

Identifier::Identifier(const char *text) {
    IdTable.AddString(text, bucket, index);
}

std::ostream &operator<<(std::ostream &out, const Identifier &id) {
    front::PutText(out, id.str());
    return out;
}

std::ostream &operator<<(std::ostream &out, const Identifier *id) {
    front::PutText(out, id->str());
    return out;
}
