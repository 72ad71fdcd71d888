/*
 * Prints indexes and resolves the references that stand for them. An index prints itself through
 * its virtual print; a reference first follows its aliases to the end of the chain, then prints
 * the address or the fixed index held there. SetReferenceIndex and SetAddress may come in either
 * order, but a reference must end at something bound before it is printed. Misuse is reported
 * through InternalError, and the code after each report leaves the state as it was.
 */
#include "front/index.h"

#include "front/ic_put.h"
#include "tessil/hooks.h"

namespace front {

static const char unit[] = "index";

TableIndex *Index::IndexClass() {
    InternalError(unit, __LINE__, ": Index::IndexClass should not be used");
    return nullptr;
}

void Index::print(std::ostream &) { InternalError(unit, __LINE__, ": Index::print should not be used"); }

void TableIndex::print(std::ostream &out) { PutNumber(out, value); }

void PredefinedSymbolIndex::print(std::ostream &out) {
    PutChar(out, '$');
    PutNumber(out, value);
}

void UnreferencedTableIndex::print(std::ostream &) {
    InternalError(unit, __LINE__, ": unreferenced table index");
}

void FirstIndex::print(std::ostream &out) { PutText(out, ic8_mode ? "-" : "first:"); }

void UseFlagIndex::print(std::ostream &out) { PutChar(out, '-'); }

std::ostream &operator<<(std::ostream &out, Index *index) {
    if (index == nullptr)
        InternalError(unit, __LINE__, " while printing an Index");
    else
        index->print(out);
    return out;
}

void IndexList::print(std::ostream &) {
    InternalError(unit, __LINE__, ": IndexList::print should not be used");
}

std::ostream &operator<<(std::ostream &out, IndexList *list) {
    IndexListIterator next(list);
    // Empty for the first element only, so three elements get two commas, as in "1, $2, -".
    const char *separator = "";
    while (Index *index = next()) {
        PutText(out, separator);
        out << index;
        separator = ", ";
    }
    return out;
}

// Chains can be as long as a module's run of empty instructions, so they are walked in a loop
// and shortened on the way: every reference visited is pointed straight at the end of the chain.
// An alias never changes its target once set, so the end stays the same for all of them.
TableIndexRef *TableIndexRef::Resolve() {
    // The first pass only finds the end; with a to b to c to d, the second then points a, b and c
    // straight at d.
    TableIndexRef *end = this;
    while (end->State() == Alias && end->AliasOf() != nullptr) end = end->AliasOf();
    for (TableIndexRef *ref = this; ref != end;) {
        // Read before SetAlias overwrites the word that holds it.
        TableIndexRef *following = ref->AliasOf();
        ref->SetAlias(end);
        ref = following;
    }
    return end;
}

void TableIndexRef::SetReferenceIndex(TableIndexRef *other) {
    // The last test keeps chains free of cycles, on which Resolve would never end: once a is an
    // alias of b, making b an alias of a is refused because a resolves to b. It also refuses a
    // reference to itself.
    if (State() != Unset || other == nullptr || other->Resolve() == this) {
        InternalError(unit, __LINE__, " in TableIndexRef::SetReferenceIndex");
        return;
    }
    SetAlias(other);
}

void TableIndexRef::SetAddress(unsigned value) {
    TableIndexRef *end = Resolve();
    // A fixed index at the end is refused just like an address set earlier.
    if (end->State() != Unset) {
        InternalError(unit, __LINE__, " in TableIndexRef::SetAddress");
        return;
    }
    // Widened before the shift, so 64-bit words lose no bit of the value. Address 7 is stored as 7
    // * 4 + 3 = 31, and Address() shifts it back to 7.
    end->word = std::uintptr_t(value) << 2 | Bound;
}

void TableIndexRef::Print(std::ostream &out) {
    TableIndexRef *end = Resolve();
    if (end->State() == Bound)
        PutNumber(out, end->Address());
    else if (end->State() == Fixed)
        out << static_cast<Index *>(end->FixedIndex());
    else
        InternalError(unit, __LINE__, " while printing a TableIndexRef");
}

std::ostream &operator<<(std::ostream &out, TableIndexRef *ref) {
    if (ref == nullptr)
        InternalError(unit, __LINE__, " while printing a TableIndexRef");
    else
        ref->Print(out);
    return out;
}

std::ostream &operator<<(std::ostream &out, TableIndexRefList *list) {
    TableIndexRefListIterator next(list);
    const char *separator = "";
    while (TableIndexRef *ref = next()) {
        PutText(out, separator);
        out << ref;
        separator = ", ";
    }
    return out;
}

// 5 positions at first, then doubling, as deep nesting may need.
void TableIndexRefStack::Resize() {
    // The capacity goes 0, 5, 10, 20, 40.
    unsigned more = capacity > increment ? capacity : increment;
    // The outgrown items stay in the room: the sizes double, so they cost at most as much again.
    auto **grown = static_cast<TableIndexRef **>(PhaseAllocate((capacity + more) * sizeof(TableIndexRef *)));
    for (unsigned i = 0; i < capacity; ++i) grown[i] = items[i];
    items = grown;
    capacity += more;
}

void TableIndexRefStack::Push(TableIndexRef *ref) {
    if (top == capacity) Resize();
    items[top++] = ref;
}

void TableIndexRefStack::Pop() {
    if (top == 0) {
        InternalError(unit, __LINE__, " in TableIndexRef::Pop");
        return;
    }
    --top;
}

TableIndexRef *TableIndexRefStack::Top() {
    if (top == 0) {
        InternalError(unit, __LINE__, " in TableIndexRefStack::Top");
        return nullptr;
    }
    return items[top - 1];
}

TableIndexRef *TableIndexRefStack::GetFromTop(unsigned depth) {
    // Covers the empty stack too. With three items, depth 0 reads items[2] and depth 2 reads
    // items[0].
    if (depth >= top) {
        InternalError(unit, __LINE__, " in TableIndexRefStack::GetFromTop");
        return nullptr;
    }
    return items[top - 1 - depth];
}

TableIndexRefList *TableIndexRefStack::GetIndexRefList() {
    TableIndexRefList *list = new TableIndexRefList;
    // Goes from oldest to newest, as each cons puts its reference in front of the earlier ones.
    for (unsigned i = 0; i < top; ++i) list->cons(items[i]);
    return list;
}

UseFlagIndex *const punused_index = new UseFlagIndex;
// Its state is Fixed, so IsBound answers true and neither setter accepts it; only printing it
// reaches the error in UnreferencedTableIndex::print.
TableIndexRef *const NullIndexRef = new TableIndexRef(new UnreferencedTableIndex);

}  // namespace front
