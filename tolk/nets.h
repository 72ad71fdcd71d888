// Nets of net modules: boolean equations and registers of a circuit, each tied to an instance and an
// incarnation, and runs of nets that stand for an instance of another net module.
#pragma once

#include <iterator>
#include <map>
#include <ostream>
#include <vector>

#include "tessil/index.h"
#include "tessil/pragma_list.h"
#include "tolk/run.h"

namespace tolk {

class ExpansionEntry;

// Level and depth of a net; (-1, -1) is undefined.
struct IncarnIndex {
    IncarnIndex() = default;
    IncarnIndex(int l, int d) : level(l), depth(d) {}
    int level = -1;
    int depth = -1;
    bool isDefined() const { return level != -1 || depth != -1; }
};

// An action number and its occurrence; undefined while the rank is -1.
struct ActionRef {
    ActionRef() = default;
    ActionRef(int r, int o) : rank(r), occurrence(o) {}
    int rank = -1;
    int occurrence = -1;
    bool isDefined() const { return rank != -1; }
};

// A net read plainly or negated.
struct SignedNetExpr {
    Index net;
    int sign = 0;
};

// A net's equation: one literal, or an or / and of literals (never nested further).
struct NetExpr {
    enum Type { LiteralType = 1, OrType = 2, AndType = 3 };
    int type = LiteralType;
    std::vector<SignedNetExpr> operands;
};

enum NetControlType { NetGo = 0, NetRes, NetStay, NetKill, NetK0, NetK1, NetSel, NetControlCount };
extern const char *const NetControlName[NetControlCount];
extern const char *const NetControlUpName[NetControlCount];

// One net; the kind decides which of the kind fields mean something.
class StandardNet {
public:
    enum Kind {
        PresenceOutput = 0, UpdatedOutput = 1, PresenceInput = 2, UpdatedInput = 3, Signal = 4, SignalTrace = 5,
        PresenceSignal = 6, UpdatedSignal = 7, Standard = 8, Control = 9, ActionKind = 10, Ift = 11, Aquire = 12,
        Haltin = 13, Sel = 14, Selinc = 15, Register = 16, Trace = 17, ActionTrace = 18, IftTrace = 19
    };
    StandardNet(int k, char *n, int i) : kind(k), name(n), instance(i) {}

    int giveType() const { return kind; }
    int isSignal() const { return kind <= UpdatedSignal; }
    bool hasIncarnation() const { return kind != Trace && kind != SignalTrace && kind != ActionTrace && kind != IftTrace; }

    int kind;
    char *name;
    int instance;
    IncarnIndex incarnation;
    bool has_access = false;
    std::vector<Index> access;  // in the order stored: the reverse of the text
    NetExpr *expr = nullptr;
    Index signal;     // signal nets, input / output nets, the acquiring net
    ActionRef action; // action nets, output nets, the input test of a presence input net, trace nets
    int single = 0;   // a presence signal net marked "single:"
    Index halt;       // halt-in nets and registers
    Index init;       // registers: the initial value
    Index input;      // registers: the input net
    int control = -1; // control nets: NetControlType
};

// A control connexion of a run of nets: the net that feeds the son's control of that type.
struct Connexion {
    int control;
    Index net;
    int level = -1;
};

struct ConnexionSet {
    int id = -1;
    IncarnIndex incarnation;
    std::vector<Connexion *> connexions;
};

class RunNet : public Run {
public:
    void print(std::ostream &out) override;
    int giveType() override { return RunNetKind; }
    // The set of a level, the last one read there, or none.
    ConnexionSet *SetAt(int level) const {
        auto found = sets.find(level);
        return found != sets.end() && !found->second.empty() ? found->second.back() : nullptr;
    }
    // The connexion of a net of the group, or none.
    Connexion *ConnexionOf(int net) const {
        int i = net - number;
        return i >= 0 && i < int(net_connexions.size()) ? net_connexions[i] : nullptr;
    }

    int last = -1;
    int top = -1;          // highest connexion level
    int level_zero = 0;    // a set of level 0 was seen
    int lower = -1;        // sets below the highest level, counted by the check
    int instance = -1;
    int set_count = 0;     // sets recorded so far
    std::map<int, std::vector<ConnexionSet *>> sets;  // by level, in reading order
    std::vector<Connexion *> net_connexions;        // by net of the group
};

struct NetEntry {
    int number = -1;
    StandardNet *net = nullptr;
    RunNet *run_net = nullptr;
    int run = 0;
    PragmaList pragmas;
};

// What the reader records per signal of a net module: its interface nets per kind and level, its
// trace net, and its presence and updated signal nets per level (levels 0 to depth, only those given).
struct NetXref {
    int interface[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int trace = -1;
    int depth = -1;
    std::map<int, int> presence;
    std::map<int, int> updated;
    int PresenceAt(int level) const { return At(presence, level); }
    int UpdatedAt(int level) const { return At(updated, level); }
    // The net of the highest level at or below the given one, -1 when none.
    int AtOrBelow(bool presence_nets, int level) const {
        const std::map<int, int> &levels = presence_nets ? presence : updated;
        auto above = levels.upper_bound(level);
        return above == levels.begin() ? -1 : std::prev(above)->second;
    }

private:
    static int At(const std::map<int, int> &levels, int level) {
        auto found = levels.find(level);
        return found == levels.end() ? -1 : found->second;
    }
};

// Lists as the grammar builds them.
class NetIndexList : public std::vector<Index> {};
class ConnexionList : public std::vector<Connexion *> {};

std::ostream &operator<<(std::ostream &out, const IncarnIndex &incarnation);
std::ostream &operator<<(std::ostream &out, const ActionRef &action);
std::ostream &operator<<(std::ostream &out, const NetExpr &expr);
std::ostream &operator<<(std::ostream &out, const StandardNet &net);
std::ostream &operator<<(std::ostream &out, const ConnexionSet &set);

// Whether the run's connexion sets are acceptable: one set of level 0 at most, exactly one of the
// highest level. Sets the run's count of lower sets and its level-zero mark.
int CheckRunNetList(RunNet *run);

}  // namespace tolk
