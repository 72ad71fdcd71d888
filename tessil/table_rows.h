// The row numbers of the tables of lc, sc and ssc: every reader holds them to one rule, whether it
// reads a table or skips it, so that a file one reader takes is taken by all, or refused by all at
// the row's line. A reader that skipped a table without the rule would copy a row the next reader
// refuses into its own output.
#pragma once

#include <unordered_set>

namespace tessil {

// The rows of one table: each row's number lies within the table's declared count and is given
// once. The rows given are kept, never room sized by the count.
class TableRows {
public:
    void Start(long count) {
        count_ = count;
        given_.clear();
    }
    // Null when row n fits, else what is wrong with it ("out of range", "given twice").
    const char *Misfit(long n) {
        if (n < 0 || n >= count_) return "out of range";
        if (!given_.insert(n).second) return "given twice";
        return nullptr;
    }

private:
    long count_ = 0;
    std::unordered_set<long> given_;
};

// A table a reader skips token by token up to its "end:": its rows are held to what the readers
// that read the table hold them to. A colon follows a row's number, written without a sign, or the
// closing parenthesis of a function's arguments; the row numbers follow TableRows. "+1:", "-2:",
// "end :" (the word apart from its colon) and a row given twice are refused where they stand.
class SkippedTable {
public:
    enum Token {
        Number,      // a number, with its value
        Colon,       // ':' alone
        SignBefore,  // '+' or '-' written against the number that follows it
        CloseParen,  // ')'
        Other,       // any other token
    };
    // A table of that many rows; a count below 0 is the table's first token, a number.
    void Start(long count) {
        counted_ = count >= 0;
        refused_ = false;
        rows_.Start(count);
        previous_ = beforePrevious_ = Other;
    }
    // Each token of the table in turn (number: the value of a Number). Null when it fits, else
    // what is wrong: the report names the token's line. A table is refused once: past its first
    // misfit the rows no longer tell where they stand.
    const char *Next(Token token, long number) {
        if (refused_) return nullptr;
        const char *misfit = Check(token, number);
        refused_ = misfit != nullptr;
        return misfit;
    }

private:
    const char *Check(Token token, long number) {
        if (!counted_) {
            counted_ = true;
            if (token != Number) return "syntax error";
            rows_.Start(number);
            return nullptr;
        }
        const char *misfit = nullptr;
        if (token == Colon) {
            if (previous_ == Number && beforePrevious_ != SignBefore) misfit = rows_.Misfit(previousNumber_);
            else if (previous_ != CloseParen) misfit = "syntax error";
        }
        beforePrevious_ = previous_;
        previous_ = token;
        previousNumber_ = number;
        return misfit;
    }

    TableRows rows_;
    bool counted_ = true, refused_ = false;
    Token previous_ = Other, beforePrevious_ = Other;
    long previousNumber_ = 0;
};

}  // namespace tessil
