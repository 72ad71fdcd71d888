// The class of a signal declaration.
#pragma once

enum SignalClass : int {
    InputSignalClass = 0,
    ReturnSignalClass = 1,
    OutputSignalClass = 2,
    InputOutputSignalClass = 3,
    LocalSignalClass = 4,
    ExceptionSignalClass = 5
};
