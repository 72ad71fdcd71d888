// Writing the circuit as sc: one net entry per numbered pin, in the sc6 or the sc8 form.
#pragma once

#include <ostream>

#include "brame/incarn_index.h"
#include "brame/pin.h"

namespace brame {

// One net entry: declaration line, access line, body, pragma lines. Gates optimised away write
// nothing.
void ScNet(std::ostream &out, Pin &pin, int instance, const IncarnIndex &ii, const char *annotation = "");

// Incarnation used by nets that are not per incarnation: none in sc6, the given one in sc8.
const IncarnIndex &StatementIncarn(const IncarnIndex &ii);

extern const NoIncarnIndex TheNoIncarnIndex;
extern const TraceIncarnIndex TheTraceIncarnIndex;

}  // namespace brame
