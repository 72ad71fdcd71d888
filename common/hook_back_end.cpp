// The back end of fixed names, for the programs that answer the reader with the functions of
// common/hooks.h. Only they link this file: it is what makes those functions needed.
#include "common/action_tree.h"
#include "common/back_end.h"
#include "common/frame.h"
#include "common/hooks.h"

namespace {

class FixedNameBackEnd : public BackEnd {
public:
    int CheckVersion(char *header) override { return ::CheckVersion(header); }
    void PrintHeader(std::ostream &out) override { ::PrintHeader(out); }
    void PrintCascadeHeader(std::ostream &out) override { ::PrintCascadeHeader(out); }
    void PrintTabulatedObjects(std::ostream &out) override { ::PrintTabulatedObjects(out); }
    void ProcessState(State &state, std::ostream &out) override { state.Process(out); }
    void PrintEngine(std::ostream &out) override { ::PrintEngine(out); }
    void PrintCascCode(std::ostream &out) override { ::PrintCascCode(out); }
    void PrintFooter(std::ostream &out) override { ::PrintFooter(out); }
};

}  // namespace

BackEnd &HookBackEnd() {
    static FixedNameBackEnd backEnd;
    return backEnd;
}

void ProcessInputChannel(char *fileName) { ProcessInputChannel(fileName, HookBackEnd()); }
void ParseObjectCode(FILE *input) { ParseObjectCode(input, HookBackEnd()); }
void ProcessStdIn() { ProcessStdIn(HookBackEnd()); }
