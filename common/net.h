// The net model of sc input: a module is a circuit of nets, each with a kind, an or/and expression
// over other nets (plain or negated), the nets its action must wait for (its access list) and its
// pragmas. ScAsk fills, for every net, the nets to wake when it becomes 0, when it becomes 1 and
// when it becomes defined; the C code of sc modules prints those lists for the net interpreter.
#pragma once

#include <vector>

#include "tessil/index.h"
#include "tessil/pragma_list.h"

class SignedNet {
public:
    SignedNet(const Index &net, int sign) : net(net), sign(sign) {}
    const Index &NetIndex() const { return net; }
    // 0 plain, 1 negated.
    int Sign() const { return sign; }

private:
    Index net;
    int sign;
};

typedef std::vector<SignedNet> SignedNetList;

class NetExpr {
public:
    virtual ~NetExpr() = default;
    // The operand value that decides the expression; -1 when none does.
    virtual int DefaultValue() const { return -1; }
    int InitialValue() const { return -1; }
    virtual int Arity() const { return -2; }
    // Enters the asking net in the lists of the operands that can decide it.
    virtual void ScAsk(const Index &) const {}
};

class NaryNetExpr : public NetExpr {
public:
    explicit NaryNetExpr(const SignedNetList &operands) : operands(operands) {}
    int Arity() const override { return int(operands.size()); }
    void ScAsk(const Index &asker) const override;
    const SignedNetList &Operands() const { return operands; }

private:
    SignedNetList operands;
};

// One operand at 1 makes an or 1.
class OrNetExpr : public NaryNetExpr {
public:
    using NaryNetExpr::NaryNetExpr;
    int DefaultValue() const override { return 1; }
};

// One operand at 0 makes an and 0.
class AndNetExpr : public NaryNetExpr {
public:
    using NaryNetExpr::NaryNetExpr;
    int DefaultValue() const override { return 0; }
};

// A plain net; the base of every kind. The net owns its name, expression and pragma lists.
class Net {
public:
    Net(const Index &index, char *name, const IndexList &access, NetExpr *expression);
    virtual ~Net();
    Net(const Net &) = delete;
    Net &operator=(const Net &) = delete;

    // The enumerator of the net's kind in the generated table.
    virtual const char *KindName() const { return "__STANDARD"; }
    virtual void ScAsk();
    // The net is known from the start of every reaction (inputs, registers, constants).
    virtual int Initial() const { return 0; }
    virtual int DefaultValue() const { return expression ? expression->DefaultValue() : -1; }
    virtual int InitialValue() const { return DefaultValue(); }
    virtual int Arity() const { return expression ? expression->Arity() : 0; }
    // The auxiliary number of the generated table: a return, signal, action or halt number.
    virtual int Aux() const { return 0; }
    virtual int IsRegNet() const { return 0; }
    virtual int IsHaltNet() const { return 0; }
    virtual int IsInputNet() const { return 0; }

    int Num() const;
    const Index &GetIndex() const { return index; }
    const char *Name() const { return name; }
    const NetExpr *Expression() const { return expression; }
    const IndexList &AccessList() const { return access; }
    int AccessArity() const { return access.Length(); }
    const PragmaList *GetPragmaList() const { return pragmas; }
    const PragmaList *GetSourcePragmaList() const { return sourcePragmas; }
    // The net keeps the list object; the pragmas stay shared with the reader.
    void SetPragmaList(PragmaList &list);
    // The signal pragmas of the list join the pragma lists of their signals.
    void SetSignalPragmas(PragmaList &list);

    void ScTellZero(const Index &asker) { zero.Append(asker); }
    void ScTellOne(const Index &asker) { one.Append(asker); }
    void ScTellDefined(const Index &asker) { defined.Append(asker); }
    const IndexList &ZeroList() const { return zero; }
    const IndexList &OneList() const { return one; }
    const IndexList &DefinedList() const { return defined; }

private:
    Index index;
    char *name;
    NetExpr *expression;
    IndexList access;
    PragmaList *pragmas = nullptr;
    PragmaList *sourcePragmas = nullptr;
    IndexList zero, one, defined;
};

class ReturnNet : public Net {
public:
    ReturnNet(const Index &index, char *name, int number, const IndexList &access, NetExpr *expression)
        : Net(index, name, access, expression), number(number) {}
    const char *KindName() const override { return "__RETURN"; }
    int Aux() const override { return number; }

private:
    int number;
};

// The presence of a single signal, which may not be emitted twice in one reaction.
class SingleNet : public Net {
public:
    SingleNet(const Index &index, char *name, int signal, const IndexList &access, NetExpr *expression)
        : Net(index, name, access, expression), signal(signal) {}
    const char *KindName() const override { return "__SINGLE"; }
    int Aux() const override { return signal; }

private:
    int signal;
};

class SelectincNet : public Net {
public:
    using Net::Net;
    const char *KindName() const override { return "__SELECTINC"; }
};

// The presence of a signal, as the simulator shows it.
class SignalNet : public Net {
public:
    SignalNet(const Index &index, char *name, int signal, const IndexList &access, NetExpr *expression)
        : Net(index, name, access, expression), signal(signal) {}
    const char *KindName() const override { return "__SIGTRACE"; }
    int Aux() const override { return signal; }

private:
    int signal;
};

// Runs its action in a reaction where it is 1.
class ActionNet : public Net {
public:
    ActionNet(const Index &index, char *name, int action, const IndexList &access, NetExpr *expression)
        : Net(index, name, access, expression), action(action) {}
    const char *KindName() const override { return "__ACTION"; }
    // The action's number in the generated action array (0 for an ignored action).
    int Aux() const override;
    int ActionNumber() const { return action; }

private:
    int action;
};

class OutputNet : public ActionNet {
public:
    OutputNet(const Index &index, char *name, int signal, int action, const IndexList &access,
              NetExpr *expression)
        : ActionNet(index, name, action, access, expression), signal(signal) {}
    int SignalNumber() const { return signal; }

private:
    int signal;
};

// 1 when its expression is 1 and its test action answers true.
class IftNet : public ActionNet {
public:
    using ActionNet::ActionNet;
    const char *KindName() const override { return "__TEST"; }
};

// The presence of an input signal, asked of its test action at the start of each reaction.
class InputNet : public IftNet {
public:
    InputNet(const Index &index, char *name, int signal, int action, const IndexList &access)
        : IftNet(index, name, action, access, nullptr), signal(signal) {}
    void ScAsk() override {}
    int Initial() const override { return 1; }
    int DefaultValue() const override { return 1; }
    int InitialValue() const override { return 1; }
    int Arity() const override { return 0; }
    int IsInputNet() const override { return 1; }
    int SignalNumber() const { return signal; }

private:
    int signal;
};

// Holds its value from one reaction to the next; its expression gives the next value.
class RegNet : public Net {
public:
    RegNet(const Index &index, char *name, const IndexList &access, int initialValue, NetExpr *expression)
        : Net(index, name, access, expression), initialValue(initialValue) {}
    const char *KindName() const override { return "__REG"; }
    int Initial() const override { return 1; }
    int InitialValue() const override { return initialValue; }
    int IsRegNet() const override { return 1; }

private:
    int initialValue;
};

class HaltNet : public RegNet {
public:
    HaltNet(const Index &index, char *name, int halt, const IndexList &access, int initialValue,
            NetExpr *expression)
        : RegNet(index, name, access, initialValue, expression), halt(halt) {}
    const char *KindName() const override { return "__HALT"; }
    int Aux() const override { return halt; }
    int IsHaltNet() const override { return 1; }

private:
    int halt;
};

// Its value is what the reaction function returns.
class HaltingNet : public Net {
public:
    using Net::Net;
};

class ConstantNet : public Net {
public:
    ConstantNet(const Index &index, const char *name, int value);
    void ScAsk() override {}
    int Initial() const override { return 1; }
    int DefaultValue() const override { return value; }
    int InitialValue() const override { return value; }
    int Arity() const override { return 0; }

private:
    int value;
};

class TrueNet : public ConstantNet {
public:
    explicit TrueNet(const Index &index) : ConstantNet(index, "__TRUE__", 1) {}
};

class FalseNet : public ConstantNet {
public:
    explicit FalseNet(const Index &index) : ConstantNet(index, "__FALSE__", 0) {}
};

// The nets of one module: slots 0 to n - 1 for the module's nets, then the false net (slot n) and
// the true net (slot n + 1). The table owns its nets. A declared count costs only the nets stored.
class NetTable {
public:
    NetTable(int nets, int registers, int signals);
    ~NetTable();
    NetTable(const NetTable &) = delete;
    NetTable &operator=(const NetTable &) = delete;

    // Stores the net in its slot and gives it the pragmas read after it.
    void SetNet(Net *net, PragmaList &pragmas);
    void SetReturnNet(const Index &net) { returnNet = net; }
    void SetHaltingNet(const Index &net) { haltingNet = net; }
    const Index &ReturnIndex() const { return returnNet; }
    const Index &HaltingIndex() const { return haltingNet; }

    int NumberOfNets() const { return numberOfNets; }
    int NumberOfRegisters() const { return numberOfRegisters; }
    int NumberOfSignals() const { return numberOfSignals; }
    // Slots 0 to n + 1; null for a slot the reader has not filled.
    Net *Get(int slot) const {
        if (slot >= 0 && size_t(slot) < nets.size()) return nets[size_t(slot)];
        return slot == numberOfNets ? falseNet : slot - 1 == numberOfNets ? trueNet : nullptr;
    }
    // The net of an index: $0 the false net, $1 the true net, k the net of slot k.
    Net *OfIndex(const Index &index) const;
    // Every net's wake lists; run once, before the table is printed.
    void ScAsk();

private:
    int numberOfNets;
    int numberOfRegisters;
    int numberOfSignals;
    std::vector<Net *> nets;  // the module's nets, grown as they are stored
    Net *falseNet;
    Net *trueNet;
    Index returnNet;
    Index haltingNet;
};

// The net of the current module for an index; an index outside the table is an internal error.
Net *NetOfIndex(const Index &index);
