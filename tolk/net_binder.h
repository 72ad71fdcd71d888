// Net binding: level lists and net numbering of the instances of a net module.
#pragma once

#include "tolk/instantiation_graph.h"

namespace tolk {

// The root lives at level list [0] with local level 1 at level 1; its nets are numbered from 0.
void AddRootNet(ExpandedModule *root, ExpansionEntry *I);
// An instance made by a run of nets: its level list from the Run's connexion sets, then its nets.
void TreatTheNet(ExpandedModule *root, ExpansionEntry *I);

// The bound level of local level (for level 0, the k-th of the level list); -1 when none.
int GiveFinalLevel(int level, ExpansionEntry *I, int k);

// The bound net that an input net of a connected signal reads: the presence (updated) net of the
// signal it is connected to, at the matching level or the nearest level below. -1 when none.
int FinalPresenceInputNet(int signal, int level, ExpansionEntry *I, int k);
int FinalUpdatedInputNet(int signal, int level, ExpansionEntry *I, int k);

}  // namespace tolk
