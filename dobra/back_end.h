// The dump of a module, which the object-code reader is handed: the version check, the title, the
// tables, the automaton state by state or the equations, and the footer.
#pragma once

#include "common/back_end.h"

namespace dobra {

class Dump : public BackEnd {
public:
    int CheckVersion(char *header) override;
    void PrintHeader(std::ostream &out) override;
    void PrintCascadeHeader(std::ostream &) override {}
    void PrintTabulatedObjects(std::ostream &out) override;
    void ProcessState(State &state, std::ostream &out) override;
    void PrintEngine(std::ostream &out) override;
    void PrintCascCode(std::ostream &) override {}
    void PrintFooter(std::ostream &out) override;
};

}  // namespace dobra
