// A plain Tcl interpreter as the simulator's, with the module M of fake_module.c selected: every
// procedure of the interface that a test does not define is a stub that logs its call in ::log.
#ifndef ZEMBRIL_KIV_TESTS_TCL_SESSION_H
#define ZEMBRIL_KIV_TESTS_TCL_SESSION_H

#include <gtest/gtest.h>

#include <tcl.h>

#include <string>

#include "kiv/interpreter.h"
#include "kiv/simulation_library.h"
#include "kiv/tape_client.h"
#include "kiv/tests/fake_module.h"

class TclSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }

    void SetUp() override {
        FakeModulesRestore();
        extModuleTable = FakeModuleTable;
        pNumberOfModules = &FakeModuleCount;
        __OldFlag = 0;
        ASSERT_EQ(__UseModule("M"), 1);
        TheInterp = Tcl_CreateInterp();
        ASSERT_EQ(Tcl_Eval(TheInterp, "set ::log {}; proc unknown args {lappend ::log $args; return}"), TCL_OK);
        KivGetAndResetCurrentTapeRecord();
    }
    void TearDown() override {
        Tcl_DeleteInterp(TheInterp);
        TheInterp = nullptr;
        __OldFlag = 0;
    }

    std::string Global(const char *name) {
        const char *value = Tcl_GetVar(TheInterp, name, TCL_GLOBAL_ONLY);
        return value ? value : "(unset)";
    }
};

#endif
