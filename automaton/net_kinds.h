// The kinds of nets: what each shows its successors, when, and what a reaction records when it
// becomes true (an action or an internal signal is appended to the thread, a reached test is
// queued for a split, a register only computes its next value).
#pragma once

#include "automaton/chained_list.h"
#include "automaton/tvnet.h"

namespace trov {

class Action;
class IftNet;
class InputPresenceNet;
class K0Net;
class K1Net;
class OutputPresenceNet;
class PresenceNet;
class RegisterNet;
class TROVInputNet;
class TROVTestNet;

// When the owning input takes the value of the list holding this element, inInput takes bValue.
struct TROVSignalImplication {
    bool bValue;
    TROVInputNet *inInput;

    bool IsInteresting() const;
    void CheckInvariant() const {}
};

// A reset action taken out of the circuit, run at boot when the input action's test is false.
struct TROVActionIndexPair {
    int iInputActionIndex;
    int iResetActionIndex;
};

// Tests whose control became true and that wait for a split, oldest first.
extern TROVChainedList<TROVTestNet> tnlThePendingTestNetList;

class TROVActionNet;
// Whether an action net's name is that of the save of a signal's previous value ("PRE_ACT_" and the
// signal's number).
bool IsPreviousValueActionName(const char *name);
// Actions that keep a signal's value as its previous value, shown in the branch so far, oldest
// first: they are performed when the branch's reaction is complete (see TROVActionNet).
extern TROVChainedList<TROVActionNet> anlThePreviousValueActionList;

class TROVInstantaneousNet : public TROVNet {
public:
    using TROVNet::TROVNet;
    using TROVNet::ReleaseValue;
    void ProcessReferences() override;
    void ReleaseValue() override { ReleaseValue(bValue); }
    void Dump() const override;
    void ReadyToReleaseValue() override;
};

class TROVConstantNet : public TROVInstantaneousNet {
public:
    // Known from the start: the value is the constant's.
    explicit TROVConstantNet(Net &net);
    void ProcessReferences() override {}
    bool IsConstant() const override { return true; }
};

class TROVStandardNet : public TROVInstantaneousNet {
public:
    using TROVInstantaneousNet::TROVInstantaneousNet;
    bool IsStandard() const override { return true; }

    // Reset-action stripping on the net that starts the program after the boot resets; false
    // when some reset action could not be taken out.
    bool RemoveResetActions_GoAfterResetNet(TROVChainedList<TROVActionIndexPair> &pairs);
    // On the guard AND(not input, boot register) of a reset action: the input's action, or -1.
    int RemoveResetActions_ElseNet();
};

class TROVK0Net : public TROVStandardNet {
public:
    explicit TROVK0Net(K0Net &net);
    bool IsRequired() const override { return true; }
    void ReadyToReleaseValue() override;
};

class TROVK1Net : public TROVStandardNet {
public:
    explicit TROVK1Net(K1Net &net);
    bool IsRequired() const override { return true; }
    void ReadyToReleaseValue() override;
};

class TROVInternalSignalPresenceNet : public TROVInstantaneousNet {
public:
    explicit TROVInternalSignalPresenceNet(PresenceNet &net);
    using TROVNet::ReleaseValue;
    void ReleaseValue() override;
    void ShowInReaction() override;
    int GetSignalIndex() const { return iSignalIndex; }

private:
    int iSignalIndex;
};

class TROVActionNet : public TROVInstantaneousNet {
public:
    TROVActionNet(Net &net, const Action &action, bool keepsPreviousValue = false);
    bool IsRequired() const override { return true; }
    bool IsAction() const override { return true; }
    using TROVNet::ReleaseValue;
    void ReleaseValue() override;
    void ReadyToReleaseValue() override;
    void ShowInReaction() override;
    int GetActionIndex() const;
    const Action &GetAction() const { return aAction; }

    // Takes a boot reset action guarded by an absent input out of the circuit; the pair
    // (input action, reset action) or null when the shape is not recognised.
    TROVActionIndexPair *RemoveResetActions_ResetNet();

private:
    const Action &aAction;
    // The action keeps a signal's value of this instant as the previous value of the next one.
    bool bKeepsPreviousValue;
};

class TROVOutputNet : public TROVActionNet {
public:
    TROVOutputNet(OutputPresenceNet &net, const Action &action, int trovSignalIndex);
    int GetTROVSignalIndex() const { return iTROVSignalIndex; }

private:
    int iTROVSignalIndex;
};

class TROVTestNet : public TROVInstantaneousNet {
public:
    explicit TROVTestNet(IftNet &net);
    TROVTestNet(Net &net, int actionIndex);
    using TROVNet::ReleaseValue;
    void ReleaseValue() override { ReleaseValue(bOutputValue); }
    void ReadyToReleaseValue() override;
    void ShowInReaction() override;
    virtual void SetOutputValue(bool b) { bOutputValue = b; }
    int GetActionIndex() const { return iActionIndex; }
    bool GetOutputValue() const { return bOutputValue; }

protected:
    int iActionIndex;
    bool bOutputValue = false;
};

class TROVInputNet : public TROVTestNet {
public:
    TROVInputNet(InputPresenceNet &net, int trovSignalIndex, const char *name);
    ~TROVInputNet() override;
    void ProcessReferences() override {}
    bool IsInput() const override { return true; }
    // Shows the value the exploration chose.
    void Dump() const override;
    void SetOutputValue(bool b) override;

    int GetNCommonSignalIndex() const { return iNCommonSignalIndex; }
    int GetTROVSignalIndex() const { return iTROVSignalIndex; }
    const char *GetSignalName() const { return sSignalName; }
    TROVChainedList<TROVSignalImplication> &GetWhenFalseImplications() { return lWhenFalseImplications; }
    TROVChainedList<TROVSignalImplication> &GetWhenTrueImplications() { return lWhenTrueImplications; }
    void AddWhenTrueImplication(TROVInputNet &net, bool value) { AddImplication(lWhenTrueImplications, net, value); }
    void AddWhenFalseImplication(TROVInputNet &net, bool value) {
        AddImplication(lWhenFalseImplications, net, value);
    }
    // Deletes every implication of both lists.
    void RemoveImplications();

private:
    static void AddImplication(TROVChainedList<TROVSignalImplication> &list, TROVInputNet &net, bool value);

    int iNCommonSignalIndex;
    int iTROVSignalIndex;
    const char *sSignalName;
    TROVChainedList<TROVSignalImplication> lWhenFalseImplications;
    TROVChainedList<TROVSignalImplication> lWhenTrueImplications;
};

class TROVDelayedNet : public TROVNet {
public:
    explicit TROVDelayedNet(RegisterNet &net);
    using TROVNet::ReleaseValue;
    void ProcessReferences() override;
    void ReleaseValue() override { ReleaseValue(bOutputValue); }
    void Dump() const override;

    bool GetInitialValue() const { return bInitialValue; }
    bool GetOutputValue() const { return bOutputValue; }
    // The register's value in the state being explored.
    void SetOutputValue(bool b) { bOutputValue = b; }

protected:
    bool bInitialValue;
    bool bOutputValue = false;
};

class TROVRegisterNet : public TROVDelayedNet {
public:
    using TROVDelayedNet::TROVDelayedNet;
    bool IsRequired() const override { return true; }
    bool IsRegister() const override { return true; }
    void ReadyToReleaseValue() override;
    virtual bool IsPause() const { return false; }
    // True in the first instant only: named BOOT_REGISTER, starts true, next value constant false.
    bool IsBootRegister() const;
};

class TROVPauseNet : public TROVRegisterNet {
public:
    explicit TROVPauseNet(RegisterNet &net);
    bool IsPause() const override { return true; }
    int GetPauseIndex() const { return iPauseIndex; }

private:
    int iPauseIndex;
};

}  // namespace trov
