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

void OpenFileList::Append(OpenFile *file) {
    Cell *cell = new Cell{file, nullptr};
    if (last) last->next = cell;
    else first = cell;
    last = cell;
    length++;
}

void OpenFileList::RemoveAll() {
    for (Cell *c = first; c; c = c->next) c->file->Remove();
}

void OpenFileList::Clear() {
    while (first) {
        Cell *next = first->next;
        delete first->file;
        delete first;
        first = next;
    }
    last = nullptr;
    length = 0;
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
