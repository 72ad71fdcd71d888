// The C code of the modules, one after the other in one file, written part by part as the reader
// comes to each part of a module, and the end of the run.
#pragma once

#include <ios>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/reader.h"
#include "quon/options.h"

class CodeProducer : public StateSink {
public:
    // baseName: of the output file, whose header the C includes. The settings stay the caller's.
    CodeProducer(const Settings &settings, std::ostream &out, std::string baseName)
        : settings(settings), out(out), baseName(std::move(baseName)) {}
    void PrintHeader();
    void PrintCascadeHeader();
    void PrintTabulatedObjects();
    // A state or sub-dag of automaton code, written as soon as it is read.
    void TakeState(State &state) override;
    void PrintEngine();
    // The modules of a cascade, which this producer does not read.
    void PrintCascCode();
    void PrintFooter();
    // What follows the last module: the end-of-run treatment of the output.
    void FinishRun();

private:
    void PrintTitle(std::ostream &out) const;
    void PrintIncludeDirective(std::ostream &out);
    // Each piece of the module's data that lives in the user's header keeps the include directive.
    void ComputeIncludeDirectiveFlag();

    const Settings &settings;
    std::ostream &out;
    const std::string baseName;
    bool firstModule = true;
    bool includeDirectiveWritten = false;
    bool keepInclude = false;
    int initializedConstants = 0;
    // The statics of the module that only actions name, which inline code may leave unnamed.
    std::vector<std::string> actionOnlyStatics;
    // Where the first module's include directive stands in the output, and its length with the
    // line end.
    std::streampos includePosition = -1;
    long includeLength = 0;
};
