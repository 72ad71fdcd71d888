// What the FC2 writer, the minimisation and the checks share: owned BDD references, kit objects and
// variable lists, the preparation that hides the user's outputs for one run, and the substitutions
// between the three variable sets.
#pragma once

#include <utility>
#include <vector>

#include "ovix/ovix_fsm.h"

namespace ovix {

// One BDD reference, released when replaced or at the end of the scope; moving it hands the reference
// over.
class BddRef {
public:
    BddRef() = default;
    explicit BddRef(Vzz_Bdd b) : bdd(b) {}
    ~BddRef() { Vzz_VzzDelete(bdd); }
    BddRef(const BddRef &) = delete;
    BddRef &operator=(const BddRef &) = delete;
    BddRef(BddRef &&o) noexcept : bdd(o.Release()) {}
    BddRef &operator=(BddRef &&o) noexcept {
        Take(o.Release());
        return *this;
    }
    // Takes b, a new reference.
    void Take(Vzz_Bdd b) {
        Vzz_VzzDelete(bdd);
        bdd = b;
    }
    Vzz_Bdd Release() { return std::exchange(bdd, Vzz_Bdd(0)); }
    operator Vzz_Bdd() const { return bdd; }

private:
    Vzz_Bdd bdd = 0;
};

// One kit object (a list, a state set, a vector ...), released when replaced or at the end of the
// scope, however the scope is left.
template <class T>
class KitRef {
public:
    KitRef() = default;
    explicit KitRef(T *o) : object(o) {}
    ~KitRef() { Drop(); }
    KitRef(const KitRef &) = delete;
    KitRef &operator=(const KitRef &) = delete;
    KitRef(KitRef &&o) noexcept : object(o.Release()) {}
    KitRef &operator=(KitRef &&o) noexcept {
        Take(o.Release());
        return *this;
    }
    // Takes o, a new reference.
    void Take(T *o) {
        Drop();
        object = o;
    }
    T *Release() { return std::exchange(object, nullptr); }
    operator T *() const { return object; }

private:
    void Drop() {
        if (object) Vzz_VzzDelete(object);
    }
    T *object = nullptr;
};

// A kit list of variable labels, freed at the end of the scope.
class VarList {
public:
    VarList() : list(Vzz_SimpleListCreate()) {}
    ~VarList() { Vzz_VzzDelete(list); }
    VarList(const VarList &) = delete;
    VarList &operator=(const VarList &) = delete;
    void Add(Vzz_Label var) { Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(var)); }
    operator Vzz_ListStruct *() const { return list; }
    bool Empty() const { return Vzz_ListGetSize(list) == 0; }

private:
    Vzz_ListStruct *list;
};

// The variable lists on which CbfGetStateAndInputMinterms splits the sets of one machine, built once
// for all the sets it is asked about.
struct MintermVars {
    explicit MintermVars(Vzz_FsmStruct *fsm);
    // The variables of the network's combinational inputs, of its latches and of its inputs.
    KitRef<Vzz_ListStruct> all, latchVars, inputVars;
};
// CbfGetStateAndInputMinterms over the lists of vars.
void CbfGetStateAndInputMinterms(const MintermVars &vars, const Vzz_CbfStruct *set, Vzz_ListStruct **state,
                                 Vzz_ListStruct **input);

std::vector<Vzz_Label> Labels(const Vzz_ListStruct *list);

// A substitution list replacing each variable of from by the atom of the variable of to at the
// same place.
Vzz_ListStruct *SubstListFromVarAndBdd(const Vzz_ListStruct *from, const Vzz_ListStruct *to);

// The user's hide lists in force for one run: relations built, hidden outputs undeclared, hidden
// variable lists filled. Leaving the scope, however it is left (a kit failure or a user abort
// included), declares the hidden outputs again and empties the hidden lists.
class Visibility {
public:
    explicit Visibility(OvixFsm &fsm);
    ~Visibility();
    Visibility(const Visibility &) = delete;
    Visibility &operator=(const Visibility &) = delete;
    // The work outputs that stay visible, in work-output order, with their output relations.
    const VertexList &VisibleOutputs() const { return visible; }
    Vzz_Bdd OutputRelation(std::size_t i) const { return relations[i]; }
    Vzz_Bdd OutputFunction(std::size_t i) const { return functions[i]; }

private:
    // Declares the hidden outputs again and empties the hidden lists.
    void Restore();

    OvixFsm &fsm;
    VertexList visible;
    std::vector<Vzz_Bdd> relations, functions;
};

}  // namespace ovix
