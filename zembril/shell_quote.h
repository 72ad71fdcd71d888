// The commands the driver runs, given to each program as separate arguments, and the shell form
// it shows them in; the lists of names it keeps.
//
// A quoted name sits between double quotes; the four characters the shell still reads inside
// double quotes (" \ $ `) are written behind a backslash, so a shown command pasted into a shell
// gives each program the same words.
#pragma once
#include <string>
#include <vector>

#include "support/string.h"

namespace zembril {

String QuoteForShell(const String &name);
// The name back from its quoted form; stops at the first unescaped closing quote.
String Unquote(const String &quoted);
// name itself when every character of it is plain to the shell, else its quoted form.
String ShellWord(const String &name);
// A relative name that starts with "-" gets "./" in front, so that no program takes it for an option.
String NotAnOption(const String &name);

// The arguments of a command, each kept as the program receives it and as -v and -n show it: a
// user can paste the shown form into a shell and the program gets the same words.
class Arguments {
public:
    // A word shown bare when every character of it is plain to the shell, else quoted.
    Arguments &Word(const String &word);
    // A file name, always shown quoted.
    Arguments &Name(const String &name);
    // Every blank-separated word of a text the user gave (a pass-through option, a target's
    // argument), one argument each.
    Arguments &UserWords(const String &text);
    // Every name of a list of quoted names, one argument each.
    Arguments &Names(const String &quotedList);
    Arguments &operator+=(const Arguments &more);

    const std::vector<std::string> &Words() const { return words; }
    // The shown forms, blank-separated.
    String Shown() const;

private:
    std::vector<std::string> words;
    std::vector<bool> isName;  // per word: shown quoted whatever its characters
};

// A command of the chain: the program and its arguments, and the file, if any, that receives its
// standard output. The driver runs it from these, with no shell in between.
struct Command {
    Arguments arguments;  // the program first
    String output;
    String writtenTo;  // where the output really goes, when not into output itself
    bool redirected = false;

    void OutputTo(const String &file) {
        output = file;
        redirected = true;
    }
    // As -v and -n print it: the arguments, then "> " and the quoted output file.
    String Shown() const;
};

// Takes the first quoted name out of a blank-separated list (quotes included) and drops
// everything up to its end from the list. A list without a quote gives the empty text and
// is emptied.
String FirstQuotedFileName(String &list);
bool IsAQuotedFileNameOf(const String &quoted, const String &list);
// Every quoted name of a list, in order, in one pass.
std::vector<String> QuotedFileNames(const String &list);

}  // namespace zembril
