// The wiring pass: connects the pins of statements, signals and synchronisers into one circuit.
#pragma once

#include "brame/walk.h"
