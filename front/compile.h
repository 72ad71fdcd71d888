// The per-file loop of zmblic and the per-module step the parser calls.
#pragma once

class Module;

// Parses one file; the empty name means standard input.
void Parse(const char *name);
// Called by the parser for each completed module.
void TypeCheck_and_Code(Module *module);

// Time and memory statistics of -stat.
void InitStatistics();
