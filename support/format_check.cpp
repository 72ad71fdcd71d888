// CheckInput: the input read once through the scanner, and read again by the reader after it.
#include "support/format_check.h"

#include <sys/stat.h>

#include "support/format_checks.h"

namespace formatcheck {

namespace {

void Run(Format format, Scanner &scanner) {
    switch (format) {
    case Format::Lc: CheckLc(scanner); break;
    case Format::Sc: CheckSc(scanner); break;
    case Format::Sc8: CheckSc8(scanner); break;
    case Format::Ssc: CheckSsc(scanner); break;
    case Format::Oc: CheckOc(scanner); break;
    }
}

}  // namespace

std::optional<Fault> CheckText(Format format, const char *text, std::size_t length) {
    Scanner scanner(text, length);
    Run(format, scanner);
    return scanner.GetFault();
}

std::optional<Fault> CheckInput(Format format, FILE *&input) {
    struct stat status;
    bool regular = fstat(fileno(input), &status) == 0 && S_ISREG(status.st_mode);
    long start = regular ? std::ftell(input) : -1;
    if (regular && start >= 0) {
        Scanner scanner(input);
        Run(format, scanner);
        std::clearerr(input);
        if (std::fseek(input, start, SEEK_SET) != 0) return Fault{1, "", "cannot read the input again"};
        return scanner.GetFault();
    }
    // A pipe or a terminal is read once: the reader reads the copy.
    FILE *copy = std::tmpfile();
    if (!copy) return Fault{1, "", "cannot copy the input"};
    Scanner scanner(input, copy);
    Run(format, scanner);
    if (scanner.GetFault()) {
        std::fclose(copy);
        return scanner.GetFault();
    }
    if (scanner.CopyFailed() || std::fflush(copy) != 0 || std::fseek(copy, 0, SEEK_SET) != 0) {
        std::fclose(copy);
        return Fault{1, "", "cannot copy the input"};
    }
    input = copy;
    return std::nullopt;
}

}  // namespace formatcheck
