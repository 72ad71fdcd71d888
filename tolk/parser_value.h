// The value the lexer delivers with a token; the grammar keeps its own values in it too.
#pragma once

class PragmaList;
class BooleanExpr;
class BooleanExprList;

namespace tolk {
class Expression;
class ExpressionList;
class IntList;
class IndexDArray;
class Action;
class Instruction;
struct SignalAccess;
class SignalAccessList;
struct RenameEntry;
struct ConstantRenameEntry;
class RenameList;
class ConstantRenameList;
class StandardNet;
struct NetExpr;
class NetIndexList;
struct Connexion;
class ConnexionList;
}  // namespace tolk

union TolkValue {
    int integer;
    char *text;          // interned: never freed
    char *pragma_text;   // owned by the reader until parsed
    struct {
        int value;
        int kind;
    } index;
    PragmaList *pragmas;
    tolk::Expression *expr;
    tolk::ExpressionList *exprs;
    tolk::IntList *ints;
    tolk::IndexDArray *indexes;
    tolk::Action *action;
    tolk::Instruction *instruction;
    BooleanExpr *bexpr;
    BooleanExprList *bexprs;
    tolk::SignalAccess *access;
    tolk::SignalAccessList *accesses;
    tolk::RenameEntry *rename;
    tolk::RenameList *renames;
    tolk::ConstantRenameEntry *crename;
    tolk::ConstantRenameList *crenames;
    struct {
        int a;
        int b;
    } pair;  // an incarnation (level, depth) or an action reference (rank, occurrence)
    struct {
        int value;
        int kind;
        int sign;
    } literal;
    tolk::StandardNet *net;
    tolk::NetExpr *nexpr;
    tolk::NetIndexList *netindexes;
    tolk::Connexion *connexion;
    tolk::ConnexionList *connexions;
};

typedef TolkValue YYSTYPE;
#define YYSTYPE_IS_DECLARED 1
#define YYSTYPE_IS_TRIVIAL 1
