// The back end of the reader: the hooks it calls per module (common/hooks.h) and the end of the
// run.
#pragma once

#include <ostream>

// What follows the last module: the end-of-run treatment of the output.
void FinishRun(std::ostream &out);
