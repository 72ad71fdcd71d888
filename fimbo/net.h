// The net model of the blif reader: the module, its wire names (NetIdent), the nets that give
// each name its logic, and the expressions of that logic.
//
// The control-table reader makes the module and the nets the table declares (action inputs and
// calls, action results, registers, the return and halting outputs); the netlist reader names
// wires and records covers and latches; Module::Bind turns the records into nets, joining them to
// the table's nets by name. Nothing of the model is freed: the run ends right after writing.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fimbo/settings.h"
#include "tessil/cell_list.h"
#include "tessil/index.h"
#include "tessil/pragma_list.h"

namespace fimbo {

class Net;
class NetIdent;
class Expression;
class WireExpression;
class InputActNet;
class OutputActNet;
class Bindable;
class Module;

// A list of references in insertion order; it never owns what it references.
template <class T> class RefList : public tessil::CellList<T *> {
public:
    using Cell = typename tessil::CellList<T *>::Cell;
    void Append(T &item) { tessil::CellList<T *>::Append(&item); }
    Cell *First() const { return this->FirstCell(); }
    T *Head() const { return this->FirstCell() ? this->FirstCell()->item : nullptr; }
};

// Each call returns the next element, null after the last.
template <class T> class RefListIterator {
public:
    explicit RefListIterator(const RefList<T> &list) : next(list.First()) {}
    T *operator()() {
        if (!next) return nullptr;
        T *item = next->item;
        next = next->next;
        return item;
    }

private:
    typename RefList<T>::Cell *next;
};

using NetIdentList = RefList<NetIdent>;
using NetIdentListIterator = RefListIterator<NetIdent>;
using InputActNetList = RefList<InputActNet>;
using OutputActNetList = RefList<OutputActNet>;
using BindableList = RefList<Bindable>;
using WireExpressionList = RefList<WireExpression>;
using WireExpressionListIterator = RefListIterator<WireExpression>;

// The calls an action call follows, in the order the table gives them. A table can list tens of
// millions of them: they are held one pointer each, side by side.
class CallList {
public:
    void Append(NetIdent &call) { items.push_back(&call); }
    int Length() const { return int(items.size()); }
    NetIdent *Head() const { return items.empty() ? nullptr : items.front(); }
    NetIdent *At(std::size_t k) const { return items[k]; }
    std::size_t Size() const { return items.size(); }
    void Clear() { items.clear(); }

private:
    std::vector<NetIdent *> items;
};

// The phase of a cover character or of a latch's initial value.
enum Phase : int { NoPhase = 0, PhaseOne = 1, PhaseZero = 2, DontCare = 3 };
using PhaseList = std::vector<Phase>;

// One cover row: its input phases and its output phase.
struct SingleOutput {
    PhaseList inputs;
    Phase output;
};
// A cover: its rows in the order written.
using SingleOutputList = std::vector<SingleOutput>;

// A wire name of the module.
class NetIdent {
public:
    explicit NetIdent(char *name);
    NetIdent(const NetIdent &) = delete;
    NetIdent &operator=(const NetIdent &) = delete;

    const char *Name() const { return name; }
    int LineNum() const { return line; }
    void SetLine(int l) { line = l; }
    int Usage() const { return usage; }
    void IncrUsage() { usage++; }
    Net *GetNet() const { return net; }
    // The identifier's net becomes n, and n's identifier this one.
    void SetNet(Net &n);
    int IsNullNet() const { return net == nullptr; }
    int IsDefined() const;
    int IsOutput() const;
    int IsInput() const;
    // Forwarded to the net; without a net, error "null net in wire".
    void SetPrevActList(CallList &calls);
    int NumEquation() const;

    int IsOptimised() const { return optimised; }
    void SetOptimised() { optimised = 1; }
    void SetOptimisedRef(Expression &e) { optimisedRef = &e; }
    Expression *OptimisedRefOrNull() const { return optimisedRef; }
    // The net's simplification; counts the identifier when it becomes optimised.
    void Optimise(Module &module);
    // The optimised reference; none is error 7.
    Expression &OptimisedRef() const;
    void NumberEquation(int &counter, Module &module);
    // The net's equation; an optimised identifier writes nothing.
    void Print(std::ostream &out, Module &module);

private:
    int line = -1;
    int usage = 0;
    char *name;
    Net *net = nullptr;
    int optimised = 0;
    Expression *optimisedRef = nullptr;
};

// The line table of the control-table reader: the first wire of each dependency line, by number.
class NetIdentArray {
public:
    explicit NetIdentArray(int count) : slots(std::size_t(count > 0 ? count : 0), nullptr) {}
    int Count() const { return int(slots.size()); }
    NetIdent *&operator[](int k) { return slots[std::size_t(k)]; }

private:
    std::vector<NetIdent *> slots;
};

// ---- nets ----

// The kind of a net, for the sort's walk.
enum class NetKind { Reg, Logical, Output, InputAct, PseudoInput, OutputAct, PseudoOutput, Test, Call };

class Net {
public:
    Net() = default;
    Net(const Net &) = delete;
    Net &operator=(const Net &) = delete;
    virtual ~Net() = default;

    // A cover's logic; the intermediate nets it needs are entered into module.
    virtual void SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &module);
    virtual void SetLogic(NetIdent &in, Phase init);
    virtual void SetPrevActList(CallList &calls);
    virtual int IsOutput() const { return 0; }
    virtual int IsInput() const { return 0; }
    virtual int IsRegister() const { return 0; }
    virtual int NumEquation() const { return equationNumber; }
    virtual NetKind Kind() const = 0;
    // The simplification of the net's logic (nothing for most kinds).
    virtual void Optimise(Module &) {}
    virtual int IsOptimisedANegativeNary() const { return 0; }
    // Takes the counter as the equation number (most kinds) and counts it.
    virtual void NumberEquation(int &counter, Module &module);
    // The net's equation; the fresh names it needs come from module.
    virtual void Print(std::ostream &out, Module &module);
    // A reference to the net in an equation: its equation number.
    virtual void PrintWireNum(std::ostream &out) const { out << equationNumber; }
    virtual void PrintIntermediateWire(std::ostream &out) const;
    virtual void SetIsInputOfRegister();
    // The net's pragmas, one blank between two of them; nothing without a list.
    void PrintPragma(std::ostream &out) const;

    const char *Name() const;
    NetIdent *GetNetIdent() const { return ident; }
    void SetIdent(NetIdent &i) { ident = &i; }
    void SetPragma(PragmaList &p) { pragmas = &p; }
    PragmaList *Pragmas() const { return pragmas; }
    int IsDefined() const { return defined; }
    int IsOptimised() const;
    int IsSorted() const { return sorted; }
    void SetSorted() { sorted = 1; }
    int InProgress() const { return inProgress; }
    void SetInProgress() { inProgress = 1; }
    void SetEquationNumber(int n) { equationNumber = n; }

protected:
    NetIdent *ident = nullptr;
    int sorted = 0;
    int inProgress = 0;
    int equationNumber = -1;
    int defined = 0;
    PragmaList *pragmas = nullptr;
};

// The action part of the action nets.
class ActionNet {
public:
    ActionNet() = default;
    explicit ActionNet(Index index) : actionIndex(index) {}
    void StorePrevActList(CallList &calls) { prevActList = &calls; }
    CallList *PrevActList() const { return prevActList; }
    // The action's number; an undefined index is an internal error.
    int ActionIndex() const;
    const Index &GetActionIndex() const { return actionIndex; }

    int CallsSorted() const { return callsSorted; }
    void SetCallsSorted() { callsSorted = 1; }
    int Called() const { return called; }
    void SetCalled() { called = 1; }
    int Visiting() const { return visiting; }
    void SetVisiting() { visiting = 1; }
    // Set while the calls this action waits for are being inserted: meeting it again then is a
    // cycle of previous actions.
    int Inserting() const { return inserting; }
    void SetInserting(int on) { inserting = on; }

protected:
    Index actionIndex;
    CallList *prevActList = nullptr;
    int callsSorted = 0;
    int called = 0;
    int visiting = 0;
    int inserting = 0;
};

// A register: declared by the control table or made for a latch.
class RegNet : public Net {
public:
    // A register of the module.
    explicit RegNet(const Module &module, Index halt = Index()) : module(&module), halt(halt) { sorted = 1; }
    void SetLogic(NetIdentList &, SingleOutputList &, Module &) override {}
    void SetLogic(NetIdent &in, Phase init) override;
    int IsRegister() const override { return 1; }
    NetKind Kind() const override { return NetKind::Reg; }
    void SetIsInputOfRegister() override { inputOfRegister = 1; }
    void Optimise(Module &module) override;
    void NumberEquation(int &counter, Module &module) override;
    void Print(std::ostream &out, Module &module) override;
    void PrintWireNum(std::ostream &out) const override { out << RegisterActualIndex(); }
    void PrintIntermediateWire(std::ostream &out) const override { out << interRegWireNumber; }

    WireExpression *Input() const { return input; }
    Phase InitialValue() const { return initialValue; }
    const Index &HaltIndex() const { return halt; }
    int IsInputOfRegister() const { return inputOfRegister; }
    int IsFedByRegister() const { return fedByRegister; }
    int InterRegWireNumber() const { return interRegWireNumber; }
    int IsAppended() const { return appended; }

    // The register's number: after the equations, then moved past the inter register wires.
    int RegisterActualIndex() const;

private:
    const Module *module;
    WireExpression *input = nullptr;
    int inputOfRegister = 0;
    int fedByRegister = 0;
    int interRegWireNumber = 0;
    Phase initialValue = NoPhase;
    Index halt;
    int appended = 0;
};

// A net computed from other nets.
class LogicalNet : public Net {
public:
    explicit LogicalNet(int renaming = 0) : renaming(renaming) {}
    void SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &module) override;
    // The rows of the cover as a list of terms (intermediate and-nets for rows of several literals).
    void ParseLogic(NetIdentList &ins, SingleOutputList &cover, WireExpressionList &out, Module &module);
    // logic := e; the net is defined.
    void ConnectLogic(Expression &e);
    Expression *Logic() const { return logic; }
    NetKind Kind() const override { return NetKind::Logical; }
    void OptimiseLogic();
    void Optimise(Module &module) override;
    int IsOptimisedANegativeNary() const override;
    void NumberEquation(int &counter, Module &module) override;
    void Print(std::ostream &out, Module &module) override;
    void PrintWireNum(std::ostream &out) const override;
    int Renaming() const { return renaming; }

protected:
    Expression *logic = nullptr;
    int renaming;
};

// The return and halting wires.
class OutputNet : public LogicalNet {
public:
    OutputNet() : LogicalNet(0) {}
    int IsOutput() const override { return 1; }
    NetKind Kind() const override { return NetKind::Output; }
    void Optimise(Module &) override { OptimiseLogic(); }
};

// An action input ("InNet" line).
class InputActNet : public Net, public ActionNet {
public:
    explicit InputActNet(Index index) : ActionNet(index) {}
    void SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &module) override;
    void SetPrevActList(CallList &calls) override { StorePrevActList(calls); }
    int IsInput() const override { return 1; }
    NetKind Kind() const override { return NetKind::InputAct; }
    // Written as the used input number k: "k: wire: @action" and its pragmas.
    void PrintInitialAssignment(std::ostream &out, int k, Module &module);
};

// An action's result: the first wire of a "DoubleNet" line.
class PseudoInputNet : public InputActNet {
public:
    explicit PseudoInputNet(Index index) : InputActNet(index) {}
    NetKind Kind() const override { return NetKind::PseudoInput; }
    void PrintWireNum(std::ostream &out) const override;
};

// An action call ("OutNet" line).
class OutputActNet : public LogicalNet, public ActionNet {
public:
    explicit OutputActNet(Index index) : LogicalNet(0), ActionNet(index) {}
    void SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &module) override;
    void SetPrevActList(CallList &calls) override { StorePrevActList(calls); }
    int IsOutput() const override { return 1; }
    NetKind Kind() const override { return NetKind::OutputAct; }
};

// The call of an action that returns a value: the second wire of a "DoubleNet" line.
class PseudoOutputNet : public OutputActNet {
public:
    explicit PseudoOutputNet(Index index) : OutputActNet(index) {}
    NetKind Kind() const override { return NetKind::PseudoOutput; }
    void Print(std::ostream &out, Module &module) override;
    void SetCallResult(NetIdent &result) { callResult = &result; }
    NetIdent *CallResult() const { return callResult; }

private:
    NetIdent *callResult = nullptr;
};

// The test of an action, made by the sort.
class TestNet : public Net, public ActionNet {
public:
    explicit TestNet(Index index) : ActionNet(index) {}
    NetKind Kind() const override { return NetKind::Test; }
    void PrintWireNum(std::ostream &out) const override { out << '@' << ActionIndex(); }
};

// A call of an action, made by the sort.
class CallNet : public Net {
public:
    explicit CallNet(OutputActNet &action) : action(&action) {}
    OutputActNet *Action() const { return action; }
    NetKind Kind() const override { return NetKind::Call; }
    void Optimise(Module &module) override;
    void NumberEquation(int &counter, Module &module) override;
    void Print(std::ostream &out, Module &module) override;

private:
    OutputActNet *action;
};

// ---- expressions ----

class Expression {
public:
    Expression() = default;
    Expression(const Expression &) = delete;
    Expression &operator=(const Expression &) = delete;
    virtual ~Expression() = default;

    void Negate() { negated = 1; }
    void Invert() { negated = !negated; }
    int IsNegative() const { return negated; }

    virtual int IsTrueNet() const { return 0; }
    virtual int IsFalseNet() const { return 0; }
    virtual int IsRealWire() const { return 0; }
    virtual int IsWire() const { return 1; }
    virtual int IsRegister() const { return 0; }
    virtual int IsNaryExpr() const { return 0; }
    virtual void Print(std::ostream &) const = 0;
    // The expression that replaces this one once the nets it reads are simplified.
    virtual Expression *Optimise();
    // A reference without its negation.
    virtual void PrintWireNum(std::ostream &out) const;

protected:
    int negated = 0;
};

// A reference to a wire, negated or not.
class WireExpression : public Expression {
public:
    explicit WireExpression(NetIdent *ident = nullptr) : ident(ident) {}
    int IsRealWire() const override { return 1; }
    int IsRegister() const override;
    void Print(std::ostream &out) const override;
    Expression *Optimise() override;
    void PrintWireNum(std::ostream &out) const override;
    // "!" when negated, then the inter-register wire of the register it reads.
    void PrintIntermediateWire(std::ostream &out) const;
    void SetIdent(NetIdent *i) { ident = i; }
    virtual int IsSameNet(const WireExpression *other) const;
    int IsOppositeNet(const WireExpression *other) const {
        return IsSameNet(other) && other->IsNegative() != IsNegative();
    }
    NetIdent *Ident() const { return ident; }

private:
    NetIdent *ident;
};

// The constants: $1 (true) and $0 (false).
class PredefinedWireExpression : public WireExpression {
public:
    explicit PredefinedWireExpression(int value) : value(value) {}
    int IsTrueNet() const override { return value == 1; }
    int IsFalseNet() const override { return value == 0; }
    int IsRealWire() const override { return 0; }
    int IsRegister() const override { return 0; }
    void Print(std::ostream &out) const override;
    Expression *Optimise() override { return this; }
    void PrintWireNum(std::ostream &out) const override { Print(out); }
    int IsSameNet(const WireExpression *other) const override;
    int Value() const { return value; }

private:
    int value;
};

// An and or an or of wire references.
class NaryExpression : public Expression {
public:
    explicit NaryExpression(WireExpressionList &operands) : operands(&operands) {}
    ~NaryExpression() override { operands->Clear(); }
    int IsWire() const override { return 0; }
    int IsNaryExpr() const override { return 1; }
    WireExpressionList &Operands() const { return *operands; }

protected:
    void PrintOperands(std::ostream &out, const char *keyword) const;
    WireExpressionList *operands;
};

class AndExpression : public NaryExpression {
public:
    using NaryExpression::NaryExpression;
    void Print(std::ostream &out) const override { PrintOperands(out, "and:"); }
    Expression *Optimise() override;
};

class OrExpression : public NaryExpression {
public:
    using NaryExpression::NaryExpression;
    void Print(std::ostream &out) const override { PrintOperands(out, "or:"); }
    Expression *Optimise() override;
};

// Inverts every element in place.
WireExpressionList &InvertWireList(WireExpressionList &list);


// ---- records for binding ----

class Bindable {
public:
    Bindable(NetIdent &out, int line) : out(&out), line(line) {}
    virtual ~Bindable() = default;
    virtual void Bind(Module &m) = 0;
    NetIdent &Output() const { return *out; }
    // The netlist line that defines the output.
    int Line() const { return line; }

protected:
    NetIdent *out;
    int line;
};

// A ".names" cover.
class NetToBind : public Bindable {
public:
    NetToBind(NetIdent &out, NetIdentList &ins, SingleOutputList &cover, int line)
        : Bindable(out, line), ins(&ins), cover(&cover) {}
    void Bind(Module &m) override;

private:
    NetIdentList *ins;
    SingleOutputList *cover;
};

// A ".latch".
class RegToBind : public Bindable {
public:
    RegToBind(NetIdent &out, NetIdent &in, Phase init, int line) : Bindable(out, line), in(&in), init(init) {}
    void Bind(Module &m) override;

private:
    NetIdent *in;
    Phase init;
};

// ---- the module ----

// The module's identifiers by name. The shared name table hashes by the sum of a name's bytes,
// which puts the thousands of similar names of a large netlist into a few chains; this table
// keeps its operations (Exist, operator[], NbEntries) over a hash of the whole name. It is one
// array probed in order from the name's slot, each slot holding the hash and, for a short name,
// a copy of the name beside the identifier, so a lookup in a netlist of millions of wires reads
// one slot's neighbourhood and nothing else, and compares names only when the whole hash matches.
class NetIdentHTable {
public:
    explicit NetIdentHTable(int buckets);
    int Exist(const char *name) const { return Find(name) != nullptr; }
    // The identifier of that name, or null.
    NetIdent *Find(const char *name) const;
    // The identifier of that name, made when absent; made tells which.
    NetIdent &Intern(const char *name, bool &made);
    // The identifier of that name, made when absent.
    NetIdent &operator[](char *name) {
        bool made;
        return Intern(name, made);
    }
    int NbEntries() const { return int(entries); }

private:
    static constexpr unsigned char LongName = 0xFF;
    struct Slot {
        std::size_t hash;
        NetIdent *ident;  // null for a free slot
        unsigned char length;  // of the name, or LongName when it does not fit in text
        char text[15];
    };
    static bool Holds(const Slot &slot, std::string_view name, std::size_t hash);
    // The slot of that name: its own when present, else the free slot where it would go.
    std::size_t Probe(std::string_view name, std::size_t hash) const;
    void Grow();

    std::vector<Slot> slots;  // a power of two of them, at most half full
    std::size_t entries = 0;
};

class Module {
public:
    explicit Module(char *name);
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    const char *Name() const { return name; }

    // The identifier of that name, made when absent; with unique 1 an existing name is error 9
    // "node ... is duplicated" at the current file and line.
    NetIdent &AddIdent(const char *name, int unique);
    // The identifier of that name; an unknown name is error 1.
    NetIdent &GetNet(const char *name);
    // The identifier of that name, or null.
    NetIdent *FindIdent(const char *name);

    void CheckInputs(NetIdentList &) {}
    void CheckOutputs(NetIdentList &) {}
    // Records a cover or a latch for binding, defined on the given netlist line.
    void AddNetToList(NetIdent &out, NetIdentList &ins, SingleOutputList &cover, int line);
    void AddRegNet(NetIdent &out, NetIdent &in, Phase init, int line);

    // An action input or call of the control table.
    void AddDependencie(NetIdent &w, Net &n, CallList &calls, PragmaList &p);
    // An action that returns a value: result is its result, call its call wire.
    void AddDependencie(NetIdent &result, NetIdent &call, Index a, CallList &calls, PragmaList &p);
    void AddReturnWire(const char *name, int count);
    void AddHaltingWire(const char *name);
    void AddToInputList(InputActNet &n) { inputs.Append(n); }

    // The signature is the unsigned 32-bit byte sum blesk writes (a negative one read is taken
    // modulo 2^32).
    void SetSignature(unsigned s) { signature = s; }
    unsigned Signature() const { return signature; }
    int CheckSignature(unsigned v) const { return signature == v; }

    void AddNet(NetIdent &i) { readNets.Append(i); }
    void AddRegNet(NetIdent &i) { registers.Append(i); }
    // w (an identifier of the table: every one the readers and the simplification name is) gets n.
    void AddNet(NetIdent &w, Net &n) { w.SetNet(n); }
    void AppendRegister(NetIdent &i) { appendedRegisters.Append(i); }

    // A new name "_<module>_<kind>_<n>" not in the table (not entered).
    char *NewName(const char *kind);
    char *NewWireName() { return NewName("Wire"); }
    char *NewRegisterName() { return NewName("Wire"); }

    // Turns the recorded covers, then the recorded latches, into nets (once: a second call does
    // nothing).
    void Bind();
    // Binds, sorts, simplifies and numbers the module's equations under the run's switches.
    void Process(const Settings &settings);
    // The numbered equations and the module's end.
    void Write(std::ostream &out);
    // The figures of the run, under -v.
    void PrintStatistics() const;
    // Whether wires save the registers a register reads (-noregwire clears it when none does).
    bool InterRegWires() const { return interRegWires; }
    // The registers read by a register, each saved by an inter register wire, counted while the
    // equations are numbered; the wires are numbered after the equations, in the order written.
    void CountInterRegSource() { ++interRegSources; }
    int InterRegSources() const { return interRegSources; }
    int NextInterRegWire() { return nextInterRegWire++; }
    // Figures for -v: the nets the simplification replaced, the calls the sort made.
    void CountOptimisedNet() { ++optimisedNets; }
    void CountCall() { ++calls; }
    bool Verbose() const { return verbose; }
    // Whether a register's input is another register, once simplified.
    bool SomeRegisterReadsARegister() const;
    // Puts the identifiers in the order they are written.
    void TopSort();
    void PrintEquations(std::ostream &out);
    const NetIdentList &Sorted() const { return sorted; }
    NetIdentList &SortedList() { return sorted; }

    NetIdent *ReturnIdent() const { return returnIdent; }
    NetIdent *HaltingIdent() const { return haltingIdent; }
    int ReturnCount() const { return returnCount; }
    const NetIdentList &Registers() const { return registers; }
    const NetIdentList &ReadNets() const { return readNets; }
    const InputActNetList &Inputs() const { return inputs; }
    NetIdentHTable &Table() { return table; }
    int EquationCounter() const { return equationCounter; }

private:
    char *name;
    unsigned signature = 0;
    int equationCounter = 0;
    NetIdentHTable table;
    NetIdentList registers;
    NetIdentList readNets;
    InputActNetList inputs;
    NetIdentList sorted;
    NetIdentList appendedRegisters;
    NetIdent *returnIdent = nullptr;
    NetIdent *haltingIdent = nullptr;
    int returnCount = 0;
    BindableList netsToBind;
    BindableList registersToBind;
    bool bound = false;
    int nameCounter = 0;
    // The start of every new name. Until a name with that start comes from the files, no new name
    // can be in the table: the names made here go in with ever larger numbers.
    std::string newNamePrefix;
    bool newNameMayClash = false;
    std::string lastNewName;  // the name NewName returned last
    // The run's switches, taken by Process.
    bool interRegWires = true;
    bool verbose = false;
    int usedInputs = 0;  // the action inputs written
    int interRegSources = 0;
    int nextInterRegWire = 0;
    int optimisedNets = 0;
    int calls = 0;
};

}  // namespace fimbo
