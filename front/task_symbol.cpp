/*
 * Prints the rows of the task and exec tables, an exec's row naming its task and return signal by
 * index, and stores the table index given to each symbol.
 */
#include "front/task_symbol.h"

#include "front/ic_put.h"
#include "front/index.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_signal.h"
#include "front/type_symbol.h"

using namespace front;

// A missing name on either side matches nothing; otherwise the identifiers themselves are
// compared, not the pointers.
int TaskSymbol::IsSameSymbol(Identifier *id) { return name != nullptr && id != nullptr && *name == *id; }

void TaskSymbol::print(std::ostream &out) { PrintSignature(out, name, reference_types, value_types, source_pragma); }

void TaskSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

// task " " return " (" variables ") (" expressions ") " src
void ExecSymbol::print(std::ostream &out) {
    out << task->MyIndex();
    PutChar(out, ' ');
    out << return_signal->MyIndex();
    PutText(out, " (");
    out << reference_args;
    PutText(out, ") (");
    out << value_args;
    PutText(out, ") ");
    out << source_pragma;
}

void ExecSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }
