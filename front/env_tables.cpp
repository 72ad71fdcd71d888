/*
 * Holds the names in scope while a module is checked, on one stack of symbols for each kind of
 * name. A push stores the symbol at the next position and links it to the previous position of the
 * same key, while a KeyedNumbers table maps the key to its newest position plus one, 0 meaning
 * none. A search follows these links from newest to oldest, so inner declarations hide outer ones;
 * symbols without a name are listed apart and compared one by one. PushMark and PopMark open and
 * close a scope by saving the height and cutting back to it, so they must nest. Environment moves
 * its stacks together.
 */
#include "front/env_tables.h"

#include "front/identifier.h"
#include "front/lists.h"
#include "front/messages.h"
#include "tessil/hooks.h"

// The checks use it without a null test, so it must be set before the first declaration is
// checked. ReleaseModule deletes it and puts null back.
Environment *environment = nullptr;

BooleanTypeSymbol *TheBooleanSymbol = nullptr;
IntegerTypeSymbol *TheIntegerSymbol = nullptr;
StringTypeSymbol *TheStringSymbol = nullptr;
FloatTypeSymbol *TheFloatSymbol = nullptr;
DoubleTypeSymbol *TheDoubleSymbol = nullptr;
PredefinedInputSignalSymbol *TheTickSignalSymbol = nullptr;

static const char env_unit[] = "env_tables";

SymbolStack::SymbolStack(Report already_declared, Report undeclared, const char *unit,
                         const char *missing)
    : already_declared(already_declared), undeclared(undeclared), unit(unit), missing(missing) {}

// Frees the array but not the symbols, which the stack doesn't own: PushEntries can put one symbol
// on several stacks.
SymbolStack::~SymbolStack() { delete[] items; }

std::size_t KeyedNumbers::Home(std::uint64_t key) const {
    // Fibonacci hashing: the bucket and the index of a name both count in the high bits.
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Gives the slot holding key or, if it is absent, the free slot where it would go. The probe ends
// only because a slot is free, which Exchange ensures by growing early; slots must not be null.
std::size_t KeyedNumbers::Place(std::uint64_t key) const {
    std::size_t at = Home(key);
    while (slots[at].number != 0 && slots[at].key != key) at = (at + 1) & mask;
    return at;
}

// 0 stands for absent, so a stored number must not be 0; this is why the stacks store a position
// plus one.
unsigned KeyedNumbers::Find(std::uint64_t key) const {
    if (slots == nullptr) return 0;
    return slots[Place(key)].number;
}

unsigned KeyedNumbers::Exchange(std::uint64_t key, unsigned number) {
    // Keeps the table at most half full: with 16 slots and 8 keys, 9 * 2 > 16 makes it grow to 32.
    // This must come before the slot reference is taken, as Grow replaces the array.
    if ((count + 1) * 2 > mask + 1 || slots == nullptr) Grow();
    Slot &slot = slots[Place(key)];
    unsigned had = slot.number;
    if (had == 0) {
        slot.key = key;
        ++count;
    }
    slot.number = number;
    return had;
}

// Linear probing without tombstones: the slots after the freed one that would no longer be
// reached from their home move back into it.
void KeyedNumbers::Erase(std::uint64_t key) {
    if (slots == nullptr) return;
    std::size_t hole = Place(key);
    if (slots[hole].number == 0) return;
    --count;
    for (std::size_t next = (hole + 1) & mask; slots[next].number != 0; next = (next + 1) & mask) {
        // With 16 slots, hole 15 and next 0, an entry whose home is 0 stays, while one whose home
        // is 15 moves into the hole; its old slot is then the new hole. Leaving it would cut it
        // off, since a probe from 15 would stop at the freed slot.
        std::size_t home = Home(slots[next].key);
        // next stays when its home lies cyclically in (hole, next].
        bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (stays) continue;
        slots[hole] = slots[next];
        hole = next;
    }
    // Clearing the number is enough to free a slot: the old key is never compared while the number
    // is 0, and Exchange overwrites it.
    slots[hole].number = 0;
}

void KeyedNumbers::Grow() {
    Slot *old = slots;
    std::size_t old_count = old == nullptr ? 0 : mask + 1;
    std::size_t size = old_count == 0 ? 16 : old_count * 2;
    // The parentheses zero the slots, so all start free. slots and mask must both be replaced
    // before the loop, because Place reads them to find each key's new slot.
    slots = new Slot[size]();
    mask = size - 1;
    for (std::size_t i = 0; i < old_count; ++i)
        if (old[i].number != 0) slots[Place(old[i].key)] = old[i];
    delete[] old;
}

// Different names that shared a key would share one chain, so Search still compares each symbol
// with IsSameSymbol.
uint64_t SymbolStack::Key(Identifier *name) { return uint64_t(name->Bucket()) << 32 | name->Index(); }

long SymbolStack::NewestUnnamed(Identifier *name) const {
    for (size_t i = unnamed.size(); i-- > 0;)
        if (items[unnamed[i]]->IsSameSymbol(name)) return long(unnamed[i]);
    return -1;
}

// Returns the position of the newest match, named or not, or -1. Chain positions only decrease, so
// the walk stops once it is below the unnamed match: with that match at 5 and a chain of 7 then 3,
// 7 is compared, 3 ends the loop and 5 is returned.
long SymbolStack::Search(Identifier *name) const {
    long newest = NewestUnnamed(name);
    if (name == nullptr) return newest;
    for (unsigned next = newest_by_name.Find(Key(name)); next != 0; next = older[next - 1]) {
        if (long(next - 1) < newest) break;
        if (items[next - 1]->IsSameSymbol(name)) return long(next - 1);
    }
    return newest;
}

void SymbolStack::ReportName(SymbolStack::Report report, Identifier *name) {
    report(name->GetTextPointer(), name);
}

// The return value tells whether the name is there, in either mode: a declaration fails on 1, a
// use fails on 0. A hit also leaves its position in found, which spares the GetEntry that usually
// follows a second search.
int SymbolStack::SymbolExists(Identifier *name, MessageType mode) {
    long position = Search(name);
    if (position < 0) {
        if (mode == UndeclaredMessage) ReportName(undeclared, name);
        return 0;
    }
    if (mode == RedeclarationMessage) ReportName(already_declared, name);
    found = unsigned(position);
    return 1;
}

Symbol *SymbolStack::GetEntry(Identifier *name) {
    // found may be stale, since PopMark doesn't reset it. The test against top rejects a dropped
    // position and the comparison rejects another name; otherwise the search is done again.
    if (found < top && items[found]->IsSameSymbol(name)) return items[found];
    long position = Search(name);
    if (position < 0) {
        InternalError(unit, __LINE__, missing);
        return nullptr;
    }
    return items[position];
}

// 100 positions at first, then doubling: a module with many declarations copies each once or
// twice on average.
void SymbolStack::Resize() {
    // Called only when the array is full, so the loop copies exactly the live entries.
    unsigned more = capacity > increment ? capacity : increment;
    Symbol **grown = new Symbol *[capacity + more];
    for (unsigned i = 0; i < capacity; ++i) grown[i] = items[i];
    delete[] items;
    items = grown;
    capacity += more;
}

// found must name the newest symbol of its name: a push may hide it, so found moves to the
// pushed symbol, which is the newest of its own name.
void SymbolStack::PushEntry(Symbol *symbol) {
    if (top == capacity) Resize();
    found = top;
    // Positions are pushed one at a time, so older never lags more than one behind top.
    if (older.size() == top) older.push_back(0);
    if (Identifier *name = symbol->GetName()) {
        // Exchange hands back the previous newest position plus one, which becomes the link. If a
        // name at position 0 is pushed again at 4, the map changes from 1 to 5 and older[4]
        // becomes 1, leading back to position 0.
        older[top] = newest_by_name.Exchange(Key(name), top + 1);
    } else {
        unnamed.push_back(top);
    }
    items[top++] = symbol;
}

// Pushes the same symbol pointers in their order, without a redeclaration test; the marks of other
// are not carried over. Taking count first also makes a push onto itself end.
void SymbolStack::PushEntries(SymbolStack *other) {
    // Read by position: pushing a stack onto itself may move its array.
    unsigned count = other->top;
    for (unsigned i = 0; i < count; ++i) PushEntry(other->items[i]);
}

void SymbolStack::PushMark() { marks.push_back(top); }

void SymbolStack::PopMark() {
    if (marks.empty()) {
        InternalError(unit, __LINE__, " in SymbolStack::PopMark");
        return;
    }
    unsigned saved_top = marks.back();
    marks.pop_back();
    // Positions grow with pushes, so the dropped ones are the last of their lists. A name left
    // with no position leaves the map, which so holds only the names in scope: a module of many
    // blocks, each declaring names of its own, keeps it small.
    while (top > saved_top) {
        --top;
        // The name must be the one the symbol had when pushed, or the wrong list would be cut. The
        // dropped position is the newest of its key, so older[top] is just what the map has to
        // hold again, 0 meaning that no position is left.
        if (Identifier *name = items[top]->GetName()) {
            if (older[top] != 0)
                newest_by_name.Exchange(Key(name), older[top]);
            else
                newest_by_name.Erase(Key(name));
        } else {
            unnamed.pop_back();
        }
    }
}

// Each stack constructor supplies the two user messages, for a name already declared and for one
// not found, and the unit and text of the internal error GetEntry raises.
UserTypeSymbolStack::UserTypeSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedType, tc_error_UndeclaredType, env_unit,
                    " in UserTypeSymbolStack::GetSymbol") {}

VariableSymbolStack::VariableSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedConstantOrVar, tc_error_UndeclaredVariable, env_unit,
                    " in VariableSymbolStack::GetSymbol") {}

SignalSymbolStack::SignalSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedSignal, tc_error_UndeclaredSignal, env_unit,
                    " in SignalSymbolStack::GetSymbol") {}

UserFunctionSymbolStack::UserFunctionSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedFunction, tc_error_UndeclaredFunction, env_unit,
                    " in UserFunctionSymbolStack::GetSymbol") {}

UserProcedureSymbolStack::UserProcedureSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedProcedure, tc_error_UndeclaredProcedure, env_unit,
                    " in UserProcedureSymbolStack::GetSymbol") {}

TaskSymbolStack::TaskSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedTask, tc_error_UndeclaredTask, "task_tables",
                    " in TaskSymbolStack::GetSymbol") {}

ExceptionSymbolStack::ExceptionSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedException, tc_error_UndeclaredException, env_unit,
                    " in ExceptionSymbolStack::GetSymbol") {}

CurrentExceptionSymbolStack::CurrentExceptionSymbolStack()
    : SymbolStackOf(tc_error_AlreadyDefinedException, tc_error_UndeclaredException, env_unit,
                    " in CurrentExceptionSymbolStack::GetSymbol") {}

// A signal that already has a use still gives 1: the use is only added to its list, and
// CheckReturnSymbols judges the number later. In RedeclarationMessage mode a hit is reported, but
// the use is recorded all the same.
int SignalSymbolStack::ReturnSymbolExistsAndIsNotUsed(Identifier *name, MessageType mode,
                                                      TextPointer *use) {
    long position = Search(name);
    if (position < 0) {
        if (mode == UndeclaredMessage) ReportName(tc_error_UndeclaredReturnSignal, name);
        return 0;
    }
    if (mode == RedeclarationMessage) ReportName(tc_error_AlreadyDefinedSignal, name);
    found = unsigned(position);
    Symbol *signal = items[found];
    if (!signal->IsReturn()) {
        ReportName(tc_error_SignalIsNotReturnSignal, name);
        return 0;
    }
    TextPointerList *uses = signal->GetExecPositions();
    if (uses == nullptr)
        signal->SetExecPositions(new TextPointerList(use));
    else
        uses->append(use);
    return 1;
}

// Covers the whole stack, enclosing scopes included, from the newest signal down. It stops at the
// first return signal with two or more uses, so one call reports at most one.
int SignalSymbolStack::CheckReturnSymbols() {
    for (unsigned position = top; position-- > 0;) {
        Symbol *signal = items[position];
        if (!signal->IsReturn()) continue;
        TextPointerList *uses = signal->GetExecPositions();
        if (uses != nullptr && uses->size() > 1) {
            tc_error_ReturnSignalAlreadyUsed(uses, signal->GetName());
            return 0;
        }
    }
    return 1;
}

// Skips signals for which IsInPreviousTree is false; null tells the PreviousIndex overloads to
// fall back.
front::Index *SignalSymbolStack::NewestInPreviousTree() {
    for (unsigned position = top; position-- > 0;)
        if (items[position]->IsInPreviousTree()) return items[position]->MyIndex();
    return nullptr;
}

front::Index *SignalSymbolStack::PreviousIndex() {
    front::Index *previous = NewestInPreviousTree();
    return previous != nullptr ? previous : new front::FirstIndex;
}

// outer is consulted only when this stack has no such signal, and its own search ends in a new
// FirstIndex if it has none either.
front::Index *SignalSymbolStack::PreviousIndex(Environment *outer) {
    front::Index *previous = NewestInPreviousTree();
    return previous != nullptr ? previous : outer->PreviousIndex();
}

// The pointers refer to the stacks this object holds, so they last as long as it does and must not
// be deleted.
Environment::Environment()
    : types(&stacks.types),
      variables(&stacks.variables),
      signals(&stacks.signals),
      functions(&stacks.functions),
      procedures(&stacks.procedures),
      tasks(&stacks.tasks),
      exceptions(&stacks.exceptions),
      current_exceptions(&stacks.current_exceptions) {}

Environment::~Environment() = default;

// The symbols of other land on top and so hide earlier ones of the same name in this environment.
void Environment::PushSymbol(Environment *other) {
    types->PushEntries(other->types);
    variables->PushEntries(other->variables);
    signals->PushEntries(other->signals);
    functions->PushEntries(other->functions);
    procedures->PushEntries(other->procedures);
    tasks->PushEntries(other->tasks);
    exceptions->PushEntries(other->exceptions);
    current_exceptions->PushEntries(other->current_exceptions);
}

// Marks all the stacks, even those the scope won't push on, so that one PopMark undoes one
// PushMark on each of them.
void Environment::PushMark() {
    types->PushMark();
    variables->PushMark();
    signals->PushMark();
    functions->PushMark();
    procedures->PushMark();
    tasks->PushMark();
    exceptions->PushMark();
    current_exceptions->PushMark();
}

void Environment::PopMark() {
    types->PopMark();
    variables->PopMark();
    signals->PopMark();
    functions->PopMark();
    procedures->PopMark();
    tasks->PopMark();
    exceptions->PopMark();
    current_exceptions->PopMark();
}

front::Index *Environment::PreviousIndex() { return signals->PreviousIndex(); }

front::Index *Environment::PreviousIndex(Environment *outer) { return signals->PreviousIndex(outer); }

// Needs environment to be set already. The symbols are pushed without a clash test, and a later
// declaration that reuses one of their names in the same stack is then refused like any other
// redeclaration.
void PushPredeclaredSymbols(Symbol *const types[5], Symbol *tick) {
    for (int i = 0; i < 5; ++i) environment->types->PushEntry(types[i]);
    environment->signals->PushEntry(tick);
}
