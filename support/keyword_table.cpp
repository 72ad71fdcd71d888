/*
 * Maps words to tokens through chained hash buckets; entries keep the caller's word pointers,
 * which must stay valid while lookups run.
 */
#include "support/keyword_table.h"

#include <cstring>


// A size below 1 becomes 1, so Hash never divides by zero.
KeyWordTable::KeyWordTable(int size, int identifierToken)
    : size(size > 0 ? size : 1), identifierToken(identifierToken), buckets(new Entry *[this->size]()) {}

KeyWordTable::~KeyWordTable() {
    for (int i = 0; i < size; i++) {
        while (Entry *e = buckets[i]) {
            buckets[i] = e->next;
            delete e;
        }
    }
    delete[] buckets;
}

int KeyWordTable::Hash(const char *word) const {
    unsigned long sum = 0;
    // In ASCII with size 211, "if" and "fi" both give 207, so GetToken must compare the text.
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(word); *c; c++) sum += *c;
    return int(sum % unsigned(size));
}

void KeyWordTable::AddKeyWord(const char *word, int token) {
    // Taken by reference, so the assignment below replaces the bucket's own head.
    Entry *&chain = buckets[Hash(word)];
    chain = new Entry{word, token, chain};
}

int KeyWordTable::GetToken(const char *word) const {
    for (Entry *e = buckets[Hash(word)]; e; e = e->next)
        if (std::strcmp(e->word, word) == 0) return e->token;
    return identifierToken;
}

void InitializeLexicalAnalyzer(const KeyWord *rows, int count) {
    for (int i = 0; i < count; i++) TheKeyWordTable.AddKeyWord(rows[i].word, rows[i].token);
}
