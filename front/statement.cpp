#include "front/statement.h"

#include <initializer_list>
#include <new>
#include <string>

#include "front/boolexpr.h"
#include "front/ic_put.h"
#include "front/identifier.h"
#include "front/symbol_expression.h"
#include "tessil/hooks.h"
#include "tolk/boolexpr.h"

using front::Index;
using front::PutChar;
using front::PutNumber;
using front::PutSourcePosition;
using front::PutText;

extern int v3_mode;

static const char unit[] = "statement";

StatementTable *statement_table = nullptr;
front::SourcePragmaTable *phalt_return_source_pragma_table = nullptr;

// A missing reference counts as unbound, just like one that holds no number yet.
static bool Unbound(TableIndexRef *ref) { return ref == nullptr || !ref->IsBound(); }

// A null pointer among the references is answered as front::NullIndexRef, because a null answer
// means that all of them are bound.
static TableIndexRef *FirstUnbound(std::initializer_list<TableIndexRef *> refs) {
    for (TableIndexRef *ref : refs)
        if (Unbound(ref)) return ref == nullptr ? front::NullIndexRef : ref;
    return nullptr;
}

// The references joined by ", ".
static void PutRefs(std::ostream &out, TableIndexRef *const *refs, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        if (i > 0) PutText(out, ", ");
        out << refs[i];
    }
}

// The same search over an array, for forks and parallels, whose number of references is known only
// at run time.
static TableIndexRef *FirstUnbound(TableIndexRef *const *refs, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        if (Unbound(refs[i])) return refs[i] == nullptr ? front::NullIndexRef : refs[i];
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Signal lists

SignalIndexInfo::SignalIndexInfo(TextPointer *position, Index *index) : index(index), position(position) {}

static unsigned IndexNumber(Index *index) { return index->IndexClass()->Value(); }

// The room must be at least count, since the entries so far are copied without a check. The old
// array is not given back here; it stays in the arena.
void SignalIndexInfoList::Reserve(int room) {
    std::size_t bytes = std::size_t(room) * sizeof(SignalIndexInfo);
    auto *grown = static_cast<SignalIndexInfo *>(tessil::ArenaAllocatePacked(bytes));
    for (int i = 0; i < count; ++i) ::new (&grown[i]) SignalIndexInfo(entries[i]);
    entries = grown;
    capacity = room;
}

// The search for a duplicate walks the whole list, so it comes before any growth and a repeated
// index never costs a new array. Capacity goes 0, 4, 8, 16: the fifth distinct entry makes an
// array of 8 and copies four entries into it.
void SignalIndexInfoList::append(SignalIndexInfo *info) {
    unsigned number = IndexNumber(info->index);
    for (int i = 0; i < count; ++i)
        if (IndexNumber(entries[i].index) == number) return;
    if (count == capacity) Reserve(capacity == 0 ? 4 : 2 * capacity);
    ::new (&entries[count++]) SignalIndexInfo(*info);
}

// Has a side effect: the number is recorded as seen, so a second call with the same index answers
// false. Once the list is made the answer is false as well, which makes both Add methods drop the
// entry after the error.
bool SignalIndexInfoGather::IsNew(Index *index) {
    if (list != nullptr) {
        InternalError(unit, __LINE__, " in SignalIndexInfoGather::Add");
        return false;
    }
    return seen.insert(IndexNumber(index)).second;
}

void SignalIndexInfoGather::Add(TextPointer *position, Index *index) {
    if (IsNew(index)) entries.emplace_back(position, index);
}

void SignalIndexInfoGather::Add(const SignalIndexInfo &info) {
    if (IsNew(info.index)) entries.push_back(info);
}

// Later calls return the same list. A call while nothing has been added makes none, so entries may
// still be added after it.
SignalIndexInfoList *SignalIndexInfoGather::List() {
    if (list == nullptr && !entries.empty()) {
        list = new SignalIndexInfoList;
        list->Reserve(int(entries.size()));
        // Written straight into the array, without the search that append does: IsNew has already
        // kept duplicates out, and Reserve made room for exactly these entries.
        for (const SignalIndexInfo &info : entries) ::new (&list->entries[list->count++]) SignalIndexInfo(info);
    }
    return list;
}

std::ostream &operator<<(std::ostream &out, SignalIndexInfo *info) {
    out << info->index;
    PutChar(out, ' ');
    PutSourcePosition(out, info->position);
    return out;
}

// A null or empty list is an internal error and writes nothing, so statements that carry a list
// must be given one with at least one entry.
std::ostream &operator<<(std::ostream &out, SignalIndexInfoList *list) {
    if (list == nullptr || list->empty()) {
        InternalError(unit, __LINE__, "");
        return out;
    }
    SignalIndexInfoListIterator next(list);
    const char *separator = "";
    while (SignalIndexInfo *info = next()) {
        PutText(out, separator);
        out << info;
        separator = ",\n   ";
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Statement lines

void Statement::print(std::ostream &) { InternalError(unit, __LINE__, ": Statement::print should not be used"); }

std::ostream &operator<<(std::ostream &out, Statement *statement) {
    statement->print(out);
    return out;
}

void ActionStatement::print(std::ostream &out) {
    PutText(out, "Action: [");
    out << action;
    PutText(out, "] (");
    out << next;
    PutText(out, ") ");
    PutSourcePosition(out, position);
}
TableIndexRef *ActionStatement::UnboundReference() { return FirstUnbound({next}); }

// Writes only the part that tests share; the subclasses put their own head before it. The branch
// positions come from virtual calls, so a statement without room for them answers null and prints
// just its two references.
void SwitchStatement::print(std::ostream &out) {
    PutChar(out, '(');
    out << then_ref;
    if (TextPointer *then_position = ThenPosition()) {
        PutChar(out, ' ');
        PutSourcePosition(out, then_position);
    }
    PutChar(out, ',');
    out << else_ref;
    if (TextPointer *else_position = ElsePosition()) {
        PutChar(out, ' ');
        PutSourcePosition(out, else_position);
    }
    PutText(out, ") ");
    PutSourcePosition(out, position);
}
TableIndexRef *SwitchStatement::UnboundReference() { return FirstUnbound({then_ref, else_ref}); }

// One position is enough to choose the larger class. The other then stays null and is left out
// when the line is printed.
TestStatement *NewTestStatement(Index *action, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                TextPointer *position, TextPointer *then_position, TextPointer *else_position) {
    if (then_position == nullptr && else_position == nullptr)
        return new TestStatement(action, then_ref, else_ref, position);
    return new WithBranchPositions<TestStatement, Index *>(action, then_ref, else_ref, position, then_position,
                                                            else_position);
}

// Takes over the test. For a single variable the expression is deleted here, so the caller must
// not use it after the call; otherwise the statement made keeps it and destroys it in its
// destructor.
SwitchStatement *NewPresentStatement(BooleanExpr *test, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                     TextPointer *position, TextPointer *then_position,
                                     TextPointer *else_position) {
    if (test->Kind() == BooleanExpr::VariableKind) {
        // The index is read out before the expression that holds it is deleted.
        front::Index *signal = static_cast<front::BooleanVariable *>(test)->GetIndex();
        delete test;
        if (then_position == nullptr && else_position == nullptr)
            return new SignalPresentStatement(signal, then_ref, else_ref, position);
        return new WithBranchPositions<SignalPresentStatement, front::Index *>(signal, then_ref, else_ref, position,
                                                                               then_position, else_position);
    }
    if (then_position == nullptr && else_position == nullptr)
        return new PresentStatement(test, then_ref, else_ref, position);
    return new WithBranchPositions<PresentStatement, BooleanExpr *>(test, then_ref, else_ref, position,
                                                                    then_position, else_position);
}

void TestStatement::print(std::ostream &out) {
    PutText(out, "Test: [");
    out << action;
    PutText(out, "] ");
    SwitchStatement::print(out);
}

// Runs only because OwnsParts is true for this class, which makes the table keep the statement
// among its owners.
PresentStatement::~PresentStatement() { DestroyTree(test); }

void PresentStatement::print(std::ostream &out) {
    PutText(out, "Present: [");
    out << test;
    PutText(out, "] ");
    SwitchStatement::print(out);
}

void SignalPresentStatement::print(std::ostream &out) {
    PutText(out, "Present: [");
    out << signal;
    PutText(out, "] ");
    SwitchStatement::print(out);
}

// A non-null list selects the list form. That form has no position of its own, as each entry
// prints one, so its line ends at the closing parenthesis.
void AccessStatement::print(std::ostream &out) {
    if (signals != nullptr) {
        PutText(out, "Access: [\n   ");
        out << signals;
        PutText(out, "\n] (");
        out << next;
        PutChar(out, ')');
    } else {
        PutText(out, "Access: [");
        out << signal;
        PutText(out, "] (");
        out << next;
        PutText(out, ") ");
        PutSourcePosition(out, position);
    }
}
TableIndexRef *AccessStatement::UnboundReference() { return FirstUnbound({next}); }

void SignalStatement::print(std::ostream &out) {
    PutText(out, Keyword());
    PutText(out, " [");
    out << signal;
    PutText(out, "] (");
    out << next;
    PutText(out, ") ");
    PutSourcePosition(out, position);
}
TableIndexRef *SignalStatement::UnboundReference() { return FirstUnbound({next}); }

void GoloopStatement::print(std::ostream &out) {
    PutText(out, "Goloop: (");
    out << target;
    PutText(out, ") ");
    PutSourcePosition(out, position);
}
TableIndexRef *GoloopStatement::UnboundReference() { return FirstUnbound({target}); }

void ReturnStatement::print(std::ostream &out) {
    PutText(out, "Return: ");
    PutNumber(out, pause_number);
    PutChar(out, ' ');
    PutSourcePosition(out, position);
}

// The two modes order the parts differently: a pause puts its execs before the references, a halt
// puts them after the number. A halt does not print next at all.
void PauseStatement::print(std::ostream &out) {
    front::IndexList *execs = Execs();
    if (ic8_mode) {
        PutText(out, "Pause: ");
        if (execs != nullptr) {
            PutChar(out, '[');
            out << execs;
            PutText(out, "] ");
        }
        PutChar(out, '(');
        out << next;
        PutText(out, ") <");
        out << sel;
        PutText(out, "> ");
        PutNumber(out, pause_number);
        PutChar(out, ' ');
    } else {
        PutText(out, "Halt: <");
        out << sel;
        PutText(out, "> ");
        PutNumber(out, pause_number);
        PutChar(out, ' ');
        if (execs != nullptr) {
            PutText(out, " {");
            out << execs;
            PutChar(out, '}');
        }
    }
    PutSourcePosition(out, position);
}
// Covers next in both modes, so a halt with an unbound next is still found although its line does
// not show it.
TableIndexRef *PauseStatement::UnboundReference() { return FirstUnbound({sel, next}); }

void StayStatement::print(std::ostream &out) {
    PutText(out, "Stay: <");
    out << sel;
    PutText(out, "> ");
    PutSourcePosition(out, position);
}
TableIndexRef *StayStatement::UnboundReference() { return FirstUnbound({sel}); }

void WatchdogStatement::print(std::ostream &out) {
    PutText(out, Keyword());
    PutText(out, " {");
    out << test;
    PutText(out, "} <");
    out << sel;
    PutText(out, "> ");
    PutSourcePosition(out, position);
}
TableIndexRef *WatchdogStatement::UnboundReference() { return FirstUnbound({test, sel}); }

// In the size, branches is the constructor's parameter, not the array member. The slots hold
// nothing meaningful until AppendToBranchList fills them.
ForkStatement::ForkStatement(TableIndexRef *join, unsigned branches, TextPointer *position)
    : Statement(position), join(join), room(branches),
      branches(static_cast<TableIndexRef **>(tessil::ArenaAllocatePacked(branches * sizeof(TableIndexRef *)))) {}

void ForkStatement::AppendToBranchList(TableIndexRef *start) {
    if (branch_count == room) {
        InternalError(unit, __LINE__, " in ForkStatement::AppendToBranchList");
        return;
    }
    branches[branch_count++] = start;
}

void ForkStatement::print(std::ostream &out) {
    if (branch_count == 0) {
        InternalError(unit, __LINE__, " in ForkStatement::print");
        return;
    }
    PutText(out, "Fork: {");
    out << join;
    PutText(out, "} (");
    PutRefs(out, branches, branch_count);
    PutText(out, ") ");
    PutSourcePosition(out, position);
}
// Looks at branch_count entries rather than room, because the slots beyond have not been set.
TableIndexRef *ForkStatement::UnboundReference() {
    if (TableIndexRef *ref = FirstUnbound({join})) return ref;
    return FirstUnbound(branches, branch_count);
}

// The size of exits depends on exit_count, which is declared before it and so is initialised
// first; keep that order in the class. Depths 0, 1 and 2 give levels 0, 2 and 3.
ParallelStatement::ParallelStatement(int depth, TableIndexRef *next, front::TableIndexRefStack *traps,
                                     TableIndexRef *sel, TextPointer *position)
    : Statement(position), level(depth == 0 ? 0 : depth + 1), exit_count(traps->Size() + 1),
      exits(static_cast<TableIndexRef **>(tessil::ArenaAllocatePacked(exit_count * sizeof(TableIndexRef *)))),
      sel(sel) {
    // With two traps on the stack exit_count is 3: exits[0] is next, exits[1] is GetFromTop(0),
    // the innermost trap, and exits[2] is GetFromTop(1). The pointers are copied now, so later
    // changes to the stack do not alter this statement.
    exits[0] = next;
    for (unsigned i = 1; i < exit_count; ++i) exits[i] = traps->GetFromTop(i - 1);
}

void ParallelStatement::print(std::ostream &out) {
    PutText(out, Keyword());
    PutChar(out, ' ');
    // The level stands in square brackets in ic8 and in braces otherwise, and is left out when
    // v3_mode is set outside ic8.
    if (ic8_mode || !v3_mode) {
        PutChar(out, ic8_mode ? '[' : '{');
        PutNumber(out, level);
        PutText(out, ic8_mode ? "] " : "} ");
    }
    PutChar(out, '(');
    PutRefs(out, exits, exit_count);
    PutText(out, ") <");
    out << sel;
    PutText(out, "> ");
    PutSourcePosition(out, position);
}
TableIndexRef *ParallelStatement::UnboundReference() {
    if (TableIndexRef *ref = FirstUnbound({sel})) return ref;
    return FirstUnbound(exits, exit_count);
}

void BranchselStatement::print(std::ostream &out) {
    PutText(out, "Branchsel: [");
    PutNumber(out, branch);
    PutText(out, "] <");
    out << parallel;
    PutChar(out, '>');
}
TableIndexRef *BranchselStatement::UnboundReference() { return FirstUnbound({parallel}); }

// Both modes write the same two values, but ic8 puts the level first and in brackets, the others
// put it last and bare.
void ExitStatement::print(std::ostream &out) {
    if (ic8_mode) {
        PutText(out, "Exit: [");
        PutNumber(out, level);
        PutText(out, "] {");
        out << target;
        PutText(out, "} ");
    } else {
        PutText(out, "Exit: {");
        out << target;
        PutText(out, "} ");
        PutNumber(out, level);
        PutChar(out, ' ');
    }
    PutSourcePosition(out, position);
}
TableIndexRef *ExitStatement::UnboundReference() { return FirstUnbound({target}); }

// Trapscope shares this through Keyword. The signals go through the list operator, which reports
// an internal error for a null or empty list.
void SigScopeStatement::print(std::ostream &out) {
    PutText(out, Keyword());
    PutText(out, " [\n   ");
    out << signals;
    PutText(out, "\n] {");
    out << end;
    PutText(out, "} (");
    out << body;
    PutChar(out, ')');
}
TableIndexRef *SigScopeStatement::UnboundReference() { return FirstUnbound({end, body}); }

// ---------------------------------------------------------------------------------------------
// Runs

void IndexSubstitution::print(std::ostream &) {
    InternalError(unit, __LINE__, ": IndexSubstitution::print should not be used");
}

void IndexToNameSubstitution::print(std::ostream &out) { out << formal << " = " << actual; }

void ConstantToNameSubstitution::print(std::ostream &out) { out << formal << " = " << actual; }

// The operator is looked up by its text, and one that is not in the table is an internal error
// that writes nothing for this substitution.
void PredefinedFunctionSubstitution::print(std::ostream &out) {
    static const char *const operators[] = {"+", "-", "*", "/", "mod", "and", "or",
                                            "not", "<", ">", "<=", ">=", "=", "<>"};
    for (const char *name : operators) {
        if (std::string(name) == op->str()) {
            out << formal << " = \"" << name << '"';
            return;
        }
    }
    InternalError(unit, __LINE__, ": PredefinedFunctionSubstitution::print");
}

std::ostream &operator<<(std::ostream &out, IndexSubstitution *substitution) {
    substitution->print(out);
    return out;
}

// The kind indexes words and must be from 0 to 5. The plural comes from the "s: " that follows, so
// kind 1 starts with "types: ".
void IndexSubstitutionList::print(std::ostream &out, char kind) {
    static const char *const words[IndexSubstitutionArray::kinds] = {
        "constant", "type", "function", "procedure", "task", "signal"};
    if (empty()) return;
    out << words[int(kind)] << "s: ";
    slist_iterator next(this);
    const char *separator = "";
    while (void *element = next()) {
        out << separator << static_cast<IndexSubstitution *>(element);
        separator = ", ";
    }
    out << " ; ";
}

// Every kind gets a list, even if it stays empty, so print and the index operator need no null
// test.
IndexSubstitutionArray::IndexSubstitutionArray() {
    for (IndexSubstitutionList *&list : lists) list = new IndexSubstitutionList;
}

void IndexSubstitutionArray::print(std::ostream &out) {
    for (int kind = 0; kind < kinds; ++kind) lists[kind]->print(out, char(kind));
}

// The new name and its slash appear only for a renamed run. The previous index is written inside
// the brackets after the substitutions, and the order of next and sel depends on the mode.
void CopymoduleStatement::print(std::ostream &out) {
    PutText(out, "Run: ");
    if (new_name != nullptr) {
        out << new_name;
        PutText(out, " / ");
    }
    out << module;
    PutText(out, " [ ");
    if (substitutions != nullptr) substitutions->print(out);
    out << previous;
    PutText(out, "] ");
    if (ic8_mode) {
        PutChar(out, '(');
        out << next;
        PutText(out, ") <");
        out << sel;
        PutText(out, "> ");
    } else {
        PutChar(out, '<');
        out << sel;
        PutText(out, "> (");
        out << next;
        PutText(out, ") ");
    }
    PutSourcePosition(out, position);
}
TableIndexRef *CopymoduleStatement::UnboundReference() { return FirstUnbound({next, sel}); }

// ---------------------------------------------------------------------------------------------
// The table

StatementTable::StatementTable(Identifier *name, TableIndexRef *startpoint, front::SourcePragmaTable *pauses)
    : Table(name), startpoint(startpoint), pauses(pauses) {}

// Destroying only the statements that own parts spares a walk over millions of statements.
StatementTable::~StatementTable() {
    // Statement's operator delete does nothing, so this only runs the destructors, which free the
    // parts; the statements' own memory is not released here.
    for (Statement *owner : owners) delete owner;
}

// The global table is looked up at each call rather than stored, so it may be set after this table
// is constructed.
front::SourcePragmaTable *StatementTable::PauseTable() const {
    return pauses != nullptr ? pauses : phalt_return_source_pragma_table;
}

// Statement 2500 goes to chunk 2500 >> 10 = 2, slot 2500 & 1023 = 452, which is where Ith looks
// for it. Writing to the last chunk is right because statements are only ever appended, in order.
void StatementTable::AddStatement(Statement *statement) {
    if (count == capacity) {
        chunks.push_back(static_cast<Statement **>(tessil::ArenaAllocatePacked(ChunkSize * sizeof(Statement *))));
        capacity += ChunkSize;
    }
    chunks.back()[count & (ChunkSize - 1)] = statement;
    ++count;
    if (statement->OwnsParts()) owners.push_back(statement);
}

void StatementTable::AddStatement(PauseStatement *statement) {
    // The cast selects the overload for plain statements; without it the method would call itself
    // without end. The choice rests on the static type, so a pause passed as a Statement pointer
    // would miss the pause table.
    AddStatement(static_cast<Statement *>(statement));
    PauseTable()->AddSymbol(statement->Position());
}

void StatementTable::AddStatement(ReturnStatement *statement) {
    AddStatement(static_cast<Statement *>(statement));
    PauseTable()->AddSymbol(statement->Position());
}

// The number that the next pause or return will have in the pause table: with three entries and a
// first number of 0 it is 3. Take it before adding the statement, and add no other pause or return
// in between.
unsigned StatementTable::NextHaltReturnIndex() {
    front::SourcePragmaTable *table = PauseTable();
    return table->Count() + table->FirstNumber();
}

// Stops at the first hit, and leaves the argument untouched when it answers false. The number is a
// position counted from 0, without the FirstNumber that the printed lines add. In a table of ten
// statements an unbound start point is reported as 10.
bool StatementTable::FindUnboundReference(unsigned &statement) const {
    for (unsigned i = 0; i < count; ++i) {
        if (Ith(i)->UnboundReference() != nullptr) {
            statement = i;
            return true;
        }
    }
    if (Unbound(startpoint)) {
        statement = count;
        return true;
    }
    return false;
}

void StatementTable::PrintIth(std::ostream &out, unsigned i) { out << Ith(i); }

std::ostream &operator<<(std::ostream &out, StatementTable *table) {
    PutText(out, "statements: ");
    PutNumber(out, table->Count());
    PutChar(out, '\n');
    // The count line is already written when an unbound start point is found, so the output then
    // stops after that line, without "end:".
    if (Unbound(table->StartPoint())) {
        InternalError(unit, __LINE__, ": bad entry point in statement table");
        return out;
    }
    PutText(out, "startpoint: ");
    out << table->StartPoint();
    PutText(out, "\ngoloops: ");
    PutNumber(out, table->GoloopCount());
    PutText(out, "\nexitlevels: ");
    PutNumber(out, table->MaxExitLevel());
    PutChar(out, '\n');
    for (unsigned i = 0; i < table->Count(); ++i) {
        PutNumber(out, table->FirstNumber() + i);
        PutText(out, ": ");
        table->PrintIth(out, i);
        PutChar(out, '\n');
    }
    PutText(out, "end:\n");
    return out;
}
