#include "blesk/counter.h"

#include "blesk/names.h"

namespace blesk {

int Counter::max_modulus = 0;

Counter::Counter(const Index &variable) : name(NewCounterName(variable.Value())), variable(variable) {}

void Counter::InitialValue(int value) {
    initialValue = value;
    initialised = 1;
    if (value > max_modulus) max_modulus = value;
}

}  // namespace blesk
