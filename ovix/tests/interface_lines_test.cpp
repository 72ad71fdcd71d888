// Interface lines carry names from the files the engine read: each name stays one word of one line.

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>

#include "ovix/interface.h"

namespace {

using ovix::TclListElement;
using ovix::TclQuoted;

TEST(InterfaceLines, LineBreaksInNamesStayInsideTheirLine) {
    Tcl_Interp *interp = Tcl_CreateInterp();
    for (std::string text : {"a\nb", "a\rb", "{a\nb}", "m[exit]\r\n", "x\vy"}) {
        for (std::string word : {TclListElement(text), TclQuoted(text)}) {
            EXPECT_EQ(word.find_first_of("\n\r"), std::string::npos) << word;
            // Read back as the one argument of a command, nothing substituted but the escapes.
            ASSERT_EQ(Tcl_Eval(interp, ("set got " + word).c_str()), TCL_OK) << word;
            EXPECT_EQ(std::string(Tcl_GetVar(interp, "got", 0)), text) << word;
        }
    }
    Tcl_DeleteInterp(interp);
}

}  // namespace
