// Keyword lookup of the ic lexer.
#pragma once

namespace tolk {

struct KeyWord {
    const char *word;
    int token;
};

extern const KeyWord KeyWords[];
extern const int KeyWordCount;

// The sum of the character codes modulo the bucket count.
int KeyWordHash(const char *word);
// Loads every row of the table; called once at start-up.
void InitializeLexicalAnalyzer();
// The keyword's token, 0 for a word that is no keyword.
int KeyWordToken(const char *word);

}  // namespace tolk
