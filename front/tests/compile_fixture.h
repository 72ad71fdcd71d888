// What the front-end unit tests share: the printed form of a table or symbol, fresh symbol tables
// holding the predeclared symbols, and the scanner or the parser run over a text. Header-only: each
// test file is a program of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "front/env_tables.h"
#include "front/identifier.h"
#include "front/index.h"
#include "front/keywords.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/parser.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/text_pointer.h"
#include "front/type_symbol.h"

// What `out << thing` writes, as the ic shows it.
template <class T>
std::string Printed(T *thing) {
    std::ostringstream out;
    out << thing;
    return out.str();
}

// By the class a thing is printed as, so that a derived one prints through its base's operator.
inline std::string Print(Table *table) { return Printed(table); }
inline std::string Print(front::Index *index) { return Printed(index); }
inline std::string Print(front::TableIndexRef *ref) { return Printed(ref); }
inline std::string Print(front::Pragma *pragma) { return Printed(pragma); }
inline std::string Print(ExpressionSymbol *expression) { return Printed(expression); }

// New declaration tables and a module environment holding the predeclared symbols.
inline void FreshSymbols() {
    symbol_tables = new SymbolTables();
    environment = new Environment();
    SetPredeclaredSymbols();
}

// Each test starts in ic8 on fresh symbols.
class FreshSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ic8_mode = 1;
        FreshSymbols();
    }
};

// Points the scanner at text as the source file file_name (an empty text is an empty file);
// returns the stream to close once it has been read.
inline FILE *ScanSource(const std::string &text, const char *file_name) {
    static std::string keep;  // the scanner reads it after this returns
    keep = text;
    FILE *in = keep.empty() ? std::fopen("/dev/null", "r") : fmemopen(&keep[0], keep.size(), "r");
    stdin = in;
    InitializeHashTable();
    CodeFileName = file_name;
    TextPointer::StartFile(CodeFileName);
    ResetScanner();
    return in;
}

// Parses text as the source file file_name, handing each module to handler the moment it is
// read; what yyparse returns.
inline int ParseSource(const std::string &text, const char *file_name, void (*handler)(Module *)) {
    FILE *in = ScanSource(text, file_name);
    module_handler = handler;
    int result = yyparse();
    std::fclose(in);
    return result;
}
