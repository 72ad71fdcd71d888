// The predefined types, constants, functions and procedures that every module's tables hold
// at the indexes $n, and that no text declares.
#include "automaton/declaration.h"
#include "automaton/table.h"

namespace trov {

namespace {

// Type indexes of the predefined functions; -1 stands for none.
struct PredefinedFunction {
    const char *name;
    // Only the first count entries apply. The unused ones are filled with 0, which is also the
    // number of a real type, so a reader has to stop at count.
    int arguments[3];
    int count;
    int result;
};

// A row's position is the function's index, so rows may not be moved or removed. The three "dumb"
// rows fill places 19 to 21 and so keep the string eq at 22, where kTypes expects it. Functions of
// one name differ by position and types: eq stands at 0, 6, 22, 25 and 37.
const PredefinedFunction kFunctions[] = {
    {"eq", {0, 0}, 2, 0},      {"ne", {0, 0}, 2, 0},      {"cond", {0, 0, 0}, 3, 0},
    {"or", {0, 0}, 2, 0},      {"and", {0, 0}, 2, 0},     {"not", {0}, 1, 0},
    {"eq", {1, 1}, 2, 0},      {"ne", {1, 1}, 2, 0},      {"cond", {0, 1, 1}, 3, 1},
    {"lt", {1, 1}, 2, 0},      {"le", {1, 1}, 2, 0},      {"gt", {1, 1}, 2, 0},
    {"ge", {1, 1}, 2, 0},      {"plus", {1, 1}, 2, 1},    {"minus", {1, 1}, 2, 1},
    {"mult", {1, 1}, 2, 1},    {"mod", {1, 1}, 2, 1},     {"div", {1, 1}, 2, 1},
    {"uminus", {1}, 1, 1},     {"dumb", {}, 0, -1},       {"dumb", {}, 0, -1},
    {"dumb", {}, 0, -1},       {"eq", {2, 2}, 2, 1},      {"ne", {2, 2}, 2, 1},
    {"cond", {0, 2, 2}, 3, 2}, {"eq", {3, 3}, 2, 0},      {"ne", {3, 3}, 2, 0},
    {"cond", {0, 3, 3}, 3, 3}, {"lt", {3, 3}, 2, 0},      {"le", {3, 3}, 2, 0},
    {"gt", {3, 3}, 2, 0},      {"ge", {3, 3}, 2, 0},      {"plus", {3, 3}, 2, 3},
    {"minus", {3, 3}, 2, 3},   {"times", {3, 3}, 2, 3},   {"div", {3, 3}, 2, 3},
    {"uminus", {3}, 1, 3},     {"eq", {4, 4}, 2, 0},      {"ne", {4, 4}, 2, 0},
    {"cond", {0, 4, 4}, 3, 4}, {"lt", {4, 4}, 2, 0},      {"le", {4, 4}, 2, 0},
    {"gt", {4, 4}, 2, 0},      {"ge", {4, 4}, 2, 0},      {"plus", {4, 4}, 2, 4},
    {"minus", {4, 4}, 2, 4},   {"times", {4, 4}, 2, 4},   {"div", {4, 4}, 2, 4},
    {"uminus", {4}, 1, 4},
};
// Catches a lost or extra row, but not a changed order. FunctionTable repeats the number 49.
static_assert(sizeof kFunctions / sizeof kFunctions[0] == 49, "49 predefined functions");

// Per type: name, then its eq, ne and cond functions; the assign procedure has the type's number.
const struct {
    const char *name;
    // Positions in kFunctions. "integer" is row 1 and names 6, 7 and 8, the eq, ne and cond whose
    // compared or chosen values have type 1.
    int eq, ne, cond;
} kTypes[] = {{"int", 0, 1, 2},     {"integer", 6, 7, 8},    {"string", 22, 23, 24},
              {"float", 25, 26, 27}, {"double", 37, 38, 39}};

Index *TypeIndex(int type) {
    // The cast gives both branches of ?: the common type Index. Each call makes a new object, so
    // entries do not share one.
    return type < 0 ? static_cast<Index *>(new UndefinedIndex) : new PredefinedIndex(type);
}

}  // namespace

TypeTable::TypeTable(int capacity) : KeywordTable_(capacity, "types: ") {
    // The 5 stands for the rows of kTypes, as does the loop bound; a further type changes both,
    // and ProcedureTable too.
    MakePredefinedPart(5);
    for (int k = 0; k < 5; ++k)
        Set(new Type(new PredefinedIndex(k), new Ident(kTypes[k].name), new PredefinedIndex(k),
                     new PredefinedIndex(kTypes[k].eq), new PredefinedIndex(kTypes[k].ne),
                     new PredefinedIndex(kTypes[k].cond), new PragmaList));
}

// Both constants have type 0, and the index of each equals the number its name spells.
ConstantTable::ConstantTable(int capacity) : KeywordTable_(capacity, "constants: ") {
    MakePredefinedPart(2);
    Set(new Constant(new PredefinedIndex(0), new Ident("0"), new PredefinedIndex(0), new PragmaList));
    Set(new Constant(new PredefinedIndex(1), new Ident("1"), new PredefinedIndex(0), new PragmaList));
}

FunctionTable::FunctionTable(int capacity) : KeywordTable_(capacity, "functions: ") {
    MakePredefinedPart(49);
    for (int k = 0; k < 49; ++k) {
        const PredefinedFunction &f = kFunctions[k];
        IndexList *arguments = new IndexList;
        // A "dumb" row has count 0 and result -1, so it gets an empty argument list and an
        // undefined result index.
        for (int a = 0; a < f.count; ++a) arguments->Append(TypeIndex(f.arguments[a]));
        Set(new Function(new PredefinedIndex(k), new Ident(f.name), arguments, TypeIndex(f.result),
                         new PragmaList));
    }
}

// Makes one assign per type, with that type alone in both lists. The five share a name, so only
// the index tells them apart, and it must equal the type's number because TypeTable refers to it
// that way.
ProcedureTable::ProcedureTable(int capacity) : KeywordTable_(capacity, "procedures: ") {
    MakePredefinedPart(5);
    for (int k = 0; k < 5; ++k)
        Set(new Procedure(new PredefinedIndex(k), new Ident("assign"),
                          new IndexList(new PredefinedIndex(k)),
                          new IndexList(new PredefinedIndex(k)), new PragmaList));
}

}  // namespace trov
