// Hashed keyword table of the line-oriented lexers. The fallback token of a word that is no
// keyword (the program's identifier token) is given by each program.
//
//   KeyWordTable TheKeyWordTable(211, 260);    // in the program
//   InitializeLexicalAnalyzer(keywords, 81);   // before the first token
#pragma once

struct KeyWord {
    const char *word;
    int token;
};

class KeyWordTable {
public:
    KeyWordTable(int size, int identifierToken);
    ~KeyWordTable();
    KeyWordTable(const KeyWordTable &) = delete;
    KeyWordTable &operator=(const KeyWordTable &) = delete;

    // Sum of the byte values of the word, modulo the size.
    int Hash(const char *word) const;
    // A new entry at the head of the word's chain; with duplicates the last one added wins.
    void AddKeyWord(const char *word, int token);
    // The token of the first entry of the chain with that word, else the identifier token.
    int GetToken(const char *word) const;
    int IdentifierToken() const { return identifierToken; }

private:
    struct Entry {
        const char *word;
        int token;
        Entry *next;
    };
    int size;
    int identifierToken;
    Entry **buckets;
};

// Defined by each program that uses ScanToken.
extern KeyWordTable TheKeyWordTable;

// Adds the rows to TheKeyWordTable in order. The table alone (keyword_table.cpp) pulls in no
// lexer, so a reader with a lexer of its own can share it.
void InitializeLexicalAnalyzer(const KeyWord *rows, int count);
