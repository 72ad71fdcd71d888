// The back end the reader hands each module to: the C code of the modules, one after the other in
// one file, and the end of the run.
#pragma once

#include <ios>
#include <ostream>

#include "common/back_end.h"

class CodeProducer : public BackEnd {
public:
    int CheckVersion(char *header) override;
    void PrintHeader(std::ostream &out) override;
    void PrintCascadeHeader(std::ostream &out) override;
    void PrintTabulatedObjects(std::ostream &out) override;
    void ProcessState(State &state, std::ostream &out) override;
    void PrintEngine(std::ostream &out) override;
    void PrintCascCode(std::ostream &out) override;
    void PrintFooter(std::ostream &out) override;
    // What follows the last module: the end-of-run treatment of the output.
    void FinishRun(std::ostream &out);

private:
    void PrintTitle(std::ostream &out) const;
    void PrintIncludeDirective(std::ostream &out);
    // Each piece of the module's data that lives in the user's header keeps the include directive.
    void ComputeIncludeDirectiveFlag();

    bool firstModule = true;
    bool includeDirectiveWritten = false;
    bool keepInclude = false;
    int initializedConstants = 0;
    // Where the first module's include directive stands in the output, and its length with the
    // line end.
    std::streampos includePosition = -1;
    long includeLength = 0;
};
