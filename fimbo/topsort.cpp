// The order in which the equations are written: every wire after the wires it reads, every
// action call after the calls of its previous actions and before the first use of its result,
// the registers last. The walk keeps its own stack of frames, so that a long chain of wires
// cannot overflow the program's stack; it visits in the order of a depth-first recursion.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fimbo/messages.h"
#include "fimbo/net.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "tessil/hooks.h"

namespace fimbo {

namespace {

// The identifiers of the nets being visited, for the cycle report.
class Stack {
public:
    void Push(NetIdent &i) { cells.push_back(&i); }
    void Pop() {
        if (cells.empty()) EmptyStack_Fatal();
        cells.pop_back();
    }
    NetIdent &Top() const {
        if (cells.empty()) EmptyStack_Fatal();
        return *cells.back();
    }
    bool Empty() const { return cells.empty(); }

private:
    std::vector<NetIdent *> cells;
};

// The nets met in progress close a loop: the report names them from the top of the stack down
// to the first one, each with its line in the netlist.
[[noreturn]] void CycleError_Fatal(Stack &stack) {
    const char *closing = stack.Top().Name();
    sscError.FileLine(CodeFileName, stack.Top().LineNum()).AddListArg(closing);
    stack.Pop();
    bool emptied = false;
    for (;;) {
        NetIdent &top = stack.Top();
        sscError.FileLine(CodeFileName, top.LineNum()).AddListArg(top.Name());
        if (!std::strcmp(top.Name(), closing)) break;
        stack.Pop();
        if (stack.Empty()) {
            emptied = true;
            break;
        }
    }
    sscError.Arg(emptied ? "exit on stack empty in CycleError_Fatal" : " ").Print(SscErrorNo::LogicalCycle);
    std::exit(1);
}

class Sorter {
public:
    Sorter(Module &m) : module(m), sorted(m.SortedList()) {}
    void Run();

private:
    enum class Step { Visit, ActionResult, InsertCalls, RecInsert, SortAndInsert };
    struct Frame {
        Step step;
        Net *net;
        ActionNet *action;   // InsertCalls
        const char *name;    // InsertCalls: the name a dependency cycle reports
        int phase;
        const CallList *calls;              // the previous actions, gone through from `next` on
        std::size_t next;
        WireExpressionList::Cell *operand;  // the operands left to visit
    };

    void Push(Step step, Net *net, ActionNet *action = nullptr, const char *name = nullptr) {
        frames.push_back(Frame{step, net, action, name, 0, nullptr, 0, nullptr});
    }
    // TopSort of the net of an identifier: a dependency being visited.
    void TopSort(NetIdent *ident);
    // TopSortStart: a root of the sort.
    void TopSortStart(NetIdent &ident);
    void AddRecActionCall(NetIdent &ident);
    // Goes on through the frame's previous actions; false when one of them needs a visit first
    // (the frame then resumes there when that visit is done).
    bool WalkPrevious(Frame &f);
    void AddActionCall(OutputActNet &c);
    void StoreCall(OutputActNet &c) { storedCalls.push_back(&c); }
    // Runs the frames down to the given depth.
    void Drain(std::size_t depth);
    void Resume(Frame &f);

    Module &module;
    NetIdentList &sorted;
    Stack stack;
    std::vector<Frame> frames;
    std::vector<OutputActNet *> storedCalls;
};

void Sorter::TopSort(NetIdent *ident) {
    if (!ident) NullNet_Fatal("WireExpression");
    Net *net = ident->GetNet();
    if (!net) NullNet_Fatal(ident->Name());
    switch (net->Kind()) {
    case NetKind::Logical:
    case NetKind::Output:
        Push(Step::Visit, net);
        break;
    case NetKind::OutputAct:
    case NetKind::PseudoOutput:
        if (!net->IsSorted()) StoreCall(static_cast<OutputActNet &>(*net));
        Push(Step::Visit, net);
        break;
    case NetKind::Reg:
        break;
    case NetKind::InputAct:
        net->SetSorted();
        break;
    case NetKind::PseudoInput:
        Push(Step::ActionResult, net);
        break;
    case NetKind::Test:
    case NetKind::Call:
        InternalError("net", 222, "TopSort");
    }
}

// The visit of an expression: the identifiers it reads.
void Sorter::TopSortStart(NetIdent &ident) {
    Net *net = ident.GetNet();
    if (!net) NullNet_Fatal(ident.Name());
    switch (net->Kind()) {
    case NetKind::Reg: {
        WireExpression *input = static_cast<RegNet *>(net)->Input();
        if (!input) WireNotDriven_Fatal(ident.Name());
        if (input->IsRealWire()) TopSort(input->Ident());
        break;
    }
    case NetKind::InputAct:
    case NetKind::PseudoInput:
        // Only a constant the netlist gives an action input or result makes it a root.
        if (!ident.IsOptimised()) InternalError("topsort", 150, "TopSortStart of an action input");
        break;
    default:
        TopSort(&ident);
    }
    Drain(0);
}

void Sorter::AddRecActionCall(NetIdent &ident) {
    Net *net = ident.GetNet();
    if (!net) NullNet_Fatal(ident.Name());
    switch (net->Kind()) {
    case NetKind::OutputAct:
    case NetKind::PseudoOutput:
        Push(Step::RecInsert, net);
        break;
    case NetKind::InputAct:
        break;
    case NetKind::PseudoInput:
        // A previous action that is a test: its call comes first, after its own previous actions,
        // even when the optimiser left no wire reading its answer.
        Push(Step::InsertCalls, nullptr, static_cast<PseudoInputNet *>(net), ident.Name());
        break;
    default:
        InternalError("net", 228, "AddRecActionCall");
    }
}

bool Sorter::WalkPrevious(Frame &f) {
    while (f.calls && f.next < f.calls->Size()) {
        NetIdent *prev = f.calls->At(f.next++);
        std::size_t depth = frames.size();
        AddRecActionCall(*prev);
        if (frames.size() != depth) return false;
    }
    return true;
}

void Sorter::AddActionCall(OutputActNet &c) {
    if (c.Called()) return;
    if (c.Kind() == NetKind::PseudoOutput) {
        auto &p = static_cast<PseudoOutputNet &>(c);
        WireExpressionList *operands = new WireExpressionList;
        operands->Append(*new WireExpression(c.GetNetIdent()));
        NetIdent *test = new NetIdent(module.NewWireName());
        test->SetNet(*new TestNet(c.GetActionIndex()));
        operands->Append(*new WireExpression(test));
        NetIdent *result = new NetIdent(module.NewWireName());
        LogicalNet *net = new LogicalNet(1);
        result->SetNet(*net);
        net->ConnectLogic(*new AndExpression(*operands));
        if (c.Pragmas()) net->SetPragma(*c.Pragmas());
        p.SetCallResult(*result);
        sorted.Append(*result);
    } else {
        NetIdent *call = new NetIdent(module.NewWireName());
        call->SetNet(*new CallNet(c));
        sorted.Append(*call);
        module.CountCall();
    }
    c.SetCalled();
}

void Sorter::Resume(Frame &f) {
    switch (f.step) {
    case Step::Visit: {
        auto *n = static_cast<LogicalNet *>(f.net);
        if (f.phase == 0) {
            if (n->IsSorted()) {
                frames.pop_back();
                return;
            }
            stack.Push(*n->GetNetIdent());
            if (n->InProgress()) CycleError_Fatal(stack);
            n->SetInProgress();
            Expression *logic = n->Logic();
            if (!logic) WireNotDriven_Fatal(n->Name());
            f.phase = 1;
            if (logic->IsNaryExpr()) {
                auto *nary = static_cast<NaryExpression *>(logic);
                if (nary->Operands().Empty()) InternalError("topsort", 352, "empty and/or");
                f.operand = nary->Operands().First();
            } else {
                auto *wire = static_cast<WireExpression *>(logic);
                f.operand = nullptr;
                if (wire->IsRealWire()) {
                    TopSort(wire->Ident());
                    return;
                }
            }
        }
        while (f.operand) {
            WireExpression *operand = f.operand->item;
            f.operand = f.operand->next;
            if (operand->IsRealWire()) {
                std::size_t depth = frames.size();
                TopSort(operand->Ident());
                if (frames.size() != depth) return;  // the operand's visit comes first
            }
        }
        sorted.Append(*n->GetNetIdent());
        n->SetSorted();
        stack.Pop();
        frames.pop_back();
        return;
    }
    case Step::ActionResult: {
        auto *p = static_cast<PseudoInputNet *>(f.net);
        if (f.phase == 0) {
            if (p->IsSorted()) {
                frames.pop_back();
                return;
            }
            stack.Push(*p->GetNetIdent());
            if (p->InProgress()) CycleError_Fatal(stack);
            p->SetInProgress();
            f.phase = 1;
            Push(Step::InsertCalls, nullptr, p, p->Name());
            return;
        }
        p->SetSorted();
        stack.Pop();
        frames.pop_back();
        return;
    }
    case Step::InsertCalls: {
        ActionNet *a = f.action;
        if (f.phase == 0) {
            if (a->CallsSorted()) {
                frames.pop_back();
                return;
            }
            if (a->Visiting()) DependencieCycle(f.name);
            a->SetVisiting();
            if (!a->PrevActList()) {
                frames.pop_back();
                return;
            }
            f.phase = 1;
            f.calls = a->PrevActList();
            f.next = 0;
        }
        if (!WalkPrevious(f)) return;
        a->SetCallsSorted();
        frames.pop_back();
        return;
    }
    case Step::RecInsert: {
        auto *c = static_cast<OutputActNet *>(f.net);
        if (f.phase == 0) {
            if (c->Called()) {
                frames.pop_back();
                return;
            }
            // Its previous actions lead back to it: they could never all come first.
            if (c->Inserting()) DependencieCycle(c->Name());
            c->SetInserting(1);
            f.phase = 1;
            TopSort(c->GetNetIdent());
            return;
        }
        if (f.phase == 1) {
            f.phase = 2;
            f.calls = c->PrevActList();
            f.next = 0;
        }
        if (!WalkPrevious(f)) return;
        AddActionCall(*c);
        c->SetInserting(0);
        frames.pop_back();
        return;
    }
    case Step::SortAndInsert: {
        auto *c = static_cast<OutputActNet *>(f.net);
        if (f.phase == 0) {
            if (c->Called()) {
                frames.pop_back();
                return;
            }
            f.phase = 1;
            Push(Step::InsertCalls, nullptr, c, c->Name());
            return;
        }
        AddActionCall(*c);
        frames.pop_back();
        return;
    }
    }
}

void Sorter::Drain(std::size_t depth) {
    while (frames.size() > depth) Resume(frames.back());
}

void Sorter::Run() {
    NetIdentListIterator roots(module.ReadNets());
    while (NetIdent *i = roots()) TopSortStart(*i);
    for (std::size_t k = 0; k < storedCalls.size(); ++k) {
        Push(Step::SortAndInsert, storedCalls[k]);
        Drain(0);
    }
    NetIdentListIterator registers(module.Registers());
    while (NetIdent *i = registers()) sorted.Append(*i);
}

}  // namespace

void Module::TopSort() { Sorter(*this).Run(); }

}  // namespace fimbo
