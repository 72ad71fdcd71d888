/* One reaction of the current module over the accessor library. */
#include "kiv/reaction.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "kiv/simulation_library.h"
#include "kiv/text.h"

/* The last message: it holds whole values and names, however long. */
static char *message = NULL;
static size_t message_size = 0;

/* The listing of emitted signals grows with the module; it is never cut. */
static char *listing = NULL;
static size_t listing_size = 0;

/* Writes from offset 0 of the one message buffer, so a new message replaces the last. The buffer
   may move when it grows, so a pointer handed out earlier must not be kept across a call that can
   set a message. */
__attribute__((format(printf, 1, 2))) static void SetMessage(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    (void)KivFormatGrowing(&message, &message_size, 0, format, arguments);
    va_end(arguments);
}

/* Passing NULL for a %s conversion is undefined, and the accessors can return a null name; an
   empty text stands in for it. */
static const char *Safe(const char *text) { return text ? text : ""; }

int KivCheckInput(int i, const char *value) {
    if (!value && !__IsPureInput(i)) {
        /* Its input function takes the value's text: called without one it would read garbage. */
        SetMessage("Missing value for input:  %s\n", Safe(__InputName(i)));
        return KIV_BAD_SENSOR_VALUE;
    }
    /* Sensor text goes through the check function here; the text of another valued input is passed
       on unchecked. The casts drop const because the accessors take plain char pointers. */
    if (value && __IsSensorInput(i) && !__CheckInputString(i, (char *)value)) return KivRefuseSensorValue(i, value);
    return KIV_REACTION_OK;
}

/* Works without checking anything itself: KivCheckInput calls it after a failed check, and a
   caller that has judged the value by its own means gets the same message and status. */
int KivRefuseSensorValue(int i, const char *value) {
    SetMessage("Bad value:  %s   for sensor:  %s\n", value, Safe(__InputName(i)));
    return KIV_BAD_SENSOR_VALUE;
}

/* The choice rests on value alone, not on the type of the input. KivCheckInput must have accepted
   the pair first, since a valued input given NULL would have its function called with no argument. */
void KivPerformCheckedInput(int i, const char *value) {
    if (value)
        __PerformValuedInput(i, (char *)value);
    else
        __PerformPureInput(i);
}

int KivPerformInput(int i, const char *value) {
    const int status = KivCheckInput(i, value);
    if (status == KIV_REACTION_OK) KivPerformCheckedInput(i, value);
    return status;
}

void KivPerformReturnValue(int r, const char *value) {
    if (value)
        __PerformValuedReturn(r, (char *)value);
    else
        __PerformPureReturn(r);
}

/* The number of values is settled before their content, so the loop reads just the entries that
   count covers. With count 0, reference_values may be NULL. */
int KivCheckReturn(int r, int count, const char *const *reference_values) {
    const int e = __ExecIndexOfReturnIndex(r);
    /* A return whose exec index lies outside the table expects 0 values, the same rule as
       __CheckTaskReferenceArgSize applies, so the number in the message agrees with the refusal. */
    const int expected = e >= 0 && e < __NumberOfExecs ? __TaskNbArgRefOfExecIndex(e) : 0;
    int k;
    if (!__CheckTaskReferenceArgSize(r, count)) {
        SetMessage("bad reference arguments for the return %s: %d expected, %d given", Safe(__ReturnName(r)),
                   expected, count);
        return 0;
    }
    for (k = 0; k < count; ++k)
        if (!__CheckTaskReferenceArg(r, k, (char *)reference_values[k])) {
            /* Reaching this point needs count above 0, which the size check accepts just for a
               valid exec, so e can be used to fetch the task name. The message counts arguments
               from 1, hence k + 1. */
            SetMessage("bad reference value for the return %s: %s refused as argument %d of the task %s",
                       Safe(__ReturnName(r)), reference_values[k], k + 1, Safe(__TaskNameOfExecIndex(e)));
            return 0;
        }
    return 1;
}

int KivPerformReturn(int r, const char *value, int count, const char *const *reference_values) {
    int k;
    if (!KivCheckReturn(r, count, reference_values)) return 0;
    /* Storing begins after the whole list has passed: if the second of two values is refused, the
       first has not yet changed its variable. */
    for (k = 0; k < count; ++k) __SetTaskReferenceArg(r, k, (char *)reference_values[k]);
    KivPerformReturnValue(r, value);
    return 1;
}

/* Reads the same buffer that KivReactionMessage fills for run-time errors, so ask for a refusal
   before asking for the text of such an error. */
const char *KivLastRefusal(void) { return message ? message : ""; }

/* Needs a selected module, because the error code is read from its record. An error code of the
   reaction wins over the result of the run; with none of the three, result 0 means that the module
   has terminated. */
int KivReact(void) {
    const int result = __ModuleRun();
    switch (__ModuleRunTimeErrorCode()) {
    case KIV_UNINITIALIZED_VARIABLE: return KIV_UNINITIALIZED_VARIABLE;
    case KIV_SIGNAL_EMITTED_TWICE: return KIV_SIGNAL_EMITTED_TWICE;
    case KIV_CAUSALITY_ERROR: return KIV_CAUSALITY_ERROR;
    default: return result == 0 ? KIV_MODULE_TERMINATED : KIV_REACTION_OK;
    }
}

/* The error details come from the module record, where the next reaction clears them, so the text
   must be fetched before another KivReact. */
const char *KivReactionMessage(int status) {
    const char *comment;
    switch (status) {
    case KIV_UNINITIALIZED_VARIABLE:
        /* For this status the error info is a variable index; for a signal emitted twice it is a
           signal index. */
        comment = __VariableCommentString(__ModuleErrorInfo());
        SetMessage("Uninitialized variable:\n\n%s", Safe(comment));
        return message;
    case KIV_SIGNAL_EMITTED_TWICE:
        SetMessage("Single signal emitted twice:\n\n%s", Safe(__SignalName(__ModuleErrorInfo())));
        return message;
    case KIV_CAUSALITY_ERROR: return "Causality error\n\n";
    case KIV_BAD_SENSOR_VALUE: return message ? message : "";
    default: return "";
    }
}

int KivSignalIsOfKind(int s, int kind) {
    switch (kind) {
    /* Sensors and returns are listed together with inputs, since they too bring values in from
       outside. */
    case KIV_INPUT_SIGNALS: return __IsInputSignal(s) || __IsSensorSignal(s) || __IsReturnSignal(s);
    case KIV_OUTPUT_SIGNALS: return __IsOutputSignal(s) != 0;
    case KIV_LOCAL_SIGNALS: return __IsLocalSignal(s) != 0;
    case KIV_TRAP_SIGNALS: return __IsExceptionSignal(s) != 0;
    /* KIV_ALL_SIGNALS ends here, as does a number that names no kind: the signal is accepted. */
    default: return 1;
    }
}

static void Append(size_t *used, const char *text) {
    const size_t length = strlen(text);
    /* The extra byte holds the terminator, which is copied too, so the listing is a complete
       string after each call. The next call starts on that terminator: after "A", used is 1 and
       the new text begins at index 1. */
    KivGrow(&listing, &listing_size, *used + length + 1, 256);
    memcpy(listing + *used, text, length + 1);
    *used += length;
}

/* The value between double quotes, each inner one doubled. */
static void AppendQuoted(size_t *used, const char *value) {
    /* The second byte stays 0, which makes a single character a string that Append can take. The
       value a"b comes out as "a""b". */
    char one[2] = {0, 0};
    Append(used, "\"");
    for (; *value; ++value) {
        one[0] = *value;
        Append(used, *value == '"' ? "\"\"" : one);
    }
    Append(used, "\"");
}

/* The emitted signals of the kind, or those flagged in selected when it is given. */
static const char *Emitted(int kind, const char *selected, int quoted) {
    const unsigned short *emitted = __ModuleEmittedList();
    size_t used = 0;
    int k;
    /* Allocates the listing and empties it, so a reaction that emitted nothing yields "" and not
       NULL or the previous text. */
    Append(&used, "");
    for (k = 1; emitted && k <= emitted[0]; ++k) {
        const int s = emitted[k];
        /* The list is sorted after each reaction: a signal copied into it twice is listed once. */
        if (k > 1 && emitted[k - 1] == s) continue;
        /* When selected is given its flags replace the test of the kind. The range test comes
           first because s indexes both selected and the signal table. */
        if (s >= __NumberOfSignals || (selected ? !selected[s] : !KivSignalIsOfKind(s, kind))) continue;
        Append(&used, __SignalName(s));
        /* The variable index is looked up for valued signals alone; a pure one is listed by name. */
        if (!__IsPureSignal(s)) {
            const int v = __SignalVariableIndex(s);
            const char *value = __VariableValueString(v);
            Append(&used, "(");
            /* A string's text is quoted already. */
            if (quoted && !__IsStringVariable(v))
                AppendQuoted(&used, value ? value : "");
            else
                Append(&used, value ? value : "");
            Append(&used, ")");
        }
        Append(&used, " ");
    }
    return listing;
}

const char *KivEmittedSignals(int kind, int quoted) { return Emitted(kind, NULL, quoted); }

/* The kind passed here has no effect while selected is not NULL; a NULL selected would list all
   signals. */
const char *KivEmittedSignalsIn(const char *selected, int quoted) { return Emitted(KIV_ALL_SIGNALS, selected, quoted); }
