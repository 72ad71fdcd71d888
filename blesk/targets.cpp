#include "blesk/targets.h"

#include "blesk/messages.h"
#include "blesk/names.h"
#include "blesk/settings.h"
#include "support/producer_files.h"

namespace blesk {

void AddTarget(const char *name) {
    if (!DevNull) brame::RegisterOutputFile(name);
}

void CleanupFiles() {
    if (!DevNull) brame::RemoveOutputFiles();
}

std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    if (!brame::OpenOutputFileOrNull(stream, name, 0666, DevNull)) CannotOpenOutputFile_Syst(name);
    return stream;
}

std::ofstream *OpenAuxiliaryOutputFile(const char *name) {
    auto *stream = new std::ofstream;
    OpenAuxiliaryOutputFile(*stream, name);
    return stream;
}

void CloseAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    if (!brame::CloseOutputFile(stream)) CannotWriteOutputFile_Syst(name);
}

const char *MainOutputFileName() {
    if (DevNull) return "/dev/null";
    return Form("%s/%s.%s", DirName, BaseName, SuffixName);
}

void CommitFiles() {
    if (DevNull) return;
    if (const char *name = brame::CommitOutputFiles()) CannotWriteOutputFile_Syst(name);
}

void InstallSignalHandlers() { brame::RemoveOutputFilesOnSignals(); }

}  // namespace blesk
