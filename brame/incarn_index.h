// Incarnation indexes: which copy of a statement's or a signal's pins. A statement in a context
// that must be duplicated has surface incarnations (index below depth) and a depth incarnation.
#pragma once

#include "support/cell_list.h"

namespace brame {

class IncarnIndex {
public:
    IncarnIndex() : depth(0), index(0) {}
    IncarnIndex(int depth, int index) : depth(depth), index(index) {}
    // index at the depth of base; an index above that depth is an internal error.
    IncarnIndex(int index, IncarnIndex base);
    virtual ~IncarnIndex() = default;
    IncarnIndex(const IncarnIndex &) = default;
    IncarnIndex &operator=(const IncarnIndex &) = default;

    // "_<index>"; the text lives until the next call.
    virtual const char *Name() const;
    // "<index>/<depth>"; the text lives until the next call.
    virtual const char *FullName() const;

    int Depth() const { return depth; }
    int Index() const { return index; }
    // Length of the per-incarnation tables at this depth.
    int Size() const { return depth + 1; }
    bool IsDepth() const { return index == depth; }

private:
    int depth;
    int index;
};

// An index in two numbers without the table pointer: a step of the walks that holds one and a
// pointer fits the step's own room, where a larger one takes a heap block of its own.
struct IncarnWord {
    IncarnWord(IncarnIndex ii) : depth(ii.Depth()), index(ii.Index()) {}
    operator IncarnIndex() const { return IncarnIndex(depth, index); }
    int depth, index;
};

// Adds no mark to names.
class NoIncarnIndex : public IncarnIndex {
public:
    NoIncarnIndex() : IncarnIndex(0, 0) {}
    const char *Name() const override;
    const char *FullName() const override;
};

// Marks trace nets in the long form.
class TraceIncarnIndex : public IncarnIndex {
public:
    TraceIncarnIndex() : IncarnIndex(0, 0) {}
    const char *Name() const override;
    const char *FullName() const override;
};

IncarnIndex Push(IncarnIndex a);
IncarnIndex Pop(IncarnIndex a);
IncarnIndex Push(IncarnIndex a, int flag);
IncarnIndex Pop(IncarnIndex a, int flag);
// a brought down to the depth of b.
IncarnIndex Chop(IncarnIndex a, IncarnIndex b);
IncarnIndex DepthIncarnIndex(IncarnIndex a);
// 0: BaseSurfaceIncarnIndex, 1: BaseDepthIncarnIndex.
IncarnIndex BaseIncarnIndex(int b);

extern const IncarnIndex BaseSurfaceIncarnIndex;  // {1, 0}
extern const IncarnIndex BaseDepthIncarnIndex;    // {1, 1}

// Ordered list of incarnation indexes, owning its cells.
typedef CellList<IncarnIndex> IncarnIndexList;
// Each call returns the next index, null at the end.
typedef CellListIterator<IncarnIndex> IncarnIndexListIterator;

}  // namespace brame
