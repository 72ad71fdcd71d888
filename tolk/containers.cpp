#include "tolk/containers.h"

namespace tolk {

std::ostream &operator<<(std::ostream &out, const IndexDArray &list) {
    for (int i = 0; i < list.Length(); i++)
        out << (i ? "," : "") << list[i];
    return out;
}

std::ostream &operator<<(std::ostream &out, const IntList &list) {
    for (int i = 0; i < list.Length(); i++)
        out << (i ? ", " : "") << list[i];
    return out;
}

}  // namespace tolk
