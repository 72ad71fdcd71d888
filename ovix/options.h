// The verifier's personalities, chosen by the name it runs under, and their option analyses.
#pragma once

#include <string>
#include <vector>

#include "vuzuz/vuzuz.h"

namespace ovix {

// The bits of brefa's requests in `optionBitset`.
enum BrefaRequest : int { ReachRequest = 1, ReduceRequest = 2 };

struct Settings {
    int personality = 0;          // OVIX_PROCESSOR, BREFA_PROCESSOR or PREWL_PROCESSOR
    bool hasBlif = false, hasRelation = false, hasBaseName = false;
    std::string blifFileName, relationFileName, baseName;
    int optionBitset = 0;         // brefa's BrefaRequest bits: -reach, -reduce
    int inputVisibilityType = -1, outputVisibilityType = -1;  // -1 unset, 0 hide, 1 see
    Vzz_ListStruct *inputSignalList = nullptr, *outputSignalList = nullptr;
    bool noGraphic = false;
    bool naiveTestCaseFlag = false;
    std::vector<std::string> shellArguments;  // ovix: what the engine shell is handed
};

// 0 when the part of path after its last "/" is name.
int TestProcessorName(const char *path, const char *name);
// Chooses the personality and reads the options; ends the run on -info, -version, a usage or an error.
void OptionAnalysis(int argc, char **argv, Settings &settings);
// A netlist name as the verifier reads it: ".blif" appended unless it ends in ".blif" (or ".bddf",
// which the loader then refuses by name).
std::string NetlistName(const char *word);

// Starts the kit once and makes its root transaction current.
void InitializeVzzEnvironment();

}  // namespace ovix
