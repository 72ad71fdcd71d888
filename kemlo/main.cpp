// kemlo: the C glue that makes a user type an alias of another.
//
//   kemlo new old
//
// Writes on standard output the typedef of new as old and the seven functions generated code
// calls for every type (assignment, equality, inequality, choice, conversion to and from text,
// text check), each forwarding to old's. The target type string becomes symbolic; a predefined
// type cannot be redefined; both names must be C identifiers, they must differ, and neither may
// clash with a name of the glue (x, y, z, or text, whose conversions to and from text are one
// name). Nothing is written on standard output when the command is refused.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include "kemlo/alias_glue.h"

namespace {

// A name too large for memory ends the run with a message, never with an abort.
void OutOfMemory() {
    std::fputs("*** kemlo: out of memory\n", stderr);
    std::exit(1);
}

// A refused name as the message shows it: on one line, every byte but a printable one (and the
// quote and the backslash) written as a C octal escape.
std::string Shown(const std::string &name) {
    std::string shown;
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7))};
            shown.append(digits, sizeof digits);
        }
    }
    return shown;
}

}  // namespace

int main(int argc, char **argv) {
    std::set_new_handler(OutOfMemory);
    if (argc != 3) {
        std::cerr << "*** kemlo: incorrect argument list\n*** usage: \"kemlo new old\"\n";
        return 1;
    }
    const std::string newType = argv[1];
    std::string oldType = argv[2];
    for (const std::string *name : {&newType, static_cast<const std::string *>(&oldType)}) {
        if (!kemlo::IsCIdentifier(*name)) {
            std::cerr << "*** kemlo: type name is not a C identifier: \"" << Shown(*name) << "\"\n";
            return 1;
        }
    }
    if (kemlo::IsPredefinedType(newType)) {
        std::cerr << "*** kemlo: cannot alias predefined type: " << newType << "\n";
        return 1;
    }
    if (newType == oldType) {
        std::cerr << "*** kemlo: a type cannot alias itself: " << newType << "\n";
        return 1;
    }
    if (oldType == "string") {
        std::cerr << "*** kemlo warning: target type string changed into symbolic\n";
        oldType = "symbolic";
    }
    const std::string clash = kemlo::GlueClash(newType, oldType);
    if (!clash.empty()) {
        std::cerr << "*** kemlo: type name clashes with a name of the glue: \"" << clash << "\"\n";
        return 1;
    }
    std::ostringstream glue;
    kemlo::WriteAliasGlue(glue, newType, oldType);
    const std::string text = glue.str();
    // A cut glue file must not pass for a good one.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::cerr << "*** kemlo: cannot write standard output\n";
        return 1;
    }
    return 0;
}
