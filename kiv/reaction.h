/* One reaction of the current module, carried out over the accessor library: the inputs of the
 * instant are performed on the module, the reaction runs, and the signals it emitted are read back
 * from its emitted list. The text simulator and the simulator's Tcl commands share it. */
#ifndef ZEMBRIL_KIV_REACTION_H
#define ZEMBRIL_KIV_REACTION_H

#ifdef __cplusplus
extern "C" {
#endif

/* What a reaction ended with; the interface reads these numbers. */
enum KivReactionStatus {
    KIV_MODULE_TERMINATED = -1,
    KIV_REACTION_OK = 0,
    KIV_UNINITIALIZED_VARIABLE = 1,
    KIV_SIGNAL_EMITTED_TWICE = 2,
    KIV_CAUSALITY_ERROR = 3,
    KIV_BAD_SENSOR_VALUE = 5
};

/* Kinds of emitted signals a listing selects. */
enum KivSignalKind { KIV_ALL_SIGNALS = 0, KIV_INPUT_SIGNALS = 1, KIV_OUTPUT_SIGNALS = 2, KIV_LOCAL_SIGNALS = 3,
                     KIV_TRAP_SIGNALS = 4 };

/* Performs input i (a sensor too) for the next reaction: pure when value is NULL, else with the
 * value text. A sensor's value is checked first: a refused one performs nothing, and the result
 * is KIV_BAD_SENSOR_VALUE with the message "Bad value:  <value>   for sensor:  <name>\n" kept for
 * KivReactionMessage. A valued input given no value is refused the same way, with the message
 * "Missing value for input:  <name>\n". Otherwise KIV_REACTION_OK. */
int KivPerformInput(int i, const char *value);
/* The checks of KivPerformInput alone: the same result and message, nothing performed. A caller
 * that performs several inputs for one reaction checks them all first, so that a refused one
 * leaves none of the others pending for the next reaction. */
int KivCheckInput(int i, const char *value);
/* Performs input i that KivCheckInput accepted, without checking it again. */
void KivPerformCheckedInput(int i, const char *value);
/* Refuses value for sensor i: keeps the message "Bad value:  <value>   for sensor:  <name>\n" for
 * KivReactionMessage and returns KIV_BAD_SENSOR_VALUE. */
int KivRefuseSensorValue(int i, const char *value);

/* Performs return r: the count values of its exec's reference arguments are stored first, then
 * the return itself, pure when value is NULL: 1. When the count is not the task's or a value is
 * one its type refuses: 0, nothing is stored or performed, and the message is KivCheckReturn's. */
int KivPerformReturn(int r, const char *value, int count, const char *const *reference_values);
/* The checks of KivPerformReturn alone, nothing stored: 1, or 0 with the message that names what
 * is wrong ("bad reference arguments for the return R: 1 expected, 0 given", or "bad reference
 * value for the return R: x refused as argument 1 of the task t") kept for KivLastRefusal. */
int KivCheckReturn(int r, int count, const char *const *reference_values);
/* The message of the last refused input, sensor value or return. Valid until the next call. */
const char *KivLastRefusal(void);
/* Performs return r alone, its reference arguments left as they are: pure when value is NULL. */
void KivPerformReturnValue(int r, const char *value);

/* Runs one reaction of the current module with the inputs performed since the last one. */
int KivReact(void);

/* The message of a status of the last reaction or input: "Uninitialized variable:\n\n" and the
 * variable's comment, "Single signal emitted twice:\n\n" and the signal's name, "Causality
 * error\n\n", the sensor message; "" for the others. Valid until the next call. */
const char *KivReactionMessage(int status);

/* Whether signal s is of the kind. */
int KivSignalIsOfKind(int s, int kind);

/* The signals of the kind emitted in the last reaction, in signal order, each followed by a blank:
 * a pure one by its name, a valued one as name(value). With quoted set the value text stands
 * between double quotes, each inner double quote doubled, except a string's, which the module
 * shows quoted so already; otherwise it is the text the module shows. The text is the runtime's own, valid until the next call. */
const char *KivEmittedSignals(int kind, int quoted);
/* The same for the signals s whose selected[s] is not 0 (one flag per signal of the module). */
const char *KivEmittedSignalsIn(const char *selected, int quoted);

#ifdef __cplusplus
}
#endif

#endif
