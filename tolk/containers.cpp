/*
 * Prints both array types with the separator between elements only: 3, 5 and 7 give "3,5,7" for
 * IndexDArray, "3, 5, 7" for IntList.
 */
#include "tolk/containers.h"

#include "tolk/plain_out.h"

namespace tolk {

std::ostream &operator<<(std::ostream &stream, const IndexDArray &list) {
    PlainOut out(stream);
    for (int i = 0; i < list.Length(); i++)
        out << (i ? "," : "") << list[i];
    return stream;
}

std::ostream &operator<<(std::ostream &stream, const IntList &list) {
    PlainOut out(stream);
    for (int i = 0; i < list.Length(); i++)
        out << (i ? ", " : "") << list[i];
    return stream;
}

}  // namespace tolk
