// The BDD kit: one header for every family. Each family has its own header beside this one.
#pragma once

#include "vuzuz/kit.h"
#include "vuzuz/containers.h"
#include "vuzuz/bdd.h"
#include "vuzuz/cover.h"
#include "vuzuz/state_set.h"
#include "vuzuz/network.h"
#include "vuzuz/blif.h"
#include "vuzuz/fsm.h"
#include "vuzuz/bddf.h"
