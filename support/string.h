// Value texts and a list of them, shared by the blif writer, the blif reader and the driver.
//
// String is kept for its operators on names (+, |, / and %), which those programs are written in,
// not for speed, and assumes one thread like its users. bench/support-containers measured it
// beside std::string (Release, clang, four runs on a loaded machine): word lists built word by
// word, each word a String of its own, then copied, took 1.6 to 3.3 times the time for lists of
// 20 words and 1.6 to 7 times for lists of 20,000 (std::string keeps short texts without a heap
// block). Nothing here pays for itself by speed; a new text should be a std::string.
#pragma once
#include <ostream>

// A text that owns its characters; copies copy the text.
class String {
public:
    String(const char *s = nullptr);
    explicit String(char c);
    String(const String &other);
    ~String();
    String &operator=(const String &other);

    const char *toCharPtr() const { return text; }
    int length() const { return len; }
    bool empty() const { return len == 0 || text == nullptr || text[0] == '\0'; }

    // Substring of len characters from pos; a negative len runs to the end.
    String operator()(int pos, int len) const;

    // Joins b with one blank between when both are non-empty.
    String &operator+=(const String &b);
    // Appends b with nothing between.
    String &operator|=(const String &b);

    char operator[](int i) const;
    char &operator[](int i);

    // Position of the first or last c, -1 when absent.
    int index(char c) const;
    int rindex(char c) const;

private:
    String(char *owned, int length);  // takes ownership of a text already allocated
    // Appends n characters, after a blank when asked; the room grows geometrically, so a list
    // built word by word costs time linear in its length.
    void Append(const char *s, int n, bool blank);
    friend String operator+(const String &a, const String &b);
    friend String operator|(const String &a, const String &b);

    int len;
    int room;  // characters the text can hold before it must grow (its terminator apart)
    char *text;
};

// a, one blank, b; an empty side adds no blank.
String operator+(const String &a, const String &b);
// a followed directly by b.
String operator|(const String &a, const String &b);
// a without the prefix b when a begins with b, else a.
String operator/(const String &a, const String &b);
// a without the suffix b when a ends with b, else a.
String operator%(const String &a, const String &b);
bool operator==(const String &a, const String &b);
bool operator!=(const String &a, const String &b);
std::ostream &operator<<(std::ostream &out, const String &s);

// A list of pointers to strings it neither copies nor frees.
class StringList {
public:
    StringList() = default;
    StringList(const StringList &) = delete;
    StringList &operator=(const StringList &) = delete;
    ~StringList();

    void Append(String &s);
    bool Empty() const { return first == nullptr; }
    int Count() const { return count; }

private:
    friend class StringListIterator;
    struct StringCell {
        String *string;
        StringCell *next;
    };
    StringCell *first = nullptr;
    StringCell *last = nullptr;
    int count = 0;
};

// Yields the strings of a list in order of appending, then null for ever.
class StringListIterator {
public:
    explicit StringListIterator(const StringList &list) : next(list.first) {}
    String *operator()();

private:
    const StringList::StringCell *next;
};
