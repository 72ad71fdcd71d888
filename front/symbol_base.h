// The root of every symbol that the environment stacks and the ic tables hold: types, variables,
// signals, traps, functions, procedures, tasks, execs, relations and actions.
//
// The stacks and tables only see this class. A symbol class gives it what they ask:
//   - IsSameSymbol: the name test of environment lookups (the default never matches);
//   - GetName: the name IsSameSymbol tests, by which the stacks index their symbols (a symbol
//     without one is asked on every lookup of its stack);
//   - SetTableIndex: a table hands over the number it gives the symbol, to be kept in the
//     symbol's own index field and returned by MyIndex;
//   - print: the symbol's ic line (entries are printed through operator<<, which calls it);
//   - for signals: IsInPreviousTree, IsReturn, GetName and the exec positions of return signals.
// The defaults of the operations that a kind must replace are internal errors.
#pragma once

#include <ostream>

#include "tessil/arena.h"

class Identifier;
class TextPointerList;

namespace front {
class Index;
class TableIndex;
}  // namespace front

class Symbol {
public:
    // Kept until the program ends, in the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    virtual ~Symbol() = default;

    virtual int IsSameSymbol(Identifier *name);
    virtual void SetTableIndex(front::TableIndex *index);
    virtual front::Index *MyIndex();
    virtual void print(std::ostream &out);

    // Signal properties the signal stack asks; every other kind answers 0 or none.
    virtual int IsInPreviousTree();
    virtual int IsReturn();
    virtual Identifier *GetName();
    // The exec statements that name a return signal, null until the first one.
    virtual TextPointerList *GetExecPositions();
    virtual void SetExecPositions(TextPointerList *positions);
};

std::ostream &operator<<(std::ostream &out, Symbol *symbol);
