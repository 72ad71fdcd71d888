#include "fimbo/output_files.h"

#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "support/producer_files.h"
#include "tessil/sform.h"

namespace fimbo {

std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    if (!brame::OpenOutputFileOrNull(stream, name, 0664, DevNull))
        CannotOpenOutputFile_Syst(DevNull ? "/dev/null" : name);
    return stream;
}

const char *MainOutputFileName() {
    if (DevNull) return "/dev/null";
    if (!BaseName) BaseName = DForm("%s_out", "fimbo");
    return DForm("%s/%s.%s", DirName, BaseName, SuffixName);
}

void OpenMainOutputFile() { OpenAuxiliaryOutputFile(mainOutputStream, MainOutputFileName()); }

void CloseMainOutputFile() {
    if (!brame::CloseOutputFile(mainOutputStream)) CannotOpenOutputFile_Syst(MainOutputFileName());
}

void CommitFiles() {
    if (DevNull) return;
    if (const char *name = brame::CommitOutputFiles()) CannotOpenOutputFile_Syst(name);
}

void CleanupFiles() {
    if (!DevNull) brame::RemoveOutputFiles();
}

}  // namespace fimbo
