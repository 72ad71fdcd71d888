// Binding of the instances other than the root: each named object is renamed by a Run on the way up,
// captured by name from the final tables, or else becomes a new final object; interface signals are
// bound to a signal of the father.
#include <cstring>
#include <sstream>
#include <string>

#include "tolk/binder_phases.h"
#include "tolk/messages.h"
#include "tolk/options.h"

namespace tolk {

namespace {

// Predefined types are numbered 0 to 4. The size is both the bound checked before a type number is
// used as a subscript and the number of columns in each operator row, so adding a type means
// extending all three tables below.
const int PredefinedTypeTableSize = 5;

// Per predefined type: assignment procedure, equality, inequality, conditional.
const int PredefinedTypeTable[PredefinedTypeTableSize][4] = {
    {0, 0, 1, 2}, {1, 6, 7, 8}, {2, 22, 23, 24}, {3, 25, 26, 27}, {4, 37, 38, 39}};

// The signature of a predefined function, written in predefined type numbers. An argument slot of
// -1 is unused, so {0, -1, -1} asks for one argument. A result of -1 means the number has no
// usable signature, and FunctionAgrees then refuses the binding.
struct PredefinedFunction {
    int arguments[3];
    int result;
};

const int PredefinedFunctionTableSize = 49;
// Subscripted by the predefined function number, so the order must match the numbers in the type
// table above and the operator table below. For instance, type 1 names 6 as its equality, and
// entry 6 takes two arguments of type 1 and gives type 0.
const PredefinedFunction PredefinedFunctionTable[PredefinedFunctionTableSize] = {
    {{0, 0, -1}, 0},  {{0, 0, -1}, 0},  {{0, 0, 0}, 0},   {{0, 0, -1}, 0},  {{0, 0, -1}, 0},
    {{0, -1, -1}, 0}, {{1, 1, -1}, 0},  {{1, 1, -1}, 0},  {{0, 1, 1}, 1},   {{1, 1, -1}, 0},
    {{1, 1, -1}, 0},  {{1, 1, -1}, 0},  {{1, 1, -1}, 0},  {{1, 1, -1}, 1},  {{1, 1, -1}, 1},
    {{1, 1, -1}, 1},  {{1, 1, -1}, 1},  {{1, 1, -1}, 1},  {{1, -1, -1}, 1}, {{-1, -1, -1}, -1},
    {{-1, -1, -1}, -1}, {{-1, -1, -1}, -1}, {{2, 2, -1}, 0}, {{2, 2, -1}, 0}, {{0, 2, 2}, 2},
    {{3, 3, -1}, 0},  {{3, 3, -1}, 0},  {{0, 3, 3}, 3},   {{3, 3, -1}, 0},  {{3, 3, -1}, 0},
    {{3, 3, -1}, 0},  {{3, 3, -1}, 0},  {{3, 3, -1}, 3},  {{3, 3, -1}, 3},  {{3, 3, -1}, 3},
    {{3, 3, -1}, 3},  {{3, -1, -1}, 3}, {{4, 4, -1}, 0},  {{4, 4, -1}, 0},  {{0, 4, 4}, 4},
    {{4, 4, -1}, 0},  {{4, 4, -1}, 0},  {{4, 4, -1}, 0},  {{4, 4, -1}, 0},  {{4, 4, -1}, 4},
    {{4, 4, -1}, 4},  {{4, 4, -1}, 4},  {{4, 4, -1}, 4},  {{4, -1, -1}, 4}};

// The operators a function renaming may name by their quoted word.
struct PolymorphRow {
    // The quotes are part of the text, because the words are compared with strcmp in their quoted
    // form.
    const char *name;
    int polymorphic;
    int selector;  // polymorphic: the argument (0 to 3) or the result (4) whose type chooses; fixed: the column
    // One function number per predefined type, with -1 where the operator does not exist for that
    // type. In a fixed row the selector column alone is filled.
    int functions[PredefinedTypeTableSize];
};

const int PolymorphTableSize = 16;
// The position of a row matters: OperatorIndex hands it on inside an index, and ResolvePolymorph
// uses it to find the row again. The conditional is chosen by argument 2, since its argument 0 has
// type 0 for each of the predefined types.
const PolymorphRow PolymorphTable[PolymorphTableSize] = {
    {"\"=\"", 1, 1, {0, 6, 22, 25, 37}},      {"\"<>\"", 1, 1, {1, 7, 23, 26, 38}},
    {"\"cond\"", 1, 2, {2, 8, 24, 27, 39}},   {"\"<\"", 1, 1, {-1, 9, -1, 28, 40}},
    {"\"<=\"", 1, 1, {-1, 10, -1, 29, 41}},   {"\">\"", 1, 1, {-1, 11, -1, 30, 42}},
    {"\">=\"", 1, 1, {-1, 12, -1, 31, 43}},   {"\"+\"", 1, 4, {-1, 13, -1, 32, 44}},
    {"\"-\"", 1, 4, {-1, 14, -1, 33, 45}},    {"\"*\"", 1, 4, {-1, 15, -1, 34, 46}},
    {"\"/\"", 1, 4, {-1, 17, -1, 35, 47}},    {"\"uminus\"", 1, 4, {-1, 18, -1, 36, 48}},
    {"\"mod\"", 0, 1, {-1, 16, -1, -1, -1}},  {"\"or\"", 0, 0, {3, -1, -1, -1, -1}},
    {"\"and\"", 0, 0, {4, -1, -1, -1, -1}},   {"\"not\"", 0, 0, {5, -1, -1, -1, -1}}};

// The renaming of the name in a rename list, marked used; undefined when none (or renamed by a word).
RenameEntry *FindRenaming(RenameList *list, const char *name) {
    if (list == nullptr)
        return nullptr;
    // Names are compared by address, so this works only when equal names share one string in
    // memory. The first entry that matches wins, and a later entry for the same name is left
    // unmarked.
    slist_iterator next(list);
    while (RenameEntry *e = static_cast<RenameEntry *>(next()))
        if (e->old_name == name) {
            // CheckRunRenamings reads this mark later and reports an entry without it as naming
            // something undeclared.
            e->used = 1;
            return e;
        }
    return nullptr;
}

// An entry that renames by a word gives the undefined index here, so callers treat the object as
// not renamed at this level. The entry has still been marked used.
Index SearchRenameList(RenameList *list, const char *name) {
    RenameEntry *e = FindRenaming(list, name);
    return e == nullptr || e->new_name != nullptr ? Index() : e->new_item;
}

// The object was declared by an instance of another module that is no ancestor.
bool FromNonParent(ExpansionEntry *owner, ExpansionEntry *I) {
    // Two instances of the same module give false, so sharing an object between them by name
    // raises no warning.
    return owner->module != I->module && !IsAParent(owner, I);
}

// Adds both places in the order given and returns the package, so that the caller can go on
// chaining arguments and the final print.
MessagePackage &TwoLocators(MessagePackage &package, const SourceLocator &a, const SourceLocator &b) {
    Locate(package, a);
    return Locate(package, b);
}

}  // namespace

// Has to run before the other passes on the same instance. It sizes the function and procedure
// maps as well as the type map, and fills the function and procedure entries that serve as
// operations of a bound type. The later passes translate their types through the map built here.
void TreatTheType(ExpansionEntry *I) {
    Module *m = I->module;
    I->renum.Declared(m->functions->count).functions.assign(m->functions->count, Index());
    I->renum.Declared(m->procedures->count).procedures.assign(m->procedures->count, Index());
    I->renum.Declared(m->types->count).types.assign(m->types->count, Index());
    for (int i = 0; i < m->types->count; i++) {
        TypeEntry &e = (*m->types)[i];
        Index &bound = I->renum.declared->types[i];
        bool found = false;
        // The search climbs from this instance towards the root and stops at the first Run that
        // renames the type. The root has no father, so the loop ends before its Run would be read.
        for (ExpansionEntry *R = I; R->father != nullptr && !found; R = R->father) {
            Index actual = SearchRenameList(R->run->renames->type_renames, e.name);
            // A predefined number of 5 or more has no row in the type table. After the error the
            // search goes on with the next ancestor, and the type can still be captured or
            // created.
            if (actual.IsPredefined() && actual.Value() >= PredefinedTypeTableSize) {
                Locate(error, RunLocator(R)).Arg(e.name).Print(ErrorNo::TypeRenamedToWrongPredefined);
                continue;
            }
            // The actual in a Run is written in the father's numbering, so it goes through the
            // father's type map, which must already be filled. A predefined type passes unchanged.
            if (actual.IsInteger() || actual.IsPredefined()) {
                bound = GiveFinalIndex(actual, R->father->renum.declared->types, R->father->module, "type");
                RenameTrace(TypeTrace, e.name, bound);
                found = true;
            }
        }
        if (!found) {
            // No Run renames the type, so a final type with the same name is shared, whichever
            // instance added it first.
            if (FinalType *f = Final.types.get(e.name)) {
                bound = Numbered(f->number);
                CaptureTrace(TypeTrace, e.name, bound);
                if (FromNonParent(f->owner, I)) {
                    TwoLocators(minor_warning, SourceLocator(m, e.pragmas), SourceLocator(f->owner->module, f->pragmas));
                    minor_warning.Arg(e.name).Arg(I->Path().c_str()).Print(MinorWarningNo::TypeCapturedInNonParent);
                }
                found = true;
            }
        }
        if (!found) {
            // The number is the table's count before the insertion, which makes it the position of
            // the new entry. With three types present the new one gets number 3. Its operations
            // are left undefined in the maps, so the function and procedure passes bind them like
            // other names.
            FinalType *f = new FinalType{e.name, Final.types.count(), I, PragmaList(e.pragmas), {}, {}};
            Final.types.add(e.name, f);
            bound = Numbered(f->number);
            AddTrace(TypeTrace, e.name, bound);
            continue;
        }
        // A renamed or captured type brings its operations.
        const Index local[4] = {e.assignment, e.equality, e.inequality, e.conditional};
        FinalType *f = bound.IsInteger() ? Final.types.get(bound.Value()) : nullptr;
        for (int slot = 0; slot < 4; slot++) {
            if (!local[slot].IsInteger())
                continue;
            // Slot 0, the assignment, is a procedure. Slots 1 to 3 are functions, so their local
            // numbers belong to the other map.
            NumberMap<Index> &map = slot == 0 ? I->renum.declared->procedures : I->renum.declared->functions;
            if (local[slot].Value() < 0 || local[slot].Value() >= int(map.size())) {
                InputError(m, "type operation outside its table");
                continue;
            }
            // Example: a type bound to predefined type 1 whose equality is local function 5 sets
            // functions[5] to predefined function 6. Entries defined here are skipped by the later
            // passes, so an operation follows its type rather than its own name. If the final type
            // has an undefined operation, the entry stays undefined and is bound by name later.
            if (bound.IsPredefined() && bound.Value() < PredefinedTypeTableSize)
                map[local[slot].Value()] = Index(PredefinedTypeTable[bound.Value()][slot], Index::Predefined);
            else if (f != nullptr)
                map[local[slot].Value()] = f->operations[slot];
        }
    }
}

namespace {

// The predefined function a polymorphic operator stands for, given the function's types.
Index ResolvePolymorph(int row, FunctionEntry &e, ExpansionEntry *I) {
    if (row < 0 || row >= PolymorphTableSize)
        return Index();
    const PolymorphRow &r = PolymorphTable[row];
    // Stays undefined when the function has too few arguments for the selector, and the operator
    // then resolves to nothing.
    Index type;
    if (r.selector == 4)
        type = GiveFinalIndex(e.result, I->renum.declared->types, I->module, "type");
    else if (e.arguments != nullptr && r.selector < e.arguments->Length())
        type = GiveFinalIndex((*e.arguments)[r.selector], I->renum.declared->types, I->module, "type");
    // Operators exist for predefined types alone, so a type that is bound to a final type number
    // gives the undefined index.
    if (!type.IsPredefined() || type.Value() >= PredefinedTypeTableSize)
        return Index();
    // Example: "+" looks at the result, and type 1 gives function 13. "<" on type 2 finds -1 and
    // gives the undefined index, which the caller reports as a type mismatch.
    int function = r.functions[type.Value()];
    return function < 0 ? Index() : Index(function, Index::Predefined);
}

// The renaming of a function by a quoted operator word.
Index OperatorIndex(const char *word, FunctionEntry &e) {
    int arguments = e.arguments != nullptr ? e.arguments->Length() : 0;
    // Both minus operators are written with the same word, so the number of arguments separates
    // them. With one argument the row for the unary operator is used, and type 1 then gives
    // function 18 instead of 14.
    if (strcmp(word, "\"-\"") == 0 && arguments == 1)
        word = "\"uminus\"";
    for (int row = 0; row < PolymorphTableSize; row++)
        if (strcmp(PolymorphTable[row].name, word) == 0) {
            const PolymorphRow &r = PolymorphTable[row];
            // The function cannot be chosen before the types are looked at, so the row number
            // travels in a user-defined index. That kind serves as the mark by which TreatTheFunct
            // knows to call ResolvePolymorph.
            if (r.polymorphic)
                return Index(row, Index::UserDefined);
            // A fixed operator needs no types: "mod" has selector 1 and gives function 16
            // directly.
            int function = r.functions[r.selector];
            return function < 0 ? Index() : Index(function, Index::Predefined);
        }
    return Index();
}

// Both signatures are compared in final numbering. The declaration's types are translated through
// this instance's type map first, because local type numbers of two modules cannot be compared
// with each other.
bool FunctionAgrees(Index bound, FunctionEntry &e, ExpansionEntry *I) {
    Index result = GiveFinalIndex(e.result, I->renum.declared->types, I->module, "type");
    IndexDArray arguments = TransposeTypeList(e.arguments, I);
    if (bound.IsInteger()) {
        FinalFunction *f = Final.functions.get(bound.Value());
        return f != nullptr && result == f->result && CompareTypeList(arguments, f->arguments);
    }
    // An undefined binding also ends here and counts as a disagreement.
    if (!bound.IsPredefined() || bound.Value() >= PredefinedFunctionTableSize)
        return false;
    const PredefinedFunction &p = PredefinedFunctionTable[bound.Value()];
    if (p.result < 0 || result != Index(p.result, Index::Predefined))
        return false;
    IndexDArray expected;
    for (int t : p.arguments)
        if (t != -1)
            expected.Cons(Index(t, Index::Predefined));
    return CompareTypeList(arguments, expected);
}

}  // namespace

// Relies on TreatTheType for the size of the map and for the bound types. Each function is looked
// up in the Runs on the way up, then by name in the final table, and is otherwise added.
void TreatTheFunct(ExpansionEntry *I) {
    Module *m = I->module;
    for (int i = 0; i < m->functions->count; i++) {
        // Already bound as an operation of a renamed or captured type. Binding it again by name
        // could separate the operation from its type.
        if (I->renum.declared->functions[i].IsDefined())
            continue;
        FunctionEntry &e = (*m->functions)[i];
        Index &bound = I->renum.declared->functions[i];
        bool renamed = false;
        for (ExpansionEntry *R = I; R->father != nullptr && !renamed; R = R->father) {
            // The entry itself is needed here, not just its index, because a function may also be
            // renamed by an operator word.
            RenameEntry *entry = FindRenaming(R->run->renames->function_renames, e.name);
            if (entry == nullptr)
                continue;
            Index actual = entry->new_name != nullptr ? OperatorIndex(entry->new_name, e) : entry->new_item;
            // An unknown operator word leaves the index undefined. The search then goes on upwards
            // as if this Run did not rename the function.
            if (actual.IsUndefined())
                continue;
            renamed = true;
            if (actual.IsUserDefined()) {
                actual = ResolvePolymorph(actual.Value(), e, I);
                if (actual.IsUndefined()) {
                    TwoLocators(error, SourceLocator(m, e.pragmas), RunLocator(I));
                    error.Arg(e.name).Arg(I->Path().c_str()).Print(ErrorNo::FunctionTypeMismatch);
                }
            } else {
                // Numbered functions are in the father's numbering and need its map. A predefined
                // function passes through unchanged.
                actual = GiveFinalIndex(actual, R->father->renum.declared->functions, R->father->module, "function");
            }
            bound = actual;
            RenameTrace(FunctionTrace, e.name, bound);
        }
        if (!renamed) {
            FinalFunction *f = Final.functions.get(e.name);
            if (f == nullptr) {
                // The first instance to declare the name fixes the signature in final types, and
                // later captures are checked against it. The new entry keeps a pointer to the
                // declaration, so the module's table must stay in place. There is nothing to
                // compare yet, hence the continue below.
                f = new FinalFunction{e.name, Final.functions.count(), I, TransposeTypeList(e.arguments, I),
                                      GiveFinalIndex(e.result, I->renum.declared->types, m, "type"), &e};
                Final.functions.add(e.name, f);
                bound = Numbered(f->number);
                AddTrace(FunctionTrace, e.name, bound);
                continue;
            }
            bound = Numbered(f->number);
            CaptureTrace(FunctionTrace, e.name, bound);
            if (FromNonParent(f->owner, I)) {
                TwoLocators(minor_warning, SourceLocator(m, e.pragmas),
                            SourceLocator(f->owner->module, f->declaration->pragmas));
                minor_warning.Arg(e.name).Arg(I->Path().c_str()).Print(MinorWarningNo::FunctionCapturedInNonParent);
            }
        }
        // Reached by renamed and captured functions alike. The mismatch is reported but the
        // binding is kept, so the pass can continue with the remaining functions.
        if (!FunctionAgrees(bound, e, I)) {
            TwoLocators(error, SourceLocator(m, e.pragmas), RunLocator(I));
            error.Arg(e.name).Arg(I->Path().c_str()).Print(ErrorNo::FunctionTypeMismatch);
        }
    }
}

namespace {

IndexDArray MakeParList(int type) {
    IndexDArray list;
    list.Cons(Index(type, Index::Predefined));
    return list;
}

// Procedures and tasks agree with what they are bound to when both type lists are the same.
bool ProcedureAgrees(Index bound, ProcedureEntry &e, ExpansionEntry *I, TokenTable<FinalProcedure> &table,
                     bool predefined_allowed) {
    IndexDArray references = TransposeTypeList(e.references, I);
    IndexDArray values = TransposeTypeList(e.values, I);
    if (bound.IsInteger()) {
        FinalProcedure *p = table.get(bound.Value());
        return p != nullptr && CompareTypeList(references, p->references) && CompareTypeList(values, p->values);
    }
    // The predefined procedures accepted here are the assignments, and each has the number of its
    // type. Procedure 3 thus takes one reference parameter and one value parameter, both of
    // predefined type 3. Tasks pass false for the flag, so a task bound to a predefined number is
    // a mismatch.
    if (predefined_allowed && bound.IsPredefined() && bound.Value() >= 0 && bound.Value() < PredefinedTypeTableSize)
        return CompareTypeList(references, MakeParList(bound.Value())) &&
               CompareTypeList(values, MakeParList(bound.Value()));
    return false;
}

// Procedures and tasks: renamed on the way up, captured by name, or new.
template <class Declared>
void BindProcedures(ExpansionEntry *I, Declared &declared, NumberMap<Index> &map,
                    RenameList *RunRenames::*renames, TokenTable<FinalProcedure> &table, int kind, MinorWarningNo warning, ErrorNo mismatch,
                    bool predefined_allowed) {
    Module *m = I->module;
    for (int i = 0; i < declared.count; i++) {
        // For procedures this keeps the assignments that TreatTheType has bound. A task map has
        // just been reset, so none of its entries are skipped.
        if (map[i].IsDefined())
            continue;
        ProcedureEntry &e = declared[i];
        bool renamed = false;
        for (ExpansionEntry *R = I; R->father != nullptr && !renamed; R = R->father) {
            Index actual = SearchRenameList(R->run->renames->*renames, e.name);
            if (actual.IsUndefined())
                continue;
            renamed = true;
            // The father's map must belong to the same kind of object, since procedures and tasks
            // are numbered separately. The trace kind doubles as the selector.
            const NumberMap<Index> &father_map =
                kind == TaskTrace ? R->father->renum.declared->tasks : R->father->renum.declared->procedures;
            map[i] = GiveFinalIndex(actual, father_map, R->father->module, kind == TaskTrace ? "task" : "procedure");
            RenameTrace(kind, e.name, map[i]);
        }
        if (!renamed) {
            FinalProcedure *p = table.get(e.name);
            if (p == nullptr) {
                // The new entry supplies the parameter lists that later captures are compared
                // with, so the agreement check is skipped for it.
                p = NewFinalProcedure(table, e, I);
                map[i] = Numbered(p->number);
                AddTrace(kind, e.name, map[i]);
                continue;
            }
            map[i] = Numbered(p->number);
            CaptureTrace(kind, e.name, map[i]);
            if (FromNonParent(p->owner, I)) {
                TwoLocators(minor_warning, SourceLocator(m, e.pragmas),
                            SourceLocator(p->owner->module, p->declaration->pragmas));
                minor_warning.Arg(e.name).Arg(I->Path().c_str()).Print(warning);
            }
        }
        if (!ProcedureAgrees(map[i], e, I, table, predefined_allowed)) {
            TwoLocators(error, SourceLocator(m, e.pragmas), RunLocator(I));
            error.Arg(e.name).Arg(I->Path().c_str()).Print(mismatch);
        }
    }
}

}  // namespace

// The procedure map is not sized here: TreatTheType did that, and clearing it again would lose the
// assignments of bound types.
void TreatTheProc(ExpansionEntry *I) {
    BindProcedures(I, *I->module->procedures, I->renum.declared->procedures, &RunRenames::procedure_renames, Final.procedures,
                   ProcedureTrace, MinorWarningNo::ProcedureCapturedInNonParent, ErrorNo::ProcedureTypeMismatch, true);
}

// No type operation refers to a task, so the map can be created here, right before it is filled.
void TreatTheTask(ExpansionEntry *I) {
    I->renum.Declared(I->module->tasks->count).tasks.assign(I->module->tasks->count, Index());
    BindProcedures(I, *I->module->tasks, I->renum.declared->tasks, &RunRenames::task_renames, Final.tasks, TaskTrace,
                   MinorWarningNo::TaskCapturedInNonParent, ErrorNo::TaskTypeMismatch, false);
}

namespace {

void ConstantRenameTrace(const char *name, Expression *value) {
    // Leaves early so that the expression is not printed into a string when constant tracing is
    // off.
    if ((TraceLevel & ConstantTrace) == 0)
        return;
    std::ostringstream text;
    text << "  constant " << name << " renamed by ";
    value->print(text);
    // The text is cut at 200 characters, as a renaming expression can be arbitrarily long.
    trace.Arg(text.str().substr(0, 200).c_str()).Print(TraceNo::Path);
}

SourceLocator ConstantPlace(ExpansionEntry *I, ConstantEntry &c) {
    return SourceLocator(I->module, c.pragmas);
}

}  // namespace

// Constants are bound to expressions rather than to indexes, because a Run may give a value in
// place of another constant. A null entry means not bound. TreatTheType must have run first, since
// the types are checked in final numbering.
void TreatTheConst(ExpansionEntry *I) {
    Module *m = I->module;
    I->renum.Declared(m->constants->count).constants.assign(m->constants->count, nullptr);
    for (int i = 0; i < m->constants->count; i++) {
        ConstantEntry &c = (*m->constants)[i];
        Expression *&bound = I->renum.declared->constants[i];
        bool renamed = false;
        for (ExpansionEntry *R = I; R->father != nullptr && !renamed; R = R->father) {
            if (R->run->renames->constant_renames == nullptr)
                continue;
            slist_iterator next(R->run->renames->constant_renames);
            ConstantRenameEntry *found = nullptr;
            while (ConstantRenameEntry *e = static_cast<ConstantRenameEntry *>(next()))
                if (e->old_name == c.name) {
                    found = e;
                    break;
                }
            if (found == nullptr)
                continue;
            found->used = 1;
            renamed = true;
            // A constant that already has a value may not be renamed. After the error the renaming
            // is still carried out.
            if (c.value != nullptr) {
                TwoLocators(error, ConstantPlace(I, c), RunLocator(I));
                error.Arg(c.name).Arg(I->Path().c_str()).Print(ErrorNo::InitializedConstantRenamed);
            }
            Expression *x = found->value;
            // A constant of the father is replaced by what the father has bound it to, and both
            // instances then point at the same expression object. Literals and predefined
            // constants have no number in the father's table and are taken as they stand. A number
            // outside that table leaves the entry null.
            if (x->IsAConstant() && !static_cast<ExprConstant *>(x)->constant.IsPredefined()) {
                Index local = static_cast<ExprConstant *>(x)->constant;
                NumberMap<Expression *> &father = R->father->renum.declared->constants;
                if (local.IsInteger() && local.Value() >= 0 && local.Value() < int(father.size()))
                    bound = father[local.Value()];
                else
                    InputError(R->father->module, "renaming by a constant outside its table");
            } else {
                bound = x;
            }
            ConstantRenameTrace(c.name, x);
        }
        if (!renamed) {
            FinalConstant *f = Final.constants.get(c.name);
            if (f == nullptr) {
                f = new FinalConstant{c.name, Final.constants.count(), PragmaList(c.pragmas), I, &c,
                                      GiveFinalIndex(c.type, I->renum.declared->types, m, "type")};
                Final.constants.add(c.name, f);
                // Inside the maps a final constant is represented by an expression holding its
                // final number, so captured and renamed constants can be handled alike.
                bound = new ExprConstant(Numbered(f->number));
                AddTrace(ConstantTrace, c.name, Numbered(f->number));
                continue;
            }
            ConstantEntry &d = *f->declaration;
            ExpansionEntry *o = f->owner;
            // Two instances of the same module share one declaration, so there is nothing to
            // compare. Otherwise it is a mismatch when just one side has a value, or when both
            // have one and the comparison of types and values fails.
            if (o->module != m) {
                bool mismatch = (c.value == nullptr) != (d.value == nullptr) ||
                                (c.value != nullptr && !(d.type == c.type && d.value->CheckValue(*c.value)));
                if (mismatch) {
                    TwoLocators(error, ConstantPlace(I, c), RunLocator(I));
                    Locate(error, SourceLocator(o->module, d.pragmas));
                    // The root has no Run, so a place can be added only for an owner that has a
                    // father.
                    if (o->father != nullptr)
                        Locate(error, RunLocator(o));
                    error.Arg(c.name).Arg(I->Path().c_str()).Arg(o->Path().c_str()).Print(ErrorNo::InitializedConstantMismatch);
                } else if (c.value == nullptr && !IsAParent(o, I)) {
                    TwoLocators(minor_warning, ConstantPlace(I, c), SourceLocator(o->module, f->pragmas));
                    minor_warning.Arg(c.name).Arg(I->Path().c_str()).Print(MinorWarningNo::ConstantCapturedInNonParent);
                }
            }
            bound = new ExprConstant(Numbered(f->number));
            CaptureTrace(ConstantTrace, c.name, Numbered(f->number));
        }
        // The failed lookup has been reported already, and there is no expression whose type could
        // be checked.
        if (bound == nullptr)
            continue;
        Index type = GiveFinalIndex(c.type, I->renum.declared->types, m, "type");
        bool agrees;
        if (bound->IsAConstant()) {
            Index k = static_cast<ExprConstant *>(bound)->constant;
            Index bound_type;
            if (k.IsPredefined()) {
                bound_type = Index(0, Index::Predefined);
            } else if (FinalConstant *f = k.IsInteger() ? Final.constants.get(k.Value()) : nullptr) {
                bound_type = f->type;
            } else {
                InternalError("consbind", 462, ("global constant #" + std::to_string(k.Value()) + " not found").c_str());
            }
            // Both types must be defined, so two types that could not be resolved do not pass as
            // equal.
            agrees = bound_type.IsDefined() && type.IsDefined() && bound_type == type;
        } else {
            agrees = bound->CheckType(type);
        }
        if (!agrees) {
            TwoLocators(error, ConstantPlace(I, c), RunLocator(I));
            error.Arg(c.name).Arg(I->Path().c_str()).Print(ErrorNo::ConstantTypeMismatch);
        }
    }
}

// Signals.

namespace {

// Signals with one of these flags belong to the instance itself. They get a final signal of their
// own and are not matched with the father's signals.
const int Scoped = SignalEntry::LocalFlag | SignalEntry::ExceptionFlag | SignalEntry::TrapFlag;

bool IsPure(const SignalEntry &s) {
    return s.flags & SignalEntry::PureFlag;
}

bool IsSensor(const SignalEntry &s) {
    return s.flags & SignalEntry::SensorFlag;
}

bool IsReturn(const SignalEntry &s) {
    return s.flags & SignalEntry::ReturnFlag;
}

// The mark is set in the module's own action table, so it is shared by all instances of that
// module. Undefined and out-of-range actions are ignored.
void MarkBound(Module *m, Index action) {
    if (action.IsInteger() && m->actions->Has(action.Value()))
        (*m->actions)[action.Value()].bound = 1;
}

int VariableOf(ExpansionEntry *owner, int local) {
    return GiveFinalNumber(local, owner->renum.variables, owner->module, "variable");
}

// The type of the signal's value in final numbering, found through the owner's maps. It is
// undefined when the signal has no variable in the table.
Index ValueType(ExpansionEntry *owner, const SignalEntry &s) {
    if (!owner->module->variables->Has(s.variable))
        return Index();
    return GiveFinalIndex((*owner->module->variables)[s.variable].type, owner->renum.declared->types, owner->module, "type");
}

void SignalError(ErrorNo n, SignalEntry &s, ExpansionEntry *I) {
    TwoLocators(error, SourceLocator(I->module, s.pragmas), RunLocator(I)).Arg(s.name).Arg(I->Path().c_str()).Print(n);
}

void SignalWarning(MinorWarningNo n, SignalEntry &s, ExpansionEntry *I) {
    TwoLocators(minor_warning, SourceLocator(I->module, s.pragmas), RunLocator(I)).Arg(s.name).Arg(I->Path().c_str()).Print(n);
}

// Compares the local declaration with that of the final signal in three independent steps: return
// signals, direction and value. One signal can therefore get several messages.
void CheckUserSignalType(SignalEntry &s, FinalSignal *f, ExpansionEntry *I) {
    SignalEntry &d = *f->declaration;
    if (IsReturn(d) && !IsReturn(s))
        SignalError(ErrorNo::NonReturnRenamedByReturn, s, I);
    else if (IsReturn(s) && !IsReturn(d))
        SignalError(ErrorNo::ReturnRenamedByNonReturn, s, I);
    // A wrong direction is just a warning, and a local signal that is both input and output causes
    // none. An input bound to a signal declared as output gets the first warning.
    const int in = SignalEntry::InputFlag, out = SignalEntry::OutputFlag;
    if ((d.flags & out) && (s.flags & in) && !(s.flags & out))
        SignalWarning(MinorWarningNo::InputRenamedByOutput, s, I);
    else if ((d.flags & in) && (s.flags & out) && !(s.flags & in))
        SignalWarning(MinorWarningNo::OutputRenamedByInput, s, I);
    // The order of the tests matters. Two pure signals end the chain before value types are looked
    // at. A multiple signal needs a multiple partner with the same combination function, compared
    // in final numbers, so the functions of both owners must be bound. A single signal on a
    // multiple one goes straight to the type comparison.
    bool mismatch;
    bool s_multiple = s.flags & SignalEntry::MultipleFlag, d_multiple = d.flags & SignalEntry::MultipleFlag;
    if (IsPure(s) && IsPure(d))
        mismatch = false;
    else if (IsPure(s) != IsPure(d))
        mismatch = true;
    else if (s_multiple && !d_multiple)
        mismatch = true;
    else if (!IsSensor(s) && IsSensor(d))
        mismatch = true;
    else if (s_multiple && d_multiple &&
             GiveFinalIndex(s.combination, I->renum.declared->functions, I->module, "function") !=
                 GiveFinalIndex(d.combination, f->owner->renum.declared->functions, f->owner->module, "function"))
        mismatch = true;
    else
        mismatch = ValueType(I, s) != ValueType(f->owner, d);
    if (mismatch)
        SignalError(IsSensor(s) ? ErrorNo::SensorTypeMismatch : ErrorNo::SignalTypeMismatch, s, I);
}

// The value, previous value and presence of a captured signal are those of the signal it is bound to.
void PreviousValueStep(SignalEntry &s, FinalSignal *f, ExpansionEntry *I, bool captured) {
    Module *m = I->module;
    RenumTable &r = I->renum;
    // The local initial value is dropped because the signal it is bound to has its own. The
    // warning is given for connected signals too, as it comes before the test on capture.
    if (m->variables->Has(s.variable) && (*m->variables)[s.variable].value != nullptr) {
        Locate(minor_warning, SourceLocator(m, s.pragmas)).Arg(s.name).Arg(I->Path().c_str()).Print(MinorWarningNo::SignalLostInitialValue);
    }
    // A connected signal keeps its own value and previous value.
    if (!captured)
        return;
    SignalEntry &d = *f->declaration;
    ExpansionEntry *o = f->owner;
    if (s.variable != -1 && m->variables->Has(s.variable)) {
        // The local variable becomes another name for the variable of the final signal, so its own
        // reset action is marked as bound.
        r.variables[s.variable] = VariableOf(o, d.variable);
        MarkBound(m, s.reset_action);
    }
    if (s.previous_variable.IsInteger() && m->variables->Has(s.previous_variable.Value())) {
        // This instance uses the previous value but the final signal has none yet. The variable
        // and its actions are then created here once, and later instances find has_previous set
        // and share them.
        if (!f->has_previous) {
            if (d.previous_variable.IsDefined())
                InternalError("sigbind", 496, "Inconsistent pre handling");
            // The number is the size of the list before the push, so the two statements must stay
            // together and in this order.
            f->previous_variable = Numbered(int(Final.variables.size()));
            Final.variables.push_back(
                FinalVariable{f->previous_variable.Value(), I, &(*m->variables)[s.previous_variable.Value()]});
            FinalAction reset;
            int reset_number = int(Final.actions.size());
            Action *d_reset = d.reset_action.IsInteger() && o->module->actions->Has(d.reset_action.Value())
                                  ? (*o->module->actions)[d.reset_action.Value()].action
                                  : nullptr;
            if (d_reset != nullptr && d_reset->giveType() == Action::ResetKind) {
                int local = s.previous_reset_action.IsInteger() ? s.previous_reset_action.Value() : -1;
                reset.instance = I;
                reset.action = m->actions->Has(local) ? (*m->actions)[local].action : d_reset;
            } else {
                // The declaration has no action of the reset kind, so its reset action is reused
                // in the owner's context. The redirection makes it write the new previous variable
                // instead of the value.
                reset.instance = o;
                reset.action = d_reset;
                reset.redirected_variable = f->previous_variable.Value();
            }
            if (reset.action != nullptr) {
                // The number was taken from the size of the action list before the push. With no
                // action at hand, neither a number nor an entry is recorded.
                f->previous_reset_action = Numbered(reset_number);
                Final.actions.push_back(reset);
            }
            MarkBound(m, s.previous_reset_action);
            int update = s.previous_update_action.IsInteger() ? s.previous_update_action.Value() : -1;
            if (m->actions->Has(update)) {
                FinalAction a;
                a.instance = I;
                a.action = (*m->actions)[update].action;
                f->previous_update_action = Numbered(int(Final.actions.size()));
                Final.actions.push_back(a);
            }
            f->has_previous = 1;
            // Tells the statement below which numbering previous_variable is in. A variable
            // created here has a final number already, while one from the declaration has a number
            // local to the owner's module.
            f->previous_from_declaration = 0;
        }
        // A number from the declaration goes through the owner's variable map. Translating a final
        // number in the same way would pick an unrelated variable.
        r.variables[s.previous_variable.Value()] =
            f->previous_from_declaration ? VariableOf(o, f->previous_variable.Value()) : f->previous_variable.Value();
        MarkBound(m, s.previous_reset_action);
        MarkBound(m, s.previous_update_action);
    }
}

// Net modules: the signal is connected to final signal n of the father's side. An input-output or
// return signal is merged with it instead.
void Connect(SignalEntry &s, int local, ExpansionEntry *I, int n) {
    FinalSignal *f = Final.signals.get(n);
    const int inout = SignalEntry::InputFlag | SignalEntry::OutputFlag;
    // Merging makes both names refer to one final signal, while a connection gives the instance a
    // new one that carries the father's name. The kind recorded here tells TreatTheSignal which of
    // the two took place.
    if ((s.flags & inout) == inout || IsReturn(s) || f == nullptr) {
        I->renum.signals[local] = Numbered(n);
        I->renum.signal_kinds[local] = CAPTURED;
        CaptureTrace(SignalTrace, s.name, Numbered(n));
    } else {
        NewFinalSignal(s, local, I, CONNECTED, f->name);
        ConnectTrace(SignalTrace, f->name, Numbered(n));
    }
    std::vector<std::vector<ConnectRef>> &refs = I->father->Net().connect_refs;
    if (f != nullptr && f->local >= 0 && f->local < int(refs.size()))
        refs[f->local].push_back(ConnectRef{local, I});
    // Recorded for merged signals as well, so the father's signal can be found in both cases.
    I->renum.connected_signals[local] = n;
}

void BooleanStep(SignalEntry &s, FinalSignal *f, ExpansionEntry *I) {
    Module *m = I->module;
    if (s.boolean == -1 || !m->variables->Has(s.boolean))
        return;
    SignalEntry *d = f != nullptr ? f->declaration : nullptr;
    // Without a boolean in the declaration the local one is voided. Otherwise it is mapped to the
    // owner's variable, so both instances read the same presence.
    I->renum.variables[s.boolean] = d == nullptr || d->boolean == -1 ? VOIDNUM : VariableOf(f->owner, d->boolean);
    // The short signal form of the older dialect names no reset action for the boolean.
    if (s.boolean_reset_action.IsUndefined() && f != nullptr && (s.flags & SignalEntry::ExtendedFlag))
        InternalError("sigbind", 599, "reset boolean action undefined\n");
    MarkBound(m, s.boolean_reset_action);
}

}  // namespace

// Unlike the other objects, a signal is looked for in the direct Run and father only. The father's
// signal map must be complete by then, as it already leads to final signals from further up.
void TreatTheSignal(ExpansionEntry *I) {
    AllocateSignalData(I);
    Module *m = I->module;
    ExpansionEntry *father = I->father;
    for (int i = 0; i < m->signals->count; i++) {
        SignalEntry &s = (*m->signals)[i];
        if (s.flags & Scoped) {
            NewFinalSignal(s, i, I, ORIGINAL, s.name);
            continue;
        }
        if (s.name == nullptr) {
            InternalError("sigbind", 956, "Signal has no name");
            continue;
        }
        Index &bound = I->renum.signals[i];
        bool renamed = false;
        // In a net module a signal bound to a numbered signal is connected to it rather than merged.
        bool nets = m->kind == ModuleKind::Net;
        int connect_to = -1;
        Index actual = SearchRenameList(I->run->renames->signal_renames, s.name);
        if (actual.IsDefined()) {
            Index renaming = GiveFinalIndex(actual, father->renum.signals, father->module, "signal");
            // A predefined signal has no final signal to connect to, so even a net module binds it
            // directly.
            if (nets && renaming.IsInteger()) {
                connect_to = renaming.Value();
            } else {
                bound = renaming;
                I->renum.signal_kinds[i] = CAPTURED;
                RenameTrace(SignalTrace, s.name, bound);
            }
            renamed = true;
        }
        // The father's signals visible at the Run, innermost first.
        SignalTable &visible = *father->module->signals;
        // The chain starts at the innermost signal visible at the Run and follows the previous
        // links. It ends at the first equal name, so an inner declaration hides an outer one, or
        // at a number outside the table.
        int p = I->run->first;
        while (visible.Has(p) && visible[p].name != s.name)
            p = visible[p].previous;
        if (visible.Has(p)) {
            if (renamed) {
                // The renaming wins and the visible signal of the same name is ignored.
                SignalWarning(MinorWarningNo::RenamingOverridesCapture, s, I);
            } else if (nets && father->renum.signals[p].IsInteger()) {
                connect_to = father->renum.signals[p].Value();
                renamed = true;
            } else {
                bound = father->renum.signals[p];
                I->renum.signal_kinds[i] = CAPTURED;
                CaptureTrace(SignalTrace, s.name, bound);
                renamed = true;
            }
        }
        if (!renamed) {
            // A new final signal is created even though the name is undeclared, so the map entry
            // is filled before the error is reported.
            NewFinalSignal(s, i, I, ORIGINAL, s.name);
            TwoLocators(error, SourceLocator(m, s.pragmas), RunLocator(I));
            error.Arg(s.name).Arg(father->Path().c_str()).Print(IsSensor(s) ? ErrorNo::UndeclaredSensor : ErrorNo::UndeclaredSignal);
            continue;
        }
        if (connect_to >= 0)
            Connect(s, i, I, connect_to);
        // Read after Connect, which may have merged the signal instead. In that case the map entry
        // holds the father's signal and is used as the target.
        bool connected = I->renum.signal_kinds[i] == CONNECTED;
        // What the signal is bound to: for a connected one, the father's signal.
        Index target = connected ? Numbered(connect_to) : bound;
        FinalSignal *f = target.IsInteger() ? Final.signals.get(target.Value()) : nullptr;
        // The known predefined signals are 0 and 1. They carry no value, so the local signal must
        // be pure and may not be a return signal.
        if (target.IsPredefined()) {
            int v = target.Value();
            if (v != 0 && v != 1)
                Locate(error, RunLocator(I)).Arg(long(v)).Print(ErrorNo::UnknownPredefinedSignal);
            else if (IsReturn(s))
                SignalError(ErrorNo::ReturnRenamedByNonReturn, s, I);
            else if (!IsPure(s))
                SignalError(IsSensor(s) ? ErrorNo::SensorTypeMismatch : ErrorNo::SignalTypeMismatch, s, I);
        } else if (f == nullptr) {
            InternalError("sigbind", 324, "sigbind/CheckUserSignalType: signal not found");
            continue;
        } else {
            CheckUserSignalType(s, f, I);
        }
        if (IsSensor(s)) {
            // A pure signal has no value to read (the mismatch is reported above).
            if (f != nullptr && !IsSensor(*f->declaration) && f->declaration->variable != -1)
                I->renum.sensor_variables[i] = VariableOf(f->owner, f->declaration->variable);
            continue;
        }
        if (target.IsPredefined()) {
            if (!IsPure(s))
                InternalError("sigbind", 452, "valued signal captured by predefined signal");
            if (s.boolean != -1 && m->variables->Has(s.boolean)) {
                // A predefined signal has no presence variable to share, so the local one is
                // voided.
                I->renum.variables[s.boolean] = VOIDNUM;
                MarkBound(m, s.boolean_reset_action);
            }
            continue;
        }
        PreviousValueStep(s, f, I, !connected);
        BooleanStep(s, f, I);
    }
}

void TreatTheStat(ExpandedModule *root, ExpansionEntry *I) {
    StatementTable &statements = *I->module->statements;
    ExpansionEntry *p = I->father;
    RunStat *run = static_cast<RunStat *>(I->run);
    // Local statement n gets the final number n + first_statement - 1, with local numbers starting
    // at 1. The start must be taken before the counter is advanced at the end.
    I->renum.first_statement = Final.next_statement;
    // A successor of 0 means that the Run has none, and the father's own continuation is
    // inherited. Otherwise the local number is shifted into final numbering: successor 3 in a
    // father starting at 10 gives 12. The father must therefore be treated first.
    I->renum.return_continuation =
        run->successor != 0 ? run->successor + p->renum.first_statement - 1 : p->renum.return_continuation;
    I->renum.target_continuation =
        run->target != 0 ? run->target + p->renum.first_statement - 1 : p->renum.target_continuation;
    // Loops add up over the instances, whereas for exit levels the root keeps the largest value
    // found.
    root->goloops += statements.goloops;
    if (statements.exitlevels > root->exitlevels)
        root->exitlevels = statements.exitlevels;
    // Entry 0 of the statement table takes up no final number. With the counter at 20 and a count
    // of 6, the instance owns 20 to 24 and the next one starts at 25. An empty table leaves the
    // counter alone.
    if (statements.count > 0)
        Final.next_statement += statements.count - 1;
}

// Must wait until this instance and all those below it are bound, because a descendant's search on
// the way up can also use a renaming of this Run. Called earlier, it would report such entries as
// undeclared. The root has no Run and is skipped.
void CheckRunRenamings(ExpansionEntry *I) {
    if (I->run == nullptr)
        return;
    SourceLocator where = RunLocator(I);
    auto unused = [&](RenameList *list, const char *word) {
        if (list == nullptr)
            return;
        slist_iterator next(list);
        while (RenameEntry *e = static_cast<RenameEntry *>(next()))
            if (!e->used)
                Locate(error, where).Arg(word).Arg(e->old_name).Arg(I->module->name).Print(ErrorNo::Undeclared);
    };
    unused(I->run->renames->type_renames, "type");
    // Constant renamings have their own entry type, so the shared helper cannot walk this list.
    if (I->run->renames->constant_renames != nullptr) {
        slist_iterator next(I->run->renames->constant_renames);
        while (ConstantRenameEntry *e = static_cast<ConstantRenameEntry *>(next()))
            if (!e->used)
                Locate(error, where).Arg("constant").Arg(e->old_name).Arg(I->module->name).Print(ErrorNo::Undeclared);
    }
    unused(I->run->renames->function_renames, "function");
    unused(I->run->renames->procedure_renames, "procedure");
    unused(I->run->renames->signal_renames, "signal");
    unused(I->run->renames->task_renames, "task");
}

}  // namespace tolk
