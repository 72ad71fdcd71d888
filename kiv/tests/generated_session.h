// A plain Tcl interpreter with the simulator's commands over the module table of the generated
// simulation C linked into the test: every procedure of the interface is a stub that logs its call
// in ::log. A test selects its module with Select.
#ifndef ZEMBRIL_KIV_TESTS_GENERATED_SESSION_H
#define ZEMBRIL_KIV_TESTS_GENERATED_SESSION_H

#include <gtest/gtest.h>

#include <tcl.h>

#include <string>

#include "kiv/interpreter.h"
#include "kiv/kernel_tables.h"
#include "kiv/simulation_library.h"
#include "kiv/simulator_commands.h"

class GeneratedSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }
    void SetUp() override {
        extModuleTable = __ModuleTable;
        pNumberOfModules = &__NumberOfModules;
        TheInterp = Tcl_CreateInterp();
        KivGuiInit(TheInterp);
        Eval("set ::log {}; proc unknown args {lappend ::log $args; return}");
    }
    void TearDown() override {
        KwKernelDrop();
        Tcl_DeleteInterp(TheInterp);
        TheInterp = nullptr;
    }
    void Select(const char *module) { Eval(std::string("currentmodule ") + module); }
    std::string Eval(const std::string &script) {
        EXPECT_EQ(Tcl_Eval(TheInterp, script.c_str()), TCL_OK) << script << " -> " << Tcl_GetStringResult(TheInterp);
        return Tcl_GetStringResult(TheInterp);
    }
    std::string Error(const std::string &script) {
        EXPECT_EQ(Tcl_Eval(TheInterp, script.c_str()), TCL_ERROR) << script;
        return Tcl_GetStringResult(TheInterp);
    }
};

#endif
