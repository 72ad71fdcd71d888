// brame's lists use the owning cell list of the support library.
#pragma once

#include "tessil/cell_list.h"

namespace brame {
using tessil::CellList;
using tessil::CellListIterator;
using tessil::ListCell;
}  // namespace brame
