/* Brief listings of the current module's interface on the text simulator's output: a heading
 * with a count, then one line per item with its index, names, type and source position (line,
 * column counted from 1, instance). */
#ifndef ZEMBRIL_KIV_BRIEF_LISTINGS_H
#define ZEMBRIL_KIV_BRIEF_LISTINGS_H

#ifdef __cplusplus
extern "C" {
#endif

void __BriefListInputSignals(void);
void __BriefListSensorSignals(void);
void __BriefListOutputSignals(void);
void __BriefListLocalSignals(void);
void __BriefListExceptionSignals(void);
void __BriefListSourceVariables(void);
void __BriefListSignalVariables(void);
void __ListWrittenSourceVariables(void);
void __ListReadSourceVariables(void);
void __ListWrittenSignalVariables(void);
void __ListReadSignalVariables(void);
void __BriefListCounters(void);
void __BriefListHalts(void);
void __BriefListExecs(void);
void __BriefListReturnSignals(void);
void __BriefListInstances(void);

/* The listing of that name (inputs, sensors, outputs ...): 1, or 0 when there is none. */
int KivBriefList(const char *name);
/* Every listing, in the order of KivBriefListingNames. */
void KivBriefListAll(void);
/* The names, separated by blanks. */
const char *KivBriefListingNames(void);

#ifdef __cplusplus
}
#endif

#endif
