/*
 * Sets the defaults: sc6 output, main modules, every optional feature off.
 */
#include "brame/settings.h"

int Sc6Flag = 1;
int Sc8Flag = 0;
int MainFlag = 1;
int TraceFlag = 0;
int ParanoidFlag = 0;
int VerifyFlag = 0;
int AccFlag = 0;
int CbufFlag = 0;
int StatisticsFlag = 0;
int SilentFlag = 0;
