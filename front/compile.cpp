#include "front/compile.h"

#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <new>

#include "front/code.h"
#include "front/env_tables.h"
#include "front/keywords.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/parser.h"
#include "front/phase_room.h"
#include "front/statement.h"
#include "front/tables.h"
#include "front/text_pointer.h"
#include "front/tree.h"
#include "tessil/input_file.h"
#include "front/check.h"
#include "tessil/arena.h"
#include "tessil/sform.h"

namespace {
// Where the arena stood before the module being read: its nodes, symbols and code are given back
// once the module is written (see ReleaseModule).
tessil::ArenaMark module_start;
bool have_module_start = false;

// User CPU time.
struct UsageTime {
    int seconds = 0;
    int microseconds = 0;
    void Reset() { seconds = microseconds = 0; }
    void AddSpentTime();
};

struct rusage *last_reset = nullptr;
struct rusage *current_usage = nullptr;
UsageTime ParsingTime, TypeCheckingTime, CodingTime;

void ResetTimeCounter() { getrusage(RUSAGE_SELF, last_reset); }

void UsageTime::AddSpentTime() {
    getrusage(RUSAGE_SELF, current_usage);
    seconds += int(current_usage->ru_utime.tv_sec - last_reset->ru_utime.tv_sec);
    microseconds += int(current_usage->ru_utime.tv_usec - last_reset->ru_utime.tv_usec);
    while (microseconds < 0) {
        microseconds += 1000000;
        --seconds;
    }
    while (microseconds > 999999) {
        microseconds -= 1000000;
        ++seconds;
    }
}

std::string Format(const UsageTime &t) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", t.seconds, t.microseconds / 10000);
    return text;
}

void PrintTimeStatistics() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives the maximum resident set size in kilobytes already.
    long kilobytes = usage.ru_maxrss;
    std::string parsing = Format(ParsingTime), checking = Format(TypeCheckingTime),
                coding = Format(CodingTime);
    front::trace.Arg(parsing.c_str()).Arg(checking.c_str()).Arg(coding.c_str()).Arg(kilobytes);
    front::trace.Print(int(front::TraceNo::TimeStatistics));
}
}  // namespace

void InitStatistics() {
    std::set_new_handler(OutOfStore);
    last_reset = new struct rusage();
    current_usage = new struct rusage();
}

void Parse(const char *name) {
    if (name[0] == '\0') {
        CodeFileName = "stdin";
    } else {
        CodeFileName = name;
        if (std::freopen(name, "r", stdin) == nullptr) c_system_CannotOpenInputFile(name);
    }
    if (!ReadableInput(fileno(stdin))) c_system_CannotOpenInputFile(CodeFileName);
    TextPointer::StartFile(CodeFileName);
    front::verbose.Arg(CodeFileName).Print(int(front::VerboseNo::ParsingFile));
    if (time_statistics_mode) {
        ResetTimeCounter();
        ParsingTime.Reset();
        TypeCheckingTime.Reset();
        CodingTime.Reset();
    }
    ResetScanner();
    module_start = tessil::ArenaPosition();
    have_module_start = true;
    front::OpenPhaseRoom();
    yyparse();
    front::ClosePhaseRoom();
    FreeParserStacks();
    have_module_start = false;
    if (time_statistics_mode) {
        ParsingTime.AddSpentTime();
        ResetTimeCounter();
        PrintTimeStatistics();
    }
}

namespace {
// A written module serves no later module: dropping its tables, and giving back the arena room of
// its tree, symbols and code, keeps a file of many modules at the size of its largest one. A token
// the parser has read ahead was made in that room and belongs to the next module: the room is then
// kept (this does not happen at the end of an ordinary module).
void ReleaseModule() {
    ForgetOperatorPlaceholders();
    delete symbol_tables;
    symbol_tables = nullptr;
    delete environment;
    environment = nullptr;
    delete statement_table;
    statement_table = nullptr;
    delete phalt_return_source_pragma_table;
    phalt_return_source_pragma_table = nullptr;
    delete psel_father_idx_ref_stack;
    psel_father_idx_ref_stack = nullptr;
    if (have_module_start && !ParserHoldsLookahead()) {
        pzmbl_tree = nullptr;
        tessil::ArenaRelease(module_start);
    }
    // A literal the parser has read ahead is in the room too, and belongs to the next module.
    if (!ParserHoldsLookahead()) front::RestartPhaseRoom();
}
}  // namespace

void TypeCheck_and_Code(Module *module) {
    if (time_statistics_mode) {
        ParsingTime.AddSpentTime();
        ResetTimeCounter();
    }
    front::verbose.Arg(module->name->str()).Print(int(front::VerboseNo::TypeCheckingModule));
    int checked = module->TypeCheck();
    ForgetVariableOccurrences();
    // The operator nodes and literals have served the checker; their room serves the code.
    if (!ParserHoldsLookahead()) front::RestartPhaseRoom();
    if (time_statistics_mode) {
        TypeCheckingTime.AddSpentTime();
        ResetTimeCounter();
    }
    if (silent_mode || !checked) {
        ReleaseModule();
        return;
    }
    front::verbose.Arg(module->name->str()).Print(int(front::VerboseNo::GeneratingCode));
    module->Code();
    module->WriteCode(std::cout);
    ReleaseModule();
    if (time_statistics_mode) {
        CodingTime.AddSpentTime();
        ResetTimeCounter();
    }
}
