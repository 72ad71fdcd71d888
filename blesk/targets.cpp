/*
 * Ties the run's output files to the shared register of producer files, turning failures to open,
 * close or commit into system errors that name the file. Callers open, write and close each file,
 * then commit once at the end; cleanup removes what was opened.
 */
#include "blesk/targets.h"

#include "blesk/messages.h"
#include "blesk/names.h"
#include "blesk/settings.h"
#include "support/producer_files.h"

namespace blesk {

void AddTarget(const Settings &settings, const char *name) {
    if (!settings.devNull) brame::RegisterOutputFile(name);
}

void CleanupFiles() { brame::RemoveOutputFiles(); }

std::ofstream &OpenAuxiliaryOutputFile(const Settings &settings, std::ofstream &stream, const char *name) {
    if (!brame::OpenOutputFileOrNull(stream, name, 0666, settings.devNull)) CannotOpenOutputFile_Syst(name);
    return stream;
}

void CloseAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    if (!brame::CloseOutputFile(stream)) CannotWriteOutputFile_Syst(name);
}

const char *MainOutputFileName(const Settings &settings) {
    if (settings.devNull) return "/dev/null";
    return Form("%s/%s.blif", settings.dirName, settings.baseName);
}

void CommitFiles() {
    // The call returns the name of a file it could not put in place, or null.
    if (const char *name = brame::CommitOutputFiles()) CannotWriteOutputFile_Syst(name);
}

void InstallSignalHandlers() { brame::RemoveOutputFilesOnSignals(); }

}  // namespace blesk
