// What a run of the driver shares with the programs it starts, and what every writer keeps: the
// run's inputs, the files the run's writers put in place, and the writer's own command-line inputs.
// Shared by every program of the chain that writes a user's file; it needs the C library only.
#pragma once

#include <string>
#include <vector>

namespace runcontext {

// The run's context is a file that the driver makes in a private folder of its own (mode 0700,
// under the temporary folder) and removes from it at once: it has no name that anybody could give,
// and nothing of it outlasts the run, whatever ends it. The driver keeps it open on a descriptor
// that the programs of the run inherit, and tells them where with one variable, ZEMBRIL_RUN,
// "<descriptor>:<device>:<inode>". A program believes the variable only when the descriptor is
// above standard error, open, read and written in append mode, on a regular file of its own user
// that has no name left and is that file, and whose first record is the run's: a variable left in
// a shell, copied or set by mistake names no such file, and the program runs as if by hand. It
// never opens a name, so it never waits on a pipe.
//
// The file is a list of records, each a letter, a text and a NUL:
//   "I<device>:<inode> <name>"  one of the run's inputs (a name that leads to no file is no input)
//   "W<device>:<inode> <name>"  a file a writer of the run put in place, or wrote in place
//   "R<name>"                   an output refused: it would replace one of the run's inputs
//   "O<name>"                   an output refused: another writer of the run wrote that file
//   "S<temporary>\n<sources>"   a temporary of the driver's, and the user's files it was made of
// and grows with the run: there is no limit to the number of inputs.

// Driver side. Makes the context in folder with the inputs and names it in the environment, for
// the programs this process starts and for this one. False when it cannot be made.
bool MakeRunContext(const std::string &folder, const std::vector<std::string> &inputs);
// Starts the next program's records: Notes gives only those recorded from here on.
void StartNotes();
// The records since StartNotes, in order, each a letter and a name (the identity left out).
std::vector<std::string> Notes();

// Whether this program runs in a context of the driver's (see above), rather than by hand.
bool InRun();

// Writer side, the driver's own writes included. Records one of this program's command-line
// inputs, by identity; a name that leads to no file is none.
void KeepInput(const char *name);

// What writing name would replace, links followed: nothing, one of the run's inputs, a file another
// writer of the run put in place, or one of this program's inputs. Only a regular file is kept.
enum class Kept { Nothing, Input, Output };
struct Replaced {
    Kept kept = Kept::Nothing;
    std::string name;  // the input, as the command line or the driver named it; or the earlier output
};
Replaced WhatWritingReplaces(const char *name);

// Driver side: records that the run's temporary file temporary holds what the run made of the
// user's files sources (their names as the user gave them, joined by ", "), so that a later program
// that names it in a message names those instead.
void NoteSources(const char *temporary, const std::string &sources);
// The user's files a temporary of the run was made of, as NoteSources recorded them: empty for any
// other name, and by hand.
std::string SourcesOf(const char *name);

// Records what this program did with an output in the run's context, when it runs in one: 'W' a
// file put in place (with the identity of the file name now leads to), 'R' or 'O' a refusal.
void Note(char kind, const char *name);

}  // namespace runcontext
