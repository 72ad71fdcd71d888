// The reader's actions: they build the module as each construct of the ic text is recognised.
// Functions answering bool return false for a number outside its table; the grammar then
// reports a syntax error.
#pragma once

#include <string>

#include "tessil/index.h"
#include "tessil/pragma_list.h"
#include "tolk/action.h"
#include "tolk/containers.h"
#include "tolk/expression.h"
#include "tolk/instruction.h"
#include "tolk/nets.h"
#include "tolk/run.h"

namespace tolk {

class Module;

// Index pairs as the grammar carries them.
Index ReturnDefinedIndex(int n);
Index ReturnPredefinedIndex(int n);
Index ReturnUndefinedIndex();

int TreatModuleHeader(int flags, char *word, char *name);
int VersionOk(int version);
void EndModuleParsing();
void RecoverParseError();

// Parses the pragma text at once; the text stays the caller's.
Pragma *ReadPragma(char *text);
PragmaList *AppendPragma(PragmaList *list, Pragma *pragma);
// The pragmas of a module's variables name signals of its table as every reader of the format holds
// them: a misfit is noted as the rule's range problem and its pragma freed. Other pragmas, and those
// whose text the pragma reader already refused (errors: the count before it read), always fit.
bool VariablePragmaFits(Pragma *pragma, const char *text, int errors);
// Before each variable's pragmas.
void NextVariable();
void EndVariableTable();
char *CreateNegativeReal(const char *text);

void CreateInstancePart(int count, int root);
bool FillInstanceEntry(int n, char *local, char *module, int father, char *directory, char *file, PragmaList *p);
void CreateTypeTable(int count);
bool FillTypeEntry(int n, char *name, Index assignment, Index equality, Index inequality, Index conditional,
                   PragmaList *p);
void CreateConstantTable(int count);
bool FillConstantEntry(int n, char *name, Index type, Expression *value, PragmaList *p);
void CreateFunctionTable(int count);
bool FillFunctionEntry(int n, char *name, IndexDArray *arguments, Index result, PragmaList *p);
void CreateProcedureTable(int count);
bool FillProcedureEntry(int n, char *name, IndexDArray *references, IndexDArray *values, PragmaList *p);
void CreateTaskTable(int count);
bool FillTaskEntry(int n, char *name, IndexDArray *references, IndexDArray *values, PragmaList *p);
void CreateExecTable(int count);
bool FillExecEntry(int n, Index task, int return_signal, IntList *references, ExpressionList *values, PragmaList *p);
void CreateVariableTable(int count);
bool FillVariableEntry(int n, Index type, Expression *value, PragmaList *p);
void CreateImplicationTable(int count);
bool FillImplicationEntry(int n, Index premise, Index implied, PragmaList *p);
void CreateExclusionTable(int count);
bool FillExclusionEntry(int n, IndexDArray *signals, PragmaList *p);
void CreateHaltTable(int count);
bool FillHaltEntry(int n, PragmaList *p);
void CreateActionTable(int count);
bool FillActionEntry(int n, Action *action, PragmaList *p);

void CreateSignalTable(int count);
bool FillSignalEntry(int n);
void PutSignalType(int bits);
void PutSignalName(char *name);
void PutSignalInputAction(int action);
void PutSignalOutputAction(int action);
void PutSignalVariable(int variable, Index reset, Index previous, Index previous_reset, Index previous_update);
void PutSignalBoolean(int variable);
void PutSignalBoolean(int variable, Index reset);
void PutSignalProductFunction(Index function);
void PutSignalPrevious(int signal);
void PutSignalPragmaList(PragmaList *p);

void CreateStatementTable(int count, int startpoint, int goloops, int exitlevels);
bool FillStatement(int n, Instruction *instruction, PragmaList *p);
Instruction *MakeReturn(int halt);
bool CreateRunStatement(int n);
void FillRunStatement(char *local, char *module, int first, int angled, int parenthesised, PragmaList *p);
void PutTypeRenameList(RenameList *list);
void PutConstantRenameList(ConstantRenameList *list);
void PutFunctionRenameList(RenameList *list);
void PutProcedureRenameList(RenameList *list);
void PutTaskRenameList(RenameList *list);
void PutSignalRenameList(RenameList *list);
void AddInRunList(int number, char *module);

// Nets sections and runs of nets.
void CreateNetTable(int nets, int registers, int signals);
bool FillNet(int n, StandardNet *net, PragmaList *p);
bool CreateRunNet(int first, int last);
void FillRunNet(char *local, char *module, int first);
bool AddConnexionSet(int level, int depth, ConnexionList *list);
void AddRunInstanceNum(int instance);
// Every net that no line filled gets a dummy net, with a warning.
// Whether the net table gives at least as many nets as it leaves out (reported when not).
bool NetsGiven(Module *m);
void FillDummyNets(Module *m);
// Net numbers of a net line must lie in the module's net table.
bool IsNet(Index net);
bool AreNets(const NetIndexList *nets);
bool NetExprOk(const NetExpr *expr);
bool IsNetLevel(int level);
// Warning 1 on a read module that needs repair.
void InputWarning(Module *module, const char *text);

// Checks of the numbers that statements and actions refer to, against the current module.
bool IsSignal(Index signal);
bool IsVariable(int n);
bool IsAction(int n);
bool IsStatement(int n);
bool IsHalt(int n);
bool AreExecs(const IntList *execs);
bool AreStatements(const IntList *statements);
bool AreSignals(const SignalAccessList *accesses);
bool IsExec(int n);
// The startpoint of a statements section of count entries.
bool IsStartpoint(int count, int startpoint);
bool IsProcedure(Index procedure);
bool AreVariables(const IntList *variables);

// A number found outside its table: the first one's text ("signal number 4 out of range") and the
// line it stands on, reported by the grammar's check as the syntax error. The grammar sets
// NumberLine to the line of the rule being checked before each check.
extern std::string RangeProblem;
extern int RangeProblemLine;
extern int NumberLine;
// Reports the range problem (or a plain syntax error when there is none) and forgets it.
void ReportRangeProblem();

// The tables a number can index, in the order of their sections in the text.
enum class Section {
    Instances, Types, Constants, Functions, Procedures, Signals, Implications, Exclusions, Variables, Tasks,
    Execs, Actions, Halts, Statements
};

// Numbers inside expressions, renamings and typed declarations. One whose table is already read is
// checked at once; one whose section comes later waits for "endmodule:". False only for a number known
// to lie outside its table. Predefined and undefined indexes are never in a table and always pass.
bool Refers(Section table, int n);
bool Refers(Section table, Index index);
bool AllRefer(Section table, const IndexDArray *indexes);
bool AllRefer(Section table, const RenameList *renames);

}  // namespace tolk
