// One row of the module's instance table: the module instance whose equations one blif model holds
// with -hierarchy. Linked into a tree by the father numbers, with each instance's path from the
// root, the equations placed in it and the ports that cross its boundary.
#pragma once

#include <vector>

#include "blesk/port.h"
#include "common/module.h"

namespace blesk {

class Equation;

class Instance : public IndexEntry {
public:
    // instanceName is null in the one-name row form. The texts are kept, not copied.
    Instance(const Index &number, char *instanceName, char *moduleName, const Index &father, char *directory,
             char *fileName, PragmaList *pragmas);

    // The instance name when there is one, else the module name.
    const char *Name() const { return instanceName ? instanceName : moduleName; }
    // The source file of the instance's module, as the ssc names it.
    const char *FileName() const { return fileName; }
    void AddSon(Instance &son) { sons.push_back(&son); }
    void AddEquation(Equation &equation);
    // The paths of this instance (the root) and of every instance below it.
    void SetPath();
    // The empty and leaf flags of this instance and every one below it; returns the empty flag.
    int SetRecEmpty();
    // 1 when this instance or one below it holds a register equation.
    int Latches();
    void DirectUseOfBoot() { directUseOfBoot = 1; }
    void NeedBoot() { needsBoot = 1; }
    void HasLocalLatches() { localLatches = 1; }
    // The current port of the distribution, added to one side; the run ends with an error when the
    // opposite side holds it already.
    void AddInputPort(Port *port, const Index &equation) { AddPort(inputPorts, outputPorts, port, equation); }
    void AddOutputPort(Port *port, const Index &equation) { AddPort(outputPorts, inputPorts, port, equation); }
    void AddLocalInputPort(Port *port, const Index &equation) {
        AddPort(localInputPorts, localOutputPorts, port, equation);
    }
    void AddLocalOutputPort(Port *port, const Index &equation) {
        AddPort(localOutputPorts, localInputPorts, port, equation);
    }

    char *instanceName;
    char *moduleName;
    Index father;  // the root's is its own number
    char *directory;
    char *fileName;
    LcPragma endLc;
    LcPragma instanceLc;

    int empty = 1;
    int noOwnEquations = 1;
    int leaf = 1;
    int directUseOfBoot = 0;
    int needsBoot = 0;
    int latchesBelow = 0;
    int localLatches = 0;
    int latchesKnown = 0;
    std::vector<int> path;            // instance numbers from the root down to this one
    std::vector<Instance *> sons;     // in increasing number
    std::vector<Equation *> equations;
    PortHTable localInputPorts, localOutputPorts, inputPorts, outputPorts;

private:
    void AddPort(PortHTable &table, PortHTable &opposite, Port *port, const Index &equation);
};

class Module;

// Builds the tree and the paths of the module's instances; an empty instance table ends the run.
void LinkInstances(Module &module);
// The empty and leaf flags of every instance.
void CheckEmptyness(Module &module);

}  // namespace blesk
