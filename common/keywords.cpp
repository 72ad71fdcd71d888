// The keyword rows of the object-code formats, in the shared hashed table.
#include <cstring>

#include "common/lexer.h"
#include "support/keyword_table.h"

// Words that are no keyword come back as identifiers; "_assign_" names are told apart after.
KeyWordTable TheKeyWordTable(211, IdentifierToken);

namespace {

// Some words stand twice with the same token: the table is read as written.
const KeyWord keyWords[] = {
    {"module:", 262},      {"endmodule:", 332},  {"types:", 265},       {"constants:", 266},
    {"functions:", 267},   {"procedures:", 268}, {"tasks:", 270},       {"execs:", 271},
    {"variables:", 272},   {"value:", 273},      {"instances:", 263},   {"root:", 264},
    {"halts:", 289},       {"sequential:", 317}, {"signals:", 276},     {"input:", 277},
    {"inputoutput:", 278}, {"output:", 279},     {"local:", 280},       {"single:", 283},
    {"pure:", 284},        {"multiple:", 285},   {"bool:", 286},        {"exception:", 281},
    {"sensor:", 282},      {"return:", 302},     {"implications:", 287}, {"exclusions:", 288},
    {"actions:", 290},     {"goto:", 291},       {"present:", 292},     {"call:", 293},
    {"combine:", 294},     {"reset:", 295},      {"if:", 296},          {"dsz:", 297},
    {"start:", 298},       {"kill:", 299},       {"suspend:", 300},     {"activate:", 301},
    {"return:", 302},      {"act:", 303},        {"end:", 331},         {"statements:", 304},
    {"nets:", 305},        {"dags:", 306},       {"states:", 307},      {"calls:", 308},
    {"startpoint:", 309},  {"sink:", 310},       {"modules:", 328},     {"Execute:", 329},
    {"inter:", 330},       {"nets:", 305},       {"in:", 277},          {"out:", 279},
    {"ift:", 311},         {"selectinc:", 312},  {"sig:", 313},         {"access:", 314},
    {"andnot:", 315},      {"reg:", 322},        {"reg0:", 323},        {"reg1:", 324},
    {"halt:", 316},        {"equations:", 318},  {"registers:", 319},   {"halting:", 320},
    {"wire:", 321},        {"cond:", 325},       {"reg0:", 323},        {"reg1:", 324},
    {"and:", 326},         {"or:", 327},
};
const int NumberOfKeyWords = sizeof keyWords / sizeof keyWords[0];
// Rows are counted, not distinct words: return:, nets:, reg0: and reg1: stand twice, so the 74
// rows hold 70 words. Adding or dropping a row stops the build until this number is changed with
// it.
static_assert(sizeof keyWords / sizeof keyWords[0] == 74, "the object-code keyword rows");

}  // namespace

// Has to run before the first word is looked up, or keywords would come back as identifiers;
// CommonMain calls it after reading the options.
void InitializeLexicalAnalyzer() { InitializeLexicalAnalyzer(keyWords, NumberOfKeyWords); }

// The colon is part of the keyword, and the lexer keeps one that directly follows a word:
// "module:" gives 262, while "module" alone is an identifier.
int IdentToToken(const char *word) {
    int token = TheKeyWordTable.GetToken(word);
    // The prefix is tested only when the table has no such word, so a keyword row wins. Eight
    // characters are compared, the whole of "_assign_": "_assign_x" and "_assign_" itself match,
    // "_assign" does not.
    if (token == IdentifierToken && std::strncmp(word, "_assign_", 8) == 0) return AssignIdentifierToken;
    return token;
}
