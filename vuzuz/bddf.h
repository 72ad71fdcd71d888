// BDD files: a state machine as text (its network's names and roles, the covers of its
// combinational vertices, the BDDs of its combinational outputs, its input care set and, when known,
// its reachable states and rings).
//
// Layout: "# BDDF generated from fsm", then sections "KEYWORD: COUNT" with their items:
//   .bddf: NAME                 the network's name
//   .vars: N                    "i: NAME", the vertices' variables in the variable order
//   .bdds: N                    "n: V E0 E1", node n is if variable V then E1 else E0 (nodes written
//                               after the nodes they refer to; N is one more than the nodes)
//   .cOutputs: N                "i: NAME EDGE", the BDD of each combinational output: the outputs,
//                               then the latches' data inputs, without repetition (clocks have none)
//   .clocks/.inputs/.outputs: N "i: NAME" in the network's orders
//   .latches: N                 "i: DATA LATCH CLOCK VALUE"
//   .combVertices: N            "i: NAME" and its cubes, each " -", its literals (" V" or " !V"), " -"
//   .inputCareSet: 1            "0: EDGE"
//   .reachableStates: 1         "0: EDGE"      (when the reachable states are known)
//   .reachableTrace: N          "i: EDGE" per ring
//   .end
// An edge is a node number, "0" the constant 1 and "!0" the constant 0 (the package's handles have
// no complemented edges; "!N" for another node is read as its complement). Nodes are numbered by a
// depth-first walk of the roots, the last ring first and the first combinational output last, a
// node's else child before its then child.
//
// The writer needs the machine's BDDs (status 8): without them it takes the kit's failure path with
// "Cannot write in BDDF format an FSM with no BDDs\n"; a combinational output without BDD with "No
// BDD associated with vertex %s\n". A name the reader could not read back (empty, holding ":", a
// blank, tab or newline, starting with "!", "-" or "#", made of digits only, or a keyword) is refused
// before anything is written: "Vertex %s cannot be written in BDDF format".
//
// The reader prints "***SYNTAX ERROR at line %lu: %s\n" on standard error and returns none after an
// error: "syntax error"; "incorrect combinational input reference: %lu" (a variable number, or a
// ".vars" index, at or above the variable count); "combimational input #%lu undefined";
// "incorrect bdd reference: %lu" (an edge, or a ".bdds" index, at or above the node count);
// "undefined vertex: %s"; "incorrect initial value: %lu"; "incorrect bdd index: %lu";
// "Cannot build FSM with no BDD and no network". A ".cOutputs" table that is not empty and misses
// entries prints "incomple BDD information is ignored\n" and is dropped. A latch without its clock
// vertex, a second ".inputCareSet" and a ".reachableTrace" before ".reachableStates" take the kit's
// failure path. The machine read back has status 8 when its table is complete, and status 16 with
// the reachable states when the file holds them.
#pragma once

#include <cstdio>

#include "vuzuz/fsm.h"

void Vzz_BddfFileWrite(std::FILE *file, Vzz_FsmStruct *fsm);
Vzz_FsmStruct *Vzz_BddfFileRead(std::FILE *file);
