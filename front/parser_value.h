// The value of a token or of a grammar symbol: the scanner sets yylval, the parser's actions build
// the syntax tree through the other members.
#pragma once

#include "front/text_pointer.h"

class Identifier;
class IdentifierList;
class Module;
class DeclarationList;
class Declaration;
class SimpleDeclarationList;
class SimpleDeclaration;
class ConstantList;
class Constant;
class TaskDeclList;
class TaskDecl;
class SignalDeclList;
class SignalDecl;
class SensorDeclList;
class SensorDecl;
class RelationDeclList;
class RelationDecl;
class ChannelType;
class PredefinedCombineFunction;
class Instruction;
class ParallelBranchList;
class InstructionList;
class Annotated;
class SwitchList;
class Switch;
class Event;
class Occurrence;
class AwaitCaseList;
class AwaitCase;
class ExecCaseList;
class ExecCase;
class VariableDeclList;
class VariableDecl;
class VariableInitialList;
class VariableInitial;
class ExceptionDeclList;
class ExceptionDecl;
class ExceptionHandlerList;
class ExceptionHandler;
class Expression;
class ConstantAtom;
class NumberConstantAtom;
class ExpressionList;
class CopyModuleNames;
class SubstitutionListList;
class SubstitutionList;
class Substitution;

// A list the parser still appends to: its first and its last cell. Appending costs one step and
// the cells need not know the last one.
template <class List>
struct ListInProgress {
    List *first;  // null while empty
    List *last;
};

union ParserValue {
    SourcePosition at;  // of a token: made a TextPointer only where a node keeps it
    Identifier *id;
    IdentifierList *ids;
    Module *module;
    DeclarationList *decls;
    Declaration *decl;
    SimpleDeclarationList *simple_decls;
    SimpleDeclaration *simple_decl;
    ConstantList *constants;
    Constant *constant;
    TaskDeclList *tasks;
    TaskDecl *task;
    SignalDeclList *signals;
    SignalDecl *signal;
    SensorDeclList *sensors;
    SensorDecl *sensor;
    RelationDeclList *relations;
    RelationDecl *relation;
    ChannelType *channel;
    PredefinedCombineFunction *combine;
    Instruction *instr;
    ParallelBranchList *branches;
    InstructionList *instrs;
    Annotated *annotated;
    SwitchList *switches;
    Switch *sw;
    Event *event;
    Occurrence *occurrence;
    AwaitCaseList *await_cases;
    AwaitCase *await_case;
    ExecCaseList *exec_cases;
    ExecCase *exec_case;
    VariableDeclList *var_decls;
    VariableDecl *var_decl;
    VariableInitialList *var_inits;
    VariableInitial *var_init;
    ExceptionDeclList *trap_decls;
    ExceptionDecl *trap_decl;
    ExceptionHandlerList *handlers;
    ExceptionHandler *handler;
    Expression *expr;
    ConstantAtom *atom;
    NumberConstantAtom *number;
    ExpressionList *exprs;
    CopyModuleNames *names;
    SubstitutionListList *subst_lists;
    SubstitutionList *subst_list;
    Substitution *subst;
    int flag;
    ListInProgress<TaskDeclList> task_cells;
    ListInProgress<SignalDeclList> signal_cells;
    ListInProgress<SensorDeclList> sensor_cells;
    ListInProgress<RelationDeclList> relation_cells;
    ListInProgress<ParallelBranchList> branch_cells;
    ListInProgress<InstructionList> instr_cells;
    ListInProgress<ExecCaseList> exec_case_cells;
    ListInProgress<VariableDeclList> var_decl_cells;
    ListInProgress<VariableInitialList> var_init_cells;
    ListInProgress<ExceptionDeclList> trap_decl_cells;
    ListInProgress<ExceptionHandlerList> handler_cells;
    ListInProgress<ExpressionList> expr_cells;
};

extern ParserValue yylval;
