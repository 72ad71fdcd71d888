#include "ovix/loading.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "ovix/interface.h"
#include "ovix/messages.h"
#include "support/run_context.h"

namespace ovix {

OvixFsm *TheOvixFsmPtr = nullptr;

namespace {

// The message is a Tcl word for the interface, which evaluates the line; the user reads it as it is.
void ErrorLine(bool interactive, const std::string &message) {
    if (interactive)
        SendInterfaceLine("Error " + TclQuoted(message));
    else
        std::cerr << "Error \"" << message << "\"\n";
}

bool EndsWith(const char *text, const char *suffix) {
    std::size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// A user's abort of the command goes on to the command loop; any other failure of the kit while it
// reads a file or builds its machine comes from the file, and the kit has printed why.
bool FromTheFile(const Vzz_Failure &failure) { return !IsUserAbort(failure); }

// The load failed: the interface gets its lines back, the user the reason.
int Refused(bool interactive, const std::string &message) {
    if (interactive) SendInterfaceLine("DestroyMessage");
    ErrorLine(interactive, message);
    if (interactive) SendInterfaceLine("EnableButtons");
    return 1;
}

// The file's whole text: the roles come from its comments, the kit reads it from memory.
std::string WholeText(std::FILE *in) {
    std::string text;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    return text;
}

// A line of the netlist that calls a model: the kit has no hierarchy.
bool CallsModels(const std::string &text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t start = text.find_first_not_of(" \t", at);
        if (start != std::string::npos && text.compare(start, 7, ".subckt") == 0) return true;
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

}  // namespace

bool IsUserAbort(const Vzz_Failure &failure) {
    return std::strcmp(failure.what(), "Interrupted by the user") == 0;
}

Vzz_NetworkStruct *ReadNetlist(std::FILE *in) {
    try {
        return Vzz_BlifFileRead(in);
    } catch (const Vzz_Failure &failure) {
        if (!FromTheFile(failure)) throw;
        return nullptr;
    }
}

int InitialiseOvixFsm(int processor, const char *file, const char *relationFile) {
    bool interactive = processor == OVIX_PROCESSOR;
    // No file the verifier writes replaces the network it reads.
    runcontext::KeepInput(file);
    std::FILE *in = std::fopen(file, "r");
    if (!in) {
        ErrorLine(interactive, std::string("Can not open ") + file);
        if (interactive) {
            SendInterfaceLine("RefreshFileSelection");
            SendInterfaceLine("EnableButtons");
        }
        return 1;
    }
    if (interactive)
        SendInterfaceLine("Message \"Reading the file...\" 0 {Abort abort_computation}");
    else
        ovixVerboseHandler.Arg(file).Arg("blif").Print(BuildingFsm);
    OvixFsm *machine = nullptr;
    bool blif = EndsWith(file, ".blif"), bddf = EndsWith(file, ".bddf");
    std::string text;
    NetlistRoles roles;
    if (blif || bddf) {
        text = WholeText(in);
        roles = ReadNetlistRoles(text);
        // An empty text needs no copy: the file is at its end.
        if (!text.empty()) {
            std::FILE *memory = fmemopen(&text[0], text.size(), "r");
            if (memory) {
                std::fclose(in);
                in = memory;
            }
        }
    }
    if (blif) {
        Vzz_NetworkStruct *network = ReadNetlist(in);
        std::fclose(in);
        if (!network) {
            Refused(interactive, std::string(file) + ": Bad blif file");
            // The kit reads flat netlists only; a netlist calling models (the counters of counted
            // delays) gets the way to a flat one. The window's dialog takes one error, so batch runs only.
            if (!interactive && CallsModels(text))
                ErrorLine(interactive, std::string(file) +
                                           ": calls models through .subckt; flatten it first with "
                                           "blif-optimiser -flatten (the counted-delay route)");
            return 1;
        }
        if (!CheckNetlistRoles(roles, network)) {
            Vzz_VzzDelete(network);
            return Refused(interactive, std::string(file) + ": Bad blif file");
        }
        try {
            machine = new OvixFsm(file, network, relationFile, roles);
        } catch (const Vzz_Failure &failure) {
            Vzz_VzzDelete(network);
            if (!FromTheFile(failure)) throw;
            return Refused(interactive, std::string(file) + ": Bad blif file");
        }
        Vzz_VzzDelete(network);
    } else if (bddf) {
        Vzz_FsmStruct *read = nullptr;
        try {
            read = Vzz_BddfFileRead(in);
        } catch (const Vzz_Failure &failure) {
            if (!FromTheFile(failure)) {
                std::fclose(in);
                throw;
            }
        }
        std::fclose(in);
        if (!read) return Refused(interactive, std::string(file) + ": Bad bddf file");
        if (!CheckNetlistRoles(roles, Vzz_FsmGetConstNetwork(read))) {
            Vzz_FsmDelete(read);
            return Refused(interactive, std::string(file) + ": Bad bddf file");
        }
        try {
            machine = new OvixFsm(file, Vzz_FsmGetConstNetwork(read), read, roles);
        } catch (const Vzz_Failure &failure) {
            Vzz_FsmDelete(read);
            if (!FromTheFile(failure)) throw;
            return Refused(interactive, std::string(file) + ": Bad bddf file");
        }
        Vzz_FsmDelete(read);
    } else {
        std::fclose(in);
        if (interactive) SendInterfaceLine("DestroyMessage");
        ErrorLine(interactive, std::string(file) + ": Bad extension. Should be .blif or .bddf ");
        if (interactive) SendInterfaceLine("EnableButtons");
        return 1;
    }
    if (interactive) SendInterfaceLine("ClearAndResetAll");
    machine->SetProcessor(processor);
    if (interactive) {
        SendInterfaceLine("ClearAndResetSignalLists");
        SendInterfaceLine("EnableSignalLists");
        for (Vzz_VertexStruct *v : machine->GetWorkInputVtxList())
            SendInterfaceLine("AddSignalInList input " + TclListElement(Vzz_VertexGetName(v)));
        for (Vzz_VertexStruct *v : machine->GetWorkOutputVtxList())
            SendInterfaceLine("AddSignalInList output " + TclListElement(Vzz_VertexGetName(v)));
        SendInterfaceLine("DisableSignalLists");
        SendInterfaceLine("DestroyMessage");
        SendInterfaceLine("LoadBlif " + TclListElement(file) + " " +
                          (relationFile ? TclListElement(relationFile) : std::string()));
    }
    delete TheOvixFsmPtr;
    TheOvixFsmPtr = machine;
    return 0;
}

}  // namespace ovix
