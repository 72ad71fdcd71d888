// The reporting layer of trov: errors (status 69), internal errors, warnings, verbose progress
// and timing statistics, all on the error stream.
#pragma once

namespace trov {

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
    [[noreturn]] static void InternalError(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    static void Warning(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
    static void VerboseOutput(const char *format, ...) __attribute__((format(printf, 1, 2)));
    static void VerboseOutput_always(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    // Rewrites one progress line in place.
    static void VerboseOutputOnSameLine_always(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    static int IsVerboseModeEnabled() { return bVerboseModeEnabled; }
    static void PrintStats(const char *label, const TROVProcessInfo &a, const TROVProcessInfo &b);
    static void CheckInvariant() {}
};

}  // namespace trov
