/*
 * Directs a run's output to disk or to /dev/null, as settings.devNull says, and turns a failed
 * open, close or commit into a system error that names the file. The shared library keeps track of
 * the files opened, so CommitFiles and CleanupFiles need no arguments; the commit belongs after
 * the close.
 */
#include "fimbo/output_files.h"

#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "support/producer_files.h"
#include "tessil/sform.h"

namespace fimbo {

std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name, const Settings &settings) {
    if (!brame::OpenOutputFileOrNull(stream, name, 0664, settings.devNull))
        CannotOpenOutputFile_Syst(settings.devNull ? "/dev/null" : name);
    return stream;
}

const char *MainOutputFileName(const Settings &settings) {
    if (settings.devNull) return "/dev/null";
    const char *base = settings.baseName ? settings.baseName : "fimbo_out";
    return DForm("%s/%s.%s", settings.dirName, base, SuffixName);
}

void OpenMainOutputFile(std::ofstream &stream, const Settings &settings) {
    OpenAuxiliaryOutputFile(stream, MainOutputFileName(settings), settings);
}

void CloseMainOutputFile(std::ofstream &stream, const Settings &settings) {
    if (!brame::CloseOutputFile(stream)) CannotWriteOutputFile_Syst(MainOutputFileName(settings));
}

void CommitFiles() {
    // The result is the name of a file that could not be put in place, or null on success.
    if (const char *name = brame::CommitOutputFiles()) CannotOpenOutputFile_Syst(name);
}

void CleanupFiles() { brame::RemoveOutputFiles(); }

}  // namespace fimbo
