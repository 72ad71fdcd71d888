// Code of the parallel statement: a Fork, its synchroniser, then each branch (headed by a
// Branchsel in ic8) and the Exit that all terminating branches share.
#include "front/preempt_code.h"
#include "front/statement.h"
#include "front/tree.h"

using front::TableIndexRef;
using front::TableIndexRefList;
using front::TableIndexRefStack;

void Parallel::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                    unsigned depth) {
    SourcePragma *pragma = PragmaAt(position);
    TableIndexRef *join = new TableIndexRef;
    here->SetAddress(statement_table->NextFreeAddress());
    ForkStatement *fork = new ForkStatement(join, pragma);
    statement_table->AddStatement(fork);
    join->SetAddress(statement_table->NextFreeAddress());

    TableIndexRefList *exits = traps->GetIndexRefList();
    exits->cons(next);
    statement_table->AddStatement(new ParallelStatement(int(depth), exits, sel, pragma));
    psel_father_idx_ref_stack->Push(join);

    TableIndexRef *end = new TableIndexRef;
    unsigned number = 0;
    for (ParallelBranchList *branch = branches; branch != nullptr; branch = branch->next, ++number) {
        TableIndexRef *selector = join;
        if (ic8_mode) {
            selector = new TableIndexRef;
            selector->SetAddress(statement_table->NextFreeAddress());
            statement_table->AddStatement(new BranchselStatement(join, number));
        }
        TableIndexRef *start = new TableIndexRef;
        branch->element->Code(start, end, selector, new TableIndexRefStack, depth);
        fork->AppendToBranchList(start);
    }

    end->SetAddress(statement_table->NextFreeAddress());
    statement_table->AddStatement(new ExitStatement(psel_father_idx_ref_stack->Top(), 0, pragma));
    psel_father_idx_ref_stack->Pop();
}
