/*
 * Wraps texts in double quotes, either into a new heap text or straight onto a stream, and splits
 * paths into directory and base name. Both quoting functions report a null text as an internal
 * error and write nothing.
 */
#include "front/quotestring.h"

#include <cstring>

#include "front/ic_put.h"
#include "tessil/hooks.h"

char *QuoteString(const char *text) {
    if (text == nullptr) {
        InternalError("quotestring", __LINE__, " in function QuoteString");
        return nullptr;
    }
    size_t quotes = 0;
    for (const char *p = text; *p; ++p) quotes += *p == '"';
    size_t length = std::strlen(text);
    // The 3 extra bytes are the two enclosing quotes and the terminator: a"b has length 3 and one
    // inner quote, so 7 bytes hold "a""b" and its end.
    char *result = new char[length + quotes + 3];
    char *out = result;
    *out++ = '"';
    for (const char *p = text; *p; ++p) {
        if (*p == '"') *out++ = '"';
        *out++ = *p;
    }
    *out++ = '"';
    *out = '\0';
    return result;
}

void WriteQuoted(std::ostream &out, const char *text) {
    if (text == nullptr) {
        InternalError("quotestring", __LINE__, " in function WriteQuoted");
        return;
    }
    front::PutChar(out, '"');
    // Each run up to and with a double quote, then that quote once more.
    for (const char *quote; (quote = std::strchr(text, '"')) != nullptr; text = quote + 1) {
        front::Put(out, text, std::size_t(quote - text) + 1);
        front::PutChar(out, '"');
    }
    front::PutText(out, text);
    front::PutChar(out, '"');
}

void BaseAndDirname(const char *path, char *&directory, char *&base) {
    size_t length = std::strlen(path);
    const char *separator = nullptr;
    for (const char *p = path; *p; ++p)
        if (*p == '/' || *p == '\\') separator = p;
    // Room for both texts and both terminators.
    char *block = new char[length + 3];
    directory = block;
    if (separator == nullptr) {
        block[0] = '\0';
        base = block + 1;
        std::strcpy(base, path);
    } else if (separator == path) {
        // A separator in first place is itself the directory: /x gives / and x, whereas a path
        // without separator gives an empty directory.
        block[0] = *path;
        block[1] = '\0';
        base = block + 2;
        std::strcpy(base, path + 1);
    } else {
        // The separator is dropped, its place taken by the terminator: a/b/c gives a/b and c, and
        // a/ gives a and an empty base.
        size_t dir_length = size_t(separator - path);
        std::memcpy(block, path, dir_length);
        block[dir_length] = '\0';
        base = block + dir_length + 1;
        std::strcpy(base, separator + 1);
    }
}

char *EmptyString() {
    char *text = new char[1];
    text[0] = '\0';
    return text;
}
