// What separates two tokens on a line of the intermediate formats: every reader of lc, sc, sc8 and
// ssc asks these, so that a file one of them reads is read by all, or refused by all.
#pragma once

namespace tessil {

// Blank, tab and form feed: the blanks the writers put in and every reader skips between tokens.
inline bool IsFormatBlank(int c) { return c == ' ' || c == '\t' || c == '\f'; }

// Vertical tab and carriage return: white space to text tools, no blank to the formats. No writer
// puts one in; a reader that skipped one would take a file another reader refuses, so each refuses
// it where it stands, in a section it skips too. The text a report shows as the last token, or
// null for any other byte.
inline const char *RefusedBlankText(int c) {
    if (c == '\v') return "\\v";
    if (c == '\r') return "\\r";
    return nullptr;
}

// Its name in the reports ("vertical tab", "carriage return"), or null for any other byte.
inline const char *RefusedBlankName(int c) {
    if (c == '\v') return "vertical tab";
    if (c == '\r') return "carriage return";
    return nullptr;
}

}  // namespace tessil
