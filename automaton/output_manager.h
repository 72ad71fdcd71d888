// The reporting layer of trov: errors (status 69), internal errors, warnings, verbose progress
// and timing statistics, all on the error stream.
#pragma once
#include <ostream>

namespace trov {

// Message numbers of trov's catalogues (output_manager.cpp), in their order; a text's printf
// conversions take the arguments of the report.
enum class TROVErrorNo : int {
    ScFileExpected = 1, MainModuleExpected, CannotRedirectInput, CannotRedirectOutput,
    OutputFileExpected, IncoherentOptions, CannotWriteOutput, StoppedAfterErrors, NonConstructive,
    MissingInputNets, MissingOutputNets, MissingRegisterNets, TooManyGoAfterResetNets,
    UnexpectedMethodCall, MissingK0Net, MissingK1Net, TooManyK0Nets, TooManyK1Nets, ActionDrivenByConstant,
    InternalSignalDrivenByConstant, TestDrivenByConstant, K0AndK1BothTrue, K0AndK1BothFalse,
    OutputIsInput, Count = 24  // the size of the catalogue
};
enum class TROVWarningNo : int {
    UnusedInputSignals = 1,
    Count = 1  // the size of the catalogue
};

// A time stamp of the process in milliseconds: real, user and kernel time.
class TROVProcessInfo {
public:
    TROVProcessInfo();
    int Real() const { return real_; }
    int User() const { return user_; }
    int Kernel() const { return kernel_; }
    void CheckInvariant() const {}

private:
    int real_;
    int user_;
    int kernel_;
};

class TROVOutputManager {
public:
    static int iWarningLevel;
    static int bVerboseModeEnabled;
    static int bLastOutputOnSameLine;
    static int iCurrentVerboseGap;
    static const int iGapFactor = 2;

    [[noreturn]] static void FatalError(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    // Error n of the catalogue, then status 69.
    [[noreturn]] static void FatalError(TROVErrorNo n, ...);
    [[noreturn]] static void InternalError(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    static void Warning(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
    static void Warning(int level, TROVWarningNo n, ...);
    static void VerboseOutput(const char *format, ...) __attribute__((format(printf, 1, 2)));
    static void VerboseOutput_always(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    // Rewrites one progress line in place.
    static void VerboseOutputOnSameLine_always(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    static int IsVerboseModeEnabled() { return bVerboseModeEnabled; }
    // The error and warning texts, numbered, for -messages.
    static void PrintCatalogue(std::ostream &out);
    static void PrintStats(const char *label, const TROVProcessInfo &a, const TROVProcessInfo &b);
    static void CheckInvariant() {}
};

}  // namespace trov
