/*
 * Moves incarnation indexes between depths. Push goes one level deeper and keeps the index, which
 * makes a surface index; Pop and Chop come back up and lower the index where it would pass the new
 * depth.
 */
#include "brame/incarn_index.h"

#include <algorithm>
#include <cstdio>

#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {

IncarnIndex::IncarnIndex(int index, IncarnIndex base) : depth(base.depth), index(index) {
    // Only this constructor checks the range; the one taking two numbers stores them as given.
    if (depth < index) InternalError("incarn", __LINE__, SForm("calling IncarnIndex with d=%d < i=%d", depth, index));
}

const char *IncarnIndex::Name() const {
    static char text[16];
    std::snprintf(text, sizeof text, "_%d", index);
    return text;
}

const char *IncarnIndex::FullName() const {
    static char text[32];
    std::snprintf(text, sizeof text, "%d/%d", index, depth);
    return text;
}

const char *NoIncarnIndex::Name() const { return ""; }
const char *NoIncarnIndex::FullName() const { return ""; }
const char *TraceIncarnIndex::Name() const { return ""; }
const char *TraceIncarnIndex::FullName() const { return "trace:"; }

IncarnIndex Push(IncarnIndex a) { return IncarnIndex(a.Depth() + 1, a.Index()); }

IncarnIndex Pop(IncarnIndex a) {
    // A depth index falls with its depth: {2, 2} gives {1, 1}. A surface index keeps its value, so
    // {2, 1} gives {1, 1} too.
    if (a.IsDepth()) return IncarnIndex(a.Depth() - 1, a.Index() - 1);
    return IncarnIndex(a.Depth() - 1, a.Index());
}

IncarnIndex Push(IncarnIndex a, int flag) { return flag ? Push(a) : a; }
IncarnIndex Pop(IncarnIndex a, int flag) { return flag ? Pop(a) : a; }

IncarnIndex Chop(IncarnIndex a, IncarnIndex b) {
    // {3, 2} chopped to depth 1 gives {1, 1}, and {3, 0} gives {1, 0}.
    return IncarnIndex(b.Depth(), std::min(a.Index(), b.Depth()));
}

IncarnIndex DepthIncarnIndex(IncarnIndex a) { return IncarnIndex(a.Depth(), a.Depth()); }

const IncarnIndex BaseSurfaceIncarnIndex = Push(IncarnIndex());
const IncarnIndex BaseDepthIncarnIndex = DepthIncarnIndex(Push(IncarnIndex()));

IncarnIndex BaseIncarnIndex(int b) {
    if (b == 0) return BaseSurfaceIncarnIndex;
    if (b == 1) return BaseDepthIncarnIndex;
    InternalError("incarn", __LINE__, "Wrong call to BaseIncarnIndex");
    // InternalError ends the run, so this value is never used.
    return BaseSurfaceIncarnIndex;
}

}  // namespace brame
