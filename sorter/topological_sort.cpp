// Depth-first topological sort of the nets, and the report of static cycles.
//
// Registers, inputs and the constants start done: the search never waits for them, which is what
// cuts the dependencies through registers. The search is iterative (a chain of a million nets must
// not exhaust the machine stack) and visits in the order a recursive search would: nets by
// increasing number, dependencies in access-list order.
#include <vector>

#include "sorter/net.h"
#include "sorter/program.h"
#include "support/cycle_report.h"
#include "support/errors.h"
#include "support/instance.h"

namespace sorter {

void NetTable::TopSort() {
    if (!nets) Seal();
    for (int i = 0; i < count; i++) nets[i]->TopSortStart(order, orderLength);
    NumberOfSortedNets = orderLength;
}

void Net::TopSortStart(int *order, int &length) { TopSort(order, length); }

void RegNet::TopSortStart(int *order, int &length) {
    for (int n : GetAccessList()) NetOfNum(n)->TopSort(order, length);
    order[length++] = Number();
}

namespace {

// A net on the search path and where its search stands: first the access list read, then the
// operands of the expression.
struct Frame {
    Net *net;
    const int *access;
    const SignedNetNum *operands;  // null for operands written in the net
    SignedNetNum written[2];
    int accessLeft;
    int operandsLeft;
    int writtenCount;

    // The next net to visit, or -3 (no net has it) once all are seen.
    int Next() {
        if (accessLeft > 0) {
            accessLeft--;
            return *access++;
        }
        if (operandsLeft > 0) {
            operandsLeft--;
            return operands ? (operands++)->NumOfNet() : written[writtenCount - 1 - operandsLeft].NumOfNet();
        }
        return UnnumberedNet;
    }
};

}  // namespace

void Net::TopSort(int *order, int &length) {
    // Kept from one search to the next: most nets start none, some start a long one. The path is
    // the search stack: the module's stack is filled from it only for the report of a cycle.
    static std::vector<Frame> path;
    auto report = [](int net) {
        for (const Frame &f : path) StackPush(f.net->Number());
        PrintTopSortError(net);
        // With -allcycles the search goes on: the report left the stack as the path is.
        for (size_t i = 0; i < path.size(); i++) StackPop();
    };
    if (done) return;
    if (onStack) {
        report(Number());
        return;
    }
    path.clear();
    auto enter = [](Net *net) {
        net->onStack = true;
        int operands = 0;
        const SignedNetNum *operand = nullptr;
        SignedNetNum written[2] = {SignedNetNum(TrueNetNumber, PlusSign), SignedNetNum(TrueNetNumber, PlusSign)};
        if (net->IsWrittenPair()) {
            bool isAnd;
            ReadWrittenPair(net->expression, isAnd, written[0], written[1]);
            operands = 2;
        } else if (net->IsWritten()) {
            written[0] = net->WrittenReference();
            operands = 1;
        } else if (net->expression) {
            operand = net->expression->Operands(operands);
        }
        path.push_back(Frame{net, net->AccessNets(), operand, {written[0], written[1]}, net->AccessLength(), operands, operands});
    };
    enter(this);
    while (!path.empty()) {
        Frame &top = path.back();
        int next = top.Next();
        if (next != UnnumberedNet) {
            Net *d = NetOfNum(next);
            if (d->done) continue;
            if (d->onStack) {
                report(d->Number());
                continue;
            }
            enter(d);
        } else {
            Net *net = top.net;
            order[length++] = net->Number();
            net->done = true;
            path.pop_back();
        }
    }
}

namespace {

const char *TextOr(const char *text, const char *none) { return text ? text : none; }

CyclePlace PlaceOf(LcPragma &where) {
    const Instance *instance = InstanceOfNum(where.InstanceNum());
    if (!instance) return CyclePlace{"", "?", where.LineNum(), where.ColumnNum(), "?", where.InstanceNum()};
    return CyclePlace{TextOr(instance->Directory(), ""), TextOr(instance->FileName(), ""), where.LineNum(),
                      where.ColumnNum(), TextOr(instance->ModuleName(), ""), where.InstanceNum()};
}

}  // namespace

void PrintTopSortError(int net) {
    NumberOfErrors++;
    Stack popped;
    std::vector<CycleSignal> signals;
    std::vector<CyclePlace> places;
    for (;;) {
        int top = StackTop();
        if (top == -1) break;
        Net *n = NetOfNum(top);
        for (LcPragma &locator : n->GetLcPragmaList()) places.push_back(PlaceOf(locator));
        for (SigIncarnPragma &incarnation : n->GetSigIncarnPragmaList()) {
            Signal *signal = SignalOfNum(incarnation.SignalNum());
            signals.push_back({signal ? TextOr(signal->Name(), "") : "", incarnation.SignalNum(),
                               incarnation.InstanceNum()});
            places.push_back(PlaceOf(incarnation));
        }
        if (top == net) break;
        StackPop();
        popped.Push(top);
    }
    DescribeCycle(sorvexErrors, signals, places);
    if (AllCyclesFlag) {
        TopSortErrorFound = 1;
        while (!popped.Empty()) {
            StackPush(popped.Top());
            popped.Pop();
        }
        exit_on_error = 0;
    }
    sorvexErrors.Print(SorvexErrorNo::StaticallyCyclic);
}

}  // namespace sorter
