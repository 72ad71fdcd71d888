// The front end's reports: counting, locators, argument order and the final message.
#include <gtest/gtest.h>

#include <sstream>

#include "front/identifier.h"
#include "front/lists.h"
#include "front/messages.h"
#include "tessil/hooks.h"

namespace {

// Points one message package at a string stream for the length of a scope. The destructor body
// runs before the members are destroyed, so the package is moved off the stream while that stream
// still exists. It is always set to std::cerr, not to whatever stream it had before.
struct Capture {
    std::ostringstream out;
    MessagePackage &package;
    explicit Capture(MessagePackage &p) : package(p) { package.SetStream(&out); }
    ~Capture() { package.SetStream(&std::cerr); }
};

TEST(Messages, ErrorsCountAndCarryTheirPosition) {
    TextPointer::StartFile("m.zmbl");
    TextPointer at(3, 7);
    Identifier s("S"), p("P"), c("C");
    Capture error(front::error);
    // The count is global and keeps running across tests, so the tests compare it with a value
    // read beforehand and not with a fixed number.
    int errors = ErrorsDetected;
    tc_error_UndeclaredSignal(&at, &s);
    // The procedure is passed before the constant and is printed in that order, "P: C". In the
    // next call the number 2 comes last but is printed ahead of the name, as "(expression 2): P".
    tc_error_ConstantAsReferenceArgumentInProc(&at, &p, &c);
    tc_error_TypeMismatchInFunctionCall(&at, &p, 2);
    EXPECT_EQ(ErrorsDetected, errors + 3);
    EXPECT_EQ(error.out.str(),
              "*** zmblic: Error #2.4.10: \"m.zmbl\", line 3, col 7\n"
              "        undeclared signal: S\n"
              "*** zmblic: Error #2.4.40: \"m.zmbl\", line 3, col 7\n"
              "        constant as reference argument in procedure call P: C\n"
              "*** zmblic: Error #2.4.25: \"m.zmbl\", line 3, col 7\n"
              "        type mismatch in function call (expression 2): P\n");
}

TEST(Messages, OneLocatorPerUseOfAReturnSignal) {
    TextPointer::StartFile("m.zmbl");
    TextPointer first(1, 2), second(4, 5);
    // Two places are needed to see both locator marks: the first is written with "-", the second
    // with "=".
    TextPointerList places(&first);
    places.append(&second);
    Identifier r("R");
    Capture error(front::error);
    tc_error_ReturnSignalAlreadyUsed(&places, &r);
    EXPECT_EQ(error.out.str(),
              "*** zmblic: Error #2.4.70: \n"
              "        - \"m.zmbl\", line 1, col 2\n"
              "        = \"m.zmbl\", line 4, col 5\n"
              "        return signal R used more than once in exec call\n");
}

TEST(Messages, WarningsDoNotCount) {
    TextPointer at(1, 1);
    Identifier v("V");
    // Plain and minor warnings go through separate packages, so each one needs its own capture.
    Capture warning(front::warning);
    Capture minor(front::minor_warning);
    int errors = ErrorsDetected;
    tc_Warning_SymbolDenotesVariable(&at, &v);
    tc_Warning_SharedVariable(&at, &v);
    ObsoleteOptionWarning("-col");
    EXPECT_EQ(ErrorsDetected, errors);
    EXPECT_NE(warning.out.str().find("variable hides outer variable: V"), std::string::npos);
    EXPECT_NE(warning.out.str().find("obsolete option -col ignored"), std::string::npos);
    EXPECT_NE(minor.out.str().find("Minor Warning #2.1.9:"), std::string::npos);
}

TEST(Messages, FinalMessageAndSyntaxErrors) {
    Capture final(front::finalMessage);
    // Counts of 1 and 3 cover the singular and the plural; both messages gather in the same
    // stream.
    FinalMessage(1);
    FinalMessage(3);
    EXPECT_EQ(final.out.str(),
              "*** zmblic: 1 error during compilation\n*** zmblic: 3 errors during compilation\n");
    Capture syntax(front::syntaxError);
    // ParseError is given only a line and a column, so the file name in its report comes from this
    // global.
    CodeFileName = "f.zmbl";
    int errors = ErrorsDetected;
    ParseError("syntax error", "end", 4, 9);
    EXPECT_EQ(ErrorsDetected, errors + 1);
    EXPECT_EQ(syntax.out.str(),
              "*** zmblic: Syntax error #2.3.1: \"f.zmbl\", line 4, col 9\n        last token \"end\"\n");
}

TEST(MessagesDeathTest, SystemErrorsEndTheRun) {
    // EXPECT_EXIT runs the call in a child process, so its exit does not end the tests, and
    // matches the text as a regular expression against the child's stderr. No Capture is needed
    // here.
    EXPECT_EXIT(c_system_CannotOpenInputFile("x.zmbl"), testing::ExitedWithCode(1),
                "cannot open input file: x.zmbl");
    EXPECT_EXIT(InternalError("tree", 310, ": ChannelType::SetInitialValueTo should not be used"),
                testing::ExitedWithCode(1), "Internal error #2.6.1: \"tree\", line 310");
}

}  // namespace
