// The names blesk writes: nets, models, file stems and paths. Every function returns a text made by
// Form, valid for the run; callers do not free it.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tessil/index.h"

namespace blesk {

class Module;

// printf-style formatting into a heap text exactly as long as the result, whatever its length;
// kept for the run.
char *Form(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "__<module>_<name>".
const char *ModuleGlobalName(const Module &module, const char *name);
const char *TrueName(const Module &module);
const char *FalseName(const Module &module);
// A fresh net, "__<module>_<n>" with n = the number of variables + the number of fresh nets drawn so far;
// a number whose name is the program's or already made is passed over.
const char *NewVariableName(const Module &module);
// The input ("<name>_IO_I") or output ("<name>_IO_O") net of an inputoutput signal of the module:
// made names, which give way to the names the program declares.
class Signal;
const char *InputOutputNetName(const Module &module, const Signal &signal, bool inputSide);
// Whether a signal of the module has this name on its input or output side.
bool IsSignalNetName(const Module &module, const char *name);

// The program's names are never changed: the nets of its signals and of the equations the ssc names
// (a signal's name wins over an equation's, which then takes a fresh net). Every other net, and every
// model, the writer makes gives way to them and to the names it has made before: the wanted text
// itself when free, else the text followed by "_<k>" for the first free k. The same wanted text of
// the same family always gives the same name.
enum class Made : char {
    Constant = 'C', ActionWire = 'A', TestIn = 'I', TestOut = 'O', DszReset = 'D', Relation = 'R',
    BootEnvironment = 'B', CounterModel = 'M'
};
const char *MadeNetName(const Module &module, Made family, const char *wanted);
// The model of a counter, "counter_Z<n>", giving way to the models of the module and its instances.
const char *CounterModelName(const Module &module, int n);
// The net that is 1 in the first instant only: the net of the equation the ssc names "GLOBAL_BOOT_"
// (another net when a signal takes that name). The equation's given name tells it.
bool IsBootEquationName(const char *given);
void SetBootNetName(const Module &module, const char *net);
const char *BootNetName(const Module &module);
// Set when a constant net of the module is named, so that the writer defines it; the writer clears
// them.
bool &TrueWireUsed(const Module &module);
bool &FalseWireUsed(const Module &module);

// A program's signal may have the name of a wire the verifier gives a role to ("ROOT_RETURN_",
// "ROOT_HALTING_", names beginning "ACT_", "PRE_ACT", "ACTION_" or "TEST_"). The top netlist then
// tells it which wires are the circuit's own: comment lines "#%role: return <net>%" and
// "#%role: halting <net>%" naming the termination wires, and "#%role: none <name>%" for each such
// name of the program. A netlist without such a name has none of these lines.
void PrintRoleComments(std::ostream &os, const Module &module);
// The same as (role, name) pairs, and one such line without its line end.
std::vector<std::pair<const char *, std::string>> Roles(const Module &module);
std::string RoleComment(const std::pair<const char *, std::string> &role);

class Instance;

const char *InstanceName(const char *name, const Index &n);
const char *InstanceBodyName(const char *name, const Index &n);
// The same of an instance: its name and its own number.
const char *InstanceName(const Instance &instance);
const char *InstanceBodyName(const Instance &instance);
// "<base>.<name>", the stem of an instance's netlist.
const char *PackageInstanceName(const char *base, const char *name);
const char *PackageInstanceName(const char *base, const Instance &instance);
const char *NewFileName(const char *dir, const char *stem, const char *suffix);
const char *NewFileName(const char *stem, const char *suffix);

// Net names of tests and actions; an undefined instance number is an internal error.
const char *TestInWireName(const Module &module, const char *name, const Index &instance);
const char *TestOutWireName(const Module &module, const char *name, const Index &instance);
const char *ActionWireName(const Module &module, const char *name, const Index &instance);

// "counter_Z<n>", a copy of its own.
char *NewCounterName(int n);
const char *DszResetWireName(const Module &module, const Index &counter);
const char *GlobalBootName();
// The other nets of the relations and of the boot environment models.
const char *RelationInputName(const Module &module, const char *signal);
const char *RelationNetName(const Module &module, const char *prefix, int n);
const char *RelationFilterName(const Module &module);
const char *BootSourceName(const Module &module);

}  // namespace blesk
