// Names as the driver writes them into shell commands, and the lists it keeps of them.
//
// A quoted name sits between double quotes; the four characters the shell still reads inside
// double quotes (" \ $ `) are written behind a backslash, so any name reaches the program as is.
#pragma once
#include <string>
#include <vector>

#include "blesk/string.h"

namespace zembril {

String QuoteForShell(const String &name);
// The name back from its quoted form; stops at the first unescaped closing quote.
String Unquote(const String &quoted);
// name itself when every character of it is plain to the shell, else its quoted form.
String ShellWord(const String &name);

// Every blank-separated word of a text the user gave (a pass-through option, a target's argument)
// as a shell word of its own, joined by blanks: no character of it reaches the shell as syntax.
String ShellWords(const String &text);
// A relative name that starts with "-" gets "./" in front, so that no program takes it for an option.
String NotAnOption(const String &name);

// A command as the driver writes it, taken apart again: the words, and the file named after an
// unquoted ">" that receives standard output. The driver runs its commands from these, with no
// shell in between.
struct Command {
    std::vector<std::string> words;
    std::string output;
    bool redirected = false;
};
Command ParseCommand(const String &command);

// Takes the first quoted name out of a blank-separated list (quotes included) and drops
// everything up to its end from the list. A list without a quote gives the empty text and
// is emptied.
String FirstQuotedFileName(String &list);
bool IsAQuotedFileNameOf(const String &quoted, const String &list);
// Every quoted name of a list, in order, in one pass.
std::vector<String> QuotedFileNames(const String &list);

}  // namespace zembril
