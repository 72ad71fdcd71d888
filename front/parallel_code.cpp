// Code of the parallel statement: a Fork, its synchroniser, then each branch (headed by a
// Branchsel in ic8) and the Exit that all terminating branches share. Each branch is a walk step
// that codes its Branchsel and schedules the branch's own code.
#include "front/preempt_code.h"
#include "front/statement.h"
#include "front/statement_walk.h"
#include "front/tree.h"

using front::TableIndexRef;
using front::TableIndexRefStack;

void Parallel::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                    unsigned depth) {
    TableIndexRef *join = new TableIndexRef;
    here->SetAddress(statement_table->NextFreeAddress());
    unsigned count = 0;
    for (ParallelBranchList *branch = branches; branch != nullptr; branch = branch->next) ++count;
    ForkStatement *fork = new ForkStatement(join, count, position);
    statement_table->AddStatement(fork);
    join->SetAddress(statement_table->NextFreeAddress());

    statement_table->AddStatement(new ParallelStatement(int(depth), next, traps, sel, position));
    psel_father_idx_ref_stack->Push(join);

    TableIndexRef *end = new TableIndexRef;
    unsigned number = 0;
    for (ParallelBranchList *branch = branches; branch != nullptr; branch = branch->next, ++number) {
        Instruction *code = branch->element;
        front::Later([=] {
            TableIndexRef *selector = join;
            if (ic8_mode) {
                selector = new TableIndexRef;
                selector->SetAddress(statement_table->NextFreeAddress());
                statement_table->AddStatement(new BranchselStatement(join, number));
            }
            TableIndexRef *start = new TableIndexRef;
            code::CodeLater(code, start, end, {selector, code::NewTrapStack(), depth});
            fork->AppendToBranchList(start);
        });
    }

    front::Later([=] {
        end->SetAddress(statement_table->NextFreeAddress());
        statement_table->AddStatement(new ExitStatement(psel_father_idx_ref_stack->Top(), 0, position));
        psel_father_idx_ref_stack->Pop();
    });
}
