/*
 * Builds a circuit from an sc module and takes it down again. The constructor first counts
 * signals, registers and action nets, which fixes the capacities and the countdowns of a reaction,
 * then has each sc net turned into one net of the matching kind and filed in the groups it belongs
 * to. References between nets are resolved only once all of them exist, so counting, creating,
 * checking and resolving must stay in this order. Counts that disagree with the nets found are
 * fatal errors. The destructor frees nodes, then nets, then the module.
 */
#include "automaton/circuit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "automaton/module.h"
#include "automaton/net.h"
#include "automaton/options.h"
#include "automaton/output_manager.h"
#include "automaton/signal.h"
#include "automaton/table.h"

namespace trov {

TROVCircuit *cTheCurrentCircuit = nullptr;

namespace {

// The cast is unchecked, so the table passed must be the module's signal table.
Signal *SignalOf(const ZembrilTable &signals, const Index *index) {
    return static_cast<Signal *>(signals.PolyGet(index));
}

Action &ActionOf(const ZembrilTable &actions, const Index *index) {
    return *static_cast<Action *>(actions.PolyGet(index));
}

// A net may have no id, hence the pointer test before the incarnation is read.
bool IsTraceNet(Net &net) { return net.GetNetId() && net.GetNetId()->Incarn()->IsTrace(); }

// The filled arrays have capacities fixed by the module's counts; a net beyond them is one the
// count checks would report as missing on the other side.
template <class T> void Fill(std::vector<T *> &array, size_t capacity, T *net, TROVErrorNo error) {
    // Tested before the push, so the size checks in the constructor are left to find shortfalls
    // only.
    if (array.size() >= capacity) TROVOutputManager::FatalError(error);
    array.push_back(net);
}

}  // namespace

TROVCircuit::TROVCircuit(ScModule &module) : mModule(&module) {
    // Set before the first net is created, so that code reading the global during construction
    // finds this circuit.
    cTheCurrentCircuit = this;
    TROVOutputManager::VerboseOutput("Building circuit...");
    if (TROVOutputManager::IsVerboseModeEnabled()) TROVOutputManager::iCurrentVerboseGap += TROVOutputManager::iGapFactor;

    const ZembrilTable &signals = *module.GetSignalTable();
    iSignalCount = signals.Size();
    for (int i = 0; i < iSignalCount; i++) {
        Signal *s = static_cast<Signal *>(signals.PolyGet(i));
        // An input-output signal counts on both sides: 2 inputs, 1 output and 1 input-output give
        // 3 input and 2 output signals.
        if (s->IsInput() || s->IsInputOutput()) iInputSignalCount++;
        if (s->IsOutput() || s->IsInputOutput()) iOutputSignalCount++;
    }

    NetTable &nets = *static_cast<NetTable *>(module.GetNetTable());
    int netCount = nets.Size();
    int actionNets = 0;
    for (int k = 0; k < netCount; k++) {
        Net *net = static_cast<Net *>(nets.PolyGet(k));
        // Trace nets are left out because ClassifyNet makes them standard nets, which it does not
        // file as required.
        if (net->IsAction() && !IsTraceNet(*net)) actionNets++;
    }

    naInputNets.reserve(iInputSignalCount);
    naOutputNets.reserve(iOutputSignalCount);
    iRegisterCapacity = nets.NumRegs();
    // The declared register count is not trusted for memory: no more slots than there are nets.
    naRegisterNets.reserve(static_cast<size_t>(std::min(iRegisterCapacity, netCount)));
    // The required nets are the registers, the outputs, the actions, K0 and K1: 3 registers, 2
    // outputs and 4 action nets give 3 + 2 + 4 + 2 = 11. The sum is made in long long and capped,
    // as a declared register count near the int limit would overflow it.
    iRequiredNetCount = static_cast<int>(std::min<long long>(
        static_cast<long long>(iRegisterCapacity) + iOutputSignalCount + actionNets + 2, INT32_MAX));
    naRequiredNets.reserve(static_cast<size_t>(std::min(iRequiredNetCount, netCount + 2)));
    // Input nets are left out of the countdown that ends a reaction at zero.
    piRemainingNetCount.Set(netCount - iInputSignalCount);
    piRemainingRequiredNetCount.Set(iRequiredNetCount);

    // Constants stay outside naAllNets, in the order of the predefined nets, because
    // GetPredefinedNet finds them by that index.
    for (int k = 0; k < nets.NumPredefined(); k++)
        naConstantNets.push_back(new TROVConstantNet(*static_cast<Net *>(nets.PolyGetPredefined(k))));

    TROVOutputManager::VerboseOutput("Building net table (%d nets)...", netCount);
    naAllNets.assign(netCount, nullptr);
    for (int k = 0; k < netCount; k++) ClassifyNet(k);

    // The counts come from the input: a mismatch is a fault of the module, not of this program.
    if (static_cast<int>(naInputNets.size()) != iInputSignalCount) TROVOutputManager::FatalError(TROVErrorNo::MissingInputNets);
    // Fill stops a surplus, so a difference here means that the module declares more than it
    // holds.
    if (static_cast<int>(naOutputNets.size()) != iOutputSignalCount) TROVOutputManager::FatalError(TROVErrorNo::MissingOutputNets);
    if (static_cast<int>(naRegisterNets.size()) != iRegisterCapacity)
        TROVOutputManager::FatalError(TROVErrorNo::MissingRegisterNets);
    if (!nK0Net) TROVOutputManager::FatalError(TROVErrorNo::MissingK0Net);
    if (!nK1Net) TROVOutputManager::FatalError(TROVErrorNo::MissingK1Net);

    TROVOutputManager::VerboseOutput("Resolving nets references...");
    // A net may refer to one with a higher place, so this waits until naAllNets is full.
    for (TROVNet *net : naAllNets) net->ProcessReferences();

    if (TROVOutputManager::IsVerboseModeEnabled()) TROVOutputManager::iCurrentVerboseGap -= TROVOutputManager::iGapFactor;
    CheckInvariant();
}

// Creates the net of sc net k by the first kind that matches.
void TROVCircuit::ClassifyNet(int k) {
    const ZembrilTable &signals = *mModule->GetSignalTable();
    const ZembrilTable &actions = *mModule->GetActionTable();
    Net &net = *static_cast<Net *>(mModule->GetNetTable()->PolyGet(k));
    TROVNet *created;
    // Tested first, so a trace net becomes a standard net even when a kind below would match too;
    // the count of action nets relies on this.
    if (net.IsStandard() || IsTraceNet(net)) {
        TROVStandardNet *standard = new TROVStandardNet(net);
        if (std::strcmp(standard->GetName(), "GO_AFTER_INTF_ACT") == 0) {
            // At most one such net may exist, since BuildAutomaton takes the reset actions from a
            // single one.
            if (nGoAfterResetNet) TROVOutputManager::FatalError(TROVErrorNo::TooManyGoAfterResetNets);
            nGoAfterResetNet = standard;
        }
        created = standard;
    } else if (net.IsPresence()) {
        Signal *signal = SignalOf(signals, net.SignalIdx());
        // An internal signal gets a presence net of its own kind under bSimul only; otherwise a
        // standard net serves.
        if (TROVOptions::bSimul && !signal->IsInput() && !signal->IsOutput() && !signal->IsInputOutput())
            created = new TROVInternalSignalPresenceNet(static_cast<PresenceNet &>(net));
        else
            created = new TROVStandardNet(net);
    } else if (net.IsRegister()) {
        TROVRegisterNet *reg = net.IsPause() ? new TROVPauseNet(static_cast<RegisterNet &>(net))
                                             : new TROVRegisterNet(static_cast<RegisterNet &>(net));
        Fill<TROVDelayedNet>(naRegisterNets, iRegisterCapacity, reg, TROVErrorNo::MissingRegisterNets);
        naRequiredNets.push_back(reg);
        // Pauses are filed in register order, which BuildAutomaton needs when it maps registers to
        // pauses in one pass.
        if (reg->IsPause()) naPauseNets.push_back(static_cast<TROVPauseNet *>(reg));
        created = reg;
    } else if (net.IsAction()) {
        ActionNet &actionNet = static_cast<ActionNet &>(net);
        created = new TROVActionNet(net, ActionOf(actions, actionNet.GetActionId()->GetAction()),
                                    IsPreviousValueActionName(net.GetNetId()->Name()->String()));
        naRequiredNets.push_back(created);
    } else if (net.IsSelection()) {
        created = new TROVStandardNet(net);
    } else if (net.IsInputPresence()) {
        Signal *signal = SignalOf(signals, net.SignalIdx());
        // The size before the push is the place this net is about to take, 0 for the first input.
        TROVInputNet *input = new TROVInputNet(static_cast<InputPresenceNet &>(net),
                                               static_cast<int>(naInputNets.size()), signal->GetIdent()->String());
        Fill<TROVInputNet>(naInputNets, iInputSignalCount, input, TROVErrorNo::MissingInputNets);
        created = input;
    } else if (net.IsOutputPresence()) {
        TROVOutputNet *output = new TROVOutputNet(static_cast<OutputPresenceNet &>(net), ActionOf(actions, net.Aux()),
                                                  static_cast<int>(naOutputNets.size()));
        Fill<TROVOutputNet>(naOutputNets, iOutputSignalCount, output, TROVErrorNo::MissingOutputNets);
        naRequiredNets.push_back(output);
        created = output;
    } else if (net.IsIft()) {
        created = new TROVTestNet(static_cast<IftNet &>(net));
    } else if (net.IsK0()) {
        // FinishReactionIfComplete compares one K0 with one K1, so a second net of either kind is
        // refused.
        if (nK0Net) TROVOutputManager::FatalError(TROVErrorNo::TooManyK0Nets, net.GetNetId()->Name()->String());
        nK0Net = new TROVK0Net(static_cast<K0Net &>(net));
        naRequiredNets.push_back(nK0Net);
        created = nK0Net;
    } else if (net.IsK1()) {
        if (nK1Net) TROVOutputManager::FatalError(TROVErrorNo::TooManyK1Nets, net.GetNetId()->Name()->String());
        nK1Net = new TROVK1Net(static_cast<K1Net &>(net));
        naRequiredNets.push_back(nK1Net);
        created = nK1Net;
    } else {
        created = new TROVStandardNet(net);
    }
    naAllNets[k] = created;
    // Places count from 0 here, while iaRequiredNetPlaces counts them from 1.
    created->SetPlace(k);
}

TROVCircuit::~TROVCircuit() {
    // The uncached branches first, while the cached nodes that end them still stand.
    nodeCache.ForEach([](TROVAutomatonNode *node) { node->DeleteUncachedDescendants(); });
    nodeCache.ForEach([](TROVAutomatonNode *node) { delete node; });
    for (TROVConstantNet *net : naConstantNets) delete net;
    for (TROVNet *net : naAllNets) delete net;
    // Deleted after the nets, which were constructed from its objects; after ReleaseModule the
    // pointer is null and nothing happens.
    delete mModule;
}

}  // namespace trov
