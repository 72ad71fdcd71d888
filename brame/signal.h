// Signals of the circuit: the presence, value and previous-value pins of every signal, per
// incarnation, with the interface pins of input and output signals; and the signal expressions
// that present statements test.
#pragma once

#include <ostream>
#include <vector>

#include "brame/incarn_index.h"
#include "brame/pin.h"
#include "tessil/arena.h"
#include "tessil/pragma_list.h"

struct SignalDeclaration;

namespace brame {

class EndScope;

class Signal {
public:
    // One incarnation's presence (PRESENT_S), value (UPDATED_S) and to-previous (TOPRE_S) pins.
    // Held in the module's arena, pins and all (see FreeModule).
    struct SignalPins {
        explicit SignalPins(int number);
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin present;
        AndPin updated;
        AndPin topre;
        int signal;
    };

    Signal(int number, const SignalDeclaration &declaration);
    ~Signal();
    // Freed with their module, whose arena gives their room back at once (see FreeModule).
    static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
    static void operator delete(void *) {}
    Signal(const Signal &) = delete;
    Signal &operator=(const Signal &) = delete;

    int Number() const { return number; }
    const char *Name() const { return name ? name : ""; }
    int InstanceNum() const { return instance; }
    const PragmaList &Pragmas() const { return pragmas; }

    bool IsInput() const { return input; }
    bool IsOutput() const { return output; }
    bool IsReturn() const { return ret; }
    bool IsSensor() const { return sensor; }
    bool IsLocal() const { return local; }
    bool IsTrap() const { return trap; }
    bool IsSingle() const { return single; }
    bool IsMultiple() const { return multiple; }
    bool IsInterface() const { return input || output || sensor || ret; }
    bool IsValued() const { return single || multiple || sensor; }
    bool IsPreValued() const { return pre_valued; }
    bool IsPreUsed() const { return pre_depth > 0; }
    bool IsUsed() const { return used; }
    bool IsStayUsed() const { return stay_used; }
    void SetUsed() { used = true; }

    int InitActNum() const { return init_action; }
    int PreInitActNum() const { return pre_init_action; }
    int BoolResetActNum() const { return bool_reset_action; }

    // Static analysis.
    void StoreOrCheckStaticDepthIncarnIndex(IncarnIndex ii);
    void SetPreDepth(int depth, IncarnIndex ii);

    // Wiring.
    void Initialize(IncarnIndex ii, EndScope *scope);
    SignalPins &GetSignalPins(IncarnIndex ii);
    Wire &PresentWire(IncarnIndex ii);
    Wire &UpdatedWire(IncarnIndex ii);
    Wire &PreWire();
    void PerformInterfaceWrapping();
    void WrapStayWire(Wire &stay);
    void NoStay();
    Wire *PGoInputWire();
    void WrapEmit(Wire &go, IncarnIndex ii);
    void WrapUpdated(Wire &go, IncarnIndex ii);
    void WrapPresent(InPin &pin, IncarnIndex ii);
    void WrapAccess(InPin &pin, IncarnIndex ii);

    void SetNum(int &counter);
    void Sc(std::ostream &out);

    // The incarnation number of ii as the signal has it.
    int ChoppedIndex(IncarnIndex ii) const;
    // Whether a statement of incarnation ii, within the signal's scope, runs in a scope entered in
    // an earlier instant: only such a scope has a previous status of the signal. Incarnations of
    // statements nested deeper than the declaration do not count: a parallel left and entered again
    // inside the scope starts no new scope of the signal.
    bool ScopeBegunBefore(IncarnIndex ii) const { return Chop(ii, incarnation).IsDepth(); }
    // Gives the previous-status register its input where no stay of the scope did: a scope that
    // ends in the instant it starts never stays, and its next incarnation finds the signal absent.
    void WrapUnstayedPreRegister();

private:
    void SetPragmaList(const PragmaList &list);

    int number;
    PragmaList pragmas;
    int instance;
    const char *name;
    bool input = false, output = false, ret = false, sensor = false, local = false, trap = false;
    bool single = false, multiple = false;
    int input_action = -1, output_action = -1;
    int init_action = -1;
    bool pre_valued = false;
    int pre_init_action = -1, pre_action = -1;
    int bool_reset_action = -1;
    bool used = false;
    int pre_depth = 0;
    EndScope *end_scope = nullptr;
    Pin *interface_input = nullptr;
    OrPin *interface_output = nullptr;
    // An inputoutput signal given by the environment is present, and so echoed, only while the
    // program lives: in the instant it starts (boot) or while some of it is selected. A program
    // that has terminated reacts to nothing.
    AndPin *given_at_boot = nullptr, *given_selected = nullptr;
    // The nets of the previous value, made only for a signal whose pre is used or valued: most
    // signals have none.
    struct PrePins {
        explicit PrePins(int n);
        OrPin in, act;
        AndPin stay, not_stay;
        OrPin after_stay_in;
        Reg0Pin reg;
    };
    bool PreNets() const { return pre_valued || IsPreUsed(); }
    PrePins &Pre();
    // The register input of a signal without pre nets, for the check that it is given once.
    void WrapAbsentPreRegister();
    PrePins *pre = nullptr;
    bool stay_used = false;
    bool pre_register_wrapped = false;
    // The register of the previous status has its input.
    bool pre_register_fed = false;
    OrPin trace;
    IncarnIndex static_depth;
    bool static_depth_defined = false;
    IncarnIndex incarnation;
    bool incarnation_defined = false;
    std::vector<SignalPins *> pins;  // by incarnation index
    IncarnIndexList incarnations;    // oldest first
};

Signal &SignalOfNum(int n);

// The valued interface signals that are not sensors, in the order the reader met them.
extern std::vector<int> InterfaceValuedSignalNums;

// Signal-incarnation pragmas of emissions, updates, accesses and presence tests.
Pragma &SignalSipsPragma(int signal, IncarnIndex ii, const LcPragma &where);
Pragma &SignalSiesPragma(int signal, IncarnIndex ii, const LcPragma &where);
Pragma &SignalSiusPragma(int signal, IncarnIndex ii, const LcPragma &where);
Pragma &SignalSiasPragma(int signal, IncarnIndex ii, const LcPragma &where);

// Signal expressions of present statements.
class SignalExpr {
public:
    virtual ~SignalExpr() = default;
    virtual SignedWire GetSignedWire(IncarnIndex ii, int statement, int pre) = 0;
    // The presence pragmas of the signals tested, on both branch wires of a test: each pragma is
    // made once and serves both.
    virtual void AppendSipsPragmaList(Wire &, Wire &, IncarnIndex, const PragmaList &) {}
    virtual void SetPreDepth(int, IncarnIndex) {}
    virtual void SetNum(int &, IncarnIndex) {}
    virtual void Sc(std::ostream &, int, IncarnIndex) {}
    // The direct operands, for the iterative walks.
    virtual int OperandCount() const { return 0; }
    virtual SignalExpr *Operand(int) const { return nullptr; }
    // The pre levels the expression adds to its operands.
    virtual int PreLevels() const { return 0; }
};

class ConstantSignalExpr : public SignalExpr {
public:
    explicit ConstantSignalExpr(int value) : value(value) {}
    SignedWire GetSignedWire(IncarnIndex ii, int statement, int pre) override;

private:
    int value;
};

class SignalSignalExpr : public SignalExpr {
public:
    explicit SignalSignalExpr(int signal) : signal(signal) {}
    SignedWire GetSignedWire(IncarnIndex ii, int statement, int pre) override;
    void AppendSipsPragmaList(Wire &then, Wire &otherwise, IncarnIndex ii, const PragmaList &pl) override;
    void SetPreDepth(int depth, IncarnIndex ii) override;

private:
    int signal;
};

class UnarySignalExpr : public SignalExpr {
public:
    explicit UnarySignalExpr(SignalExpr &operand) : operand(operand) {}
    void AppendSipsPragmaList(Wire &then, Wire &otherwise, IncarnIndex ii, const PragmaList &pl) override;
    void SetPreDepth(int depth, IncarnIndex ii) override;
    void SetNum(int &counter, IncarnIndex ii) override;
    void Sc(std::ostream &out, int instance, IncarnIndex ii) override;
    int OperandCount() const override { return 1; }
    SignalExpr *Operand(int) const override { return &operand; }

protected:
    SignalExpr &operand;
};

class NotSignalExpr : public UnarySignalExpr {
public:
    using UnarySignalExpr::UnarySignalExpr;
    SignedWire GetSignedWire(IncarnIndex ii, int statement, int pre) override;
};

class PreSignalExpr : public UnarySignalExpr {
public:
    using UnarySignalExpr::UnarySignalExpr;
    SignedWire GetSignedWire(IncarnIndex ii, int statement, int pre) override;
    int PreLevels() const override { return 1; }
};

typedef std::vector<SignalExpr *> SignalExprList;

class InSignalExpr : public SignalExpr {
public:
    InSignalExpr(SignalExprList *operands, int orFlag) : operands(operands), or_flag(orFlag) {}
    // The operands themselves belong to the module (see KeepSignalExpr).
    ~InSignalExpr() override { delete operands; }
    SignedWire GetSignedWire(IncarnIndex ii, int statement, int pre) override;
    void AppendSipsPragmaList(Wire &then, Wire &otherwise, IncarnIndex ii, const PragmaList &pl) override;
    void SetPreDepth(int depth, IncarnIndex ii) override;
    void SetNum(int &counter, IncarnIndex ii) override;
    void Sc(std::ostream &out, int instance, IncarnIndex ii) override;
    int OperandCount() const override { return int(operands->size()); }
    SignalExpr *Operand(int i) const override { return (*operands)[i]; }

private:
    SignalExprList *operands;
    int or_flag;
    std::vector<InPin *> gates;  // by incarnation index
};

class OrSignalExpr : public InSignalExpr {
public:
    explicit OrSignalExpr(SignalExprList *operands) : InSignalExpr(operands, 1) {}
};

class AndSignalExpr : public InSignalExpr {
public:
    explicit AndSignalExpr(SignalExprList *operands) : InSignalExpr(operands, 0) {}
};

// Counter for the names of expression gates; reset per module.
extern int SignalExprUniqueNum;

}  // namespace brame
