// The names blesk writes: nets, models, file stems and paths. Every function returns a text made by
// Form, valid for the run; callers do not free it.
#pragma once

#include "tessil/index.h"

namespace blesk {

// printf-style formatting into a heap text exactly as long as the result, whatever its length;
// kept for the run.
char *Form(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "__<module>_<name>".
const char *ModuleGlobalName(const char *name);
const char *TrueName();
const char *FalseName();
// A fresh net, "__<module>_<n>" with n = NumberOfVariables + the number of fresh nets drawn so far;
// a number whose name is the program's or already made is passed over.
const char *NewVariableName();
// Whether a signal of the module has this name on its input or output side.
bool IsSignalNetName(const char *name);

// The program's names are never changed: the nets of its signals and of the equations the ssc names
// (a signal's name wins over an equation's, which then takes a fresh net). Every other net, and every
// model, the writer makes gives way to them and to the names it has made before: the wanted text
// itself when free, else the text followed by "_<k>" for the first free k. The same wanted text of
// the same family always gives the same name.
enum class Made : char {
    Constant = 'C', ActionWire = 'A', TestIn = 'I', TestOut = 'O', DszReset = 'D', Relation = 'R',
    BootEnvironment = 'B', CounterModel = 'M'
};
const char *MadeNetName(Made family, const char *wanted);
// The model of a counter, "counter_Z<n>", giving way to the models of the module and its instances.
const char *CounterModelName(int n);
// The net that is 1 in the first instant only: the net of the equation the ssc names "GLOBAL_BOOT_"
// (another net when a signal takes that name). The equation's given name tells it.
bool IsBootEquationName(const char *given);
void SetBootNetName(const char *net);
const char *BootNetName();
// Set when a constant net is named, so that the writer defines it.
extern int g_PrintTrueWire;
extern int g_PrintFalseWire;

class Instance;

const char *InstanceName(const char *name, const Index &n);
const char *InstanceBodyName(const char *name, const Index &n);
// The same of an instance: its name and its own number.
const char *InstanceName(const Instance &instance);
const char *InstanceBodyName(const Instance &instance);
// "<base>.<name>", the stem of an instance's netlist.
const char *PackageInstanceName(const char *name);
const char *PackageInstanceName(const Instance &instance);
const char *NewFileName(const char *dir, const char *stem, const char *suffix);
const char *NewFileName(const char *stem, const char *suffix);

// Net names of tests and actions; an undefined instance number is an internal error.
const char *TestInWireName(const char *name, const Index &instance);
const char *TestOutWireName(const char *name, const Index &instance);
const char *ActionWireName(const char *name, const Index &instance);

// "counter_Z<n>" in one buffer that the next call overwrites.
const char *MakeCounterName(int n);
// A copy of its own of the same text.
char *NewCounterName(int n);
const char *DszResetWireName(const Index &counter);
const char *GlobalBootName();
// The other nets of the relations and of the boot environment models.
const char *RelationInputName(const char *signal);
const char *RelationNetName(const char *prefix, int n);
const char *RelationFilterName();
const char *BootSourceName();

}  // namespace blesk
