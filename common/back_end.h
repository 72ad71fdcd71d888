// What the object-code reader hands a program at the fixed points of every module it reads: the
// version check, the module once named, once its tables are read, each state or sub-dag of
// automaton code as soon as it is read (a large automaton is never held whole), the body read,
// the module's end. The module is read through TheModulePointer and the accessors of the model.
#pragma once

#include <ostream>

class State;

class BackEnd {
public:
    virtual ~BackEnd() = default;
    // Whether the header word is a format the program reads; a refused one is BadVersion_Fatal.
    virtual int CheckVersion(char *header) = 0;
    virtual void PrintHeader(std::ostream &) = 0;
    virtual void PrintCascadeHeader(std::ostream &) = 0;
    virtual void PrintTabulatedObjects(std::ostream &) = 0;
    // A state or sub-dag of automaton code; the reader deletes it afterwards.
    virtual void ProcessState(State &, std::ostream &) = 0;
    virtual void PrintEngine(std::ostream &) = 0;
    virtual void PrintCascCode(std::ostream &) = 0;
    virtual void PrintFooter(std::ostream &) = 0;
};
