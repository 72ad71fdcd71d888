#include "automaton/run.h"

namespace trov {

Renaming::~Renaming() {
    delete name;
    delete actual;
}

Renaming *Renaming::Clone() {
    FatalError("Renaming::Clone : cloning renamings is not implemented");
}

ConstantRenaming::~ConstantRenaming() {
    delete name;
    delete actual;
}

ConstantRenaming *ConstantRenaming::Clone() {
    FatalError("ConstantRenaming::Clone : cloning constant renamings is not implemented");
}

Surface::~Surface() {
    delete incarnation;
    delete go;
    delete kill;
    delete k0;
    delete k1;
}

Surface *Surface::Clone() { FatalError("Surface::Clone : cloning surfaces is not implemented"); }

// The sel, K0 and K1 indexes are shared with the sub-output nets of the net table, which own
// them; the depth and the surfaces keep clones so that each index has one owner.
Depth::~Depth() {
    delete incarnation;
    delete res;
    delete stay;
    delete sel;
    delete kill;
    delete k0;
    delete k1;
}

Run::Run(Ident *name, Ident *moduleName) : name(name), moduleName(moduleName) {}

Run::Run(Ident *moduleName) : name(new Ident(*moduleName)), moduleName(moduleName) {}

template <class List> static void DeleteAll(List *list) {
    if (!list) return;
    for (auto *c = list->First(); c != nullptr; c = c->next) delete c->element;
    delete list;
}

Run::~Run() {
    delete name;
    delete moduleName;
    delete depth;
    for (SurfaceCell *c = surfaces.First(); c != nullptr; c = c->next) delete c->element;
    DeleteAll(constantRenamings);
    DeleteAll(typeRenamings);
    DeleteAll(functionRenamings);
    DeleteAll(procedureRenamings);
    DeleteAll(taskRenamings);
    DeleteAll(signalRenamings);
    if (pragmas) pragmas->DeletePragmas();
    delete pragmas;
    delete scopeRoot;
}

Run *Run::Clone() { FatalError("Run::Clone : cloning runs is not implemented"); }

}  // namespace trov
