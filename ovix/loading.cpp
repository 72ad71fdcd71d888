#include "ovix/loading.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "ovix/interface.h"
#include "ovix/messages.h"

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

}  // namespace

int InitialiseOvixFsm(int processor, const char *file, const char *relationFile) {
    bool interactive = processor == OVIX_PROCESSOR;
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
    if (EndsWith(file, ".blif")) {
        Vzz_NetworkStruct *network = Vzz_BlifFileRead(in);
        std::fclose(in);
        if (!network) {
            if (interactive) SendInterfaceLine("DestroyMessage");
            ErrorLine(interactive, std::string(file) + ": Bad blif file");
            if (interactive) SendInterfaceLine("EnableButtons");
            return 1;
        }
        if (interactive) SendInterfaceLine("ClearAndResetAll");
        machine = new OvixFsm(file, network, relationFile);
        Vzz_VzzDelete(network);
    } else {
        std::fclose(in);
        ErrorLine(interactive, EndsWith(file, ".bddf")
                                   ? std::string(file) + ": BDD files are not read here: give a blif netlist"
                                   : std::string(file) + ": Bad extension. Should be .blif or .bddf ");
        return 1;
    }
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
