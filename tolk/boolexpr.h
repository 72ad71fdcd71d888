// Boolean expressions: the signal tests of Present statements.
// The ic reader builds and prints them; the front end builds, simplifies and prints them.
// Every expression owns its operands; a list owns its elements.
#pragma once

#include <ostream>
#include <vector>

class BooleanExprList;
class BooleanExpr;

// What remains to print of an expression, last first: operands and literal texts.
struct BooleanPrintPart {
    BooleanExpr *expr;  // null for a text
    const char *text;
};
using BooleanPrintStack = std::vector<BooleanPrintPart>;

class BooleanExpr {
public:
    // Kind codes. Nothing outside a program sees them; they keep the absorbing and neutral
    // relations of and/or with the two constants.
    enum KindCode : unsigned char {
        BaseKind = 0,
        PreKind = 1,
        Pre0Kind = 2,
        Pre1Kind = 3,
        AndKind = 4,
        OrKind = 5,
        NotKind = 6,
        VariableKind = 7,
        TrueKind = 8,
        FalseKind = 9
    };

    BooleanExpr() : kind(BaseKind) {}
    virtual ~BooleanExpr() {}
    BooleanExpr(const BooleanExpr &) = delete;
    BooleanExpr &operator=(const BooleanExpr &) = delete;

    // The operand list of an n-ary expression; an internal error for every other kind.
    virtual BooleanExprList *Arguments();
    // The simplified expression. Programs that simplify replace it; the default keeps the expression.
    virtual BooleanExpr *Sweep() { return this; }
    // The ic form; an internal error for kinds that have none (the base, the constants).
    // Expressions with operands print through PrintTree, so nesting costs no native stack.
    virtual void print(std::ostream &out);
    // Writes the opening of an expression with operands and pushes the rest of its form
    // (operands and texts, last first); false for a leaf, which prints itself.
    virtual bool PrintOpening(std::ostream &, BooleanPrintStack &) { return false; }
    // Moves the operands out to the given list and leaves the expression without them;
    // destruction empties whole trees this way instead of recursing once per level.
    virtual void ReleaseOperands(std::vector<BooleanExpr *> &) {}

    unsigned char Kind() const { return kind; }
    void SetKind(unsigned char k) { kind = k; }
    int IsConstant() const { return kind == TrueKind || kind == FalseKind; }

    // Source unit named by the internal errors of this family (each program may name its own).
    static void SetErrorUnit(const char *unit) { errorUnit = unit; }
    static const char *ErrorUnit() { return errorUnit; }

protected:
    unsigned char kind;

private:
    static const char *errorUnit;
};

std::ostream &operator<<(std::ostream &out, BooleanExpr *expr);

// Prints an expression with an explicit stack.
void PrintTree(BooleanExpr *expr, std::ostream &out);
// Destroys an expression and all its operands with an explicit stack.
void DestroyTree(BooleanExpr *expr);

// A cell of an operand list; destroying a cell destroys its expression.
struct BooleanExprCell {
    BooleanExpr *expr;
    BooleanExprCell *next;
    explicit BooleanExprCell(BooleanExpr *e) : expr(e), next(nullptr) {}
    ~BooleanExprCell() { DestroyTree(expr); }
};

class BooleanExprListIterator;

// Operand list: head, tail and count, so that appending costs constant time.
class BooleanExprList {
public:
    BooleanExprList() : head(nullptr), tail(nullptr), count(0) {}
    explicit BooleanExprList(BooleanExpr *expr);
    // Frees every cell and destroys every expression.
    ~BooleanExprList();
    BooleanExprList(const BooleanExprList &) = delete;
    BooleanExprList &operator=(const BooleanExprList &) = delete;

    void Append(BooleanExpr *expr);
    // Links the other list's cells after this list's last one. The cells are then shared:
    // the caller makes the other list Forget them.
    void Append(BooleanExprList &other);
    // Empties the list without freeing anything.
    void Forget() {
        head = tail = nullptr;
        count = 0;
    }
    // Frees every cell but keeps the expressions, then forgets.
    void Clear();

    int Length() const { return count; }
    int Empty() const { return count == 0; }
    // The first expression, null for an empty list.
    BooleanExpr *First() const { return head ? head->expr : nullptr; }
    BooleanExprCell *Head() const { return head; }

private:
    friend class BooleanExprListIterator;
    BooleanExprCell *head;
    BooleanExprCell *tail;
    int count;
};

// The operands in list order, then null.
class BooleanExprListIterator {
public:
    explicit BooleanExprListIterator(BooleanExprList &list) : next(list.head) {}
    explicit BooleanExprListIterator(BooleanExprList *list) : next(list ? list->head : nullptr) {}
    BooleanExpr *operator()();
    // The cell whose expression the last call returned (so a caller may take the expression out).
    BooleanExprCell *Cell() const { return current; }

private:
    BooleanExprCell *next;
    BooleanExprCell *current = nullptr;
};

// An expression over a list of operands; the list is owned.
class NaryBooleanExpr : public BooleanExpr {
public:
    NaryBooleanExpr();
    // Takes this very list object, which the expression owns from then on.
    explicit NaryBooleanExpr(BooleanExprList &list);
    ~NaryBooleanExpr() override;

    BooleanExprList *Arguments() override { return operands; }
    void Append(BooleanExpr *expr) { operands->Append(expr); }
    // The operands joined by ", "; fewer than two operands is an internal error.
    void print(std::ostream &out) override { PrintTree(this, out); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override;
    void ReleaseOperands(std::vector<BooleanExpr *> &out) override;

    unsigned char Absorbing() const { return absorbing; }
    unsigned char Neutral() const { return neutral; }
    // Replaces the operand list (the old one is not freed) and owns the new one.
    void SetArguments(BooleanExprList *list) { operands = list; }

protected:
    BooleanExprList *operands;
    unsigned char absorbing;  // the constant that decides the expression
    unsigned char neutral;    // the constant that can be dropped
};

class BooleanAnd : public NaryBooleanExpr {
public:
    BooleanAnd() { Init(); }
    explicit BooleanAnd(BooleanExprList &list) : NaryBooleanExpr(list) { Init(); }
    void Init() {
        kind = AndKind;
        absorbing = FalseKind;
        neutral = TrueKind;
    }
    void Append(BooleanExpr *expr) { operands->Append(expr); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override;
};

class BooleanOr : public NaryBooleanExpr {
public:
    BooleanOr() { Init(); }
    explicit BooleanOr(BooleanExprList &list) : NaryBooleanExpr(list) { Init(); }
    void Init() {
        kind = OrKind;
        absorbing = TrueKind;
        neutral = FalseKind;
    }
    void Append(BooleanExpr *expr) { operands->Append(expr); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override;
};

// An expression over one owned operand.
class BooleanUnary : public BooleanExpr {
public:
    explicit BooleanUnary(BooleanExpr *e = nullptr) : operand(e) {}
    ~BooleanUnary() override { DestroyTree(Detach()); }
    BooleanExpr *Operand() const { return operand; }
    // Takes the operand out: the expression no longer owns it.
    BooleanExpr *Detach() {
        BooleanExpr *e = operand;
        operand = nullptr;
        return e;
    }
    // Puts an operand in place (the old one, if any, is not freed).
    void SetOperand(BooleanExpr *e) { operand = e; }
    void ReleaseOperands(std::vector<BooleanExpr *> &out) override;

protected:
    // Writes word and "(", then leaves the operand and ")" to print.
    bool PrintWrapped(std::ostream &out, BooleanPrintStack &rest, const char *word);
    BooleanExpr *operand;
};

class BooleanNot : public BooleanUnary {
public:
    explicit BooleanNot(BooleanExpr *e = nullptr) : BooleanUnary(e) { kind = NotKind; }
    void print(std::ostream &out) override { PrintTree(this, out); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override { return PrintWrapped(out, rest, "not:"); }
};

// Previous value of a signal test.
class BooleanPre : public BooleanUnary {
public:
    explicit BooleanPre(BooleanExpr *e = nullptr) : BooleanUnary(e) { kind = PreKind; }
    void print(std::ostream &out) override { PrintTree(this, out); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override { return PrintWrapped(out, rest, "pre:"); }
};

// Previous value, absent at the first instant.
class BooleanPre0 : public BooleanUnary {
public:
    explicit BooleanPre0(BooleanExpr *e = nullptr) : BooleanUnary(e) { kind = Pre0Kind; }
    void print(std::ostream &out) override { PrintTree(this, out); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override { return PrintWrapped(out, rest, "pre0:"); }
};

// Previous value, present at the first instant.
class BooleanPre1 : public BooleanUnary {
public:
    explicit BooleanPre1(BooleanExpr *e = nullptr) : BooleanUnary(e) { kind = Pre1Kind; }
    void print(std::ostream &out) override { PrintTree(this, out); }
    bool PrintOpening(std::ostream &out, BooleanPrintStack &rest) override { return PrintWrapped(out, rest, "pre1:"); }
};

// True for a non-zero value, false for 0. Has no printed form.
class BooleanConstant : public BooleanExpr {
public:
    explicit BooleanConstant(int v) : value(v) { kind = v != 0 ? TrueKind : FalseKind; }
    int Value() const { return value; }

private:
    int value;
};
