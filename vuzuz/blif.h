// Reading and writing networks as blif.
//
// The reader takes one flat model:
//   .model NAME            (after any empty lines)
//   .inputs S...           each signal declared an input
//   .outputs S...          each declared an output; a second time warns on standard output
//                          "Warning: Vertex %s is already declared as output\n" and changes nothing
//   .clock NAME            a clock
//   .wire_load_slope NAME  ignored
//   .latch D L [ah C] V    latch L fed by D, clocked by C (without "ah": the network's one clock, made
//                          as "<model>_vzz_created_clock" when there is none), initial value V
//   .names S... O          a table of lines "PLANE VALUE" (one signal: a constant, an optional line
//                          "0" or "1")
//   .end                   and a newline; nothing after it is read
// Words are runs of characters other than blank, tab, newline and "\"; "\" and a newline join two
// lines; "#" starts a comment. A word of "-", "0", "1", "2", "3" only is a literal word; ".model",
// ".end", ".inputs", ".outputs", ".clock", ".latch", ".names", ".wire_load_slope" and "ah" are
// keywords; a signal is a name or a literal word. A NUL byte is no character of the dialect.
// Errors print "***SYNTAX ERROR at line %lu: %s\n" on standard error (the line of the word read
// last): a grammar error "syntax error"; "incorrect literal definition: %s"; "A dash is an invalid
// constant\n"; "No clock named %s in network\n"; "Cannot create default clock named %s in network";
// "Clock definition required in latch declaration"; "Vertex %s is undefined" for each vertex left
// undefined. The reader then returns none. An incorrect table ("incorrect PLA definition.", also for
// a table without lines) and a second definition of a vertex ("Vertex %s is already defined") are
// printed the same way and then take the kit's failure path. The variable order does not change
// while a file is read (reordering is held off and restored).
//
// The writer writes the part of the dialect that other blif readers take too: ".model", ".inputs",
// ".outputs", one ".latch D L V" per latch, one ".names" per combinational vertex in name order with
// its cover's cubes over its fan-in, ".end". Clocks are not written (no ".clock", no "ah"): the
// latches read back clocked by the clock the reader makes, "<model>_vzz_created_clock". A name the
// reader cannot read back (empty, holding a blank, tab, newline, "\", "#" or NUL, or a keyword; a
// literal word as the model's name) or an undefined vertex takes the kit's failure path ("Vertex %s
// cannot be written in blif", "Vertex %s is undefined") before anything is written.
#pragma once

#include <cstdio>

#include "vuzuz/network.h"

Vzz_NetworkStruct *Vzz_BlifFileRead(std::FILE *file);
// A write error takes the kit's failure path ("blif write error").
void Vzz_BlifFileWrite(std::FILE *file, Vzz_NetworkStruct *network);
