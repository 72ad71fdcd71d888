// The object-code reader: reads the modules of one input (oc, sc, ssc, the lc header form; a cascade
// holds several) one after the other into the model, TheModulePointer designating the module read.
//
//   ObjectCodeReader reader(settings, input, name);
//   while (Module *module = reader.NextModule()) {       // named, its tables still empty
//       ... header
//       if (reader.ReadDeclarations()) ... tables
//       switch (reader.ReadBody(sink)) ...                  // each state goes to the sink as read
//       if (reader.EndModule()) ... footer
//   }
//
// The caller writes each part of a module as soon as the reader has come to it, so that what it
// writes and reports comes in the order of the input. States and sub-dags of automaton code are
// handed to the sink one by one and deleted afterwards: a large automaton is never held whole. A
// refused number is a syntax error and ends the input; the reader then gives no more module.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "common/module.h"
#include "support/format_check.h"

class State;

// What the program embedding the reader reads.
struct ReaderSettings {
    enum class Header { Refused, Module, Cascade };
    // How the program reads modules under a header word ("oc5:", ...); a refused one is
    // BadVersion_Fatal.
    std::function<Header(const char *word)> header;
    // Automaton code may share sub-graphs.
    bool acceptSubDags = false;
    // The kinds of pragma (bit 1 << kind) that equations keep; the others are dropped as soon as
    // the equation is read, which is most of a large module's memory.
    unsigned equationPragmaKinds = ~0u;
    // Each state leaf of automaton code also takes a count and its locally emitted signals in the
    // state's array (simulation code).
    bool countLocalEmitted = false;
    // Each module named is reported (-v).
    bool verbose = false;
    // The format the input is held to, whole, before any of it is read: a fault is the program's
    // syntax error at the fault's line, and nothing of the input is read. None: no check.
    std::optional<formatcheck::Format> format;
};

// Takes each state or sub-dag of automaton code as soon as it is read.
class StateSink {
public:
    virtual ~StateSink() = default;
    // The reader deletes the state afterwards.
    virtual void TakeState(State &state) = 0;
};

class ObjectCodeReader {
public:
    // Reads the open input (the caller keeps the file) from its start; name is the input's name in
    // the reports ("stdin" for standard input).
    ObjectCodeReader(const ReaderSettings &settings, FILE *input, const char *name);
    ~ObjectCodeReader();
    ObjectCodeReader(const ObjectCodeReader &) = delete;
    ObjectCodeReader &operator=(const ObjectCodeReader &) = delete;

    // Frees the module read before, then reads the next one up to its name; null at the end of
    // the input (an input without any module is a syntax error) or after an error.
    Module *NextModule();
    // Reads the module's declaration tables and checks every number they hold; false after an
    // error.
    bool ReadDeclarations();
    // What a module's body is: code the program writes an engine for, the statements of an lc
    // module (an engine of one state), the modules of a cascade, or none read (a syntax error).
    enum class Body { Engine, Statements, Cascade, None };
    // Reads the body; automaton code goes to the sink state by state.
    Body ReadBody(StateSink &sink);
    // Reads to the module's end; whether the module ends normally and is not part of a cascade,
    // so that the program writes its footer.
    bool EndModule();
    // Once NextModule gave null: whether the input was read to its end (syntax errors the reader
    // went past included), rather than stopped at an error.
    bool ReadToEnd() const;

private:
    struct Parse;
    std::unique_ptr<Parse> parse;
    FILE *copy = nullptr;  // the checked copy of an input that could not be read twice
};

// The program's syntax-error report (yyerror), out of reach of the parser's renaming of it.
void ReaderError(const char *text);
