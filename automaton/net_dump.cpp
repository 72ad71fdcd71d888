// The net table dump: the state of every net on the error stream, for finding where an
// exploration went wrong.
#include <cstdio>
#include <iostream>

#include "automaton/circuit.h"

namespace trov {

// Both the C++ streams and the C stdio buffers are flushed first, so text written earlier comes
// out ahead of the dump.
void TROVCircuit::DumpNetTable(bool bShowUndefined) const {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::fprintf(stderr, "\n\n====================  Net table dump ====================");
    std::fprintf(stderr, "\n---------- Registers ----------\n");
    for (TROVDelayedNet *reg : naRegisterNets) {
        std::fprintf(stderr, "%d - %s", reg->GetIndex(), reg->GetName());
        // The list is typed as delayed nets, so this cast relies on its holding register nets
        // only; IsPause() then guards the narrower cast.
        TROVRegisterNet *r = static_cast<TROVRegisterNet *>(reg);
        if (r->IsPause()) std::fprintf(stderr, " (pause: %d)", static_cast<TROVPauseNet *>(r)->GetPauseIndex());
        std::fprintf(stderr, " - %s\n", reg->GetOutputValue() ? "true" : "false");
    }
    std::fprintf(stderr, "\n---------- Input nets ----------\n");
    for (TROVInputNet *input : naInputNets) {
        std::fprintf(stderr, "%d - %s (%s) - ", input->GetIndex(), input->GetName(), input->GetSignalName());
        // An input's output value starts as false, so without this test an undecided input would
        // look like one set to false.
        if (input->IsValueComputed())
            std::fprintf(stderr, "%s\n", input->GetOutputValue() ? "true" : "false");
        else
            std::fprintf(stderr, "value not computed\n");
    }
    if (bShowUndefined) {
        // The number is read from the circuit's counter, not counted by the loop below.
        std::fprintf(stderr, "\n---------- Undefined nets (%d) ----------\n", piRemainingNetCount.Get());
        const char *separator = "";
        for (TROVNet *net : naAllNets) {
            if (net->IsValueComputed()) continue;
            std::fprintf(stderr, "%s%d-%s", separator, net->GetIndex(), net->GetName());
            separator = ", ";
        }
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "\n---------- All nets ----------\n");
    for (TROVNet *net : naAllNets) {
        // The Dump overrides leave their line open, so the newline is added here.
        net->Dump();
        std::fprintf(stderr, "\n");
    }
    std::fflush(stderr);
}

}  // namespace trov
