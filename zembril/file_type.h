// The kinds of file the chain reads and writes, the input lists, and the keep and stop options.
//
// The kinds double as the order of the chain: a kind with a higher number is produced later.
#pragma once
#include "support/string.h"

namespace zembril {

enum FileType {
    UnknownFile = 0,
    ZmblFile = 1,
    IcFile = 2,
    LcFile = 3,
    ScFile = 4,
    OcFile = 5,
    SscFile = 6,
    TargetLanguages = 7,  // run to the end
    AllFiles = 8,
};

extern const char *const FileTypeNames[9];
extern const char *const FileTypeDisplayName[9];
extern const unsigned FileTypeMask[9];

// The input lists: quoted names separated by blanks, in command-line order; the stages append
// their outputs.
extern String ZmblFiles, IcFiles, LcFiles, ScFiles, OcFiles, SscFiles;
extern int NZmblFiles, NIcFiles, NLcFiles, NScFiles, NOcFiles, NSscFiles;

extern unsigned KeepMask;
extern FileType StopFormat;
// A stop option that named no format of the road the run takes (the stop format is then 7).
extern int StopUnused;
extern FileType TargetFormat;

FileType ToFileType(const String &name);
String NameOfFileType(FileType kind);
String ExtensionOfFileType(FileType kind);
String DisplayFileType(unsigned mask);

bool Keep(FileType kind);
bool Stop(FileType kind);
// The kind at which the run ends: the stop format, the ssc for the static cycle analysis, or
// TargetLanguages.
FileType RunEnd();
// Whether the run compiles the inputs of a kind: not those at or past where it ends, in the order
// oc, ssc, sc, lc, ic, which it says "will not be compiled".
bool Compiled(FileType kind);
// The list of the inputs of a kind that the run compiles.
String CompiledFiles(FileType kind);

// The list and the count of a kind (1 to 6).
String &FilesOf(FileType kind);
int &CountOf(FileType kind);

// Empties every input list (a fresh start for tests).
void ClearInputFiles();
// Error 13 for a file name (an input, -B, -D) that holds a line end.
void RefuseLineEnd(const String &name);
// Classifies one input file by its suffix; 1 when stored, 0 when refused with a warning.
int AddFile(const String &name);
// The keep mask after -K with this argument (empty: every kind).
unsigned KeepOption(const String &argument);
// The stop format after a stop option naming this kind.
FileType StopOption(const String &kindName);
void SetTargetFormat(FileType format);
// The checks of the options against each other, before anything runs.
void CheckConsistency();

}  // namespace zembril
