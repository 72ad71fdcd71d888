// support's String and NameHTable side by side with std::string and std::unordered_map, on the work
// the blif programs give them: word lists built word by word and copied, and tables of names looked
// up far more often than filled (fimbo's blif keywords, blesk's counters). bench/support-containers
// builds and runs it.
//
//   support_containers [scale]      scale multiplies every count (default 1)
//
// Each line: the best of five runs of ours and of the standard one, in milliseconds, and the ratio
// ours / standard; a checksum of each side must agree, so that both did the same work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/name_table.h"
#include "support/string.h"

void InternalError(const char *file, int line, const char *text) {
    std::fprintf(stderr, "internal error %s:%d: %s\n", file, line, text);
    std::exit(2);
}

namespace {

template <class Work> double BestMilliseconds(Work work, long &checksum) {
    double best = 1e300;
    for (int run = 0; run < 5; run++) {
        auto begin = std::chrono::steady_clock::now();
        checksum = work();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
        best = std::min(best, spent.count());
    }
    return best;
}

void Report(const char *what, double ours, long ours_sum, double standard, long standard_sum) {
    std::printf("%-46s %9.1f ms %9.1f ms %6.2fx%s\n", what, ours, standard, ours / standard,
                ours_sum == standard_sum ? "" : "   CHECKSUMS DIFFER");
}

// Names as the blif programs make them: signal and wire names with a number.
std::vector<std::string> Names(int count, const char *prefix) {
    std::vector<std::string> names;
    for (int i = 0; i < count; i++) names.push_back(prefix + std::to_string(i));
    return names;
}

// A list of n words joined by blanks, copied, and a word taken out of each copy, lists times.
void WordLists(int lists, int n) {
    std::vector<std::string> words = Names(n, "w_");
    long a, b;
    double ours = BestMilliseconds(
        [&] {
            long sum = 0;
            for (int l = 0; l < lists; l++) {
                String list;
                for (const std::string &w : words) list += String(w.c_str());
                String copy(list);
                sum += copy.length() + copy(copy.rindex(' ') + 1, -1).length();
            }
            return sum;
        },
        a);
    double standard = BestMilliseconds(
        [&] {
            long sum = 0;
            for (int l = 0; l < lists; l++) {
                std::string list;
                for (const std::string &w : words) {
                    std::string word(w.c_str());
                    if (word.empty()) continue;
                    if (!list.empty()) list += ' ';
                    list += word;
                }
                std::string copy(list);
                sum += long(copy.size() + copy.substr(copy.rfind(' ') + 1).size());
            }
            return sum;
        },
        b);
    char what[80];
    std::snprintf(what, sizeof what, "String: %d lists of %d words", lists, n);
    Report(what, ours, a, standard, b);
}

struct Named {
    explicit Named(char *name) : name(name) {}
    const char *Name() const { return name.c_str(); }
    std::string name;
    int uses = 0;
};

// A table of `count` names in 211 buckets, each name looked up `lookups` times in turn.
void Lookups(const char *what, const std::vector<std::string> &names, int lookups) {
    std::vector<std::vector<char>> texts;
    for (const std::string &n : names) texts.emplace_back(n.c_str(), n.c_str() + n.size() + 1);
    long a, b;
    double ours = BestMilliseconds(
        [&] {
            blesk::NameHTable<Named> table(211);
            long sum = 0;
            for (int round = 0; round < lookups; round++)
                for (std::vector<char> &t : texts) sum += ++table[t.data()].uses;
            // The table frees its entries, not the elements it made.
            std::vector<Named *> made;
            while (Named *e = table()) made.push_back(e);
            for (Named *e : made) delete e;
            return sum;
        },
        a);
    double standard = BestMilliseconds(
        [&] {
            std::unordered_map<std::string, Named *> table(211);
            long sum = 0;
            for (int round = 0; round < lookups; round++)
                for (std::vector<char> &t : texts) {
                    Named *&e = table[std::string(t.data())];
                    if (!e) e = new Named(t.data());
                    sum += ++e->uses;
                }
            for (auto &entry : table) delete entry.second;
            return sum;
        },
        b);
    char line[80];
    std::snprintf(line, sizeof line, "NameHTable: %s", what);
    Report(line, ours, a, standard, b);
}

}  // namespace

int main(int argc, char **argv) {
    int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::printf("%-46s %12s %12s %7s\n", "", "ours", "standard", "ratio");
    WordLists(20000 * scale, 20);
    WordLists(20 * scale, 20000);
    std::vector<std::string> keywords = {".model", ".inputs", ".outputs", ".names", ".latch", ".clock",
                                         ".subckt", ".search", ".end", ".exdc", ".gate", ".mlatch"};
    Lookups("12 blif keywords, 200k rounds", keywords, 200000 * scale);
    Lookups("100 counters, 2k rounds", Names(100, "counter_Z"), 2000 * scale);
    Lookups("10k counters, 20 rounds", Names(10000, "counter_Z"), 20 * scale);
    return 0;
}
