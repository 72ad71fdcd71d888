// quon: the C code producer. Writes one C file from the modules of oc, sc or ssc input.
//
//   quon  [options] [file.oc ...]     (also run as sucto / scc for sc, sucra / sscc for ssc)
//
// Options: -simul -inline -ansi -noansi -nopack -multinclude -size -tablesonly, the format options
// -oc -sc -ssc, and the common ones -D dir -B base -s -v -stat -version -info -messages. The output
// is dir/base.c (default ./<processor>_out.c); it exists only when the run succeeded.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/frame.h"
#include "quon/back_end.h"
#include "quon/messages.h"
#include "quon/options.h"
#include "tessil/information.h"

namespace {

// The reader builds many small objects per equation. Where the system gives huge pages only on
// request, a first touch of each 4 KB page is dear (a large module takes four times longer), so the
// heap is grown once and that memory asked for in huge pages; it is only reserved until touched.
void PrepareHeap() {
#if !defined(__SANITIZE_ADDRESS__) && defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD)
    const size_t reserve = size_t(256) << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // blocks up to 32 MB come from the heap
    mallopt(M_TRIM_THRESHOLD, 1 << 30);   // and the heap is not given back while the run lasts
    void *start = sbrk(0);
    void *blocks[16];
    for (void *&b : blocks) b = std::malloc(reserve / 16 - 4096);
    const uintptr_t huge = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + huge - 1) & ~(huge - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    for (void *b : blocks) std::free(b);
#endif
}

}  // namespace

int main(int argc, char **argv) {
    PrepareHeap();
    AnalyseProcessorName(argv[0]);
    AnalyseQuonOptions(argc, argv);
    Information::UseLibrary(CommonLibInfo());
    SuffixName = "c";
    // The option checks come first, so a refused command line creates no file.
    OpenStandardOutputFileFlag = 0;
    CommonMain(argc, argv, ProcessorName, "sc6/ssc5/oc5 --> C/C+simul");
    CheckIncompatibleOptions();
    ApplyOptions();
    OpenMainOutputFile();

    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) ++i;
        else if (argv[i][0] != '-') ++files, ProcessInputChannel(argv[i]);
    }
    if (files == 0) ProcessStdIn();

    FinishRun(*MainOutputStream);
    if (!CloseMainOutputFile()) CannotWriteOutputFile_Syst();
    return 0;
}
