// Instantiated sub-modules of an sc module: renamings, surfaces, depth and the run itself.
#pragma once

#include "automaton/expression.h"
#include "automaton/object.h"
#include "automaton/pragma.h"
#include "automaton/signal.h"

namespace trov {

// Holds the data of one instantiated sub-module: its names, its renamings, its surfaces and its
// depth. A Run is built with its names, filled through its setters and read through getters that
// only lend their pointers. Nearly everything is a raw pointer with a single owner: the
// destructors delete what the constructors and setters were given, so arguments must come from new
// and belong to nobody else. The list classes free only their cells, so the destructor of Run
// first walks each list to delete the elements.
class Renaming {
public:
    Renaming(Ident *name, Index *actual) : name(name), actual(actual) {}
    Renaming(const Renaming &) = delete;
    Renaming &operator=(const Renaming &) = delete;
    virtual ~Renaming();
    virtual Renaming *Clone();
    Ident *Name() const { return name; }
    Index *Actual() const { return actual; }

private:
    Ident *name;
    Index *actual;
};

// Separate from Renaming because the actual is an expression here, not an index; the two share no
// base, hence the second list class. It owns both pointers.
class ConstantRenaming {
public:
    ConstantRenaming(Ident *name, Expr *actual) : name(name), actual(actual) {}
    ConstantRenaming(const ConstantRenaming &) = delete;
    ConstantRenaming &operator=(const ConstantRenaming &) = delete;
    virtual ~ConstantRenaming();
    virtual ConstantRenaming *Clone();
    Ident *Name() const { return name; }
    Expr *Actual() const { return actual; }

private:
    Ident *name;
    Expr *actual;
};

// Owns its incarnation and its four indexes. Copying is deleted, as in the other classes here,
// because two copies would delete the same pointers.
class Surface {
public:
    Surface(Incarnation *incarnation, Index *go, Index *kill, Index *k0, Index *k1)
        : incarnation(incarnation), go(go), kill(kill), k0(k0), k1(k1) {}
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;
    virtual ~Surface();
    virtual Surface *Clone();
    Incarnation *Incarn() const { return incarnation; }
    Index *Go() const { return go; }
    Index *Kill() const { return kill; }
    Index *K0() const { return k0; }
    Index *K1() const { return k1; }

private:
    Incarnation *incarnation;
    Index *go, *kill, *k0, *k1;
};

// A Run holds at most one depth but any number of surfaces. The destructor is not virtual, so a
// derived class must not be deleted through a Depth pointer.
class Depth {
public:
    // The six Index parameters have the same type, so swapping two of them still compiles: keep
    // the order res, stay, sel, kill, k0, k1.
    Depth(Incarnation *incarnation, Index *res, Index *stay, Index *sel, Index *kill, Index *k0,
          Index *k1)
        : incarnation(incarnation), res(res), stay(stay), sel(sel), kill(kill), k0(k0), k1(k1) {}
    Depth(const Depth &) = delete;
    Depth &operator=(const Depth &) = delete;
    ~Depth();
    Incarnation *Incarn() const { return incarnation; }
    Index *Res() const { return res; }
    Index *Stay() const { return stay; }
    Index *Sel() const { return sel; }
    Index *Kill() const { return kill; }
    Index *K0() const { return k0; }
    Index *K1() const { return k1; }

private:
    Incarnation *incarnation;
    Index *res, *stay, *sel, *kill, *k0, *k1;
};

// Lists that free their cells, not their elements.
class RenamingList : public Chain<Renaming> {
public:
    RenamingList() = default;
    explicit RenamingList(Renaming *renaming) : Chain(renaming) {}
    // Declared again over Chain::Append so that the result is a RenamingList pointer, which calls
    // can chain on and the setters of Run accept.
    RenamingList *Append(Renaming *renaming) {
        Chain::Append(renaming);
        return this;
    }
};

class ConstantRenamingList : public Chain<ConstantRenaming> {
public:
    ConstantRenamingList() = default;
    explicit ConstantRenamingList(ConstantRenaming *renaming) : Chain(renaming) {}
    ConstantRenamingList *Append(ConstantRenaming *renaming) {
        Chain::Append(renaming);
        return this;
    }
};

// Run holds this list by value: its destructor body deletes the surfaces, and the cells go
// afterwards, when the member itself is destroyed.
class SurfaceList : public Chain<Surface> {
public:
    SurfaceList() = default;
    explicit SurfaceList(Surface *surface) : Chain(surface) {}
};

class Run;
using RunList = Chain<Run>;
using RenamingCell = ChainCell<Renaming>;
using ConstantRenamingCell = ChainCell<ConstantRenaming>;
using SurfaceCell = ChainCell<Surface>;
using RunCell = ChainCell<Run>;

class Run {
public:
    // Both names are deleted with the run, so they must be two distinct objects. The one-name
    // constructor copies the identifier for this reason.
    Run(Ident *name, Ident *moduleName);
    // One name: the module run under its own name.
    explicit Run(Ident *moduleName);
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;
    virtual ~Run();
    virtual Run *Clone();

    // Like the other pointer setters below, this overwrites the member without freeing the earlier
    // value, so set each at most once.
    void SetDepth(Depth *d) { depth = d; }
    void SetConstantRenamings(ConstantRenamingList *l) { constantRenamings = l; }
    void SetTypeRenamings(RenamingList *l) { typeRenamings = l; }
    void SetFunctionRenamings(RenamingList *l) { functionRenamings = l; }
    void SetProcedureRenamings(RenamingList *l) { procedureRenamings = l; }
    void SetTaskRenamings(RenamingList *l) { taskRenamings = l; }
    void SetSignalRenamings(RenamingList *l) { signalRenamings = l; }
    void SetPragmaList(PragmaList *l) { pragmas = l; }
    void SetScopeRoot(Index *i) { scopeRoot = i; }
    // Appends in spite of its name: calling it three times leaves three surfaces, in call order.
    void SetSurface(Surface *s) { surfaces.Append(s); }

    Ident *Name() const { return name; }
    Ident *ModuleName() const { return moduleName; }
    Depth *GetDepth() const { return depth; }
    const SurfaceList &Surfaces() const { return surfaces; }
    ConstantRenamingList *ConstantRenamings() const { return constantRenamings; }
    RenamingList *TypeRenamings() const { return typeRenamings; }
    RenamingList *FunctionRenamings() const { return functionRenamings; }
    RenamingList *ProcedureRenamings() const { return procedureRenamings; }
    RenamingList *TaskRenamings() const { return taskRenamings; }
    RenamingList *SignalRenamings() const { return signalRenamings; }
    PragmaList *Pragmas() const { return pragmas; }
    Index *ScopeRoot() const { return scopeRoot; }

private:
    Ident *name;
    Ident *moduleName;
    // Null means not set. The getters pass that null on, so callers must test for it; the
    // destructor accepts it too.
    Depth *depth = nullptr;
    SurfaceList surfaces;
    ConstantRenamingList *constantRenamings = nullptr;
    RenamingList *typeRenamings = nullptr;
    RenamingList *functionRenamings = nullptr;
    RenamingList *procedureRenamings = nullptr;
    RenamingList *taskRenamings = nullptr;
    RenamingList *signalRenamings = nullptr;
    PragmaList *pragmas = nullptr;
    Index *scopeRoot = nullptr;
};

}  // namespace trov
