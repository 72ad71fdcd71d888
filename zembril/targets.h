// Target languages and the code producers that write them.
//
// For a language L and a final format F the producer is the program at F's producer prefix
// followed by L: by default bin/sscc, bin/scc, bin/occ for C, bin/sscblif for blif, and so on.
#pragma once
#include "support/string.h"
#include "zembril/file_type.h"
#include "zembril/shell_quote.h"

namespace zembril {

struct StoreTarget {
    String language;  // emptied when no producer exists for it
    String argument;  // the text after ":" in -Llanguage:argument
};

const int MaxTargets = 100;
extern StoreTarget Targets[MaxTargets];
extern int NStoredTargets;

// Adds a target ("" means the default, c); 1 when stored, 0 for a repetition.
int SetTarget(const String &target);
// Keeps only the targets whose producer exists for this format.
void CheckTargetLanguages(FileType format);
// Runs the producer of every remaining target; the sum of their statuses.
int RunCodeProducers(const String &producerPrefix, const String &inputs, const Arguments &options);
int SclExec();
int SsclExec();
int OclExec();
void DebugTargets();

}  // namespace zembril
