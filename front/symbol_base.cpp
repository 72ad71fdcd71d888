/*
 * Fallbacks for symbol kinds that do not replace an operation: the property questions answer 0 or
 * null, while SetTableIndex, MyIndex, print and SetExecPositions report an internal error.
 */
#include "front/symbol_base.h"

#include "tessil/hooks.h"

static const char unit[] = "tables";

int Symbol::IsSameSymbol(Identifier *) { return 0; }

void Symbol::SetTableIndex(front::TableIndex *) {
    InternalError(unit, __LINE__, ": Symbol::SetTableIndex should not be used");
}

front::Index *Symbol::MyIndex() {
    InternalError(unit, __LINE__, " in Symbol::MyIndex");
    return nullptr;
}

void Symbol::print(std::ostream &) { InternalError(unit, __LINE__, ": Symbol::print should not be used"); }

int Symbol::IsInPreviousTree() { return 0; }

int Symbol::IsReturn() { return 0; }

Identifier *Symbol::GetName() { return nullptr; }

TextPointerList *Symbol::GetExecPositions() { return nullptr; }

void Symbol::SetExecPositions(TextPointerList *) {
    InternalError(unit, __LINE__, ": Symbol::SetExecPositions should not be used");
}

// Prints through the virtual print, so the symbol's own kind decides the text; symbol must not be
// null.
std::ostream &operator<<(std::ostream &out, Symbol *symbol) {
    symbol->print(out);
    return out;
}
