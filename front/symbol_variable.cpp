/*
 * Gives places in parallel statements comparable identities, records where variables are read and
 * written so that uses in concurrent branches can be found, and prints variables, constants and
 * references to them. A ParallelBranchId changes as parallel statements are entered and left;
 * SetableVariable::AddOccurrence files it in a trie for reads or for writes, and
 * HasConcurentOccurrence walks that trie with another identity. A root must be entered before its
 * branches. References print the index that SetTableIndex stored.
 */
#include "front/symbol_variable.h"

#include "front/ic_put.h"
#include "front/index.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tables";
static const unsigned stack_size_increment = 10;

// ---------------------------------------------------------------------------------------------
// Branch identities

ParallelBranchId::ParallelBranchId()
    : capacity(stack_size_increment), depth(0), slots(new int[stack_size_increment]()) {}

ParallelBranchId::ParallelBranchId(const ParallelBranchId &other)
    : capacity(other.depth + 1), depth(other.depth), slots(new int[other.depth + 1]) {
    // The slot at depth is copied too, hence <=: it counts the parallel statements already entered
    // in this branch, and the next root adds 1 to it.
    for (unsigned i = 0; i <= depth; ++i) slots[i] = other.slots[i];
}

ParallelBranchId &ParallelBranchId::operator=(const ParallelBranchId &other) {
    if (this == &other) return *this;
    int *copy = new int[other.depth + 1];
    for (unsigned i = 0; i <= other.depth; ++i) copy[i] = other.slots[i];
    delete[] slots;
    slots = copy;
    depth = other.depth;
    capacity = other.depth + 1;
    return *this;
}

// Leaves out the counter at slots[depth], so places before and after a nested parallel statement
// in one branch compare equal.
int ParallelBranchId::operator==(const ParallelBranchId &other) const {
    if (depth != other.depth) return 0;
    for (unsigned i = 0; i < depth; ++i)
        if (slots[i] != other.slots[i]) return 0;
    return 1;
}

void ParallelBranchId::Grow() {
    int *grown = new int[capacity + stack_size_increment]();
    for (unsigned i = 0; i < capacity; ++i) grown[i] = slots[i];
    delete[] slots;
    slots = grown;
    capacity += stack_size_increment;
}

// Capacity must stay above depth, since slots[depth] is in use as well. From depth 0 with slot 0
// at 0, a root gives (1, 0), its first branch (1, 1), its second (1, 2); after the exit slot 0
// still holds 1, so the next root gives (2, 0).
void ParallelBranchId::EnterNewParallelRoot() {
    depth += 2;
    while (depth >= capacity) Grow();
    slots[depth - 2] += 1;
    slots[depth - 1] = 0;
}

void ParallelBranchId::EnterNewParallelBranch() {
    if (depth == 0) {
        InternalError(unit, __LINE__, " in ParallelBranchId::EnterNewParallelBranch");
        return;
    }
    slots[depth - 1] += 1;
    // A new branch numbers its own nested parallel statements afresh, whatever the previous branch
    // left in this slot.
    slots[depth] = 0;
}

void ParallelBranchId::ExitParallelRoot() {
    if (depth < 2) {
        InternalError(unit, __LINE__, " in ParallelBranchId::ExitParallelRoot");
        return;
    }
    depth -= 2;
}

// The first differing slot decides: (1, 1) and (1, 2) differ at slot 1 and give 1, (1, 1) and (2,
// 1) differ at slot 0 and give 0. An identity that is a prefix of the other gives 0 too.
int ParallelBranchId::IsConcurentWith(const ParallelBranchId &other) const {
    unsigned shorter = depth < other.depth ? depth : other.depth;
    for (unsigned i = 0; i < shorter; ++i)
        if (slots[i] != other.slots[i]) return i % 2 == 1;
    return 0;
}

static std::uint64_t EdgeKey(unsigned node, int value) {
    // The 32-bit cast keeps a negative value from spreading its sign into the node half. Node 2
    // with value 3 gives 2 * 2^32 + 3.
    return (std::uint64_t(node) << 32) | std::uint32_t(value);
}

unsigned OccurrenceList::Child(unsigned node, int value) const {
    auto found = edges.find(EdgeKey(node, value));
    return found == edges.end() ? 0 : found->second;
}

void OccurrenceList::AddOccurrence(ParallelBranchId &where) {
    if (where.GetDepth() % 2 != 0) {
        InternalError(unit, __LINE__, " in OccurrenceList::AddOccurrence");
        return;
    }
    // Forget removes even the root, so a record used again needs it back.
    if (nodes.empty()) nodes.emplace_back();
    unsigned node = 0;
    for (unsigned i = 0; i < where.GetDepth(); ++i) {
        unsigned child = Child(node, where.Slot(i));
        if (child == 0) {
            child = unsigned(nodes.size());
            // Growth may move the nodes, so the walk holds an index rather than a reference.
            nodes.emplace_back();
            edges.emplace(EdgeKey(node, where.Slot(i)), child);
            if (nodes[node].children++ == 0) nodes[node].some_child = where.Slot(i);
        }
        node = child;
    }
    if (nodes[node].recorded) return;
    nodes[node].recorded = true;
    // The cell holds its own copy of the identity, so later moves of the caller's do not alter the
    // record.
    first = new ParallelBranchIdList(where, first);
}

// Two identities are concurrent when the first slot where they differ is a branch slot (odd).
int OccurrenceList::HasConcurentOccurrence(ParallelBranchId &where) {
    if (nodes.empty()) return 0;
    unsigned node = 0;
    for (unsigned i = 0; i < where.GetDepth(); ++i) {
        const Node &at = nodes[node];
        // With several children at least one differs from the asking branch; a single one has to
        // be compared. With (1, 1) recorded, (1, 2) finds child 1 here and returns 1, while (2, 1)
        // has no child at slot 0 and returns 0.
        if (i % 2 == 1 && (at.children > 1 || (at.children == 1 && at.some_child != where.Slot(i))))
            return 1;
        node = Child(node, where.Slot(i));
        if (node == 0) return 0;
    }
    return 0;
}

void OccurrenceList::Forget() {
    // The cells' identities hold their slots on the heap.
    while (first != nullptr) {
        ParallelBranchIdList *cell = first;
        first = cell->next;
        // The class's operator delete frees nothing, but the destructor run here releases the
        // slots; next had to be read first.
        delete cell;
    }
    // Swapping with an empty vector releases the buffer, which clear() would keep.
    std::vector<Node>().swap(nodes);
    std::unordered_map<std::uint64_t, unsigned>().swap(edges);
}

// ---------------------------------------------------------------------------------------------
// Variables

void AllVariableSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": AllVariableSymbol::print should not be used");
}

void AllVariableSymbol::PrintIndex(std::ostream &out) { out << index; }

void AllVariableSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

// type [" value: " expr] " " kind " " src
void UnnamedVariableSymbol::print(std::ostream &out) {
    out << type->MyIndex();
    if (value != nullptr) {
        PutText(out, " value: ");
        out << value;
    }
    PutChar(out, ' ');
    out << kind;
    PutChar(out, ' ');
    out << source_pragma;
}

// A null on either side matches nothing, not even another null.
int VariableSymbol::IsSameSymbol(Identifier *id) { return name != nullptr && id != nullptr && *name == *id; }

void VariableSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": VariableSymbol::print should not be used");
}

// ConstantVariable overrides neither this nor AddOccurrence, so calling either on a constant
// reports an internal error.
int VariableSymbol::HasConcurentOccurrence(ParallelBranchId &, OccurrenceIdentification) {
    InternalError(unit, __LINE__, ": VariableSymbol::HasConcurentOccurrence should not be used");
    return 0;
}

void VariableSymbol::AddOccurrence(ParallelBranchId &, OccurrenceIdentification) {
    InternalError(unit, __LINE__, ": VariableSymbol::AddOccurrence should not be used");
}

// name " " type [" value: " expr] " " src
void ConstantVariable::print(std::ostream &out) {
    out << name;
    PutChar(out, ' ');
    out << type->MyIndex();
    if (value != nullptr) {
        PutText(out, " value: ");
        out << value;
    }
    PutChar(out, ' ');
    out << source_pragma;
}

// Constants and variables are numbered in separate tables, both from 0; the "@" tells constant 3
// from variable 3.
void ConstantVariable::PrintIndex(std::ostream &out) {
    PutChar(out, '@');
    out << index;
}

SetableVariable::SetableVariable(Identifier *name, VirtualTypeSymbol *type, SourcePragma *pragma)
    : VariableSymbol(name, type, pragma), name_pragma(new NamePragma(name)) {}

// type " " namepragma " " src
void SetableVariable::print(std::ostream &out) {
    out << type->MyIndex();
    PutChar(out, ' ');
    out << name_pragma;
    PutChar(out, ' ');
    out << source_pragma;
}

// Without a record there has been no use to conflict with, hence 0.
int SetableVariable::HasConcurentOccurrence(ParallelBranchId &where, OccurrenceIdentification kind) {
    switch (kind) {
    case ReadOccurrence:
        return uses != nullptr && uses->reads.HasConcurentOccurrence(where);
    case WriteOccurrence:
        return uses != nullptr && uses->writes.HasConcurentOccurrence(where);
    case ReadOrWriteOccurrence:
        return uses != nullptr &&
               (uses->writes.HasConcurentOccurrence(where) || uses->reads.HasConcurentOccurrence(where));
    }
    InternalError(unit, __LINE__, " in SetAbleVariable::HasConcurentOccurrence");
    return 0;
}

void SetableVariable::AddOccurrence(ParallelBranchId &where, OccurrenceIdentification kind) {
    // ReadOrWriteOccurrence can be asked about but not recorded; it is refused before a Uses is
    // made.
    if (kind != ReadOccurrence && kind != WriteOccurrence) {
        InternalError(unit, __LINE__, " in SetAbleVariable::AddOccurrence");
        return;
    }
    if (uses == nullptr) uses = new Uses;
    switch (kind) {
    case ReadOccurrence:
        uses->reads.AddOccurrence(where);
        return;
    case WriteOccurrence:
        uses->writes.AddOccurrence(where);
        return;
    default:
        InternalError(unit, __LINE__, " in SetAbleVariable::AddOccurrence");
    }
}

// Changes the given list in place, walking it to its end: c.append(a, b) yields a, b, c. This list
// must not already be part of it, or the links would form a ring.
AllVariableSymbolList *AllVariableSymbolList::append(AllVariableSymbolList *list) {
    if (list == nullptr) return this;
    AllVariableSymbolList *last = list;
    while (last->next != nullptr) last = last->next;
    last->next = this;
    return list;
}

std::ostream &operator<<(std::ostream &out, AllVariableSymbolList *list) {
    for (AllVariableSymbolList *cell = list; cell != nullptr; cell = cell->next) {
        if (cell != list) PutChar(out, ',');
        cell->symbol->PrintIndex(out);
    }
    return out;
}
