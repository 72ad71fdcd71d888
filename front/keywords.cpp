/*
 * Tells keywords from names for the scanner. InitializeHashTable fills the table from KeyWordList,
 * and GetToken then probes from a word's hash position until it meets the word or an empty slot.
 * Until the table is filled, GetToken answers IDENTIFIER for every word.
 */
#include "front/keywords.h"

#include <cstring>

#include "front/tokens.h"

// The order decides who gets the home slot when sums collide: "call" and "case" both sum to 412,
// so "call" takes slot 110 and "case" 111. The scanner looks up only words made of lower-case
// letters, so a keyword with any other character would never be found.
const KeyWordListEntry KeyWordList[] = {
    {"abort", ABORT}, {"and", AND}, {"await", AWAIT}, {"call", CALL}, {"case", CASE},
    {"combine", COMBINE}, {"constant", CONSTANT}, {"copymodule", COPYMODULE}, {"do", DO},
    {"each", EACH}, {"else", ELSE}, {"elsif", ELSIF}, {"emit", EMIT}, {"end", END},
    {"every", EVERY}, {"exec", EXEC}, {"exit", EXIT}, {"false", FALSE_}, {"function", FUNCTION},
    {"halt", HALT}, {"handle", HANDLE}, {"if", IF}, {"immediate", IMMEDIATE}, {"in", IN},
    {"input", INPUT}, {"return", RETURN}, {"inputoutput", INPUTOUTPUT}, {"loop", LOOP},
    {"mod", MOD}, {"module", MODULE}, {"not", NOT}, {"nothing", NOTHING}, {"or", OR},
    {"output", OUTPUT}, {"pause", PAUSE}, {"positive", POSITIVE}, {"pre", PRE},
    {"present", PRESENT}, {"procedure", PROCEDURE}, {"relation", RELATION}, {"repeat", REPEAT},
    {"run", RUN}, {"sensor", SENSOR}, {"signal", SIGNAL}, {"suspend", SUSPEND},
    {"sustain", SUSTAIN}, {"task", TASK}, {"then", THEN}, {"timeout", TIMEOUT}, {"times", TIMES},
    {"trap", TRAP}, {"true", TRUE_}, {"type", TYPE}, {"upto", UPTO}, {"var", VAR},
    {"watching", WATCHING}, {"weak", WEAK}, {"when", WHEN}, {"with", WITH},
    {nullptr, 0}};

KeyWordHashTable TheKeyWordHashTable(151);

KeyWordHashTable::KeyWordHashTable(int size) : size(size), slots(new KeyWord[size]) {}

int KeyWordHashTable::Hash(const char *text) const {
    int sum = 0;
    for (const char *p = text; *p; ++p) sum += *p;
    sum %= size;
    // Where char is signed, bytes above 127 can make the sum negative: -23 becomes 128.
    return sum < 0 ? sum + size : sum;
}

void KeyWordHashTable::AddKeyWord(const char *text, int token) {
    int hash = Hash(text);
    for (int i = 0; i < size; ++i) {
        KeyWord &slot = slots[(hash + i) % size];
        if (slot.text == nullptr) {
            slot.text = text;
            slot.token = token;
            // The home position, not the slot taken: "case" sits in 111 but keeps 110, which
            // GetToken compares.
            slot.hash = hash;
            return;
        }
    }
}

int KeyWordHashTable::GetToken(const char *text) const {
    int hash = Hash(text);
    const KeyWord &home = slots[hash];
    if (home.text == nullptr) return IDENTIFIER;
    // Most words are names: a differing first character or sum settles them without a compare.
    if (home.hash == hash && home.text[0] == text[0] && std::strcmp(home.text, text) == 0) return home.token;
    for (int i = 1; i < size; ++i) {
        const KeyWord &slot = slots[(hash + i) % size];
        // An empty slot proves the word absent, because keywords are never removed.
        if (slot.text == nullptr) return IDENTIFIER;
        if (slot.hash == hash && slot.text[0] == text[0] && std::strcmp(slot.text, text) == 0) return slot.token;
    }
    return IDENTIFIER;
}

void InitializeHashTable() {
    static bool filled = false;
    // A second fill would store each keyword again in another slot.
    if (filled) return;
    filled = true;
    for (const KeyWordListEntry *entry = KeyWordList; entry->text; ++entry)
        TheKeyWordHashTable.AddKeyWord(entry->text, entry->token);
}
