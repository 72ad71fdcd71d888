/*
 * Builds, grows, cuts and compares texts that each own one heap block: the characters, a
 * terminator and perhaps spare room. Constructors and copies fill an exactly sized block through
 * CopyText, joined and cut texts reach the private constructor as finished blocks, and += and |=
 * extend a text through Append. StringList chains pointers to strings that live elsewhere, so
 * those strings must outlive the use of the list, and the list must outlive its iterators.
 */
#include "support/string.h"

#include <cstring>

#include "tessil/hooks.h"

namespace {
char *CopyText(const char *s, int n) {
    char *t = new char[n + 1];
    // With n 0 nothing is read from s, so s may be null; String(nullptr) relies on this to become
    // an empty text.
    if (n > 0) std::memcpy(t, s, n);
    t[n] = '\0';
    return t;
}
}  // namespace

String::String(const char *s) : len(s ? static_cast<int>(std::strlen(s)) : 0), room(len) {
    text = CopyText(s, len);
}

String::String(char c) : len(1) {
    if (c == '\0') {
        InternalError("string_pack", __LINE__, "null char");
        len = 0;
    }
    room = len;
    text = CopyText(&c, len);
}

String::String(const String &other)
    : len(other.len), room(other.len), text(CopyText(other.text, other.len)) {}

String::String(char *owned, int length) : len(length), room(length), text(owned) {}

String::~String() { delete[] text; }

String &String::operator=(const String &other) {
    if (this != &other) {
        // The copy is made before the old text is freed, so a failed allocation leaves this string
        // unchanged.
        char *copy = CopyText(other.text, other.len);
        delete[] text;
        text = copy;
        len = other.len;
        room = other.len;
    }
    return *this;
}

String String::operator()(int pos, int n) const {
    if (len == 0 || pos < 0 || pos >= len || n == 0) return String();
    // Compared with len - pos because pos + n could overflow; in a text of 5, pos 3 and n 9 give 2
    // characters.
    if (n < 0 || n > len - pos) n = len - pos;
    return String(CopyText(text + pos, n), n);
}

void String::Append(const char *s, int n, bool blank) {
    int need = len + (blank ? 1 : 0) + n;
    if (need > room) {
        // Room 8 with need 9 grows to 16, but room 4 with need 11 grows to 11; from room 0 the
        // need decides.
        int grown = room * 2 > need ? room * 2 : need;
        char *t = new char[grown + 1];
        std::memcpy(t, text, len);
        std::memcpy(t + len + (blank ? 1 : 0), s, n);  // s may be this string's own text
        delete[] text;
        text = t;
        room = grown;
    } else {
        std::memmove(text + len + (blank ? 1 : 0), s, n);
    }
    if (blank) text[len] = ' ';
    len = need;
    text[len] = '\0';
}

String &String::operator+=(const String &b) {
    if (b.empty()) return *this;
    Append(b.text, b.len, !empty());
    return *this;
}

String &String::operator|=(const String &b) {
    Append(b.text, b.len, false);
    return *this;
}

char String::operator[](int i) const {
    if (i < 0 || i >= len) {
        InternalError("string_pack", __LINE__, "index out of range");
        return '\0';
    }
    return text[i];
}

char &String::operator[](int i) {
    if (i < 0 || i >= len) {
        InternalError("string_pack", __LINE__, "index out of range");
        // The caller needs some character to refer to; it is cleared on each bad access so an
        // earlier write does not show.
        static char scratch;
        scratch = '\0';
        return scratch;
    }
    return text[i];
}

int String::index(char c) const {
    for (int i = 0; i < len; ++i)
        if (text[i] == c) return i;
    return -1;
}

int String::rindex(char c) const {
    for (int i = len - 1; i >= 0; --i)
        if (text[i] == c) return i;
    return -1;
}

String operator+(const String &a, const String &b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int n = a.len + 1 + b.len;
    char *t = new char[n + 1];
    std::memcpy(t, a.text, a.len);
    t[a.len] = ' ';
    // The one character more is b's terminator, which ends the joined text.
    std::memcpy(t + a.len + 1, b.text, b.len + 1);
    return String(t, n);
}

String operator|(const String &a, const String &b) {
    int n = a.len + b.len;
    char *t = new char[n + 1];
    std::memcpy(t, a.text, a.len);
    std::memcpy(t + a.len, b.text, b.len + 1);
    return String(t, n);
}

String operator/(const String &a, const String &b) {
    int n = b.length();
    if (n <= a.length() && std::strncmp(a.toCharPtr(), b.toCharPtr(), n) == 0)
        return n == a.length() ? String() : a(n, -1);
    return a;
}

String operator%(const String &a, const String &b) {
    // d is where b would start in a: "m.zmbl" % ".zmbl" has d = 6 - 5 = 1 and keeps "m".
    int d = a.length() - b.length();
    if (d >= 0 && std::strcmp(a.toCharPtr() + d, b.toCharPtr()) == 0) return d == 0 ? String() : a(0, d);
    return a;
}

bool operator==(const String &a, const String &b) {
    return a.length() == b.length() && std::strcmp(a.toCharPtr(), b.toCharPtr()) == 0;
}

bool operator!=(const String &a, const String &b) { return !(a == b); }

std::ostream &operator<<(std::ostream &out, const String &s) { return out << s.toCharPtr(); }

StringList::~StringList() {
    for (StringCell *c = first; c;) {
        // Read before the cell is deleted; the strings themselves stay.
        StringCell *next = c->next;
        delete c;
        c = next;
    }
}

void StringList::Append(String &s) {
    StringCell *cell = new StringCell{&s, nullptr};
    // last is null only while the list is empty, so the first cell sets both ends.
    if (last)
        last->next = cell;
    else
        first = cell;
    last = cell;
    ++count;
}

String *StringListIterator::operator()() {
    if (!next) return nullptr;
    String *s = next->string;
    next = next->next;
    return s;
}
