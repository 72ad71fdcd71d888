/* Brief listings of the current module's interface on an output (the text simulator's): a heading
 * with a count, then one line per item with its index, names, type and source position (line,
 * column counted from 1, instance). */
#ifndef ZEMBRIL_KIV_BRIEF_LISTINGS_H
#define ZEMBRIL_KIV_BRIEF_LISTINGS_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The type name listings give a pure signal. */
extern const char *PureChannelTypeName;

/* The listing of that name (inputs, sensors, outputs ...): 1, or 0 when there is none. */
int KivBriefList(FILE *out, const char *name);
/* Every listing, in the order of KivBriefListingNames. */
void KivBriefListAll(FILE *out);
/* The names, separated by blanks. */
const char *KivBriefListingNames(void);

#ifdef __cplusplus
}
#endif

#endif
