#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/module.h"
#include "common/reader.h"
#include "quon/declarations_printer.h"
#include "quon/expression_printer.h"
#include "quon/names.h"
#include "quon/options.h"

// Leaks kept: the model the tests build (module tables, names, pragmas) is kept for the whole run,
// as the reader keeps what it reads.

namespace {

// A module M with a user type T whose assignment procedure is "_assign_T", variables v0 (integer),
// v1 (string), v2 (T), and a user function f.
class Printers : public ::testing::Test {
protected:
    void SetUp() override {
        static char name[] = "M";
        TheModulePointer = new Module(name);
        Module &m = *TheModulePointer;
        m.types = new TypeTable(1);
        m.types->Slot(0) = new Type(Index(0, 0), Copy("T"), Index(0, 0), Index(), Index(), Index(), new PragmaList);
        m.procedures = new ProcedureTable(1);
        IndexList none;
        m.procedures->Slot(0) = new Procedure(Index(0, 0), Copy("_assign_T"), none, none, 1, new PragmaList);
        m.functions = new FunctionTable(1);
        m.functions->Slot(0) = new Function(Index(0, 0), Copy("f"), none, IntegerTypeIndex, new PragmaList);
        m.variables = new VariableTable(3);
        const Index types[] = {IntegerTypeIndex, StringTypeIndex, Index(0, 0)};
        for (int i = 0; i < 3; ++i) m.variables->Slot(i) = new Variable(Index(i, 0), types[i], nullptr, new PragmaList);
    }
    void TearDown() override {
        delete TheModulePointer;
        TheModulePointer = nullptr;
    }
    static char *Copy(const char *text) {
        char *copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        return copy;
    }
    // Builders of the expressions of the cases (kept for the whole test, as the reader keeps them).
    static Expression *Var(int n) { return new VariableExpression(Index(n, 0)); }
    static Expression *Int(int n) { return new IntegerExpression(n); }
    static Expression *Call(int k, std::initializer_list<Expression *> arguments, bool predefined = true) {
        ExpressionList *list = new ExpressionList;
        for (Expression *a : arguments) list->Append(*a);
        return new FunctionCallExpression(Index(k, predefined ? 1 : 0), *list);
    }
    static std::string Text(const Expression *e) { return ExpressionText(Settings(), *e); }
};

// The private names follow the module's name, also when a new name comes in the same place as
// the last one, and when it is long.
TEST(Names, FollowTheModuleName) {
    const std::string longName(50, 'L');
    const std::string cases[] = {"M", "N", "main", "mai", longName, "M"};
    char name[64];
    Module *const before = TheModulePointer;
    Module named(name);
    TheModulePointer = &named;
    for (const std::string &module : cases) {
        std::strcpy(name, module.c_str());
        const std::string prefix = "__" + module + "_";
        EXPECT_EQ(VariableName(Index(7, 0)), prefix + "V7") << module;
        EXPECT_EQ(ActionName(Index(2147483647, 0)), prefix + "A2147483647") << module;
        EXPECT_EQ(P("cp"), prefix + "cp") << module;
    }
    TheModulePointer = before;
}

TEST_F(Printers, InfixParentheses) {
    struct Case {
        Expression *expression;
        const char *text;
    };
    const Case cases[] = {
        // A chain of one associative operator is flat; any other nesting is parenthesised.
        {Call(13, {Call(13, {Var(0), Int(1)}), Int(2)}), "__M_V0+1+2"},
        {Call(14, {Var(0), Call(14, {Int(1), Int(2)})}), "__M_V0-(1-2)"},
        {Call(13, {Call(15, {Var(0), Int(2)}), Int(1)}), "(__M_V0*2)+1"},
        {Call(9, {Call(13, {Var(0), Int(1)}), Call(13, {Int(2), Int(3)})}), "(__M_V0+1)<(2+3)"},
        {Call(49, {Call(49, {Var(0), Var(0)}), Call(50, {Var(0), Var(0)})}), "__M_V0&&__M_V0&&(__M_V0||__M_V0)"},
        // Negations and the choice are calls; their arguments keep the enclosing context.
        {Call(18, {Var(0)}), "-(__M_V0)"},
        {Call(5, {Call(4, {Var(0), Var(0)})}), "!(__M_V0&&__M_V0)"},
        {Call(13, {Call(18, {Call(13, {Int(1), Int(2)})}), Int(3)}), "-(1+2)+3"},
        {Call(13, {Call(18, {Call(15, {Int(1), Int(2)})}), Int(3)}), "-((1*2))+3"},
        {Call(8, {Var(0), Int(1), Int(2)}), "_COND(__M_V0, 1, 2)"},
        {Call(22, {Var(1), new StringExpression(Copy("a\"b\\c"))}), "!strcmp(__M_V1, \"a\\\"b\\\\c\")"},
        {Call(0, {}, false), "f()"},
        {Call(0, {Call(13, {Int(1), Int(2)})}, false), "f(1+2)"},
        {new FloatExpression(Copy("-1.5")), "(float)-1.5"},
        {new DoubleExpression(Copy("2e3")), "2e3"},
        {new ConstantExpression(TrueConstantIndex), "_true"},
        {new ReferenceExpression(Var(2), Copy("x")), "__M_V2.x"},
        {Int(-7), "-7"},
        // A minus before a negated or negative operand stays apart from it.
        {Call(14, {Var(0), Call(18, {Var(1)})}), "__M_V0- -(__M_V1)"},
        {Call(14, {Var(0), Int(-6)}), "__M_V0- -6"},
        {Call(45, {Var(0), new DoubleExpression(Copy("-2.5"))}), "__M_V0- -2.5"},
        {Call(13, {Var(0), Int(-6)}), "__M_V0+-6"},
        {Call(14, {Int(-6), Var(0)}), "-6-__M_V0"},
    };
    for (const Case &c : cases) EXPECT_EQ(Text(c.expression), c.text);
}

TEST_F(Printers, DeepNestingIsPrintedWithoutRecursion) {
    Expression *e = Var(0);
    for (int i = 0; i < 200000; ++i) e = Call(5, {e});
    std::string text = Text(e);
    EXPECT_EQ(text.size(), 200000u * 3 + 6);
    EXPECT_EQ(text.substr(0, 4), "!(!(");
}

TEST_F(Printers, TypedAssignments) {
    struct Case {
        int variable;
        const char *text;
    };
    const Case cases[] = {
        {0, "__M_V0 = 1"},
        {1, "strcpy(__M_V1,1)"},
        {2, "_T(&__M_V2,1)"},  // the assignment procedure of T, written without "_assign"
    };
    for (const Case &c : cases) {
        std::ostringstream out;
        PrintAssignmentWithExpression(out, Settings(), VariableOfIndex(c.variable)->type, Index(c.variable, 0),
                                      *Int(1));
        EXPECT_EQ(out.str(), c.text);
    }
}

}  // namespace

namespace {

// A module M for the declaration printers: a user type T, constants K (no value) and L (= 3), a
// function g(integer, string) : boolean, a procedure p(T)(integer), and inputs of every form: a
// pure one, valued ones of integer, string and T, a combined integer one, and a sensor.
class Declarations : public ::testing::Test {
protected:
    void SetUp() override {
        static char name[] = "M";
        TheModulePointer = new Module(name);
        Module &m = *TheModulePointer;
        IndexList none, gArguments, pReferences, pValues;
        m.types = new TypeTable(1);
        m.types->Slot(0) = new Type(Index(0, 0), Copy("T"), Index(1, 0), Index(), Index(), Index(), new PragmaList);
        m.constants = new ConstantTable(2);
        m.constants->Slot(0) = new Constant(Index(0, 0), Copy("K"), IntegerTypeIndex, nullptr, new PragmaList);
        m.constants->Slot(1) = new Constant(Index(1, 0), Copy("L"), IntegerTypeIndex, new IntegerExpression(3),
                                            new PragmaList);
        gArguments.Append(IntegerTypeIndex);
        gArguments.Append(StringTypeIndex);
        m.functions = new FunctionTable(1);
        m.functions->Slot(0) = new Function(Index(0, 0), Copy("g"), gArguments, BooleanTypeIndex, new PragmaList);
        pReferences.Append(Index(0, 0));
        pValues.Append(IntegerTypeIndex);
        m.procedures = new ProcedureTable(2);
        m.procedures->Slot(0) = new Procedure(Index(0, 0), Copy("p"), pReferences, pValues, 0, new PragmaList);
        m.procedures->Slot(1) = new Procedure(Index(1, 0), Copy("_assign_T"), pReferences, none, 1, new PragmaList);
        struct SignalCase {
            const char *name;
            SignalType kind;
            SignalChannel channel;
            Index type;
        };
        const SignalCase signals[] = {
            {"I", InputSignalType, SignalChannel(), Index()},
            {"N", InputSignalType, SignalChannel(Index(1, 0)), IntegerTypeIndex},
            {"S", InputSignalType, SignalChannel(Index(3, 0)), StringTypeIndex},
            {"U", InputSignalType, SignalChannel(Index(5, 0)), Index(0, 0)},
            {"C", InputSignalType, SignalChannel(Index(7, 0), Index(13, 1)), IntegerTypeIndex},
            {"D", SensorSignalType, SignalChannel(Index(9, 0)), IntegerTypeIndex},
        };
        m.signals = new SignalTable(6);
        const int booleans[] = {0, 2, 4, 6, 8, 10};
        for (int i = 0; i < 6; ++i) {
            const SignalCase &c = signals[i];
            Signal *s = new Signal(Index(i, 0), Copy(c.name), c.kind, Index(), Index(), Index(booleans[i], 0),
                                   c.channel, new PragmaList);
            s->type = c.type;
            m.signals->Slot(i) = s;
        }
    }
    void TearDown() override {
        delete TheModulePointer;
        TheModulePointer = nullptr;
    }
    static char *Copy(const char *text) {
        char *copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        return copy;
    }
    std::string Externs(bool ansi, bool simul) {
        Settings settings;
        settings.ansiC = ansi;
        settings.simul = simul;
        std::ostringstream out;
        PrintExternDeclarations(out, settings);
        return out.str();
    }
    std::string Inputs(bool ansi, bool nopack, bool simul) {
        Settings settings;
        settings.ansiC = ansi;
        settings.noPack = nopack;
        settings.simul = simul;
        std::ostringstream out;
        PrintInputFunctions(out, settings);
        return out.str();
    }
};

TEST_F(Declarations, ExternBlockInBothForms) {
    const std::string common_start = "/* EXTERN DECLARATIONS */\n\n#ifndef _NO_EXTERN_DEFINITIONS\n"
                                     "#ifndef _NO_CONSTANT_DEFINITIONS\n"
                                     "#ifndef _K_DEFINED\n#ifndef K\nextern integer K;\n#endif\n#endif\n"
                                     "#endif\n#ifndef _NO_FUNCTION_DEFINITIONS\n#ifndef _g_DEFINED\n#ifndef g\n";
    const std::pair<int, std::string> cases[] = {
        {1, common_start + "extern boolean g(integer ,string);\n#endif\n#endif\n#endif\n"
                           "#ifndef _NO_PROCEDURE_DEFINITIONS\n#ifndef _p_DEFINED\n#ifndef p\n"
                           "extern void p(T* ,integer);\n#endif\n#endif\n"
                           "#ifndef __T_DEFINED\n#ifndef _T\nextern void _T(T*);\n#endif\n#endif\n#endif\n#endif\n"
                           "#ifndef M_S_D\nextern integer M_S_D();\n#endif\n"},
        {0, common_start + "extern boolean g();\n#endif\n#endif\n#endif\n"
                           "#ifndef _NO_PROCEDURE_DEFINITIONS\n#ifndef _p_DEFINED\n#ifndef p\n"
                           "extern void p();\n#endif\n#endif\n"
                           "#ifndef __T_DEFINED\n#ifndef _T\nextern void _T();\n#endif\n#endif\n#endif\n#endif\n"
                           "#ifndef M_S_D\nextern integer M_S_D();\n#endif\n"},
    };
    for (auto &c : cases) EXPECT_EQ(Externs(c.first, 0), c.second) << "ansi " << c.first;
}

// With simulation the user type's text conversions come first, and no sensor function is called.
TEST_F(Declarations, SimulationExterns) {
    const std::pair<int, std::string> cases[] = {
        {1, "#ifndef _T_to_text\nextern char* _T_to_text(T);\n#endif\n#ifndef _check_T\nextern int _check_T(char*);\n"
            "#endif\n#ifndef _text_to_T\nextern void _text_to_T(T*, char*);\n#endif\n"},
        {0, "#ifndef _T_to_text\nextern char* _T_to_text();\n#endif\n#ifndef _check_T\nextern int _check_T();\n"
            "#endif\n#ifndef _text_to_T\nextern void _text_to_T();\n#endif\n"},
    };
    for (auto &c : cases) {
        const std::string text = Externs(c.first, 1);
        EXPECT_EQ(text.find(c.second), std::string("/* EXTERN DECLARATIONS */\n\n").size()) << text;
        EXPECT_EQ(text.find("M_S_D"), std::string::npos);
    }
}

// The output functions are declared after the sensors, each under a guard on its name: with its
// value's type in ANSI C, without argument types in the old style, and with simulation only for
// C that keeps the output calls.
TEST_F(Declarations, OutputFunctionExterns) {
    for (int i : {0, 1, 2, 3}) TheModulePointer->signals->Get(i)->output = 1;
    const std::string ansi = "#ifndef M_O_I\nextern void M_O_I();\n#endif\n#ifndef M_O_N\nextern void M_O_N(integer);\n"
                             "#endif\n#ifndef M_O_S\nextern void M_O_S(string);\n#endif\n"
                             "#ifndef M_O_U\nextern void M_O_U(T);\n#endif\n";
    const std::string old = "#ifndef M_O_I\nextern void M_O_I();\n#endif\n#ifndef M_O_N\nextern void M_O_N();\n"
                            "#endif\n#ifndef M_O_S\nextern void M_O_S();\n#endif\n"
                            "#ifndef M_O_U\nextern void M_O_U();\n#endif\n";
    const std::string sensor = "#ifndef M_S_D\nextern integer M_S_D();\n#endif\n";
    struct Case {
        int ansi, simul;
        std::string tail;  // the end of the extern block
    };
    const Case cases[] = {
        {1, 0, sensor + ansi},
        {0, 0, sensor + old},
        {1, 1, "#endif\n#ifdef __OUTPUT\n" + ansi + "#endif\n"},
        {0, 1, "#endif\n#ifdef __OUTPUT\n" + old + "#endif\n"},
    };
    for (const Case &c : cases) {
        const std::string text = Externs(c.ansi, c.simul);
        ASSERT_GE(text.size(), c.tail.size()) << text;
        EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << "ansi " << c.ansi << " simul " << c.simul;
        EXPECT_EQ(text.find("M_O_C"), std::string::npos) << text;
    }
}

TEST_F(Declarations, InputFunctions) {
    struct Case {
        int ansi, nopack, simul;
        const char *signal;  // the first line of the function, and the rest up to the next function
        const char *text;
    };
    const Case cases[] = {
        {1, 0, 0, "void M_I_I () {", "void M_I_I () {\n__M_V0 = _true;\n}\n"},
        {1, 1, 0, "void I_I () {", "void I_I () {\n__M_V0 = _true;\n}\n"},
        {1, 0, 0, "void M_I_N (", "void M_I_N (integer __V) {\n__M_V1 = __V;\n__M_V2 = _true;\n}\n"},
        {0, 0, 0, "void M_I_N (", "void M_I_N (__V) integer __V; {\n__M_V1 = __V;\n__M_V2 = _true;\n}\n"},
        {1, 0, 0, "void M_I_S (", "void M_I_S (string __V) {\nstrcpy(__M_V3,__V);\n__M_V4 = _true;\n}\n"},
        {1, 0, 0, "void M_I_U (", "void M_I_U (T __V) {\n_T(&__M_V5,__V);\n__M_V6 = _true;\n}\n"},
        // A combined input combines with an earlier emission and sets the presence in one.
        {1, 0, 0, "void M_I_C (",
         "void M_I_C (integer __V) {\n__M_V7 = _COND(__M_V8,(__M_V7+(__V)),(__M_V8=_true,__V));\n}\n"},
        // With simulation the value is also reported written, and a twin takes it as text.
        {1, 0, 1, "void M_I_N (",
         "void M_I_N (integer __V) {\n__WriteVariable(1);\n__M_V1 = __V;\n__M_V2 = _true;\n}\n"},
        {1, 0, 1, "void M_IS_N (",
         "void M_IS_N (string __V) {\n__WriteVariable(1);\n_text_to_integer(&__M_V1,__V);\n__M_V2 = _true;\n}\n"},
        {1, 0, 1, "void M_IS_S (",
         "void M_IS_S (string __V) {\n__WriteVariable(3);\n_text_to_string(__M_V3,__V);\n__M_V4 = _true;\n}\n"},
        {0, 0, 1, "void M_IS_U (",
         "void M_IS_U (__V) string __V; {\n__WriteVariable(5);\n_text_to_T(&__M_V5,__V);\n__M_V6 = _true;\n}\n"},
        {1, 0, 1, "void M_IS_C (",
         "void M_IS_C (string __V) {\nstatic integer __SV;\n__WriteVariable(7);\n_text_to_integer(&__SV,__V);\n"
         "__M_V7 = _COND(__M_V8,(__M_V7+(__SV)),(__M_V8=_true,__SV));\n}\n"},
        // A sensor's plain function, which nothing in the module calls, is external.
        {1, 0, 1, "void M_I_D (", "void M_I_D (integer __V) {\n__WriteVariable(9);\n__M_V9 = __V;\n}\n"},
        {1, 0, 1, "static void M_IS_D (",
         "static void M_IS_D (string __V) {\n__WriteVariable(9);\n_text_to_integer(&__M_V9,__V);\n;\n}\n"},
    };
    for (const Case &c : cases) {
        const std::string text = Inputs(c.ansi, c.nopack, c.simul);
        const size_t at = text.find(std::string("\n") + c.signal);
        ASSERT_NE(at, std::string::npos) << c.signal << " in\n" << text;
        EXPECT_EQ(text.substr(at + 1, std::strlen(c.text)), c.text) << "ansi " << c.ansi << " simul " << c.simul;
    }
    // Sensors get input functions only for the simulator; plain code calls the sensor function.
    EXPECT_EQ(Inputs(1, 0, 0).find("M_I_D"), std::string::npos);
}

TEST_F(Declarations, AssignmentsOfATextValue) {
    struct Case {
        Index type;
        const char *text;
    };
    const Case cases[] = {
        {BooleanTypeIndex, "x = v"},
        {FloatTypeIndex, "x = v"},
        {StringTypeIndex, "strcpy(x,v)"},
        {Index(0, 0), "_T(&x,v)"},
    };
    for (const Case &c : cases) {
        std::ostringstream out;
        PrintAssignmentWithString(out, c.type, "x", "v");
        EXPECT_EQ(out.str(), c.text);
    }
}

}  // namespace
