// The keyword table of the ic lexer: every keyword ends with its colon.
#include "tolk/keywords.h"

#include <cstring>

#include "tolk/tokens.h"

namespace tolk {

// Case counts: "Halt:" and "halt:" give different tokens, while "Reset:" and "reset:" share one. A
// spelling listed twice, such as "execs:", "tasks:" or "output:", has the same token in both rows,
// so it does not matter which row a lookup meets first.
const KeyWord KeyWords[] = {
    {"module:", MODULE},
    {"main:", MAIN},
    {"sorted:", SORTED},
    {"endmodule:", ENDMODULE},
    {"instances:", INSTANCES},
    {"root:", ROOT},
    {"types:", TYPES},
    {"constants:", CONSTANTS},
    {"tasks:", TASKS},
    {"functions:", FUNCTIONS},
    {"procedures:", PROCEDURES},
    {"implications:", IMPLICATIONS},
    {"exclusions:", EXCLUSIONS},
    {"variables:", VARIABLES},
    {"execs:", EXECS},
    {"actions:", ACTIONS},
    {"halts:", HALTS},
    {"pauses:", PAUSES},
    {"states:", STATES},
    {"state:", STATE},
    {"statements:", STATEMENTS},
    {"execs:", EXECS},
    {"tasks:", TASKS},
    {"start:", START},
    {"kill:", KILL},
    {"suspend:", SUSPEND},
    {"activate:", ACTIVATE},
    {"return:", RETURN},
    {"signals:", SIGNALS},
    {"input:", INPUT},
    {"output:", OUTPUT},
    {"inputoutput:", INPUTOUTPUT},
    {"sensor:", SENSOR},
    {"local:", LOCAL},
    {"exception:", EXCEPTION},
    {"trap:", TRAP},
    {"single:", SINGLE},
    {"pure:", PURE},
    {"multiple:", MULTIPLE},
    {"bool:", BOOL},
    {"name:", NAME},
    {"previous:", PREVIOUS},
    {"first:", FIRST},
    {"startpoint:", STARTPOINT},
    {"Action:", ACTION},
    {"goloops:", GOLOOPS},
    {"exitlevels:", EXITLEVELS},
    {"Goloop:", GOLOOP},
    {"Emit:", EMIT},
    {"Updated:", UPDATED},
    {"Reset:", RESET},
    {"Access:", ACCESS},
    {"Test:", TEST},
    {"Present:", PRESENT_STMT},
    {"Halt:", HALT_STMT},
    {"Pause:", PAUSE_STMT},
    {"Stay:", STAY_STMT},
    {"Watchdog:", WATCHDOG},
    {"Return:", RETURN},
    {"Fork:", FORK},
    {"Exit:", EXIT},
    {"Parallel:", PARALLEL},
    {"Run:", RUN},
    {"Copymodule:", COPYMODULE},
    {"Goto:", GOTO_STMT},
    {"Branchsel:", BRANCHSEL},
    {"Sigscope:", SIGSCOPE},
    {"Trapscope:", TRAPSCOPE},
    {"Endscope:", ENDSCOPE},
    {"reset:", RESET},
    {"if:", IF},
    {"present:", PRESENT},
    {"call:", CALL},
    {"output:", OUTPUT},
    {"combine:", COMBINE},
    {"dsz:", DSZ},
    {"goto:", GOTO},
    {"end:", END},
    {"value:", VALUE},
    {"pre:", PRE},
    {"pre0:", PRE0},
    {"pre1:", PRE1},
    {"and:", AND},
    {"or:", OR},
    {"not:", NOT},
    {"nets:", NETS},
    {"registers:", REGISTERS},
    {"act:", ACT},
    {"ift:", IFT},
    {"ina:", INA},
    {"sp:", SP},
    {"su:", SU},
    {"inp:", INP},
    {"in:", IN},
    {"inu:", INU},
    {"outp:", OUTP},
    {"out:", OUT},
    {"outu:", OUTU},
    {"haltin:", HALTIN},
    {"reg:", REG},
    {"go:", GO},
    {"res:", RES},
    {"K0:", K0},
    {"K1:", K1},
    {"sel:", SEL},
    {"selinc:", SELINC},
    {"selroot:", SELROOT},
    {"trace:", TRACE},
    {"access:", ACCESS_NET},
    {"stay:", STAY},
    {"halt:", HALT},
};
// Taken from the array itself, so a new row needs no other change and the table needs no end mark.
const int KeyWordCount = sizeof(KeyWords) / sizeof(KeyWords[0]);

namespace {

// Hash values run from 0 to 210.
const int BucketCount = 211;

// A link of a bucket's chain; word points at the text in KeyWords and is not a copy.
struct Entry {
    const char *word;
    int token;
    Entry *next;
};

// Static storage starts as null pointers, so a lookup made before the table is loaded finds no
// keyword.
Entry *buckets[BucketCount];

}  // namespace

// The cast makes the sum the same whether plain char is signed or not. Bytes above 127 count as
// negative, and the remainder keeps the sign, so a sum of -5 is lifted to 206. For "sp:" the sum
// is 115 + 112 + 58 = 285, which gives bucket 74.
int KeyWordHash(const char *word) {
    int sum = 0;
    for (const char *p = word; *p; p++)
        sum += static_cast<signed char>(*p);
    sum %= BucketCount;
    return sum < 0 ? sum + BucketCount : sum;
}

// New entries go to the front of their chain. A second call would add the whole table again.
void InitializeLexicalAnalyzer() {
    for (int i = 0; i < KeyWordCount; i++) {
        int h = KeyWordHash(KeyWords[i].word);
        buckets[h] = new Entry{KeyWords[i].word, KeyWords[i].token, buckets[h]};
    }
}

int KeyWordToken(const char *word) {
    // Every keyword ends with its colon: a plain identifier is none, and needs no lookup.
    std::size_t length = std::strlen(word);
    // The length test comes first, as word[length - 1] would lie outside an empty word.
    if (length == 0 || word[length - 1] != ':')
        return 0;
    // Different words may share a bucket, so the text decides: "Emit:" matches its row, "emit:"
    // does not.
    for (Entry *e = buckets[KeyWordHash(word)]; e != nullptr; e = e->next)
        if (strcmp(e->word, word) == 0)
            return e->token;
    // Zero is the answer for a miss, so no keyword's token may be 0.
    return 0;
}

}  // namespace tolk
