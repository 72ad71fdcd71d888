#include "zembril/file_type.h"

#include <set>
#include <string>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

#include "tessil/hooks.h"
#include "zembril/file_names.h"
#include "zembril/messages.h"
#include "zembril/settings.h"
#include "zembril/shell_quote.h"

namespace zembril {

const char *const FileTypeNames[9] = {"", "zmbl", "ic", "lc", "sc", "oc", "ssc", "", ""};
const char *const FileTypeDisplayName[9] = {"",   "ZMBL", "IC",  "LC", "SC",
                                            "OC", "SSC",  "TARGET LANGUAGES", ""};
const unsigned FileTypeMask[9] = {0, 1, 2, 4, 8, 16, 32, 64, 127};

String ZmblFiles, IcFiles, LcFiles, ScFiles, OcFiles, SscFiles;
int NZmblFiles = 0, NIcFiles = 0, NLcFiles = 0, NScFiles = 0, NOcFiles = 0, NSscFiles = 0;

unsigned KeepMask = 0;
FileType StopFormat = TargetLanguages;
int StopUnused = 0;
FileType TargetFormat = UnknownFile;

FileType ToFileType(const String &name) {
    for (int kind = ZmblFile; kind <= SscFile; ++kind)
        if (name == String(FileTypeNames[kind])) return FileType(kind);
    return UnknownFile;
}

String NameOfFileType(FileType kind) { return FileTypeNames[kind]; }

String ExtensionOfFileType(FileType kind) { return String(".") | NameOfFileType(kind); }

String DisplayFileType(unsigned mask) {
    if (mask == 0) return "UNKNOWN";
    if (mask == FileTypeMask[AllFiles]) return "ALL";
    String shown;
    for (int kind = ZmblFile; kind <= SscFile; ++kind)
        if (mask & FileTypeMask[kind]) shown += FileTypeDisplayName[kind];
    return shown;
}

bool Keep(FileType kind) { return (KeepMask & FileTypeMask[kind]) == FileTypeMask[kind]; }

bool Stop(FileType kind) { return StopFormat == kind; }

namespace {
// The kinds from the last made to the first, as far as the stop reaches back.
const FileType uncompiledOrder[] = {OcFile, SscFile, ScFile, LcFile, IcFile};
}  // namespace

// Where the run ends: at its stop, or, for the static cycle analysis, at the ssc the analyser
// would write, as a stop there would end it: an ssc or an automaton given is past it.
FileType RunEnd() {
    if (StopFormat == TargetLanguages && UseVetch && StopAfterCycles) return SscFile;
    return StopFormat;
}

bool Compiled(FileType kind) {
    FileType end = RunEnd();
    if (end == TargetLanguages) return true;
    for (FileType later : uncompiledOrder) {
        if (later == kind) return false;
        if (later == end) return true;
    }
    return true;
}

String CompiledFiles(FileType kind) { return Compiled(kind) ? FilesOf(kind) : String(); }

String &FilesOf(FileType kind) {
    switch (kind) {
    case ZmblFile: return ZmblFiles;
    case IcFile: return IcFiles;
    case LcFile: return LcFiles;
    case ScFile: return ScFiles;
    case OcFile: return OcFiles;
    case SscFile: return SscFiles;
    default: break;
    }
    InternalError("file_type", __LINE__, "no list for this kind");
    static String none;
    return none;
}

int &CountOf(FileType kind) {
    switch (kind) {
    case ZmblFile: return NZmblFiles;
    case IcFile: return NIcFiles;
    case LcFile: return NLcFiles;
    case ScFile: return NScFiles;
    case OcFile: return NOcFiles;
    case SscFile: return NSscFiles;
    default: break;
    }
    InternalError("file_type", __LINE__, "no count for this kind");
    static int none;
    return none;
}

namespace {
std::unordered_set<std::string> givenNames[TargetLanguages];
// The files given so far, whatever their names: ./x, a link or a hard link is the same file.
std::set<std::pair<dev_t, ino_t>> givenFiles;
}  // namespace

void ClearInputFiles() {
    for (int kind = ZmblFile; kind <= SscFile; ++kind) {
        FilesOf(FileType(kind)) = "";
        CountOf(FileType(kind)) = 0;
        givenNames[kind].clear();
    }
    givenFiles.clear();
}

void RefuseLineEnd(const String &name) {
    // The intermediate formats hold names in one-line strings, and C takes none in an #include.
    if (name.index('\n') >= 0) error.Arg(name.toCharPtr()).Print(13);
}

int AddFile(const String &name) {
    FileType kind = ToFileType(Suffix(name));
    if (kind == UnknownFile) {
        warning.Arg(name.toCharPtr()).Print(8);
        return 0;
    }
    RefuseLineEnd(name);
    String quoted = QuoteForShell(name);
    // The names given so far, kept apart from the list so that many inputs stay cheap.
    struct stat st;
    bool exists = stat(name.toCharPtr(), &st) == 0;
    if (!givenNames[kind].insert(quoted.toCharPtr()).second ||
        (exists && !givenFiles.insert({st.st_dev, st.st_ino}).second)) {
        warning.Arg(name.toCharPtr()).Print(9);
        return 0;
    }
    FilesOf(kind) += quoted;
    CountOf(kind) += 1;
    return 1;
}

unsigned KeepOption(const String &argument) {
    FileType kind = argument.empty() ? AllFiles : ToFileType(argument);
    if (kind == UnknownFile || kind == ZmblFile) {
        warning.Arg(argument.toCharPtr()).Print(7);
        return KeepMask;
    }
    if (Keep(kind)) warning.Arg(argument.toCharPtr()).Print(6);
    return KeepMask | FileTypeMask[kind];
}

FileType StopOption(const String &kindName) {
    if (StopFormat != TargetLanguages) warning.Print(4);
    FileType kind = ToFileType(kindName);
    if (kind == UnknownFile) {
        warning.Arg(kindName.toCharPtr()).Print(5);
        return StopFormat;
    }
    return kind;
}

void SetTargetFormat(FileType format) {
    if (TargetFormat != UnknownFile && TargetFormat != format) warning.Print(16);
    TargetFormat = format;
}

void CheckConsistency() {
    if (KeepMask != FileTypeMask[AllFiles]) {
        unsigned last = FileTypeMask[StopFormat < TargetFormat ? StopFormat : TargetFormat];
        if ((KeepMask & ~last) > last) warning.Print(11);
    }

    String unused;
    int nUnused = 0;
    for (FileType kind : uncompiledOrder) {
        unused = FilesOf(kind) + unused;
        nUnused += CountOf(kind);
        if (kind == RunEnd() && nUnused > 0) warning.Arg(unused.toCharPtr()).Arg(nUnused).Print(15);
    }

    if (StopUnused)
        warning.Print(12);
    else if (StopFormat != TargetLanguages && NTargets > 0)
        warning.Print(10);

    // An input the road does not read, such as an ssc on the automaton road, would be left
    // uncompiled with no word said.
    String offRoad;
    int nOffRoad = 0;
    for (FileType kind : {SscFile, OcFile})
        if (kind != TargetFormat && Compiled(kind)) {
            offRoad += FilesOf(kind);
            nOffRoad += CountOf(kind);
        }
    if (nOffRoad > 0) {
        const char *road = TargetFormat == OcFile ? "automaton" : TargetFormat == ScFile ? "net" : "equations";
        error.Arg(offRoad.toCharPtr()).Arg(nOffRoad).Arg(road).Print(20);
    }

    if (!WorkingDir.empty()) {
        if (!IsDirectory(WorkingDir)) error.Arg(WorkingDir.toCharPtr()).Print(1);
        if (!IsWritable(WorkingDir)) error.Arg(WorkingDir.toCharPtr()).Print(2);
    }
}

}  // namespace zembril
