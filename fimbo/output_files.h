// The output files of a run and the list of those removed when the run fails.
#pragma once

#include <fstream>

#include "blesk/string.h"
#include "tessil/cell_list.h"

namespace fimbo {

// One output file: its stream and its name.
class OpenFile {
public:
    OpenFile(std::ofstream &stream, const char *name) : stream(stream), name(name) {}
    // Closes the stream and unlinks the file; failures are ignored.
    void Remove();
    const char *Name() const { return name.toCharPtr(); }

private:
    std::ofstream &stream;
    String name;
};

// The files removed when the run fails, in the order they were opened; it owns the records.
class OpenFileList {
public:
    OpenFileList() = default;
    OpenFileList(const OpenFileList &) = delete;
    OpenFileList &operator=(const OpenFileList &) = delete;
    ~OpenFileList() { Clear(); }

    void Append(OpenFile *file) { files.Append(file); }
    // Removes every listed file, from the first.
    void RemoveAll();
    // Forgets the files without touching them.
    void Clear();
    int Length() const { return files.Length(); }

private:
    tessil::CellList<OpenFile *> files;
};

extern OpenFileList TheOpenFileList;

// Opens the stream for writing (created with mode 0664, truncated); under -s on /dev/null.
// Failure: system error "cannot open output file". Unless -s the file joins the open-file list.
std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name);
// The main output's name: DirName/BaseName.ssc, or /dev/null under -s.
const char *MainOutputFileName();
// Opens mainOutputStream on MainOutputFileName().
void OpenMainOutputFile();
// Flushes and closes the main output; a failed write is system error "cannot open output file".
void CloseMainOutputFile();
// Removes the listed files (nothing under -s).
void CleanupFiles();

}  // namespace fimbo
