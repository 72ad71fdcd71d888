#include "front/identifier.h"

#include <cstdlib>
#include <cstring>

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
    : at(position != nullptr ? *position : TextPointer(0, 0)),
      place(position == nullptr ? Absent : position == TheNoTextPointer ? Nowhere : Kept) {
    Intern(text);
}

Identifier::Identifier(const char *text, SourcePosition at) : at(at), place(Kept) { Intern(text); }

Identifier::Identifier(const char *text) : at(0, 0), place(Nowhere) { Intern(text); }

void Identifier::Intern(const char *text) {
    unsigned found_bucket;
    IdTable.AddString(text, found_bucket, index);
    bucket = found_bucket;
}

std::ostream &operator<<(std::ostream &out, const Identifier &id) { return out << id.str(); }
std::ostream &operator<<(std::ostream &out, const Identifier *id) { return out << id->str(); }
