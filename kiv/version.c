/* The identity of the simulator runtime. */
#include "kiv/version.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "kiv/simulation_interface.h"
#include "kiv/text.h"
#include "tessil/build_data.h"

/* Formats the runtime's identity from constants fixed at build time and decides which interface
   releases generated code may carry. DisplayInfo prints what InfoToString fills in, and that text
   takes its release list from GetAcceptedVersionList. The same table drives CanSimulateVersion, so
   the releases reported and those accepted cannot drift apart. */
static const char processor_name[] = "kiv";
static const char version_name[] = "r7_03";
static const char version_date[] = "26Oct2000";
static const char rcs_name[] = "q49";
static const char VersionMarkerString[] = "Zembril";
static const char machine_name[] = ZEMBRIL_BUILD_MACHINE;
static const char system_name[] = ZEMBRIL_BUILD_SYSTEM;
static const char compiler_name[] = ZEMBRIL_BUILD_COMPILER;
static const char compilation_date[] = ZEMBRIL_BUILD_DATE;
static const char compilation_uid[] = ZEMBRIL_BUILD_USER;

/* The closing NULL ends both loops over this table, so a further release must go before it. */
static const char *const AcceptedVersionIdList[] = {SIMULATION_INTERFACE_VERSION, NULL};

void DisplayVersion(void) {
    fprintf(stderr, "--- %s: ", processor_name);
    fprintf(stderr, "%s version %s\n", VersionMarkerString, version_name);
    fflush(stderr);
}

void DisplayInfo(void) {
    char buffer[KIV_INFO_SIZE];
    fprintf(stderr, "--- %s: ", processor_name);
    fputs(InfoToString(buffer), stderr);
    fflush(stderr);
}

/* The buffer's size is not passed, so a smaller one would be overrun; longer text is cut at
   KIV_INFO_SIZE. */
char *InfoToString(char *buffer) {
    snprintf(buffer, KIV_INFO_SIZE,
             "version %s for Zembril %s\n"
             "         released: %s\n"
             "         rcs name: %s\n"
             "      compiled on: %s/%s\n"
             "             with: %s\n"
             "             date: %s\n"
             "               by: %s\n",
             version_name, GetAcceptedVersionList(), version_date, rcs_name, machine_name, system_name,
             compiler_name, compilation_date, compilation_uid);
    return buffer;
}

char *GetAcceptedVersionList(void) {
    static char list[512];
    size_t used = 0;
    int k;
    /* The static buffer keeps the previous call's text, so each call starts it afresh. */
    list[0] = '\0';
    for (k = 0; AcceptedVersionIdList[k]; ++k)
        if (!KivAppend(list, sizeof list, &used, "%s%s", k == 0 ? "" : ", ", AcceptedVersionIdList[k])) break;
    return list;
}

int CanSimulateVersion(const char *version) {
    int k;
    /* strcasecmp must not be given a null pointer, so a missing version counts as not accepted. */
    if (!version) return 0;
    for (k = 0; AcceptedVersionIdList[k]; ++k)
        if (strcasecmp(version, AcceptedVersionIdList[k]) == 0) return 1;
    return 0;
}

char *KivLibInfo(void) {
    static char label[32];
    /* With rcs_name "q49" this gives "kiv (q49)". */
    snprintf(label, sizeof label, "kiv (%s)", rcs_name);
    return label;
}
