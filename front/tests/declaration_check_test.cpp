// The check of a module's declarations, on trees built by hand: the symbols it creates in table
// order, and the report-and-go-on rule.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/check.h"
#include "front/env_tables.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/tables.h"
#include "front/tree.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

TextPointer *At(unsigned line, unsigned column) { return new TextPointer(line, column); }
Identifier *Id(const char *name, unsigned line, unsigned column) { return new Identifier(name, At(line, column)); }

// Here append extends the one list object in place, so its result can be ignored; Signals below
// has to keep what append returns.
IdentifierList *Ids(std::initializer_list<Identifier *> ids) {
    auto *list = new IdentifierList();
    for (Identifier *id : ids) list->append(id);
    return list;
}

SignalDeclList *Signals(std::initializer_list<SignalDecl *> signals) {
    SignalDeclList *list = nullptr;
    for (SignalDecl *signal : signals) list = (new SignalDeclList(signal))->append(list);
    return list;
}

// The declaration shares the position of its name, so the %lc: values expected in the tables are
// the line and column passed here.
SignalDecl *Signal(const char *name, unsigned line, unsigned column, ChannelType *channel) {
    Identifier *id = Id(name, line, column);
    return new SignalDecl(id, channel, id->GetTextPointer());
}

std::string Tables() {
    std::ostringstream out;
    out << symbol_tables;
    return out.str();
}

// The module lives only for this call, so callers look at the global symbol_tables and
// ErrorsDetected afterwards, not at the tree. The body is a bare RealNothing, which leaves the
// tables to what the declarations create. Returns 1 when the check succeeds and 0 when it reported
// errors.
int Check(DeclarationList *declarations) {
    Module module(Id("M", 1, 8), declarations, new RealNothing(At(9, 1)), At(1, 1), At(9, 9));
    return module.TypeCheck();
}

class Declarations : public ::testing::Test {
protected:
    void SetUp() override {
        ic8_mode = 1;
        // The error count is a global that the tests compare exactly, so a count left by an
        // earlier test would break them.
        ErrorsDetected = 0;
    }
};

TEST_F(Declarations, SymbolsInCreationOrder) {
    auto *declarations = new DeclarationList;
    declarations->append(new TypeDecls(new SimpleDeclarationList(new TypeDecl(Id("T", 2, 6), At(2, 6))), At(2, 1)));
    declarations->append(new FunctionDecls(
        new SimpleDeclarationList(new FunctionDecl(Id("F", 3, 10), Ids({Id("T", 3, 13), Id("integer", 3, 16)}),
                                                   Id("boolean", 3, 27), At(3, 10))),
        At(3, 1)));
    // V carries a value and a combine function, so it needs more entries than the pure I: a value
    // variable and a reset action besides its presence variable.
    declarations->append(new InputDecls(
        Signals({Signal("I", 4, 7, new PureChannel),
                 Signal("V", 4, 10, new CombineChannel(Id("integer", 4, 22), new PredefinedCombineFunction(PlusOperator, At(4, 35))))}),
        At(4, 1)));
    declarations->append(new OutputDecls(Signals({Signal("O", 5, 8, new SingleChannel(Id("T", 5, 12)))}), At(5, 1)));
    declarations->append(new RelationDecls(
        new RelationDeclList(new IncompatibilityRelation(Ids({Id("I", 6, 10), Id("V", 6, 14)}), At(6, 10))), At(6, 1)));

    // The expected numbers refer across tables. For V, "2" is its input action, "multiple: 1 4"
    // its value variable 1 and reset action 4, and "bool: 2 3" its presence variable 2 and the
    // action 3 that sets it; "previous: 0" leads back to I. One more entry created early shifts
    // the later indexes.
    EXPECT_EQ(Check(declarations), 1);
    EXPECT_EQ(ErrorsDetected, 0);
    // The output of type T asks for T's assignment, which enters "procedures" then.
    EXPECT_EQ(Tables(),
              "types: 1\n0: T 0 - - - %lc: 2 6 0%\nend:\n\n"
              "functions: 1\n0: F (0,$1): $0 %lc: 3 10 0%\nend:\n\n"
              "procedures: 1\n0: _assign_T (0) (0) %lc: 2 6 0%\nend:\n\n"
              "signals: 3\n"
              "0: input: I 1 pure: bool: 0 0 previous: - %lc: 4 7 0%\n"
              "1: input: V 2 multiple: 1 4 - - - $13 bool: 2 3 previous: 0 %lc: 4 10 0%\n"
              "2: output: O 5 single: 3 6 - - - previous: 1 %lc: 5 8 0%\nend:\n\n"
              "exclusions: 1\n0: (0,1) %lc: 6 10 0%\nend:\n\n"
              "variables: 4\n0: $0 %sigbool: 0% %lc: 4 7 0%\n1: $1 %sigval: 1% %lc: 4 10 0%\n"
              "2: $0 %sigbool: 1% %lc: 4 10 0%\n3: 0 %sigval: 2% %lc: 5 8 0%\nend:\n\n"
              "actions: 7\n0: call: $0 (0) (@$0) \n1: input: 0 %lc: 4 7 0%\n2: input: 1 %lc: 4 10 0%\n"
              "3: call: $0 (2) (@$0) %lc: 4 10 0%\n4: reset: 1 %lc: 4 10 0%\n5: output: 2 %lc: 5 8 0%\n"
              "6: reset: 3 %lc: 5 8 0%\nend:\n\n");
}

TEST_F(Declarations, ErrorsAreReportedAndCheckingGoesOn) {
    auto *declarations = new DeclarationList;
    declarations->append(new TypeDecls(
        (new SimpleDeclarationList(new TypeDecl(Id("T", 2, 6), At(2, 6))))->append(new TypeDecl(Id("T", 2, 9), At(2, 9))),
        At(2, 1)));
    // Argument and result types are looked up independently, so this single declaration yields two
    // of the five errors, for U and for W.
    declarations->append(new FunctionDecls(
        new SimpleDeclarationList(new FunctionDecl(Id("F", 3, 10), Ids({Id("U", 3, 12)}), Id("W", 3, 16), At(3, 10))),
        At(3, 1)));
    // The refused tick comes first in the list, which shows that the signal after it is still
    // processed.
    declarations->append(new InputDecls(Signals({Signal("tick", 4, 7, new PureChannel), Signal("I", 4, 13, new PureChannel)}),
                                        At(4, 1)));
    declarations->append(new RelationDecls(
        new RelationDeclList(new ImplicationRelation(Id("F", 5, 10), Id("I", 5, 15), At(5, 12))), At(5, 1)));

    testing::internal::CaptureStderr();
    EXPECT_EQ(Check(declarations), 0);
    std::string messages = testing::internal::GetCapturedStderr();
    // One error for each message checked below; the exact count also catches follow-on errors from
    // a declaration that already failed.
    EXPECT_EQ(ErrorsDetected, 5);
    EXPECT_NE(messages.find("already declared type: T"), std::string::npos);
    EXPECT_NE(messages.find("undeclared type: U"), std::string::npos);
    EXPECT_NE(messages.find("undeclared type: W"), std::string::npos);
    EXPECT_NE(messages.find("predefined signal tick cannot be redeclared"), std::string::npos);
    EXPECT_NE(messages.find("undeclared signal: F"), std::string::npos);
    // The first T and the signal I were declared all the same.
    EXPECT_EQ(symbol_tables->types->Count(), 1u);
    EXPECT_EQ(symbol_tables->signals->Count(), 1u);
    EXPECT_EQ(symbol_tables->functions->Count(), 0u);
    EXPECT_EQ(symbol_tables->implications->Count(), 0u);
}

}  // namespace
