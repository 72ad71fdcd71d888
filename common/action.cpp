/*
 * Sorts a module's actions into global lists by kind and numbers them list by list. Each body kind
 * names its list, while an action of several bodies goes to the sequence list whatever they are.
 * ActionInitializations empties the lists, the optional predefined actions then take slots at the
 * end of the action table, and ActionRenamingIndex gives out the final numbers. An action whose
 * index is in no list by that last step gets no number from it.
 */
#include "common/action.h"

#include <new>

#include "common/module.h"
#include "common/store.h"
#include "tessil/arena.h"

// The lists hold original indices, that is slots of the action table, and not the new numbers.
IndexList PredefinedIndexList, PresentIndexList, OutputIndexList, AssignmentIndexList, CallIndexList, IfIndexList,
    DszIndexList, StartIndexList, KillIndexList, SuspendIndexList, ActivateIndexList, ReturnIndexList,
    ResetIndexList, SequenceIndexList;
int NumberOfUsefullActions = 0;
Index FalseActionIndex, ChangeToOpenDagActionIndex, ChangeToClosedDagActionIndex;
int FalseActionFlag = 0;
int ChangeDagActionFlag = 0;
int IgnoreUninitializedResetFlag = 0;

namespace {

// The order here is the numbering order. A list left out would be neither emptied nor numbered;
// one entered twice would have its actions numbered again, leaving gaps.
IndexList *const Groups[] = {
    &PredefinedIndexList, &PresentIndexList, &OutputIndexList,  &AssignmentIndexList, &CallIndexList,
    &IfIndexList,         &DszIndexList,     &StartIndexList,   &KillIndexList,       &SuspendIndexList,
    &ActivateIndexList,   &ReturnIndexList,  &ResetIndexList,   &SequenceIndexList,
};

LcPragma LocatorOf(const PragmaList *pragmas) {
    if (Pragma *p = pragmas->GetPragmaOfKind(Pragma::LcPragmaKind)) {
        const LcPragma &lc = static_cast<const LcPragma &>(*p);
        return LcPragma(lc.LineNum(), lc.ColumnNum(), lc.InstanceNum());
    }
    return LcPragma();
}

// A predefined action in its slot, counted and put first in the renumbering.
void PlacePredefined(int slot, ActionBody *body, Index &where) {
    where = Index(slot, 0);
    Action *action = new Action(body);
    action->SetOriginalIndex(where);
    TheModulePointer->actions->Slot(slot) = action;
    PredefinedIndexList.Append(where);
    ++NumberOfUsefullActions;
}

}  // namespace

ActionBody::ActionBody(PragmaList *pragmas) : lc(LocatorOf(pragmas)) { module_store::Forget(pragmas); }

ActionBody::~ActionBody() {
    // The chain of later bodies, freed without recursion.
    ActionBody *rest = next;
    next = nullptr;
    while (rest) {
        ActionBody *following = rest->next;
        // Cut before the delete: otherwise the destructor of rest would free the remaining chain
        // itself and leave following dangling.
        rest->next = nullptr;
        delete rest;
        rest = following;
    }
}

IndexList &ChangeDag::GetIndexList() const { return PredefinedIndexList; }
IndexList &Present::GetIndexList() const { return PresentIndexList; }
IndexList &Output::GetIndexList() const { return OutputIndexList; }
Call::Call(const Index &procedure, const IndexList &references, ExpressionList &values, PragmaList *pragmas)
    : ActionBody(pragmas), procedure(procedure), values(&values) {
    const int count = references.Length();
    // One cell more than the references: two of them give the cells 2, r1, r2, so References()
    // counts from 1.
    auto block = static_cast<Index *>(tessil::ArenaAllocatePacked(sizeof(Index) * std::size_t(count + 1)));
    new (block) Index(count, Index::Integer);
    IndexListIterator next(references);
    for (int i = 1; Index *r = next(); ++i) new (block + i) Index(*r);
    this->references = block;
}

IndexList Call::References() const {
    IndexList list;
    for (int i = 1; i <= references[0].Value(); ++i) list.Append(references[i]);
    return list;
}

IndexList &Call::GetIndexList() const { return IsAssignment() ? AssignmentIndexList : CallIndexList; }
IndexList &Combine::GetIndexList() const { return AssignmentIndexList; }
IndexList &Reset::GetIndexList() const { return ResetIndexList; }
IndexList &If::GetIndexList() const { return IfIndexList; }
IndexList &Dsz::GetIndexList() const { return DszIndexList; }
IndexList &Start::GetIndexList() const { return StartIndexList; }
IndexList &Kill::GetIndexList() const { return KillIndexList; }
IndexList &Suspend::GetIndexList() const { return SuspendIndexList; }
IndexList &Activate::GetIndexList() const { return ActivateIndexList; }
IndexList &Return::GetIndexList() const { return ReturnIndexList; }
IndexList &ActionRef::GetIndexList() const { return SequenceIndexList; }

// The predefined test comes first, so the procedure is looked up only for an index that is not
// predefined.
int Call::IsAssignment() const { return procedure.IsPredefined() || ProcedureOfIndex(procedure)->assignFlag; }

IndexList *Combine::WrittenVariables() const { return new IndexList(SignalOfIndex(signal)->variable); }

int Reset::IsIgnored() const { return IgnoreUninitializedResetFlag && !VariableOfIndex(index)->IsInitialized(); }

IndexList *Start::ReadVariables() const { return ExecOfIndex(index)->values->ReadVariableList(); }

IndexList *Return::WrittenVariables() const { return new IndexList(ExecOfIndex(index)->references, 1); }

// The action takes over the body, which its destructor frees through the chain.
void Action::Append(ActionBody *body) {
    if (last) last->next = body;
    else first = body;
    last = body;
    ++numberOfBodies;
}

// The answer changes when a second body is appended, so ask only once the action is complete.
IndexList &Action::GetIndexList() const { return numberOfBodies > 1 ? SequenceIndexList : first->GetIndexList(); }

void Action::FillPragmaSet(ListSet &set) const {
    for (ActionBody *b = first; b; b = b->next) b->FillPragmaSet(set);
}

void Action::SetRenamingIndex(int r) {
    renamingIndex = Index(r, 0);
    int position = 0;
    for (ActionBody *b = first; b; b = b->next) {
        b->actionIndex = renamingIndex;
        b->position = position++;
    }
    // The loop gave a lone body position 0; -1 marks that it belongs to no sequence.
    if (numberOfBodies == 1) first->position = -1;
}

void ActionInitializations() {
    NumberOfUsefullActions = 0;
    for (IndexList *group : Groups) *group = IndexList();
}

void CreateChangeDagAction() {
    if (!ChangeDagActionFlag) return;
    // With a count of 10 the switches take slots 8 and 7; slot 9 is left to FalseAction, whether
    // or not that one is wanted.
    int n = TheModulePointer->actions->Count();
    PlacePredefined(n - 2, new ChangeToOpenDag, ChangeToOpenDagActionIndex);
    PlacePredefined(n - 3, new ChangeToClosedDag, ChangeToClosedDagActionIndex);
}

void FalseAction() {
    if (!FalseActionFlag) return;
    int n = TheModulePointer->actions->Count();
    // Outside the arena the modules' expressions live in: it serves every module.
    static ConstantExpression falseConstant(FalseConstantIndex);
    PlacePredefined(n - 1, new If(falseConstant, new PragmaList), FalseActionIndex);
}

void ActionRenamingIndex() {
    // With two predefined actions and three present tests, the former get 1 and 2, the latter 3 to
    // 5, and the next list that isn't empty starts at 6.
    int counter = 1;
    for (IndexList *group : Groups) {
        IndexListIterator next(*group);
        while (Index *original = next()) ActionOfIndex(*original)->SetRenamingIndex(counter++);
    }
}
