#include "fimbo/output_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "tessil/sform.h"

namespace fimbo {

OpenFileList TheOpenFileList;

void OpenFile::Remove() {
    stream.close();
    unlink(name.toCharPtr());
}

void OpenFileList::RemoveAll() {
    for (auto *c = files.FirstCell(); c; c = c->next) c->item->Remove();
}

void OpenFileList::Clear() {
    for (auto *c = files.FirstCell(); c; c = c->next) delete c->item;
    files.Clear();
}

std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    if (DevNull) name = "/dev/null";
    // The stream cannot choose the mode of a file it creates: the file is made first.
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0664);
    if (fd >= 0) close(fd);
    if (fd >= 0) stream.open(name, std::ios::out | std::ios::trunc);
    if (fd < 0 || !stream) CannotOpenOutputFile_Syst(name);
    if (!DevNull) TheOpenFileList.Append(new OpenFile(stream, name));
    return stream;
}

const char *MainOutputFileName() {
    if (DevNull) return "/dev/null";
    if (!BaseName) BaseName = DForm("%s_out", "fimbo");
    return DForm("%s/%s.%s", DirName, BaseName, SuffixName);
}

void OpenMainOutputFile() { OpenAuxiliaryOutputFile(mainOutputStream, MainOutputFileName()); }

void CloseMainOutputFile() {
    mainOutputStream.flush();
    bool failed = !mainOutputStream;
    mainOutputStream.close();
    if (failed || mainOutputStream.fail()) CannotOpenOutputFile_Syst(MainOutputFileName());
}

void CleanupFiles() {
    if (!DevNull) TheOpenFileList.RemoveAll();
}

}  // namespace fimbo
