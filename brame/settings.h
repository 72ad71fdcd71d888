// Program-wide settings of brame, set only by the command line.
#pragma once

extern int Sc6Flag;         // write sc6 (the default)
extern int Sc8Flag;         // write sc8; exactly one of the two is set
extern int MainFlag;        // always 1: brame translates main modules
extern int TraceFlag;
extern int ParanoidFlag;
extern int VerifyFlag;
extern int AccFlag;
extern int CbufFlag;
extern int StatisticsFlag;
extern int SilentFlag;      // no copy of the lc declarations
