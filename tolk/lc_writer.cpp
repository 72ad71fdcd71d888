#include "tolk/lc_writer.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tessil/hooks.h"
#include "tessil/plain_write.h"
#include "tolk/binder.h"
#include "tolk/binder_phases.h"
#include "tolk/final_tables.h"
#include "tolk/messages.h"
#include "tolk/net_binder.h"
#include "tolk/reader_state.h"

namespace tolk {

namespace {

// A null name prints as nothing; sending a null char pointer to a stream would be undefined.
const char *Text(const char *t) {
    return t ? t : "";
}

// An int written straight into the stream's buffer: the bound module is mostly numbers.
struct Num {
    int value;
    // Lets a Num stand where an int is wanted, as when a bound action number is wrapped in an
    // Index.
    operator int() const { return value; }
};

// For code that holds a plain stream and not a Writer, such as PrintPragmaWithOffset.
std::ostream &operator<<(std::ostream &out, Num n) {
    tessil::PutNumber(out, n.value);
    return out;
}

// Writes into a stream's buffer: texts and numbers, the bulk of a bound module, skip the stream's
// formatting; anything else goes through the stream. A short write leaves the stream bad.
class Writer {
public:
    // Keeps a reference, so the stream must outlive the Writer. Nothing is held back here: a
    // Writer and its stream may be used in turn without mixing up the order of the text.
    explicit Writer(std::ostream &o) : stream(o) {}
    Writer &operator<<(const char *text) {
        tessil::PutText(stream, text);
        return *this;
    }
    Writer &operator<<(char c) {
        tessil::PutChar(stream, c);
        return *this;
    }
    Writer &operator<<(int value) { return *this << Num{value}; }
    Writer &operator<<(Num n) {
        tessil::PutNumber(stream, n.value);
        return *this;
    }
    // A numbered index is its number; the program's index printer says so for every other kind.
    Writer &operator<<(const Index &index) {
        if (index.IsInteger())
            return *this << Num{index.Value()};
        stream << index;
        return *this;
    }
    template <class T> Writer &operator<<(const T &other) {
        stream << other;
        return *this;
    }
    // Lets a Writer be passed where a stream is expected, as in e->print(out) or in a Renumber
    // built on another one's output.
    operator std::ostream &() { return stream; }

    std::ostream &stream;
};

// The pragma as the bound module writes it: locators move to the bound instance numbering.
void PrintPragmaWithOffset(std::ostream &out, Pragma *p, int offset) {
    if (p->Kind() == Pragma::LcPragmaKind) {
        LcPragma *lc = static_cast<LcPragma *>(p);
        if (LcPragma::lc_printer == LcPragma::DefaultPrinter)
            out << "%lc: " << Num{lc->LineNum()} << " " << Num{lc->ColumnNum()} << " "
                << Num{lc->InstanceNum() + offset} << "%";
        else
            out << LcPragma(lc->LineNum(), lc->ColumnNum(), lc->InstanceNum() + offset);
    } else {
        // Other kinds are written with the numbers they hold.
        out << *p;
    }
}

// Writes the numbers of one instance in the bound numbering.
class Renumber {
public:
    // Cheap enough to be made for a single row: it refers to the instance's maps and copies none
    // of them.
    Renumber(std::ostream &o, ExpansionEntry *e) : out(o), I(e), r(e->renum), m(e->module) {}

    // Ends a table line: a blank before each pragma, then the newline.
    void PragmasLine(const PragmaList &pragmas) {
        PragmasInLine(pragmas);
        out << '\n';
    }
    // Pragmas inside a line, each after a blank.
    void PragmasInLine(const PragmaList &pragmas) {
        PragmaListIterator next(pragmas);
        while (Pragma *p = next()) {
            out << ' ';
            // The common case is written here through the Writer; its format must stay the same as
            // in PrintPragmaWithOffset.
            if (p->Kind() == Pragma::LcPragmaKind && LcPragma::lc_printer == LcPragma::DefaultPrinter) {
                LcPragma *lc = static_cast<LcPragma *>(p);
                out << "%lc: " << Num{lc->LineNum()} << ' ' << Num{lc->ColumnNum()} << ' '
                    << Num{lc->InstanceNum() + I->offset} << '%';
            } else {
                PrintPragmaWithOffset(out, p, I->offset);
            }
        }
    }

    // These methods hand the local value, the instance's map of that table, its module and the
    // table's name to one shared lookup. The declaration maps are reached through r.declared,
    // which points to the shared empty maps when the module declares nothing.
    Index Type(Index t) { return GiveFinalIndex(t, r.declared->types, m, "type"); }
    Index Function(Index f) { return GiveFinalIndex(f, r.declared->functions, m, "function"); }
    Index Procedure(Index p) { return GiveFinalIndex(p, r.declared->procedures, m, "procedure"); }
    Index Task(Index t) { return GiveFinalIndex(t, r.declared->tasks, m, "task"); }
    Index Signal(Index s) { return GiveFinalIndex(s, r.signals, m, "signal"); }
    // Wraps a plain table number as an integer Index so that both forms take the same path.
    Index Signal(int s) { return Signal(Index(s, Index::Integer)); }
    int Variable(int v) { return GiveFinalNumber(v, r.variables, m, "variable"); }
    Num Action(int a) { return Num{GiveFinalNumber(a, r.actions, m, "action")}; }
    // Exec and Variable return a plain int, not a Num, because NumberList takes them as pointers
    // to methods from int to int.
    int Exec(int e) { return GiveFinalNumber(e, r.declared->execs, m, "exec"); }
    // An index that is not a number, such as a predefined one, has no entry in a map and passes
    // unchanged.
    Index Action(Index a) { return a.IsInteger() ? Index(Action(a.Value()), 0) : a; }
    Index Variable(Index v) { return v.IsInteger() ? Index(Variable(v.Value()), 0) : v; }

    // Halt 0 is shared by the whole bound module and stays 0. The others shift: with first_halt 5,
    // local halt 2 becomes 6.
    Num Halt(int h) { return Num{h > 0 ? h + r.first_halt - 1 : 0}; }
    // Statement numbers in continuation places; a local 0 continues after the instance's Run.
    Num Continuation(int s) { return Num{s != 0 ? s + r.first_statement - 1 : r.return_continuation}; }
    // Statement numbers between angles; a local 0 is the target of the instance's Run.
    Num Target(int s) { return Num{s != 0 ? s + r.first_statement - 1 : r.target_continuation}; }

    void Expression(tolk::Expression *e);
    void Expressions(ExpressionList *list);
    void BooleanExpression(BooleanExpr *e);
    void Action(tolk::Action *a);
    void Statement(StatementEntry &s, ExpandedModule *root);

    // Nets: a local net in the bound numbering, while the row of incarnation j is written (-1: a net
    // written once).
    Index Net(Index net, int j);
    // The rows of local net i of the instance.
    void NetRows(int i, ExpandedModule *root);

private:
    bool IsInputOutput(Index signal);
    bool Connected(Index signal);
    Index AssignProcedure(ExpansionEntry *owner, int variable);
    bool ConnectedSignalAction(tolk::Action *a);
    void NetRow(StandardNet &net, int number, int j, const PragmaList &pragmas);
    void NetKindPart(StandardNet &net, int j);
    void NetExpression(const NetExpr &expr, int j);
    void SignalNetExpression(StandardNet &net, int j);
    void ControlInput(StandardNet &net, int j);
    void ConnexionNets(NetEntry &e, RunNet *run, ExpansionEntry *son);
    void UnresolvedRunNet(RunNet *run);
    void NetPragmas(const PragmaList &pragmas);
    // Raised by NetRow while it writes an output net of an input-output signal; Net then refers to
    // the instance's own input nets instead of going to the father's side.
    int writing_inout_output = 0;

    void ContinuationList(IntList *list);
    void NumberList(IntList *list, int (Renumber::*map)(int));
    void SignalList(SignalAccessList *list);
    void RunForm(Run *run);
    void RenameItems(RenameList *list, Index (Renumber::*map)(Index));

    Writer out;
    ExpansionEntry *I;
    // A reference, so the maps seen here are the instance's current ones.
    RenumTable &r;
    Module *m;
};

// Expressions nest as deep as the input: printed from an explicit stack of what remains.
void Renumber::Expression(tolk::Expression *top) {
    // Either an expression still to be printed, or, when e is null, a piece of text.
    struct Part {
        tolk::Expression *e;
        const char *text;
    };
    // The last part pushed is the first printed, so whatever follows an item must be pushed before
    // it.
    std::vector<Part> rest{{top, nullptr}};
    while (!rest.empty()) {
        Part part = rest.back();
        rest.pop_back();
        if (part.e == nullptr) {
            out << Text(part.text);
            continue;
        }
        tolk::Expression *e = part.e;
        switch (e->giveType()) {
        // Literals hold no table number and print themselves.
        case tolk::Expression::IntKind:
        case tolk::Expression::StringKind:
        case tolk::Expression::FloatKind:
        case tolk::Expression::DoubleKind:
            e->print(out);
            break;
        case tolk::Expression::ConstantKind: {
            // An undefined constant is written "-", a predefined one after an "@", and a numbered
            // one is replaced by its bound value.
            Index c = static_cast<ExprConstant *>(e)->constant;
            if (c.IsUndefined()) {
                out << "-";
            } else if (!c.IsInteger()) {
                out << "@" << c;
            } else if (c.Value() < 0 || c.Value() >= int(r.declared->constants.size()) || r.declared->constants[c.Value()] == nullptr) {
                // A number outside the map, or one with no value bound to it, is an input error;
                // no text is written in its place.
                InputError(m, ("no constant " + std::to_string(c.Value())).c_str());
            } else {
                // A bound constant prints itself at once. Another kind of expression goes back on
                // the stack, where this same loop takes it apart.
                tolk::Expression *bound = r.declared->constants[c.Value()];
                if (bound->IsAConstant())
                    bound->print(out);
                else
                    rest.push_back(Part{bound, nullptr});
            }
            break;
        }
        case tolk::Expression::VariableKind: {
            int v = Variable(static_cast<ExprVariable *>(e)->variable);
            if (v < 0) {
                // A variable used in an expression must have a bound number; after the error a 0
                // fills the place.
                InternalError("rprint", 590, "ExprVariable::rprint : bad value");
                v = 0;
            }
            out << v;
            break;
        }
        case tolk::Expression::SensorKind: {
            int s = static_cast<ExprSensor *>(e)->sensor;
            // A sensor is written as the variable that holds its value. When the map says NOTDEF,
            // "?" and the bound signal number stand in for it.
            int held = GiveFinalNumber(s, r.sensor_variables, m, "signal");
            if (held != NOTDEF)
                out << held;
            else
                out << "?" << Signal(s);
            break;
        }
        case tolk::Expression::CallKind: {
            ExprFunctionCall *call = static_cast<ExprFunctionCall *>(e);
            // A predefined function keeps its own index; the others are mapped.
            out << (call->function.IsPredefined() ? call->function : Function(call->function)) << " (";
            // Pushed before the arguments so that it comes out after the last of them.
            rest.push_back(Part{nullptr, ")"});
            std::vector<tolk::Expression *> arguments;
            if (call->arguments != nullptr) {
                slist_iterator next(call->arguments);
                while (tolk::Expression *a = static_cast<tolk::Expression *>(next()))
                    arguments.push_back(a);
            }
            // Pushed from the last to the first, with a comma on top of each but the first. For
            // arguments a and b the stack, from the top, is a, ",", b, ")", which prints "a,b)".
            for (size_t i = arguments.size(); i-- > 0;) {
                rest.push_back(Part{arguments[i], nullptr});
                if (i > 0)
                    rest.push_back(Part{nullptr, ","});
            }
            break;
        }
        default:
            break;
        }
    }
}

// A null list prints nothing. The items are joined by a bare comma, as within a call.
void Renumber::Expressions(ExpressionList *list) {
    if (list == nullptr)
        return;
    slist_iterator next(list);
    const char *separator = "";
    while (tolk::Expression *e = static_cast<tolk::Expression *>(next())) {
        out << separator;
        Expression(e);
        separator = ",";
    }
}

// Works on an explicit stack like Expression, for the same reason: nesting depth comes from the
// input and must not use up the call stack.
void Renumber::BooleanExpression(BooleanExpr *top) {
    struct Part {
        BooleanExpr *e;
        const char *text;
    };
    std::vector<Part> rest{{top, nullptr}};
    while (!rest.empty()) {
        Part part = rest.back();
        rest.pop_back();
        if (part.e == nullptr) {
            out << Text(part.text);
            continue;
        }
        BooleanExpr *e = part.e;
        switch (e->Kind()) {
        case BooleanExpr::VariableKind:
            out << Signal(static_cast<BooleanVariable *>(e)->signal);
            break;
        case BooleanExpr::TrueKind:
        case BooleanExpr::FalseKind: {
            int value = static_cast<BooleanConstant *>(e)->Value();
            // Values other than 0 and 1 are written "@-", as are the unknown kinds below.
            out << (value == 0 ? "@$0" : value == 1 ? "@$1" : "@-");
            break;
        }
        case BooleanExpr::PreKind:
        case BooleanExpr::Pre0Kind:
        case BooleanExpr::Pre1Kind:
        case BooleanExpr::NotKind: {
            // The word includes its opening parenthesis; the closing one is pushed below the
            // operand so that it follows it.
            const char *word = e->Kind() == BooleanExpr::PreKind    ? "pre:("
                               : e->Kind() == BooleanExpr::Pre0Kind ? "pre0:("
                               : e->Kind() == BooleanExpr::Pre1Kind ? "pre1:("
                                                                    : "not:(";
            out << word;
            rest.push_back(Part{nullptr, ")"});
            rest.push_back(Part{static_cast<BooleanUnary *>(e)->Operand(), nullptr});
            break;
        }
        case BooleanExpr::AndKind:
        case BooleanExpr::OrKind: {
            BooleanExprList *operands = e->Arguments();
            // An and or an or needs two operands at least. With fewer, an internal error is raised
            // and the whole operator is left out.
            if (operands == nullptr || operands->Length() < 2) {
                InternalError("rprint", 703, ": BooleanNaryExpr::rprint size < 2");
                break;
            }
            out << (e->Kind() == BooleanExpr::AndKind ? "and:(" : "or:(");
            std::vector<BooleanExpr *> items;
            BooleanExprListIterator next(*operands);
            while (BooleanExpr *o = next())
                items.push_back(o);
            rest.push_back(Part{nullptr, ")"});
            // Same reverse push as for call arguments, here with a blank after the comma: an and
            // of signals 3 and 5 gives "and:(3, 5)".
            for (size_t i = items.size(); i-- > 0;) {
                rest.push_back(Part{items[i], nullptr});
                if (i > 0)
                    rest.push_back(Part{nullptr, ", "});
            }
            break;
        }
        default:
            out << "@-";
            break;
        }
    }
}

// The caller picks the map, Variable or Exec, by a pointer to the method. Numbers are joined
// without blanks, and a null list prints nothing.
void Renumber::NumberList(IntList *list, int (Renumber::*map)(int)) {
    if (list == nullptr)
        return;
    for (int i = 0; i < list->Length(); i++)
        out << (i > 0 ? "," : "") << (this->*map)((*list)[i]);
}

// Branch lists take ", " between the numbers, and a local 0 among them becomes the instance's
// return continuation.
void Renumber::ContinuationList(IntList *list) {
    if (list == nullptr)
        return;
    for (int i = 0; i < list->Length(); i++)
        out << (i > 0 ? ", " : "") << Continuation((*list)[i]);
}

void Renumber::SignalList(SignalAccessList *list) {
    if (list == nullptr)
        return;
    slist_iterator next(list);
    const char *separator = "";
    while (SignalAccess *a = static_cast<SignalAccess *>(next())) {
        out << separator << Signal(a->signal);
        PragmasInLine(a->pragmas);
        separator = ", ";
    }
}

void Renumber::Action(tolk::Action *a) {
    // Must come first: a present, input or output action on a connected signal is written as a
    // transfer of the value, and a true answer means that the text of the row is complete.
    if (ConnectedSignalAction(a))
        return;
    switch (a->giveType()) {
    case tolk::Action::CallKind: {
        CallAction *call = static_cast<CallAction *>(a);
        // The first parentheses hold the variables passed by reference, as bound numbers; the
        // second hold the value expressions.
        out << "call: " << Procedure(call->procedure) << " (";
        NumberList(call->references, &Renumber::Variable);
        out << ") (";
        Expressions(call->values);
        out << ")";
        break;
    }
    case tolk::Action::PresentKind: out << "present: " << Signal(static_cast<SignalAction *>(a)->signal); break;
    case tolk::Action::InputKind: out << " input: " << Signal(static_cast<SignalAction *>(a)->signal); break;
    case tolk::Action::OutKind: out << " output: " << Signal(static_cast<SignalAction *>(a)->signal); break;
    case tolk::Action::CombKind: {
        CombAction *comb = static_cast<CombAction *>(a);
        out << "combine: " << Signal(comb->signal) << " ";
        Expression(comb->value);
        break;
    }
    case tolk::Action::TestKind:
        out << "if: ";
        Expression(static_cast<TestAction *>(a)->condition);
        break;
    case tolk::Action::GotoKind: out << "goto:"; break;
    case tolk::Action::ResetKind:
    case tolk::Action::DszKind: {
        // Reset and dsz both act on a variable, which must have a bound number. The kind chooses
        // the word and the error text, and a 0 is written after the error.
        int v = Variable(static_cast<NumberAction *>(a)->number);
        if (v < 0) {
            bool reset = a->giveType() == tolk::Action::ResetKind;
            InternalError("rprint", reset ? 194 : 223,
                          reset ? "ResetAction::rprint : bad value" : "DszAction::rprint : bad value");
            v = 0;
        }
        out << (a->giveType() == tolk::Action::ResetKind ? "reset: " : "dsz: ") << v;
        break;
    }
    // For this action and the four below, the number names a row of the exec table.
    case tolk::Action::StartKind: out << "start: " << Exec(static_cast<NumberAction *>(a)->number); break;
    case tolk::Action::KillKind: out << "kill: " << Exec(static_cast<NumberAction *>(a)->number); break;
    case tolk::Action::SuspendKind: out << "suspend: " << Exec(static_cast<NumberAction *>(a)->number); break;
    case tolk::Action::ActivateKind: out << "activate: " << Exec(static_cast<NumberAction *>(a)->number); break;
    case tolk::Action::ReturnKind: out << "return: " << Exec(static_cast<NumberAction *>(a)->number); break;
    default: break;
    }
}

void Renumber::RenameItems(RenameList *list, Index (Renumber::*map)(Index)) {
    slist_iterator next(list);
    const char *separator = "";
    while (RenameEntry *e = static_cast<RenameEntry *>(next())) {
        // An entry with neither a name nor an item is passed over before the separator changes, so
        // it leaves no stray comma.
        if (e->new_name == nullptr && e->new_item.IsUndefined())
            continue;
        out << separator << e->old_name << " = ";
        if (e->new_name != nullptr)
            out << e->new_name;
        else
            out << (this->*map)(e->new_item);
        separator = ", ";
    }
}

// A Run whose module was not found stays a Run, its renamings written in the bound numbering.
void Renumber::RunForm(Run *run) {
    // A run of nets shares the text up to the closing bracket; the successor and target belong to
    // the Run statement alone.
    bool nets = run->giveType() == Run::RunNetKind;
    out << "Run: ";
    // Compares addresses, not letters, so the short form depends on equal names sharing one
    // string.
    if (run->local_name != run->module_name)
        out << Text(run->local_name) << "/";
    out << Text(run->module_name) << (nets ? "\n  [ " : " [ ");
    // A section appears when its list exists and closes with " ; ", so absent sections leave no
    // trace.
    if (run->renames->type_renames) {
        out << "types: ";
        RenameItems(run->renames->type_renames, &Renumber::Type);
        out << " ; ";
    }
    if (run->renames->constant_renames) {
        // Constants are renamed to whole expressions, not to table items, so RenameItems cannot
        // serve them.
        out << "constants: ";
        slist_iterator next(run->renames->constant_renames);
        const char *separator = "";
        while (ConstantRenameEntry *e = static_cast<ConstantRenameEntry *>(next())) {
            out << separator << e->old_name << " = ";
            Expression(e->value);
            separator = " , ";
        }
        out << " ; ";
    }
    if (run->renames->function_renames) {
        out << "functions: ";
        RenameItems(run->renames->function_renames, &Renumber::Function);
        out << " ; ";
    }
    if (run->renames->procedure_renames) {
        out << "procedures: ";
        RenameItems(run->renames->procedure_renames, &Renumber::Procedure);
        out << " ; ";
    }
    if (run->renames->task_renames) {
        out << "tasks: ";
        RenameItems(run->renames->task_renames, &Renumber::Task);
        out << " ; ";
    }
    if (run->renames->signal_renames) {
        out << "signals: ";
        // Signal is overloaded; the type of this pointer picks the version that takes an Index.
        Index (Renumber::*signal)(Index) = &Renumber::Signal;
        RenameItems(run->renames->signal_renames, signal);
        out << " ; ";
    }
    // A negative number means that the Run names no such signal; the mark for that depends on the
    // output format.
    if (run->first >= 0)
        out << Signal(run->first);
    else
        out << (IC8Mode ? "-" : "first:");
    out << "]";
    if (nets)
        return;
    // Runs of nets have returned above, so this cast is to the right class.
    RunStat *statement = static_cast<RunStat *>(run);
    // The order depends on the version of the module read: above 7 the successor comes first, as
    // in " (12) <4>", and below that the target does, as in " <4> (12)".
    if (m->version > 7)
        out << " (" << Continuation(statement->successor) << ") <" << Target(statement->target) << ">";
    else
        out << " <" << Target(statement->target) << "> (" << Continuation(statement->successor) << ")";
}

void Renumber::Statement(StatementEntry &s, ExpandedModule *root) {
    // Local statement 3 of an instance whose first statement is 10 becomes row 12.
    out << Num{s.number + r.first_statement - 1} << ": ";
    if (RunStat *run = s.AsRun()) {
        // A Run whose module was expanded turns into a jump to the son's first statement:
        // startpoint 1 in a son that begins at 40 gives "Goto: (40)". A startpoint of 0 means that
        // the son has nothing to execute, so the jump goes to where the son would return.
        ExpansionEntry *son = FindMySon(root, I, run);
        if (son == nullptr) {
            RunForm(run);
        } else {
            int start = son->module->statements->startpoint;
            out << "Goto: (" << (start > 0 ? start + son->renum.first_statement - 1 : son->renum.return_continuation)
                << ")";
        }
        PragmasLine(s.pragmas);
        return;
    }
    Instruction *instruction = s.AsInstruction();
    bool ic8 = m->version > 7;
    switch (instruction ? instruction->giveType() : Instruction::BaseKind) {
    case Instruction::ActionKind: {
        ActionInst *a = static_cast<ActionInst *>(instruction);
        out << "Action: [" << Action(a->action) << "] (" << Continuation(a->next) << ")";
        break;
    }
    case Instruction::GotoKind:
        out << "Goto: (" << Continuation(static_cast<Goto *>(instruction)->next) << ")";
        break;
    case Instruction::GoloopKind:
        out << "Goloop: (" << Continuation(static_cast<Goloop *>(instruction)->next) << ")";
        break;
    case Instruction::EmitKind:
    case Instruction::UpdatedKind: {
        SignalInstruction *e = static_cast<SignalInstruction *>(instruction);
        Index bound = Signal(e->signal);
        // A signal may be predefined in the module itself or become so through a renaming, hence
        // both tests. There is no signal row to emit then, and the statement only passes control
        // on.
        if (e->signal.IsPredefined() || bound.IsPredefined())
            out << "Goto: (" << Continuation(e->next) << ")";
        else
            out << (instruction->giveType() == Instruction::EmitKind ? "Emit: [" : "Updated: [") << bound << "] ("
                << Continuation(e->next) << ")";
        break;
    }
    case Instruction::ResetKind: {
        Reset *e = static_cast<Reset *>(instruction);
        out << "Reset: [" << Signal(e->signal) << "] (" << Continuation(e->next) << ")";
        break;
    }
    case Instruction::AccessKind: {
        Access *a = static_cast<Access *>(instruction);
        out << "Access: [";
        SignalList(a->accesses);
        out << "] (" << Continuation(a->next) << ")";
        break;
    }
    case Instruction::TestKind:
    case Instruction::PresentKind: {
        BranchInstruction *b = static_cast<BranchInstruction *>(instruction);
        if (instruction->giveType() == Instruction::TestKind) {
            out << "Test: [" << Action(static_cast<Test *>(b)->action) << "] (";
        } else {
            out << "Present: [";
            BooleanExpression(static_cast<Present *>(b)->condition);
            out << "] (";
        }
        out << Continuation(b->first);
        PragmasInLine(b->first_pragmas);
        out << "," << Continuation(b->second);
        PragmasInLine(b->second_pragmas);
        out << ")";
        break;
    }
    case Instruction::ParallelKind:
    case Instruction::EndScopeKind: {
        // EndScope derives from Parallel, so one cast serves both. The code stands in brackets for
        // Endscope and for modules of version above 7, and in braces for a Parallel of an older
        // one.
        Parallel *p = static_cast<Parallel *>(instruction);
        if (instruction->giveType() == Instruction::EndScopeKind)
            out << "Endscope: [" << p->code << "] (";
        else if (ic8)
            out << "Parallel: [" << p->code << "] (";
        else
            out << "Parallel: {" << p->code << "} (";
        ContinuationList(p->branches);
        out << ") <" << Target(p->target) << ">";
        break;
    }
    case Instruction::ForkKind: {
        Fork *f = static_cast<Fork *>(instruction);
        // The synchroniser is a statement and shifts with the branches.
        out << "Fork: {" << Continuation(f->synchroniser) << "} (";
        ContinuationList(f->branches);
        out << ")";
        break;
    }
    case Instruction::SigscopeKind:
    case Instruction::TrapscopeKind: {
        // The synchroniser goes through Continuation as well, so a local 0 there gets the
        // instance's return continuation.
        ScopeInstruction *scope = static_cast<ScopeInstruction *>(instruction);
        out << (instruction->giveType() == Instruction::SigscopeKind ? "Sigscope: [" : "Trapscope: [");
        SignalList(scope->accesses);
        out << "] {" << Continuation(scope->synchroniser) << "} (" << Continuation(scope->next) << ")";
        break;
    }
    case Instruction::ExitKind: {
        // Newer modules put the code before the synchroniser and older ones after it. The code
        // itself is not renumbered.
        Exit *e = static_cast<Exit *>(instruction);
        if (ic8)
            out << "Exit: [" << e->code << "] {" << Continuation(e->synchroniser) << "}";
        else
            out << "Exit: {" << Continuation(e->synchroniser) << "} " << e->code;
        break;
    }
    case Instruction::ReturnKind:
        out << "Return: 0";
        break;
    case Instruction::HaltKind: {
        // Qualified because inside this class Halt alone names the method that maps halt numbers.
        tolk::Halt *h = static_cast<tolk::Halt *>(instruction);
        out << "Halt: <" << Target(h->target) << "> " << Halt(h->halt);
        // An empty exec list is treated like a missing one, so no empty braces appear.
        if (h->execs != nullptr && !h->execs->IsEmpty()) {
            out << " {";
            NumberList(h->execs, &Renumber::Exec);
            out << "}";
        }
        break;
    }
    case Instruction::PauseKind: {
        Pause *p = static_cast<Pause *>(instruction);
        out << "Pause: ";
        // The execs come before the statement numbers, unlike in Halt, and are left out when there
        // are none.
        if (p->execs != nullptr && !p->execs->IsEmpty()) {
            out << "[";
            NumberList(p->execs, &Renumber::Exec);
            out << "] ";
        }
        out << "(" << Continuation(p->next) << ") <" << Target(p->target) << "> " << Halt(p->halt);
        break;
    }
    case Instruction::StayKind:
        out << "Stay: <" << Target(static_cast<Stay *>(instruction)->target) << "> ";
        break;
    case Instruction::BranchselKind: {
        Branchsel *b = static_cast<Branchsel *>(instruction);
        out << "Branchsel: [" << b->branch << "] <" << Target(b->target) << "> ";
        break;
    }
    case Instruction::WatchdogKind: {
        Watchdog *w = static_cast<Watchdog *>(instruction);
        // The two statements follow different rules for 0: test falls back on the return
        // continuation, target on the target continuation of the Run.
        out << "Watchdog: {" << Continuation(w->test) << "} <" << Target(w->target) << ">";
        break;
    }
    default:
        break;
    }
    PragmasLine(s.pragmas);
}

// Net modules.

bool Renumber::IsInputOutput(Index signal) {
    // Both bits must be set, so the masked flags are compared with the mask and not merely tested
    // for being nonzero. A predefined index or a number missing from the table gives false.
    const int inout = SignalEntry::InputFlag | SignalEntry::OutputFlag;
    return signal.IsInteger() && m->signals->Has(signal.Value()) &&
           ((*m->signals)[signal.Value()].flags & inout) == inout;
}

// The range test lets a signal outside the map count as not connected, so callers need not check
// the number first.
bool Renumber::Connected(Index signal) {
    return signal.IsInteger() && signal.Value() >= 0 && signal.Value() < int(r.signal_kinds.size()) &&
           r.signal_kinds[signal.Value()] == CONNECTED;
}

// The assignment procedure of the type of a variable of the owner, in the bound numbering.
Index Renumber::AssignProcedure(ExpansionEntry *owner, int variable) {
    // Stays undefined when the variable is not in the owner's table, which leads to the error
    // below.
    Index type;
    if (owner->module->variables->Has(variable))
        type = GiveFinalIndex((*owner->module->variables)[variable].type, owner->renum.declared->types, owner->module, "type");
    // A predefined type has no row in the final type table; its own index is what gets written as
    // the procedure.
    if (type.IsPredefined())
        return type;
    FinalType *t = type.IsInteger() ? Final.types.get(type.Value()) : nullptr;
    if (t == nullptr) {
        InternalError("rprint", 70, "GiveFinalAssignProc: undefined final type");
        return Index();
    }
    // The first operation of a final type is the one used to assign its values.
    return t->operations[0];
}

// A signal action on a signal connected to its father's signal moves the value between the two.
bool Renumber::ConnectedSignalAction(tolk::Action *a) {
    int kind = a->giveType();
    // Other kinds of action keep their ordinary form: false tells the caller to write it.
    if (kind != tolk::Action::PresentKind && kind != tolk::Action::InputKind && kind != tolk::Action::OutKind)
        return false;
    Index signal = static_cast<SignalAction *>(a)->signal;
    if (!Connected(signal))
        return false;
    int n = signal.Value();
    SignalEntry &s = (*m->signals)[n];
    // The father's signal, found by the bound number that the connexion recorded. Without a row
    // for it the action falls back to its ordinary form.
    FinalSignal *C = Final.signals.get(r.connected_signals[n]);
    if (C == nullptr)
        return false;
    // v is the variable on this instance's side; w is that of the father's signal, mapped through
    // its owner, since its declaration uses the owner's local numbers.
    int v = Variable(s.variable);
    int w = GiveFinalNumber(C->declaration->variable, C->owner->renum.variables, C->owner->module, "variable");
    const int multiple = SignalEntry::MultipleFlag;
    // Present and input bring the value in, output sends it out. With v = 8 and w = 3, an input is
    // written "(8) (3)", assigning variable 3 to 8, and an output "(3) (8)". When the receiving
    // signal is multiple, the value is combined into it instead of assigned.
    if (kind != tolk::Action::OutKind) {
        if (s.flags & multiple)
            out << "combine: " << Signal(n) << " " << w;
        else
            out << "call: " << AssignProcedure(I, s.variable) << " (" << v << ") (" << w << ")";
    } else if (C->declaration->flags & multiple) {
        // The number of a final signal is already a bound one and must not be mapped again.
        out << "combine: " << C->number << " " << v;
    } else {
        out << "call: " << AssignProcedure(C->owner, C->declaration->variable) << " (" << w << ") (" << v << ")";
    }
    return true;
}

// Maps a net number found in an expression. A predefined net is returned as it is; a number
// missing from the table, or one without a bound net, becomes an undefined index.
Index Renumber::Net(Index net, int j) {
    if (!net.IsInteger())
        return net;
    NetTable &t = *m->nets;
    int a = net.Value();
    if (!t.Has(a))
        return Index();
    NetEntry &e = t[a];
    // Null for a net that belongs to a run, whose data are in its connexion instead.
    StandardNet *n = e.run ? nullptr : e.net;
    // A son's input net of an input-output signal reads what its father's side gives.
    if (!I->isRoot() && !writing_inout_output && n != nullptr &&
        (n->kind == StandardNet::PresenceInput || n->kind == StandardNet::UpdatedInput) &&
        IsInputOutput(n->signal)) {
        int level = n->incarnation.level, s = n->signal.Value();
        // The father's side may itself have several copies, so the level and the incarnation j are
        // handed on to the lookup.
        int bound = n->kind == StandardNet::PresenceInput ? FinalPresenceInputNet(s, level, I, j)
                                                          : FinalUpdatedInputNet(s, level, I, j);
        return bound < 0 ? Index() : Numbered(bound);
    }
    int bound = GiveFinalNumber(a, I->Net().nets, m, "net");
    if (bound < 0)
        return Index();
    // Only a net written once per incarnation has a copy of the incarnation being written.
    bool per_level = e.run ? (e.run_net != nullptr && e.run_net->ConnexionOf(a) != nullptr &&
                              e.run_net->ConnexionOf(a)->level == 0)
                           : (n != nullptr && n->incarnation.level == 0);
    // A net at local level 0 has one row per bound level, in consecutive numbers, and the map
    // holds the first. With the first at 30, the copy for j = 2 is 32. Nets of other levels have a
    // single row and must not move.
    if (j >= 0 && per_level)
        bound += j;
    return Numbered(bound);
}

void Renumber::NetPragmas(const PragmaList &pragmas) {
    if (!pragmas.Empty())
        out << "\n";
    PragmasLine(pragmas);
}

void Renumber::NetExpression(const NetExpr &expr, int j) {
    // A literal is written bare, as in "!12"; the other types put their operands in parentheses,
    // as in "and: (4 !7)", with "!" before a net whose sign is set.
    if (expr.type != NetExpr::LiteralType)
        out << (expr.type == NetExpr::AndType ? "and: (" : "or: (");
    const char *separator = "";
    for (const SignedNetExpr &o : expr.operands) {
        out << separator << (o.sign ? "!" : "") << Net(o.net, j);
        separator = " ";
    }
    if (expr.type != NetExpr::LiteralType)
        out << ")";
}

namespace {

// The bound net of son signal s at a bound level: a copy of its level-0 net when the level is one of
// the son's list, else the net of the matching local level; -1 when none.
int SonSignalNet(ExpansionEntry *son, int s, int final_level, bool presence) {
    // The cross references are indexed by the son's local signal number; a module without them, or
    // a number out of range, yields no net.
    std::vector<NetXref> *xrefs = son->module->net_xrefs;
    if (xrefs == nullptr || s < 0 || s >= int(xrefs->size()))
        return -1;
    const NetXref &x = (*xrefs)[s];
    auto at = [&](int l) { return presence ? x.PresenceAt(l) : x.UpdatedAt(l); };
    // Turns a local net of the son into its bound row, or -1 when there is none.
    auto mapped = [&](int net) { return net >= 0 && net < int(son->Net().nets.size()) ? son->Net().nets[net] : -1; };
    // With levels 2 and 5 in the son's list and level 5 asked for, the position is 1; if the
    // level-0 net starts at row 40, its copy is row 41.
    for (size_t b = 0; b < son->Net().levels.size(); b++)
        if (son->Net().levels[b] == final_level && at(0) >= 0) {
            int n = mapped(at(0));
            return n < 0 ? -1 : n + int(b);
        }
    // Undoes the shift used for net rows: with first_level 4, bound level 5 is local level 2.
    // Local level 0 is excluded because the loop above has dealt with it.
    int local = final_level - son->first_level + 1;
    return local > 0 && at(local) >= 0 ? mapped(at(local)) : -1;
}

}  // namespace

// A signal net of a signal that sons are connected to also takes the sons' nets of its level.
void Renumber::SignalNetExpression(StandardNet &net, int j) {
    bool presence = net.kind == StandardNet::PresenceSignal;
    // A predefined signal cannot have a signal net. The error is reported, and the expression of
    // the net is still written.
    if (!net.signal.IsInteger()) {
        InputError(m, presence ? "sp: net for pre-defined signal" : "su: net for pre-defined signal");
        if (net.expr != nullptr) {
            out << "\n";
            NetExpression(*net.expr, j);
        }
        return;
    }
    int s = net.signal.Value();
    std::vector<int> sons;
    if (s >= 0 && s < int(I->Net().connect_refs.size())) {
        // The sons are asked for their net at the level of the very row being written, so copies
        // of a level-0 net each collect different nets.
        int final_level = GiveFinalLevel(net.incarnation.level, I, j);
        for (const ConnectRef &c : I->Net().connect_refs[s]) {
            int n = SonSignalNet(c.instance, c.signal, final_level, presence);
            if (n >= 0)
                sons.push_back(n);
        }
    }
    // With no son's net at this level, the expression goes out in its own form.
    if (sons.empty()) {
        if (net.expr != nullptr) {
            out << "\n";
            NetExpression(*net.expr, j);
        }
        return;
    }
    // Collected as text because the two sources differ: own operands are local and need mapping
    // and a sign, while the sons' nets are bound numbers already.
    std::vector<std::string> operands;
    if (net.expr != nullptr)
        for (const SignedNetExpr &o : net.expr->operands) {
            std::ostringstream text;
            text << (o.sign ? "!" : "") << Net(o.net, j);
            operands.push_back(text.str());
        }
    for (int n : sons)
        operands.push_back(std::to_string(n));
    out << "\n";
    // One operand is written without "or:". With own operands 4 and !6 and a son's net 31 the line
    // is "or: (4 !6 31)".
    if (operands.size() == 1) {
        out << operands[0];
        return;
    }
    out << "or: (";
    for (size_t k = 0; k < operands.size(); k++)
        out << (k > 0 ? " " : "") << operands[k];
    out << ")";
}

// A son's go, res, stay or kill control is the net its Run connects at the control's level.
void Renumber::ControlInput(StandardNet &net, int j) {
    // NetRow calls this for instances below the root; the connexions are known only when the
    // instance was made by a run of nets.
    RunNet *R = I->run != nullptr && I->run->giveType() == Run::RunNetKind ? static_cast<RunNet *>(I->run) : nullptr;
    int level = net.incarnation.level;
    if (level < 0) {
        InternalError("rprint_net", 1121, "Negative offset in GetConnexionLevel");
        return;
    }
    ConnexionSet *set = nullptr;
    // Which copy of the father's net to read; -1 when it has not been chosen by a position in the
    // father's list.
    int father_copy = -1;
    // A control above level 0 has one row and uses the connexions at the top level of the run. A
    // level-0 control has a row for each bound level, and level_sources tells which connexion
    // level gave row j and where that level stood in the father's list.
    if (R != nullptr && level > 0) {
        set = R->SetAt(R->top);
    } else if (R != nullptr && j >= 0 && j < int(I->Net().level_sources.size())) {
        set = R->SetAt(I->Net().level_sources[j].connexion_level);
        father_copy = I->Net().level_sources[j].father_position;
    }
    Connexion *found = nullptr;
    // No break, so of several connexions for the same control the last one counts.
    if (set != nullptr)
        for (Connexion *c : set->connexions)
            if (c->control == net.control)
                found = c;
    // Reached when the instance has no run of nets, the level has no set, or the set lacks this
    // control. No input is written for the net.
    if (found == nullptr) {
        char text[1024];
        snprintf(text, sizeof text, "no connection at level %d to module %s", level,
                 R != nullptr ? Text(R->module_name) : "");
        InputError(m, text);
        return;
    }
    // The connexion holds a local net of the father, so it must be mapped by a Renumber of the
    // father and not by this one.
    out << "\n" << Renumber(out, I->father).Net(found->net, father_copy);
}

// Writes what marks the kind of the net, after its levels and before its access list and
// expression. Many marks are wanted at the root only, since the interface of a son becomes plain
// nets inside the bound module.
void Renumber::NetKindPart(StandardNet &net, int j) {
    bool root = I->isRoot();
    switch (net.kind) {
    case StandardNet::ActionKind:
    case StandardNet::Ift:
        out << (net.kind == StandardNet::Ift ? " ift: " : " act: ") << Action(net.action.rank) << " "
            << net.action.occurrence;
        break;
    case StandardNet::Aquire:
        out << " ina: " << Signal(net.signal) << " act: " << Action(net.action.rank) << " " << net.action.occurrence;
        break;
    case StandardNet::PresenceSignal:
        // A connected signal is represented by its father's signal, so the son's net loses the
        // mark and stays as an ordinary net that the father's signal net can read.
        if (!Connected(net.signal))
            out << " sp: " << Signal(net.signal) << (net.single ? " single:" : "");
        break;
    case StandardNet::UpdatedSignal:
        if (!Connected(net.signal))
            out << " su: " << Signal(net.signal);
        break;
    case StandardNet::PresenceInput:
    case StandardNet::UpdatedInput: {
        bool presence = net.kind == StandardNet::PresenceInput;
        const char *word = presence ? " inp: " : " inu: ";
        // At the root an input net stays an input of the bound module, with the action that tests
        // it, if one is defined.
        if (root || !net.signal.IsInteger()) {
            out << word << Signal(net.signal);
            if (presence && net.action.isDefined())
                out << " ift: " << Action(net.action.rank) << " " << net.action.occurrence;
        } else if (IsInputOutput(net.signal)) {
            // Readers of this net are sent to the father's side by Net, so the row itself only
            // needs a constant.
            out << "\n$0";
        } else {
            int s = net.signal.Value(), level = net.incarnation.level;
            // A plain input of a son reads the net found on the father's side. Without one, the
            // input mark is kept if the signal has a bound number; otherwise the row is the
            // constant $1.
            int bound = presence ? FinalPresenceInputNet(s, level, I, j) : FinalUpdatedInputNet(s, level, I, j);
            if (bound >= 0)
                out << "\n" << bound;
            else if (Signal(net.signal).IsInteger())
                out << word << Signal(net.signal);
            else
                out << "\n$1";
        }
        break;
    }
    case StandardNet::PresenceOutput:
    case StandardNet::UpdatedOutput:
        // An output below the root keeps no mark, just its expression.
        if (root) {
            out << (net.kind == StandardNet::PresenceOutput ? " outp: " : " outu: ") << Signal(net.signal);
            if (net.action.isDefined())
                out << " act: " << Action(net.action.rank) << " " << net.action.occurrence;
        }
        break;
    case StandardNet::Haltin:
        out << " haltin: ";
        // A halt index that is not a number has no shift to apply.
        if (net.halt.IsInteger())
            out << Halt(net.halt.Value());
        else
            out << net.halt;
        break;
    case StandardNet::Sel: out << " sel:"; break;
    case StandardNet::Selinc: out << " selinc:"; break;
    case StandardNet::Register:
        if (net.halt.IsInteger())
            out << " halt: " << Halt(net.halt.Value());
        break;
    case StandardNet::Control:
        // The root's controls are named as inputs of the module, with "root" added to the name of
        // the select control. Below the root, where ControlInput supplies the nets, only the
        // select control keeps a mark.
        if (root)
            out << " " << NetControlName[net.control] << (net.control == NetSel ? "root" : "") << ":";
        else if (net.control == NetSel)
            out << " selinc:";
        break;
    case StandardNet::Trace: out << "trace:"; break;
    case StandardNet::SignalTrace: out << "trace: sp: " << Signal(net.signal); break;
    case StandardNet::ActionTrace:
    case StandardNet::IftTrace:
        out << (net.kind == StandardNet::ActionTrace ? "trace: act: " : "trace: ift: ") << Action(net.action.rank)
            << " " << net.action.occurrence;
        break;
    default: break;
    }
}

void Renumber::NetRow(StandardNet &net, int number, int j, const PragmaList &pragmas) {
    bool root = I->isRoot();
    // The instance of a net is an entry of the module's own instance table, so it moves by the
    // same offset as the locators.
    out << number << ": " << Text(net.name) << " " << net.instance + I->offset << " ";
    if (net.hasIncarnation()) {
        // Copy j of a level-0 net takes its level from the list. Other nets shift: local level 2
        // under first_level 4 is written as 5. The depth shifts the same way in both cases.
        int level = j >= 0 && j < int(I->Net().levels.size()) ? I->Net().levels[j] : net.incarnation.level + I->first_level - 1;
        out << level << "/" << net.incarnation.depth + I->first_level - 1;
    }
    bool output = net.kind == StandardNet::PresenceOutput || net.kind == StandardNet::UpdatedOutput;
    // Must be set before the parts below call Net, as it changes how they resolve input nets.
    if (output && IsInputOutput(net.signal))
        writing_inout_output = 1;
    NetKindPart(net, j);
    if (net.has_access && !net.access.empty()) {
        out << "\naccess: (";
        for (const Index &a : net.access)
            out << Net(a, j) << " ";
        out << ")";
    }
    bool input = net.kind == StandardNet::PresenceInput || net.kind == StandardNet::UpdatedInput;
    if (net.kind == StandardNet::Register) {
        // A register is written as its initial value followed by its input net, in place of an
        // expression.
        out << "\nreg: " << net.init << " " << Net(net.input, j);
    } else if (net.kind == StandardNet::PresenceSignal || net.kind == StandardNet::UpdatedSignal) {
        SignalNetExpression(net, j);
    } else if (net.kind == StandardNet::Control && !root && net.control <= NetKill) {
        // Relies on the order of the control enumeration: the controls up to NetKill are fed
        // through the run's connexions, and later ones fall through to their own expression.
        ControlInput(net, j);
    } else if (net.kind == StandardNet::SignalTrace && !root && Connected(net.signal)) {
        // The trace of a connected signal follows a presence net of the signal it is connected to,
        // which is looked up in the owner of that signal.
        FinalSignal *F = Final.signals.get(r.connected_signals[net.signal.Value()]);
        out << "\n";
        if (F == nullptr) {
            out << "$1";
        } else {
            std::vector<NetXref> *xrefs = F->owner->module->net_xrefs;
            int presence = -1;
            // The local number of the signal in its owner must lie within the cross references
            // before it is used as an index.
            if (xrefs != nullptr && F->local >= 0 && F->local < int(xrefs->size()))
                for (auto &level : (*xrefs)[F->local].presence)
                    if (level.second >= 0) {
                        // The first level with a presence net is enough; "$0" is written when no
                        // level has one.
                        presence = level.second;
                        break;
                    }
            if (presence < 0)
                out << "$0";
            else
                out << F->owner->Net().nets[presence];
        }
    } else if (net.expr != nullptr && !input) {
        // Inputs do not come here, as NetKindPart has already written what their row holds.
        out << "\n";
        NetExpression(*net.expr, j);
    }
    // One Renumber writes all the rows of an instance, so the mark must not reach the next row.
    writing_inout_output = 0;
    NetPragmas(pragmas);
}

// The nets of a run whose son exists: each feeds one control of the son from the father's side, or
// reads one of the son's.
void Renumber::ConnexionNets(NetEntry &e, RunNet *R, ExpansionEntry *son) {
    // Finds which control, and at which level, this net of the run stands for.
    Connexion *C = R->ConnexionOf(e.number);
    if (C == nullptr) {
        char text[64];
        snprintf(text, sizeof text, "missing connexion for net %d", e.number);
        InputError(m, text);
        return;
    }
    // The depth that the run has in the bound numbering, used for all rows of this net.
    int depth = R->top + I->first_level - 1;
    // Gives the bound row of the son's control net at local level 0 or 1, or -1 when the son has
    // none.
    auto son_control = [&](int level) {
        int n = son->module->nets->controls[C->control][level];
        return n >= 0 && n < int(son->Net().nets.size()) ? son->Net().nets[n] : -1;
    };
    // Writes one row, named after the run and the control, whose expression is the son's control
    // net.
    auto row = [&](int number, int level) {
        out << number << ": " << Text(R->local_name) << "_" << NetControlUpName[C->control] << " "
            << R->instance + I->offset << " " << level << "/" << depth << "\n";
        int source;
        // A connexion at the run's top level meets the son's level 1. One at a lower level belongs
        // to the son's level 0, which has a copy per bound level: if the son's levels are 3 and 6,
        // the row for level 6 reads the second copy, one past the first.
        if (C->level == R->top) {
            source = son_control(1);
        } else {
            int position = -1;
            for (size_t b = 0; b < son->Net().levels.size() && position < 0; b++)
                if (son->Net().levels[b] == level)
                    position = int(b);
            // The son's list must contain each level that the run connects; otherwise there is no
            // copy to name.
            if (position < 0) {
                InternalError("netbind", 98, "Level not found in levels table");
                return;
            }
            source = son_control(0);
            if (source >= 0)
                source += position;
        }
        // An undefined index is written when the son has no such control net.
        out << (source >= 0 ? Numbered(source) : Index());
        NetPragmas(e.pragmas);
    };
    int first = I->Net().nets[e.number];
    // A connexion above level 0 has a single row at its shifted level.
    if (C->level != 0) {
        row(first, C->level + I->first_level - 1);
        return;
    }
    // A level-0 connexion repeats for the bound levels of this instance, in the consecutive rows
    // reserved for it.
    for (size_t k = 0; k < I->Net().levels.size(); k++)
        row(first + int(k), I->Net().levels[k]);
}

// A run whose module was not found keeps its form, with its connexions in the bound numbering.
void Renumber::UnresolvedRunNet(RunNet *R) {
    // The run's nets take a block of rows, written as a range. If its first net is bound to 20 and
    // the net after its last to 26, the range is "20-25". The extra element at the end of the map
    // makes last + 1 valid even for the last net of the module.
    out << I->Net().nets[R->number] << "-" << I->Net().nets[R->last + 1] - 1 << ": ";
    RunForm(R);
    out << "\n";
    if (R->set_count > 0) {
        out << "  {" << R->instance + I->offset << "\n";
        // The sets are stored by level; placing them by their id brings back one order over all
        // levels.
        std::vector<ConnexionSet *> read(R->set_count, nullptr);
        for (auto &level : R->sets)
            for (ConnexionSet *set : level.second)
                if (set->id >= 0 && set->id < R->set_count)
                    read[set->id] = set;
        int depth = R->top + I->first_level - 1;
        for (ConnexionSet *set : read) {
            // An id without a set, or a set without connexions, gives no line.
            if (set == nullptr || set->connexions.empty())
                continue;
            int level = set->incarnation.level;
            // One line of connexions: the bound level, the depth, then each control with the net
            // that feeds it.
            auto line = [&](int final_level, int j) {
                out << "   " << final_level << "/" << depth << ":";
                for (Connexion *c : set->connexions)
                    out << " " << NetControlName[c->control] << ": " << Net(c->net, j);
                out << "\n";
            };
            // A set above level 0 gives one shifted line. A level-0 set gives one for each bound
            // level, with the nets of the matching copy.
            if (level != 0)
                line(level + I->first_level - 1, -1);
            else
                for (size_t k = 0; k < I->Net().levels.size(); k++)
                    line(I->Net().levels[k], int(k));
        }
        out << "  }";
    }
    // An empty list, just to end the line.
    PragmasLine(PragmaList());
}

void Renumber::NetRows(int i, ExpandedModule *root) {
    NetEntry &e = (*m->nets)[i];
    if (e.run) {
        RunNet *R = e.run_net;
        if (R == nullptr)
            return;
        // With a son, each net of the run writes its own rows. Without one, the first net writes
        // the block for the whole run and the others write nothing.
        if (ExpansionEntry *son = FindMySon(root, I, R))
            ConnexionNets(e, R, son);
        else if (R->number == i)
            UnresolvedRunNet(R);
        return;
    }
    if (e.net == nullptr)
        return;
    int first = I->Net().nets[i];
    // The value -1 tells NetRow and Net that the row is not one of several copies.
    if (e.net->incarnation.level != 0 || !e.net->hasIncarnation()) {
        NetRow(*e.net, first, -1, e.pragmas);
        return;
    }
    // The same count and order of copies that Net assumes when it adds j to the first number.
    for (size_t k = 0; k < I->Net().levels.size(); k++)
        NetRow(*e.net, first + int(k), int(k), e.pragmas);
}

// The blank line parts the tables. Printers that return early on an empty table skip this as well.
void PrintEndOfTable(std::ostream &out) {
    out << "end:\n\n";
}

void PrintHeader(std::ostream &out, ExpandedModule *root, Module *m) {
    // Net modules have a header of their own, the only one that keeps the main mark.
    if (root->kind == ModuleKind::Net) {
        out << "sc7:\n" << ((m->flags & Module::MainFlag) ? "main: " : "") << "module: " << m->name << "\n";
        return;
    }
    // The comment after the format line tells that no Run in the tree is left without its module.
    out << (root->open ? "ic8:\n" : "ic8:\t-- closed\n") << "module: " << m->name << "\n";
}

// Joins the instance tables of the tree into one and, on the way, sets the offsets that later
// tables use to move instance numbers.
void PrintInstances(std::ostream &out, ExpandedModule *root) {
    // A separate pass, as the total goes in front of the rows. Tables of 2, 3 and 1 entries get
    // offsets 0, 2 and 5 and a total of 6.
    int total = 0;
    for (ExpansionEntry *e : root->expansions) {
        e->offset = total;
        total += e->module->instances->count;
    }
    // The root comes first and has offset 0, so its local entry number is already the bound one.
    int R = root->expansions.front()->module->instances->root;
    out << "\ninstances: " << total << "\nroot: " << R << "\n";
    for (ExpansionEntry *e : root->expansions) {
        InstanceTable &table = *e->module->instances;
        for (int i = 0; i < table.count; i++) {
            InstanceEntry &entry = table[i];
            bool module_root = i == table.root;
            out << e->offset + i << ": ";
            // The root entry of a son shows the name that the Run gave it; if that is the same
            // string as the module's name, the entry's own local name is tried next.
            if (module_root && e->run != nullptr && e->run->local_name != entry.module_name)
                out << Text(e->run->local_name) << "/";
            else if (entry.local_name != entry.module_name)
                out << Text(entry.local_name) << "/";
            out << Text(entry.module_name) << " ";
            // Entries inside a module move by the module's offset. The root entry of a son hangs
            // from the root entry of its father, and the root of the tree is its own father.
            if (!module_root)
                out << entry.father + e->offset;
            else if (e->father != nullptr)
                out << e->father->module->instances->root + e->father->offset;
            else
                out << R;
            out << " " << Text(entry.directory) << " " << Text(entry.file_name);
            PragmaListIterator next(entry.pragmas);
            while (Pragma *p = next()) {
                int kind = p->Kind();
                // Dropped here because the place of a son's root entry is written anew from the
                // Run below.
                if (kind == Pragma::InstancePragmaKind && module_root)
                    continue;
                out << " ";
                // These three kinds carry an instance number after line and column; it moves to
                // the bound numbering, and each is rebuilt as its own kind.
                if (kind == Pragma::LcPragmaKind || kind == Pragma::LcEndPragmaKind || kind == Pragma::InstancePragmaKind) {
                    LcPragma *lc = static_cast<LcPragma *>(p);
                    int moved = lc->InstanceNum() + e->offset;
                    if (kind == Pragma::LcPragmaKind)
                        out << LcPragma(lc->LineNum(), lc->ColumnNum(), moved);
                    else if (kind == Pragma::LcEndPragmaKind)
                        out << LcEndPragma(lc->LineNum(), lc->ColumnNum(), moved);
                    else
                        out << InstancePragma(lc->LineNum(), lc->ColumnNum(), moved);
                } else {
                    out << *p;
                }
            }
            // The place of the Run that made the instance.
            if (module_root && e->run != nullptr) {
                // The Run's own locator is preferred. Without one, and when the father has
                // statements, the locator of the Run's statement row is taken.
                Pragma *at = e->run->pragmas.GetPragmaOfKind(Pragma::LcPragmaKind);
                if (at == nullptr && e->father->module->kind != ModuleKind::Net &&
                    e->father->module->statements->Has(e->run->number))
                    at = (*e->father->module->statements)[e->run->number].pragmas.GetPragmaOfKind(Pragma::LcPragmaKind);
                if (at != nullptr) {
                    LcPragma *lc = static_cast<LcPragma *>(at);
                    // The place lies in the father's source, so the father's offset is given, not
                    // that of the son.
                    out << " " << InstancePragma(lc->LineNum(), lc->ColumnNum(), e->father->offset);
                }
            }
            out << "\n";
        }
    }
    PrintEndOfTable(out);
}

void PrintFinalTypeTable(std::ostream &out) {
    if (Final.types.count() == 0)
        return;
    out << "types: " << Final.types.count() << "\n";
    for (int n = 0; n < Final.types.count(); n++) {
        FinalType *t = Final.types.get(n);
        out << n << ": " << Text(t->name);
        for (const Index &operation : t->operations)
            out << " " << operation;
        Renumber(out, t->owner).PragmasLine(t->pragmas);
    }
    PrintEndOfTable(out);
}

void PrintFinalConstTable(std::ostream &out) {
    if (Final.constants.count() == 0)
        return;
    out << "constants: " << Final.constants.count() << "\n";
    for (int n = 0; n < Final.constants.count(); n++) {
        FinalConstant *c = Final.constants.get(n);
        // The value may mention constants and functions by local number, so it has to be printed
        // with the maps of the instance that declared it.
        Renumber owner(out, c->owner);
        out << n << ": " << Text(c->name) << " " << c->type;
        if (c->declaration->value != nullptr) {
            out << " value: ";
            owner.Expression(c->declaration->value);
        }
        owner.PragmasLine(c->pragmas);
    }
    PrintEndOfTable(out);
}

void PrintFinalFunctTable(std::ostream &out) {
    if (Final.functions.count() == 0)
        return;
    out << "functions: " << Final.functions.count() << "\n";
    for (int n = 0; n < Final.functions.count(); n++) {
        FinalFunction *f = Final.functions.get(n);
        // Argument and result types come from the final row, not from the declaration, and are not
        // mapped again.
        out << n << ": " << Text(f->name) << " (" << f->arguments << "): " << f->result;
        Renumber(out, f->owner).PragmasLine(f->declaration->pragmas);
    }
    PrintEndOfTable(out);
}

// Procedures and tasks have rows of the same form; the keyword brings its colon and blank.
void PrintProcedures(std::ostream &out, const char *keyword, TokenTable<FinalProcedure> &table) {
    if (table.count() == 0)
        return;
    out << keyword << table.count() << "\n";
    for (int n = 0; n < table.count(); n++) {
        FinalProcedure *p = table.get(n);
        out << n << ": " << Text(p->name) << " (" << p->references << ") (" << p->values << ")";
        Renumber(out, p->owner).PragmasLine(p->declaration->pragmas);
    }
    PrintEndOfTable(out);
}

void PrintFinalSignalTable(std::ostream &out, ExpandedModule *root) {
    // Stored before the early return, so that the net table can state the count even when it is 0.
    root->signal_count = Final.signals.count();
    if (Final.signals.count() == 0)
        return;
    out << "signals: " << Final.signals.count() << "\n";
    const int scoped = SignalEntry::LocalFlag | SignalEntry::ExceptionFlag | SignalEntry::TrapFlag;
    const int exception = SignalEntry::ExceptionFlag | SignalEntry::TrapFlag;
    for (int n = 0; n < Final.signals.count(); n++) {
        FinalSignal *f = Final.signals.get(n);
        SignalEntry &s = *f->declaration;
        Renumber owner(out, f->owner);
        bool extended = s.flags & SignalEntry::ExtendedFlag;
        int local = f->local;
        // The kind is looked up in the owner's map by local number, since the final row stands for
        // a signal of that instance.
        bool connected = f->owner->renum.signal_kinds[local] == CONNECTED;
        out << n << ":";
        // A connected signal is shown as a nameless local: the name and the input and output
        // actions are left out here, and the bool part further down.
        if (connected) {
            out << " local: ";
        } else {
            out << " " << s.TypeName() << ": ";
            if (f->name != nullptr)
                out << f->name << " ";
            if (s.input_action != -1)
                out << owner.Action(s.input_action) << " ";
            if (s.output_action != -1)
                out << owner.Action(s.output_action) << " ";
        }
        // A pure signal has no value, so its variable, reset action and combination function are
        // skipped.
        if (s.flags & SignalEntry::PureFlag) {
            out << "pure: ";
        } else {
            if (s.flags & SignalEntry::SingleFlag)
                out << "single: ";
            else if (s.flags & SignalEntry::MultipleFlag)
                out << "multiple: ";
            out << owner.Variable(s.variable) << " " << owner.Action(s.reset_action) << " ";
            // Extended signals have three more fields for the previous value, dashed when there is
            // none. Numbers taken from the declaration are local and get mapped; the others were
            // made in the bound numbering and are written as they stand.
            if (extended) {
                if (!f->has_previous)
                    out << "- - - ";
                else if (f->previous_from_declaration)
                    out << owner.Variable(f->previous_variable) << " " << owner.Action(f->previous_reset_action) << " "
                        << owner.Action(f->previous_update_action) << " ";
                else
                    out << f->previous_variable << " " << f->previous_reset_action << " "
                        << f->previous_update_action << " ";
            }
            if (s.flags & SignalEntry::MultipleFlag)
                out << " " << owner.Function(s.combination);
        }
        // A boolean of -1 means that the signal has none. The action that resets it is written for
        // extended signals only.
        if (s.boolean != -1 && !connected) {
            out << " bool: " << owner.Variable(s.boolean);
            if (extended)
                out << " " << owner.Action(s.boolean_reset_action) << " ";
        }
        if (extended && !(s.flags & exception)) {
            if (f->previous >= 0)
                out << "previous: " << f->previous << " ";
            else
                out << (IC8Mode ? "previous: - " : "previous: first: ");
        }
        if (!extended) {
            if ((connected || (s.flags & scoped)) && f->name != nullptr)
                out << " " << NamePragma(f->name);
            if (!(s.flags & exception))
                out << " " << PreviousPragma(f->previous >= 0 ? f->previous : -1);
        }
        PragmaListIterator next(s.pragmas);
        while (Pragma *p = next()) {
            int kind = p->Kind();
            if (kind == Pragma::NamePragmaKind || kind == Pragma::PreviousPragmaKind ||
                kind == Pragma::FirstPreviousPragmaKind)
                continue;
            out << " ";
            PrintPragmaWithOffset(out, p, f->owner->offset);
        }
        out << "\n";
    }
    PrintEndOfTable(out);
}

// The root module's relations, as read.
void PrintRelations(std::ostream &out, Module *m) {
    if (m->implications->count > 0) {
        out << "implications: " << m->implications->count << "\n";
        for (int i = 0; i < m->implications->count; i++) {
            ImplicationEntry &e = (*m->implications)[i];
            out << i << ": " << e.premise << " " << e.implied << " " << e.pragmas << "\n";
        }
        PrintEndOfTable(out);
    }
    if (m->exclusions->count > 0) {
        out << "exclusions: " << m->exclusions->count << "\n";
        for (int i = 0; i < m->exclusions->count; i++) {
            ExclusionEntry &e = (*m->exclusions)[i];
            out << i << ": (";
            // Without a signal list the parentheses stay empty, so the row keeps its form.
            if (e.signals != nullptr)
                out << *e.signals;
            out << ") " << e.pragmas << "\n";
        }
        PrintEndOfTable(out);
    }
}

void PrintFinalVariableTable(std::ostream &out) {
    if (Final.variables.empty())
        return;
    out << "variables: " << Final.variables.size() << "\n";
    for (FinalVariable &v : Final.variables) {
        Renumber owner(out, v.instance);
        out << v.number << ": " << owner.Type(v.declaration->type);
        if (v.declaration->value != nullptr) {
            out << " value: ";
            owner.Expression(v.declaration->value);
        }
        PragmaListIterator next(v.declaration->pragmas);
        while (Pragma *p = next()) {
            out << " ";
            // The first three kinds name a signal, which must be mapped like other signal numbers;
            // the remaining ones need at most a moved locator.
            switch (p->Kind()) {
            case Pragma::SigBoolPragmaKind:
                out << SigBoolPragma(owner.Signal(static_cast<IndexPragma *>(p)->GetIndex()));
                break;
            case Pragma::SigValPragmaKind:
                out << SigValPragma(owner.Signal(static_cast<IndexPragma *>(p)->GetIndex()));
                break;
            case Pragma::PreValPragmaKind:
                out << PreValPragma(owner.Signal(static_cast<IndexPragma *>(p)->GetIndex()));
                break;
            default:
                PrintPragmaWithOffset(out, p, v.instance->offset);
                break;
            }
        }
        out << "\n";
    }
    PrintEndOfTable(out);
}

void PrintFinalExecTable(std::ostream &out) {
    if (Final.execs.empty())
        return;
    out << "execs: " << Final.execs.size() << "\n";
    for (FinalExec &x : Final.execs) {
        // The task, the return signal, the references and the values are all local to the instance
        // that holds the exec.
        Renumber owner(out, x.instance);
        ExecEntry &e = *x.declaration;
        out << x.number << ": " << owner.Task(e.task) << " " << owner.Signal(e.return_signal) << " (";
        // References are variable numbers and values are expressions; a null list leaves its
        // parentheses empty.
        if (e.references != nullptr)
            for (int i = 0; i < e.references->Length(); i++)
                out << (i > 0 ? "," : "") << owner.Variable((*e.references)[i]);
        out << ") (";
        owner.Expressions(e.values);
        out << ")";
        owner.PragmasLine(e.pragmas);
    }
    PrintEndOfTable(out);
}

// Rows are numbered by their place in the final list, so that order must agree with the numbers in
// the action maps of the instances.
void PrintFinalActionTable(std::ostream &out) {
    if (Final.actions.empty())
        return;
    out << "actions: " << Final.actions.size() << "\n";
    int number = 0;
    for (FinalAction &a : Final.actions) {
        Renumber owner(out, a.instance);
        out << number++ << ": ";
        // Null unless the action is a call, the one kind that can be rewritten in the two cases
        // below.
        CallAction *call = a.action->giveType() == Action::CallKind ? static_cast<CallAction *>(a.action) : nullptr;
        // A call tied to a combined signal becomes a combine into that signal, given by its bound
        // number. The procedure and the references are dropped and the values kept.
        if (a.combine_signal != -1 && call != nullptr) {
            out << "combine: " << a.combine_signal << " ";
            owner.Expressions(call->values);
        } else if (a.Redirected()) {
            if (call == nullptr) {
                InternalError("actbind", 290, "Bad assignment procedure for pre");
                continue;
            }
            // The redirected variable takes the place of the call's references and is written as
            // held; the procedure and the values are still mapped.
            out << "call: " << owner.Procedure(call->procedure) << " (" << a.redirected_variable << ") (";
            owner.Expressions(call->values);
            out << ")";
        } else {
            owner.Action(a.action);
        }
        owner.PragmasLine(*a.pragmas);
    }
    PrintEndOfTable(out);
}

void PrintFinalHaltTable(std::ostream &out) {
    ExpansionEntry *root = Final.root;
    out << (IC8Mode ? "pauses: " : "halts: ") << Final.next_halt << "\n" << "0:";
    if (root->module->halts->count > 0)
        Renumber(out, root).PragmasLine((*root->module->halts)[0].pragmas);
    else
        out << "\n";
    // The local halts from 1 up follow, table after table: tables of 3 and 2 entries give rows 1
    // and 2, then 3. The order of this list must therefore be the one in which first_halt was
    // handed out, or Halt would point at the wrong rows.
    int k = 1;
    for (FinalHalt &h : Final.halts)
        for (int i = 1; i < h.halts->count; i++) {
            out << k++ << ":";
            Renumber(out, h.instance).PragmasLine((*h.halts)[i].pragmas);
        }
    PrintEndOfTable(out);
}

// Statement 0 is a return common to the whole bound module, written once in the header; the
// instances add their rows from local 1 on.
void PrintFinalStatTable(std::ostream &out, ExpandedModule *root) {
    ExpansionEntry *top = root->expansions.front();
    out << "statements: " << Final.next_statement << "\n"
        << "startpoint: " << root->startpoint << "\n"
        << "goloops: " << root->goloops << "\n"
        << "exitlevels: " << root->exitlevels << "\n"
        << "0: Return: 0";
    StatementTable &statements = *top->module->statements;
    Instruction *first = statements.count > 0 ? statements[0].AsInstruction() : nullptr;
    if (first != nullptr && first->giveType() == Instruction::ReturnKind)
        Renumber(out, top).PragmasLine(statements[0].pragmas);
    else
        out << "\n";
    for (ExpansionEntry *e : root->expansions) {
        StatementTable &table = *e->module->statements;
        Renumber instance(out, e);
        for (int i = 1; i < table.count; i++)
            if (table[i].number != -1)
                instance.Statement(table[i], root);
    }
    PrintEndOfTable(out);
}

void PrintFinalNetTable(std::ostream &out, ExpandedModule *root) {
    // The signal count was stored by PrintFinalSignalTable, which must have run for this root
    // before.
    out << "nets: " << root->net_count << "\n"
        << "registers: " << root->registers << "\n"
        << "signals: " << root->signal_count << "\n";
    for (ExpansionEntry *e : root->expansions) {
        Renumber instance(out, e);
        // Goes through local nets in order; NetRows decides how many rows each one gives, from
        // none to one for each bound level.
        for (int i = 0; i < e->module->nets->count; i++)
            instance.NetRows(i, root);
    }
    PrintEndOfTable(out);
}

}  // namespace

// The Final tables must hold the contents of this root when it is called, since most printers
// below read them and not the root.
void PrintBoundModule(std::ostream &out, ExpandedModule *root) {
    Module *m = root->expansions.front()->module;
    PrintHeader(out, root, m);
    PrintInstances(out, root);
    PrintFinalTypeTable(out);
    PrintFinalConstTable(out);
    PrintFinalFunctTable(out);
    PrintProcedures(out, "procedures: ", Final.procedures);
    PrintFinalSignalTable(out, root);
    // The relations take no Renumber, so they are written for the root module alone.
    PrintRelations(out, m);
    PrintFinalVariableTable(out);
    PrintProcedures(out, "tasks: ", Final.tasks);
    PrintFinalExecTable(out);
    PrintFinalActionTable(out);
    PrintFinalHaltTable(out);
    if (root->kind == ModuleKind::Net)
        PrintFinalNetTable(out, root);
    else
        PrintFinalStatTable(out, root);
    out << "endmodule:\n\n";
}

}  // namespace tolk
