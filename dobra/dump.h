// The dump of a module, written part by part as the reader comes to it: the title, the tables,
// the automaton state by state or the equations, and the footer.
#pragma once

#include <ostream>

#include "common/reader.h"
#include "dobra/options.h"

namespace dobra {

class Dump : public StateSink {
public:
    // The options stay the caller's.
    Dump(const Options &options, std::ostream &out) : options(options), out(out) {}
    void PrintHeader();
    void PrintTables();
    void TakeState(State &state) override;
    void PrintEngine();
    void PrintFooter();

private:
    const Options &options;
    std::ostream &out;
};

}  // namespace dobra
