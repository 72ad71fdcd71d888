/*
 * Destroys and prints the declaration objects of a module's tables. Each object owns the names,
 * indexes, expressions and lists it was given, so its destructor frees them, index lists together
 * with their elements. Printing writes the fields on one line without a line end and dereferences
 * the mandatory ones, while optional values are tested first.
 */
#include "automaton/declaration.h"

#include <cstring>

namespace trov {

// The text must not be null; the copy is released with delete[].
static char *CopyText(const char *text) {
    char *copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// Accepts a null list. The elements go first, as deleting the list is a separate step here.
static void DeleteIndexes(IndexList *list) {
    if (!list) return;
    IndexListIterator next(list);
    while (Index *i = next()) delete i;
    delete list;
}

int Instance::_bMergeIdenticalNameOnPrinting = 0;

// Only the two strings are copied; the other arguments are taken over as they are.
Instance::Instance(Index *index, Ident *name, Ident *moduleName, Index *father,
                   const char *directory, const char *file, PragmaList *pragmas)
    : ZembrilObject(index, pragmas), name(name), moduleName(moduleName), father(father),
      directory(CopyText(directory)), file(CopyText(file)) {}

// The name is duplicated because the destructor deletes name and moduleName separately; one shared
// object would be deleted twice.
Instance::Instance(Index *index, Ident *name, Index *father, const char *directory,
                   const char *file, PragmaList *pragmas)
    : Instance(index, name, new Ident(*name), father, directory, file, pragmas) {}

Instance::~Instance() {
    delete name;
    delete moduleName;
    delete father;
    delete[] directory;
    delete[] file;
}

void Instance::Print(std::ostream &out) const {
    out << *name;
    // With the flag set and both names equal, the name appears once; in every other case both are
    // written with a slash between them.
    if (!(_bMergeIdenticalNameOnPrinting && moduleName->Equals(*name))) out << " / " << *moduleName;
    out << " " << *father << " \"" << directory << "\" \"" << file << "\"";
}

Type::~Type() {
    delete name;
    delete assign;
    delete eq;
    delete ne;
    delete cond;
}

void Type::Print(std::ostream &out) const {
    out << *name << " " << *assign << " " << *eq << " " << *ne << " " << *cond;
}

Constant::~Constant() {
    delete name;
    delete type;
    delete value;
}

void Constant::Print(std::ostream &out) const {
    out << *name << " " << *type;
    if (value) out << " value: " << *value;
}

Function::~Function() {
    delete name;
    DeleteIndexes(argumentTypes);
    delete resultType;
}

// The argument list must exist here, although the destructor accepts null.
void Function::Print(std::ostream &out) const {
    out << *name << " (";
    argumentTypes->Print(out, 1);
    out << "): " << *resultType;
}

Routine::~Routine() {
    delete name;
    DeleteIndexes(referenceTypes);
    DeleteIndexes(valueTypes);
}

void Routine::Print(std::ostream &out) const {
    out << *name << " ";
    out << "(";
    referenceTypes->Print(out, 1);
    out << ") (";
    valueTypes->Print(out, 1);
    out << ")";
}

Exec::~Exec() {
    delete task;
    delete returnSignal;
    DeleteIndexes(refArgs);
    // These elements are expressions, so DeleteIndexes does not fit and the list deletes them
    // itself.
    if (valArgs) {
        valArgs->DeleteElements();
        delete valArgs;
    }
}

void Exec::Print(std::ostream &out) const {
    out << *task << " " << *returnSignal << " (";
    refArgs->Print(out, 1);
    out << ") (";
    valArgs->Print(out, 1);
    out << ")";
}

Variable::~Variable() {
    delete type;
    delete init;
}

void Variable::Print(std::ostream &out) const {
    out << *type;
    if (init) out << " value: " << *init;
}

Implication::~Implication() {
    delete from;
    delete to;
}

void Implication::Print(std::ostream &out) const { out << *from << " " << *to; }

Exclusion::~Exclusion() { DeleteIndexes(signals); }

void Exclusion::Print(std::ostream &out) const {
    out << "(";
    signals->Print(out, 1);
    out << ")";
}

}  // namespace trov
