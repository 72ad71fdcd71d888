// The readers' lists use tessil's owning cell list.
#pragma once

#include "tessil/cell_list.h"

namespace brame {
using tessil::CellList;
using tessil::CellListIterator;
using tessil::ListCell;
}  // namespace brame
