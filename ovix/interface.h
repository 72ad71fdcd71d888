// The lines the verifier sends to its interface process: Tcl command lines, one per line. A batch run
// has no interface: its lines go nowhere.
#pragma once

#include <ostream>
#include <string>

namespace ovix {

// The stream of interface lines; none (the default) in batch runs.
void SetInterfaceStream(std::ostream *stream);
std::ostream *GetInterfaceStream();
// Writes line and a newline on the interface stream, when there is one.
void SendInterfaceLine(const std::string &line);

// text as one element of a Tcl list: a word the interpreter reads back as text, whatever it holds
// (blanks, brackets, "$", quotes, braces, backslashes), so that a name never runs as a command.
std::string TclListElement(const std::string &text);
// text between double quotes, as a Tcl word that reads back as text (no substitution runs in it).
std::string TclQuoted(const std::string &text);

}  // namespace ovix
