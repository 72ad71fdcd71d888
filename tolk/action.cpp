/*
 * Prints a call action as procedure index, references and values.
 */
#include "tolk/action.h"

namespace tolk {

void CallAction::print(std::ostream &stream) {
    PlainOut out(stream);
    out << "call: " << procedure << " (" << *references << ") (" << *values << ")";
}

}  // namespace tolk
