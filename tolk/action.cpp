#include "tolk/action.h"

namespace tolk {

void CallAction::print(std::ostream &out) {
    out << "call: " << procedure << " (" << *references << ") (" << *values << ")";
}

}  // namespace tolk
