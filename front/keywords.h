// The keyword table: open addressing over 151 slots, hashed by the sum of the characters.
#pragma once

struct KeyWord {
    const char *text = nullptr;  // not owned; null in an empty slot
    int token = -1;
    int hash = -1;
};

class KeyWordHashTable {
public:
    explicit KeyWordHashTable(int size);
    KeyWordHashTable(const KeyWordHashTable &) = delete;
    KeyWordHashTable &operator=(const KeyWordHashTable &) = delete;

    int Hash(const char *text) const;
    // Stores the keyword in the first empty slot from its hash position on, wrapping around.
    void AddKeyWord(const char *text, int token);
    // The keyword's token, or the identifier token 257.
    int GetToken(const char *text) const;
    int Size() const { return size; }
    const KeyWord &Slot(int i) const { return slots[i]; }

private:
    int size;
    KeyWord *slots;
};

struct KeyWordListEntry {
    const char *text;
    int token;
};

// Null-terminated.
extern const KeyWordListEntry KeyWordList[];
extern KeyWordHashTable TheKeyWordHashTable;

// Adds every keyword of KeyWordList, in list order, once.
void InitializeHashTable();
