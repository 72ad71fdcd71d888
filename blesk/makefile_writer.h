// The optimiser Makefile dir/base.make (-makefile): run with make in the output directory, it
// optimises every netlist with the outside optimiser, sub-instances first, leaves X.opt.blif beside
// each X.blif with its .search lines pointing at the optimised netlists, and fails when the optimiser
// writes nothing.
#pragma once

namespace blesk {

class Module;
struct Settings;

// Nothing without -makefile. An instance name outside the characters below is the usage error of
// CheckMakefileNames, and the files written so far are removed.
void PrintMakefile(const Settings &settings, const Module &module);
// The names that go into its recipes and comments may hold only these characters; with -makefile a
// base name, script or input file name outside them is a usage error, before any file is opened.
bool MakefileSafeName(const char *name);
void CheckMakefileNames(const Settings &settings, const char *inputFile);

}  // namespace blesk
