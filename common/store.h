// What the reader makes for the module being read that no entry of the model owns alone: the
// pragmas (lists share them), the texts of names and strings, and the expressions with their
// argument lists (in the arena). The reader keeps each here as it makes it, and
// all of it is freed once the module is written.
#pragma once

class Pragma;
class PragmaList;

namespace module_store {

// A module starts: the arena room its expressions take from now on is given back by Release.
void Begin();

Pragma *Keep(Pragma *pragma);
char *Keep(char *text);

// Frees a pragma that nothing keeps any more. One read lately (the usual case) goes at once; one
// read long ago waits for the end of its module, so this stays cheap.
void Drop(Pragma *pragma);

// Frees a list read lately whose pragmas nothing else holds, with those pragmas (an entry that
// needs only what it took from them at once).
void Forget(PragmaList *list);

// Frees all that is kept; when keepLastText, the text kept last stays (that of a look-ahead
// token the parser has read already, which belongs to what follows).
void Release(bool keepLastText);

// Numbers kept, for the tests.
struct Counts {
    unsigned long pragmas, texts;
};
Counts Kept();

}  // namespace module_store
