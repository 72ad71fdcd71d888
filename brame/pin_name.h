// Names of pins. A large module makes a million pins, nearly all named after a pattern and the
// numbers of the statement or signal that made them: such a name is kept as its pattern and
// numbers in one word and written out only when asked. Other names are copied into the module's
// arena, as are numbers too large for their field.
#pragma once

#include <cstdint>

namespace brame {

// The patterns, each with up to three numbers.
enum NamePattern : unsigned char {
    TextName,  // not a pattern: the name is kept as text
    GoName,              // GO_a
    ActName,             // ACT_a_b
    ContName,            // CONT_a
    SigExprName,         // SIGEXPR_a
    ThenName,            // THEN_a
    TestName,            // TEST_a_b
    ElseName,            // ELSE_a
    TraceActName,        // TRACE_ACT_a_b
    AuxTraceActName,     // AUX_TRACE_ACT_a_b
    TraceTestName,       // TRACE_TEST_a_b
    AuxTraceTestName,    // AUX_TRACE_TEST_a_b
    ResumeName,          // RESUME_a
    StayOrName,          // STAY_OR_PIN a -- SHOULD NEVER APPEAR
    StayName,            // STAY_a
    PauseRegInName,      // PAUSE_REG_IN_a
    PauseRegName,        // PAUSE_REG_a
    KillOrName,          // KILL_OR_PIN_a--SHOULD_NEVER_APPEAR
    ToRegName,           // TO_REG_a
    StayOrResName,       // STAY_OR_RES_a
    MaintainName,        // MAINTAIN_a
    MaintainedName,      // MAINTAINED_a
    AuxStartName,        // AUX_START_a
    AuxKillName,         // AUX_KILL_a
    AuxSuspendName,      // AUX_SUSPEND_a
    SelectName,          // SELECT_a
    ToPresentName,       // TO_PRESENT_a
    ResumeOutName,       // RESUME_OUT_a
    ParallelKillName,    // PARALLEL_a_KILL
    ParallelMinName,     // PARALLEL_a_MIN_Kb_Bc
    ParallelUnionName,   // PARALLEL_a_UNION_Kb
    ParallelContName,    // PARALLEL_a_CONT_Kb
    DeadName,            // DEAD_a_Bb
    ResAfterName,        // RES_AFTER_a
    AuxActName,          // AUX_ACT_a
    PreInName,           // PRE_IN_a
    PreActName,          // PRE_ACT_a
    StayPreName,         // STAY_PRE_a
    NotStayPreName,      // NOT_STAY_PRE_a
    PreAfterStayInName,  // PRE_AFTER_STAY_IN_a
    PreRegName,          // PRE_REG_a
    TraceSignalName,     // TRACE_Sa
    PresentSignalName,   // PRESENT_Sa
    UpdatedSignalName,   // UPDATED_Sa
    ToPreSignalName,     // TOPRE_Sa
    SignalExprName,      // SE_a_b
    NamePatterns
};

class NameCode {
public:
    // A copy of text.
    NameCode(const char *text);
    // The pattern with its numbers; b and c are 0 where the pattern has fewer.
    NameCode(NamePattern pattern, int a, int b = 0, int c = 0);

    // The name; a pattern's is written into one of a few rotating buffers, so that the names of
    // one message or line stay valid together.
    const char *Text() const;
    // Whether the name is kept as its pattern (for the tests).
    bool IsPattern() const { return Pattern() != TextName; }

private:
    NamePattern Pattern() const { return NamePattern(bits >> 56); }
    std::uint64_t bits;
};

}  // namespace brame
