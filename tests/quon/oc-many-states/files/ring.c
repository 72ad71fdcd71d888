/* quon : C CODE OF AUTOMATON R */

/* AUXILIARY DECLARATIONS */

#ifndef STRLEN
#define STRLEN 81
#endif
/* Only the chosen one of B and C is evaluated, and the brackets keep operators inside an argument
   from binding to the conditional. */
#define _COND(A,B,C) ((A)?(B):(C))
#include <string.h>
#ifdef TRACE_ACTION
#include <stdio.h>
#endif
#ifndef NULL
/* Fallback for when no header has defined NULL; string.h, included above, normally does. */
#define NULL ((char*)0)
#endif

#ifndef __EXEC_STATUS_H_LOADED
#define __EXEC_STATUS_H_LOADED

/* The guard around this type lets several generated sources sit in one translation unit without
   defining it twice. prev_active and prev_suspended are snapshots that __ResetExecStatus takes
   from active and suspended. */
typedef struct {
unsigned int start:1;
unsigned int kill:1;
unsigned int active:1;
unsigned int suspended:1;
unsigned int prev_active:1;
unsigned int prev_suspended:1;
unsigned int exec_index;
unsigned int task_exec_index;
void (*pStart)();
void (*pRet)();
} __ExecStatus;

#endif
/* The two copies must come before the clearing line, or the previous values would be lost. With
   active 1 and suspended 0, the result is prev_active 1, prev_suspended 0 and the four current
   flags 0. The macro names its argument many times, so the argument must have no side effects. */
#define __ResetExecStatus(status) {\
   status.prev_active = status.active; \
   status.prev_suspended = status.suspended; \
   status.start = status.kill = status.active = status.suspended = 0; }
/* Decrements V in place and tests the new value: 2 becomes 1 and gives false, 1 becomes 0 and
   gives true. A count already at 0 gives true as well. */
#define __DSZ(V) (--(V)<=0)
/* Declared ahead because __R_A1 calls the engine, while the engine reaches __R_A1 through the
   action array. */
static int __R_engine();
/* An action code is an index into the action array and its range is not checked, so a table may
   hold only 1 to 4 as codes. Slot 0 has no function: 0 closes a list and is not dispatched by the
   engine. */
#define __BASIC_ACT(i) (*__R_PActionArray[i])()
#ifdef TRACE_ACTION
/* Tracing goes to stderr, so standard output stays the same. This form expands to two statements
   and needs braces around it when it is the body of a loop or test, as in __R_engine. */
#define __ACT(i) fprintf(stderr, "__R_A%d\n", i);__BASIC_ACT(i)
#else
#define __ACT(i) __BASIC_ACT(i)
#endif
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
/* Relative branch for test actions. On entry __R_cp is on the cell after the action code, which
   holds an offset. A true test steps over that cell; a false one adds the offset, counted from the
   offset cell itself. With offset 3 in cell 10, true goes on at cell 11 and false at cell 13. */
#define __R_GENERIC_TEST(TEST) {if (TEST) __R_cp++; else __R_cp += *__R_cp;}
/* Cells hold action codes, offsets and state numbers alike, so the type must fit the largest of
   them. State numbers reach 299 here; in an 8-bit type 256 would turn into 0 and send state 255
   back to state 0. */
typedef unsigned short __R_indextype;
/* Actions take no arguments and return nothing: an action that has an operand reads it from the
   table through __R_cp. */
typedef void (*__R_APF)();
/* Tentative definition, which C joins with the initialised one after the action array into a
   single object. */
static __R_APF *__R_PActionArray;

                  
/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef R_O_O
/* The host program supplies this function, and it is called in the middle of a reaction. If R_O_O
   is already a macro, the declaration is left out and the macro is used instead. */
extern void R_O_O();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */



/* INPUT FUNCTIONS */


/* FUNCTIONS RETURNING NUMBER OF EXEC */

int R_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __R_indextype __R_sct0 [] = {
0,1
};
/* A state table is a list of action codes closed by 0, followed by the number of the next state.
   The leading 0 here means no action at all, so the reaction only moves from state 1 to state 2.
   The last cell is read as a state number, so its 2 does not mean action 2. */
static __R_indextype __R_sct1 [] = {
0,2
};
static __R_indextype __R_sct2 [] = {
0,3
};
static __R_indextype __R_sct3 [] = {
0,4
};
static __R_indextype __R_sct4 [] = {
0,5
};
static __R_indextype __R_sct5 [] = {
0,6
};
static __R_indextype __R_sct6 [] = {
0,7
};
static __R_indextype __R_sct7 [] = {
0,8
};
static __R_indextype __R_sct8 [] = {
0,9
};
static __R_indextype __R_sct9 [] = {
0,10
};
static __R_indextype __R_sct10 [] = {
0,11
};
static __R_indextype __R_sct11 [] = {
0,12
};
static __R_indextype __R_sct12 [] = {
0,13
};
static __R_indextype __R_sct13 [] = {
0,14
};
static __R_indextype __R_sct14 [] = {
0,15
};
static __R_indextype __R_sct15 [] = {
0,16
};
static __R_indextype __R_sct16 [] = {
0,17
};
static __R_indextype __R_sct17 [] = {
0,18
};
static __R_indextype __R_sct18 [] = {
0,19
};
static __R_indextype __R_sct19 [] = {
0,20
};
static __R_indextype __R_sct20 [] = {
0,21
};
static __R_indextype __R_sct21 [] = {
0,22
};
static __R_indextype __R_sct22 [] = {
0,23
};
static __R_indextype __R_sct23 [] = {
0,24
};
static __R_indextype __R_sct24 [] = {
0,25
};
static __R_indextype __R_sct25 [] = {
0,26
};
static __R_indextype __R_sct26 [] = {
0,27
};
static __R_indextype __R_sct27 [] = {
0,28
};
static __R_indextype __R_sct28 [] = {
0,29
};
static __R_indextype __R_sct29 [] = {
0,30
};
static __R_indextype __R_sct30 [] = {
0,31
};
static __R_indextype __R_sct31 [] = {
0,32
};
static __R_indextype __R_sct32 [] = {
0,33
};
static __R_indextype __R_sct33 [] = {
0,34
};
static __R_indextype __R_sct34 [] = {
0,35
};
static __R_indextype __R_sct35 [] = {
0,36
};
static __R_indextype __R_sct36 [] = {
0,37
};
static __R_indextype __R_sct37 [] = {
0,38
};
static __R_indextype __R_sct38 [] = {
0,39
};
static __R_indextype __R_sct39 [] = {
0,40
};
static __R_indextype __R_sct40 [] = {
0,41
};
static __R_indextype __R_sct41 [] = {
0,42
};
static __R_indextype __R_sct42 [] = {
0,43
};
static __R_indextype __R_sct43 [] = {
0,44
};
static __R_indextype __R_sct44 [] = {
0,45
};
static __R_indextype __R_sct45 [] = {
0,46
};
static __R_indextype __R_sct46 [] = {
0,47
};
static __R_indextype __R_sct47 [] = {
0,48
};
static __R_indextype __R_sct48 [] = {
0,49
};
static __R_indextype __R_sct49 [] = {
0,50
};
static __R_indextype __R_sct50 [] = {
0,51
};
static __R_indextype __R_sct51 [] = {
0,52
};
static __R_indextype __R_sct52 [] = {
0,53
};
static __R_indextype __R_sct53 [] = {
0,54
};
static __R_indextype __R_sct54 [] = {
0,55
};
static __R_indextype __R_sct55 [] = {
0,56
};
static __R_indextype __R_sct56 [] = {
0,57
};
static __R_indextype __R_sct57 [] = {
0,58
};
static __R_indextype __R_sct58 [] = {
0,59
};
static __R_indextype __R_sct59 [] = {
0,60
};
static __R_indextype __R_sct60 [] = {
0,61
};
static __R_indextype __R_sct61 [] = {
0,62
};
static __R_indextype __R_sct62 [] = {
0,63
};
static __R_indextype __R_sct63 [] = {
0,64
};
static __R_indextype __R_sct64 [] = {
0,65
};
static __R_indextype __R_sct65 [] = {
0,66
};
static __R_indextype __R_sct66 [] = {
0,67
};
static __R_indextype __R_sct67 [] = {
0,68
};
static __R_indextype __R_sct68 [] = {
0,69
};
static __R_indextype __R_sct69 [] = {
0,70
};
static __R_indextype __R_sct70 [] = {
0,71
};
static __R_indextype __R_sct71 [] = {
0,72
};
static __R_indextype __R_sct72 [] = {
0,73
};
static __R_indextype __R_sct73 [] = {
0,74
};
static __R_indextype __R_sct74 [] = {
0,75
};
static __R_indextype __R_sct75 [] = {
0,76
};
static __R_indextype __R_sct76 [] = {
0,77
};
static __R_indextype __R_sct77 [] = {
0,78
};
static __R_indextype __R_sct78 [] = {
0,79
};
static __R_indextype __R_sct79 [] = {
0,80
};
static __R_indextype __R_sct80 [] = {
0,81
};
static __R_indextype __R_sct81 [] = {
0,82
};
static __R_indextype __R_sct82 [] = {
0,83
};
static __R_indextype __R_sct83 [] = {
0,84
};
static __R_indextype __R_sct84 [] = {
0,85
};
static __R_indextype __R_sct85 [] = {
0,86
};
static __R_indextype __R_sct86 [] = {
0,87
};
static __R_indextype __R_sct87 [] = {
0,88
};
static __R_indextype __R_sct88 [] = {
0,89
};
static __R_indextype __R_sct89 [] = {
0,90
};
static __R_indextype __R_sct90 [] = {
0,91
};
static __R_indextype __R_sct91 [] = {
0,92
};
static __R_indextype __R_sct92 [] = {
0,93
};
static __R_indextype __R_sct93 [] = {
0,94
};
static __R_indextype __R_sct94 [] = {
0,95
};
static __R_indextype __R_sct95 [] = {
0,96
};
static __R_indextype __R_sct96 [] = {
0,97
};
static __R_indextype __R_sct97 [] = {
0,98
};
static __R_indextype __R_sct98 [] = {
0,99
};
/* After a reset, reaction n runs the table of state (n - 1) modulo 300, so this one is run by
   reactions 100, 400, 700 and so on. */
static __R_indextype __R_sct99 [] = {
0,100
};
static __R_indextype __R_sct100 [] = {
0,101
};
static __R_indextype __R_sct101 [] = {
0,102
};
static __R_indextype __R_sct102 [] = {
0,103
};
static __R_indextype __R_sct103 [] = {
0,104
};
static __R_indextype __R_sct104 [] = {
0,105
};
static __R_indextype __R_sct105 [] = {
0,106
};
static __R_indextype __R_sct106 [] = {
0,107
};
static __R_indextype __R_sct107 [] = {
0,108
};
static __R_indextype __R_sct108 [] = {
0,109
};
static __R_indextype __R_sct109 [] = {
0,110
};
static __R_indextype __R_sct110 [] = {
0,111
};
static __R_indextype __R_sct111 [] = {
0,112
};
static __R_indextype __R_sct112 [] = {
0,113
};
static __R_indextype __R_sct113 [] = {
0,114
};
static __R_indextype __R_sct114 [] = {
0,115
};
static __R_indextype __R_sct115 [] = {
0,116
};
static __R_indextype __R_sct116 [] = {
0,117
};
static __R_indextype __R_sct117 [] = {
0,118
};
static __R_indextype __R_sct118 [] = {
0,119
};
static __R_indextype __R_sct119 [] = {
0,120
};
static __R_indextype __R_sct120 [] = {
0,121
};
static __R_indextype __R_sct121 [] = {
0,122
};
static __R_indextype __R_sct122 [] = {
0,123
};
static __R_indextype __R_sct123 [] = {
0,124
};
static __R_indextype __R_sct124 [] = {
0,125
};
static __R_indextype __R_sct125 [] = {
0,126
};
static __R_indextype __R_sct126 [] = {
0,127
};
static __R_indextype __R_sct127 [] = {
0,128
};
static __R_indextype __R_sct128 [] = {
0,129
};
static __R_indextype __R_sct129 [] = {
0,130
};
static __R_indextype __R_sct130 [] = {
0,131
};
static __R_indextype __R_sct131 [] = {
0,132
};
static __R_indextype __R_sct132 [] = {
0,133
};
static __R_indextype __R_sct133 [] = {
0,134
};
static __R_indextype __R_sct134 [] = {
0,135
};
static __R_indextype __R_sct135 [] = {
0,136
};
static __R_indextype __R_sct136 [] = {
0,137
};
static __R_indextype __R_sct137 [] = {
0,138
};
static __R_indextype __R_sct138 [] = {
0,139
};
static __R_indextype __R_sct139 [] = {
0,140
};
static __R_indextype __R_sct140 [] = {
0,141
};
static __R_indextype __R_sct141 [] = {
0,142
};
static __R_indextype __R_sct142 [] = {
0,143
};
static __R_indextype __R_sct143 [] = {
0,144
};
static __R_indextype __R_sct144 [] = {
0,145
};
static __R_indextype __R_sct145 [] = {
0,146
};
static __R_indextype __R_sct146 [] = {
0,147
};
static __R_indextype __R_sct147 [] = {
0,148
};
static __R_indextype __R_sct148 [] = {
0,149
};
static __R_indextype __R_sct149 [] = {
0,150
};
static __R_indextype __R_sct150 [] = {
0,151
};
static __R_indextype __R_sct151 [] = {
0,152
};
static __R_indextype __R_sct152 [] = {
0,153
};
static __R_indextype __R_sct153 [] = {
0,154
};
static __R_indextype __R_sct154 [] = {
0,155
};
static __R_indextype __R_sct155 [] = {
0,156
};
static __R_indextype __R_sct156 [] = {
0,157
};
static __R_indextype __R_sct157 [] = {
0,158
};
static __R_indextype __R_sct158 [] = {
0,159
};
static __R_indextype __R_sct159 [] = {
0,160
};
static __R_indextype __R_sct160 [] = {
0,161
};
static __R_indextype __R_sct161 [] = {
0,162
};
static __R_indextype __R_sct162 [] = {
0,163
};
static __R_indextype __R_sct163 [] = {
0,164
};
static __R_indextype __R_sct164 [] = {
0,165
};
static __R_indextype __R_sct165 [] = {
0,166
};
static __R_indextype __R_sct166 [] = {
0,167
};
static __R_indextype __R_sct167 [] = {
0,168
};
static __R_indextype __R_sct168 [] = {
0,169
};
static __R_indextype __R_sct169 [] = {
0,170
};
static __R_indextype __R_sct170 [] = {
0,171
};
static __R_indextype __R_sct171 [] = {
0,172
};
static __R_indextype __R_sct172 [] = {
0,173
};
static __R_indextype __R_sct173 [] = {
0,174
};
static __R_indextype __R_sct174 [] = {
0,175
};
static __R_indextype __R_sct175 [] = {
0,176
};
static __R_indextype __R_sct176 [] = {
0,177
};
static __R_indextype __R_sct177 [] = {
0,178
};
static __R_indextype __R_sct178 [] = {
0,179
};
static __R_indextype __R_sct179 [] = {
0,180
};
static __R_indextype __R_sct180 [] = {
0,181
};
static __R_indextype __R_sct181 [] = {
0,182
};
static __R_indextype __R_sct182 [] = {
0,183
};
static __R_indextype __R_sct183 [] = {
0,184
};
static __R_indextype __R_sct184 [] = {
0,185
};
static __R_indextype __R_sct185 [] = {
0,186
};
static __R_indextype __R_sct186 [] = {
0,187
};
static __R_indextype __R_sct187 [] = {
0,188
};
static __R_indextype __R_sct188 [] = {
0,189
};
static __R_indextype __R_sct189 [] = {
0,190
};
static __R_indextype __R_sct190 [] = {
0,191
};
static __R_indextype __R_sct191 [] = {
0,192
};
static __R_indextype __R_sct192 [] = {
0,193
};
static __R_indextype __R_sct193 [] = {
0,194
};
static __R_indextype __R_sct194 [] = {
0,195
};
static __R_indextype __R_sct195 [] = {
0,196
};
static __R_indextype __R_sct196 [] = {
0,197
};
static __R_indextype __R_sct197 [] = {
0,198
};
static __R_indextype __R_sct198 [] = {
0,199
};
static __R_indextype __R_sct199 [] = {
0,200
};
static __R_indextype __R_sct200 [] = {
0,201
};
static __R_indextype __R_sct201 [] = {
0,202
};
static __R_indextype __R_sct202 [] = {
0,203
};
static __R_indextype __R_sct203 [] = {
0,204
};
static __R_indextype __R_sct204 [] = {
0,205
};
static __R_indextype __R_sct205 [] = {
0,206
};
static __R_indextype __R_sct206 [] = {
0,207
};
static __R_indextype __R_sct207 [] = {
0,208
};
static __R_indextype __R_sct208 [] = {
0,209
};
static __R_indextype __R_sct209 [] = {
0,210
};
static __R_indextype __R_sct210 [] = {
0,211
};
static __R_indextype __R_sct211 [] = {
0,212
};
static __R_indextype __R_sct212 [] = {
0,213
};
static __R_indextype __R_sct213 [] = {
0,214
};
static __R_indextype __R_sct214 [] = {
0,215
};
static __R_indextype __R_sct215 [] = {
0,216
};
static __R_indextype __R_sct216 [] = {
0,217
};
static __R_indextype __R_sct217 [] = {
0,218
};
static __R_indextype __R_sct218 [] = {
0,219
};
static __R_indextype __R_sct219 [] = {
0,220
};
static __R_indextype __R_sct220 [] = {
0,221
};
static __R_indextype __R_sct221 [] = {
0,222
};
static __R_indextype __R_sct222 [] = {
0,223
};
static __R_indextype __R_sct223 [] = {
0,224
};
static __R_indextype __R_sct224 [] = {
0,225
};
static __R_indextype __R_sct225 [] = {
0,226
};
static __R_indextype __R_sct226 [] = {
0,227
};
static __R_indextype __R_sct227 [] = {
0,228
};
static __R_indextype __R_sct228 [] = {
0,229
};
static __R_indextype __R_sct229 [] = {
0,230
};
static __R_indextype __R_sct230 [] = {
0,231
};
static __R_indextype __R_sct231 [] = {
0,232
};
static __R_indextype __R_sct232 [] = {
0,233
};
static __R_indextype __R_sct233 [] = {
0,234
};
static __R_indextype __R_sct234 [] = {
0,235
};
static __R_indextype __R_sct235 [] = {
0,236
};
static __R_indextype __R_sct236 [] = {
0,237
};
static __R_indextype __R_sct237 [] = {
0,238
};
static __R_indextype __R_sct238 [] = {
0,239
};
static __R_indextype __R_sct239 [] = {
0,240
};
static __R_indextype __R_sct240 [] = {
0,241
};
static __R_indextype __R_sct241 [] = {
0,242
};
static __R_indextype __R_sct242 [] = {
0,243
};
static __R_indextype __R_sct243 [] = {
0,244
};
static __R_indextype __R_sct244 [] = {
0,245
};
static __R_indextype __R_sct245 [] = {
0,246
};
static __R_indextype __R_sct246 [] = {
0,247
};
static __R_indextype __R_sct247 [] = {
0,248
};
static __R_indextype __R_sct248 [] = {
0,249
};
static __R_indextype __R_sct249 [] = {
0,250
};
static __R_indextype __R_sct250 [] = {
0,251
};
static __R_indextype __R_sct251 [] = {
0,252
};
static __R_indextype __R_sct252 [] = {
0,253
};
static __R_indextype __R_sct253 [] = {
0,254
};
static __R_indextype __R_sct254 [] = {
0,255
};
/* 256 is the first next-state number that needs more than 8 bits; the tables from here to state
   298 depend on the width of __R_indextype. */
static __R_indextype __R_sct255 [] = {
0,256
};
static __R_indextype __R_sct256 [] = {
0,257
};
static __R_indextype __R_sct257 [] = {
0,258
};
static __R_indextype __R_sct258 [] = {
0,259
};
static __R_indextype __R_sct259 [] = {
0,260
};
static __R_indextype __R_sct260 [] = {
0,261
};
static __R_indextype __R_sct261 [] = {
0,262
};
static __R_indextype __R_sct262 [] = {
0,263
};
static __R_indextype __R_sct263 [] = {
0,264
};
static __R_indextype __R_sct264 [] = {
0,265
};
static __R_indextype __R_sct265 [] = {
0,266
};
static __R_indextype __R_sct266 [] = {
0,267
};
static __R_indextype __R_sct267 [] = {
0,268
};
static __R_indextype __R_sct268 [] = {
0,269
};
static __R_indextype __R_sct269 [] = {
0,270
};
static __R_indextype __R_sct270 [] = {
0,271
};
static __R_indextype __R_sct271 [] = {
0,272
};
static __R_indextype __R_sct272 [] = {
0,273
};
static __R_indextype __R_sct273 [] = {
0,274
};
static __R_indextype __R_sct274 [] = {
0,275
};
static __R_indextype __R_sct275 [] = {
0,276
};
static __R_indextype __R_sct276 [] = {
0,277
};
static __R_indextype __R_sct277 [] = {
0,278
};
static __R_indextype __R_sct278 [] = {
0,279
};
static __R_indextype __R_sct279 [] = {
0,280
};
static __R_indextype __R_sct280 [] = {
0,281
};
static __R_indextype __R_sct281 [] = {
0,282
};
static __R_indextype __R_sct282 [] = {
0,283
};
static __R_indextype __R_sct283 [] = {
0,284
};
static __R_indextype __R_sct284 [] = {
0,285
};
static __R_indextype __R_sct285 [] = {
0,286
};
static __R_indextype __R_sct286 [] = {
0,287
};
static __R_indextype __R_sct287 [] = {
0,288
};
static __R_indextype __R_sct288 [] = {
0,289
};
static __R_indextype __R_sct289 [] = {
0,290
};
static __R_indextype __R_sct290 [] = {
0,291
};
static __R_indextype __R_sct291 [] = {
0,292
};
static __R_indextype __R_sct292 [] = {
0,293
};
static __R_indextype __R_sct293 [] = {
0,294
};
static __R_indextype __R_sct294 [] = {
0,295
};
static __R_indextype __R_sct295 [] = {
0,296
};
static __R_indextype __R_sct296 [] = {
0,297
};
static __R_indextype __R_sct297 [] = {
0,298
};
/* Last silent step: after a reset, reaction 299 runs this table, emits nothing and leaves the
   automaton in state 299. */
static __R_indextype __R_sct298 [] = {
0,299
};
/* The one state that acts. Code 4 runs __R_A4, the first 0 closes the list and the second 0 is the
   next state, which closes the ring. After a reset, O therefore comes out at reactions 300, 600,
   900 and so on. */
static __R_indextype __R_sct299 [] = {
4,0,0
};
/* Sub-tables are looked up here by the operands of __R_A1 and __R_A2. The null entry keeps the
   array from being empty, which standard C does not allow. The state tables above use no action
   code but 4, so it is not followed. */
static __R_indextype* __R_dct [] = {
(__R_indextype*)0 /* no-sub-dags */
};
/* Maps a state number to its table, so the order carries meaning: entry k must be the table of
   state k. There are 300 entries, for states 0 to 299. Inserting or removing one shifts those
   after it, and the next-state cells that name them must be renumbered to match. */
static __R_indextype* __R_sct [] = {
__R_sct0,
 __R_sct1,
 __R_sct2,
 __R_sct3,
 __R_sct4,
 __R_sct5,
 __R_sct6,
 __R_sct7,
 __R_sct8,
 __R_sct9,
 __R_sct10,
 __R_sct11,
 __R_sct12,
 __R_sct13,
 __R_sct14,
 __R_sct15,
 __R_sct16,
 __R_sct17,
 __R_sct18,
 __R_sct19,
 __R_sct20,
 __R_sct21,
 __R_sct22,
 __R_sct23,
 __R_sct24,
 __R_sct25,
 __R_sct26,
 __R_sct27,
 __R_sct28,
 __R_sct29,
 __R_sct30,
 __R_sct31,
 __R_sct32,
 __R_sct33,
 __R_sct34,
 __R_sct35,
 __R_sct36,
 __R_sct37,
 __R_sct38,
 __R_sct39,
 __R_sct40,
 __R_sct41,
 __R_sct42,
 __R_sct43,
 __R_sct44,
 __R_sct45,
 __R_sct46,
 __R_sct47,
 __R_sct48,
 __R_sct49,
 __R_sct50,
 __R_sct51,
 __R_sct52,
 __R_sct53,
 __R_sct54,
 __R_sct55,
 __R_sct56,
 __R_sct57,
 __R_sct58,
 __R_sct59,
 __R_sct60,
 __R_sct61,
 __R_sct62,
 __R_sct63,
 __R_sct64,
 __R_sct65,
 __R_sct66,
 __R_sct67,
 __R_sct68,
 __R_sct69,
 __R_sct70,
 __R_sct71,
 __R_sct72,
 __R_sct73,
 __R_sct74,
 __R_sct75,
 __R_sct76,
 __R_sct77,
 __R_sct78,
 __R_sct79,
 __R_sct80,
 __R_sct81,
 __R_sct82,
 __R_sct83,
 __R_sct84,
 __R_sct85,
 __R_sct86,
 __R_sct87,
 __R_sct88,
 __R_sct89,
 __R_sct90,
 __R_sct91,
 __R_sct92,
 __R_sct93,
 __R_sct94,
 __R_sct95,
 __R_sct96,
 __R_sct97,
 __R_sct98,
 __R_sct99,
 __R_sct100,
 __R_sct101,
 __R_sct102,
 __R_sct103,
 __R_sct104,
 __R_sct105,
 __R_sct106,
 __R_sct107,
 __R_sct108,
 __R_sct109,
 __R_sct110,
 __R_sct111,
 __R_sct112,
 __R_sct113,
 __R_sct114,
 __R_sct115,
 __R_sct116,
 __R_sct117,
 __R_sct118,
 __R_sct119,
 __R_sct120,
 __R_sct121,
 __R_sct122,
 __R_sct123,
 __R_sct124,
 __R_sct125,
 __R_sct126,
 __R_sct127,
 __R_sct128,
 __R_sct129,
 __R_sct130,
 __R_sct131,
 __R_sct132,
 __R_sct133,
 __R_sct134,
 __R_sct135,
 __R_sct136,
 __R_sct137,
 __R_sct138,
 __R_sct139,
 __R_sct140,
 __R_sct141,
 __R_sct142,
 __R_sct143,
 __R_sct144,
 __R_sct145,
 __R_sct146,
 __R_sct147,
 __R_sct148,
 __R_sct149,
 __R_sct150,
 __R_sct151,
 __R_sct152,
 __R_sct153,
 __R_sct154,
 __R_sct155,
 __R_sct156,
 __R_sct157,
 __R_sct158,
 __R_sct159,
 __R_sct160,
 __R_sct161,
 __R_sct162,
 __R_sct163,
 __R_sct164,
 __R_sct165,
 __R_sct166,
 __R_sct167,
 __R_sct168,
 __R_sct169,
 __R_sct170,
 __R_sct171,
 __R_sct172,
 __R_sct173,
 __R_sct174,
 __R_sct175,
 __R_sct176,
 __R_sct177,
 __R_sct178,
 __R_sct179,
 __R_sct180,
 __R_sct181,
 __R_sct182,
 __R_sct183,
 __R_sct184,
 __R_sct185,
 __R_sct186,
 __R_sct187,
 __R_sct188,
 __R_sct189,
 __R_sct190,
 __R_sct191,
 __R_sct192,
 __R_sct193,
 __R_sct194,
 __R_sct195,
 __R_sct196,
 __R_sct197,
 __R_sct198,
 __R_sct199,
 __R_sct200,
 __R_sct201,
 __R_sct202,
 __R_sct203,
 __R_sct204,
 __R_sct205,
 __R_sct206,
 __R_sct207,
 __R_sct208,
 __R_sct209,
 __R_sct210,
 __R_sct211,
 __R_sct212,
 __R_sct213,
 __R_sct214,
 __R_sct215,
 __R_sct216,
 __R_sct217,
 __R_sct218,
 __R_sct219,
 __R_sct220,
 __R_sct221,
 __R_sct222,
 __R_sct223,
 __R_sct224,
 __R_sct225,
 __R_sct226,
 __R_sct227,
 __R_sct228,
 __R_sct229,
 __R_sct230,
 __R_sct231,
 __R_sct232,
 __R_sct233,
 __R_sct234,
 __R_sct235,
 __R_sct236,
 __R_sct237,
 __R_sct238,
 __R_sct239,
 __R_sct240,
 __R_sct241,
 __R_sct242,
 __R_sct243,
 __R_sct244,
 __R_sct245,
 __R_sct246,
 __R_sct247,
 __R_sct248,
 __R_sct249,
 __R_sct250,
 __R_sct251,
 __R_sct252,
 __R_sct253,
 __R_sct254,
 __R_sct255,
 __R_sct256,
 __R_sct257,
 __R_sct258,
 __R_sct259,
 __R_sct260,
 __R_sct261,
 __R_sct262,
 __R_sct263,
 __R_sct264,
 __R_sct265,
 __R_sct266,
 __R_sct267,
 __R_sct268,
 __R_sct269,
 __R_sct270,
 __R_sct271,
 __R_sct272,
 __R_sct273,
 __R_sct274,
 __R_sct275,
 __R_sct276,
 __R_sct277,
 __R_sct278,
 __R_sct279,
 __R_sct280,
 __R_sct281,
 __R_sct282,
 __R_sct283,
 __R_sct284,
 __R_sct285,
 __R_sct286,
 __R_sct287,
 __R_sct288,
 __R_sct289,
 __R_sct290,
 __R_sct291,
 __R_sct292,
 __R_sct293,
 __R_sct294,
 __R_sct295,
 __R_sct296,
 __R_sct297,
 __R_sct298,
 __R_sct299
};

/* Read position, shared by the engine and the actions. Between reactions it points to the first
   cell of the current state's table, so it is also the automaton's only memory of its state. The
   initial value selects state 0 even before R_reset is called. Because there is just this one
   position, R must not be called again from inside R_O_O. */
static __R_indextype* __R_cp = __R_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __R_A1 () {
/* A static declaration of the array is already visible, so this extern keeps internal linkage and
   names that same array. */
extern __R_indextype* __R_dct[];
/* The operand cell holds the sub-table's index, so the calling list goes on at the cell after it.
   That place must be saved before __R_cp is overwritten. */
__R_indextype* old_cp = __R_cp + 1;
__R_cp = __R_dct[*__R_cp];
/* The nested run stops at the sub-table's own 0. Its return value is dropped, since the next state
   is taken from the outer table. */
__R_engine();
/* Without this, the outer loop would go on reading at the end of the sub-table instead of in its
   own list. */
__R_cp = old_cp;
}
/* Jump with no return: unlike __R_A1 it saves no position, so the loop already running goes on in
   the sub-table, whose closing 0 and following cell then end the run. */
static void __R_A2 () {
extern __R_indextype* __R_dct[];
__R_cp = __R_dct[*__R_cp];
}
/* A test that is always false always adds the offset, which makes this an unconditional jump
   inside one table. Cells are unsigned, so it can only go forward: an operand of 5 moves the
   position five cells on from the operand. */
static void __R_A3 () {
__R_GENERIC_TEST(_false);
}

/* PRESENT SIGNAL TESTS */

/* OUTPUT ACTIONS */

static void __R_A4 () {
/* This action has no operand, so __R_cp stays on the cell after the code, and the engine reads its
   next code there. */
R_O_O();
}

/* ASSIGNMENTS */

/* PROCEDURE CALLS */

/* CONDITIONS */

/* DECREMENTS */

/* START ACTIONS */

/* KILL ACTIONS */

/* SUSPEND ACTIONS */

/* ACTIVATE ACTIONS */

/* WRITE ARGS ACTIONS */

/* RESET ACTIONS */

/* ACTION SEQUENCES */

/* THE ACTION ARRAY */

static __R_APF __R_ActionArray[] = {
0,
(__R_APF)__R_A1,
(__R_APF)__R_A2,
(__R_APF)__R_A3,
(__R_APF)__R_A4
};
/* The engine calls actions through this pointer. Slots must keep their order, because the tables
   refer to them by number: state 299 holds a 4 and relies on slot 4 being __R_A4. */
static __R_APF *__R_PActionArray  = __R_ActionArray;


/* Empty because this automaton has no input flags to clear. R calls it after the engine has run,
   and R_reset after the state is set back. */
static void __R__reset_input () {
}

/* AUTOMATON ENGINE */

static int __R_engine () {
/* Same type as the cells, so no code is cut short when it is read. */
register __R_indextype x;
/* The position moves on before the action runs, so an action finds __R_cp on its operand and may
   change it; the loop then goes on from wherever the action left it. The step is also taken when
   the 0 is read, so the loop ends with __R_cp on the next-state cell. With 4,0,0, cell 0 runs
   __R_A4, cell 1 stops the loop and cell 2 is left for the return. */
while ((x = *(__R_cp++))) {
__ACT(x);
}
/* Reads the next-state number without moving past it. State 0 gives 1 and state 299 gives 0. */
return *__R_cp;
}

int R () {
int x;

/* Runs the current state's list, calling R_O_O on the way if the list asks for it, and yields the
   number of the state to enter. */
x = __R_engine();
/* The engine leaves __R_cp on the next-state cell, so it must be pointed at the new table before
   the next reaction. Otherwise the call after state 0 would take the 1 in that cell for an action
   code and run __R_A1. The index is not checked: next-state cells must stay within 0 to 299. */
__R_cp = __R_sct[x];
__R__reset_input();
/* The result is 1 in every state, as the ring has no final state to report; it does not tell
   whether O was emitted. */
return 1;
}

/* AUTOMATON RESET */

int R_reset () {
/* Setting the position is all it takes to restart the count, since no other state is kept. If
   called after 120 reactions, the next O comes 300 reactions later, not 180. */
__R_cp = __R_sct0;
__R__reset_input();
return 0;
}
