// The binding driver: binds every root chosen by the instantiation graph into one flat module and
// writes it as lc on standard output.
#pragma once

#include <vector>

#include "tessil/index.h"
#include "tolk/instantiation_graph.h"

namespace tolk {

// Binds and writes every root in turn. A root is written only while no error has been counted
// and -s is not given.
void DoTheBind();

// Error 29 on a module whose input is inconsistent.
void InputError(Module *module, const char *text);

// The bound form of a local index through one of the instance's maps: a numbered index is
// looked up, any other stays as it is. A number outside the map is reported as an input error
// and gives the undefined index.
Index GiveFinalIndex(Index local, const NumberMap<Index> &map, Module *module, const char *table);

// The bound number of a local number through an int map; -1 (with an input error) outside it.
int GiveFinalNumber(int local, const NumberMap<int> &map, Module *module, const char *table);

}  // namespace tolk
