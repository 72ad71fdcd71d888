// Token numbers of the source language, as the scanner returns them and the grammar declares them.
// Any other single character is returned as its own code; 0 is the end of input.
#pragma once

enum Token {
    END_OF_INPUT = 0,
    IDENTIFIER = 257,
    STRING = 258,
    MODULE = 259, TYPE, CONSTANT, FUNCTION, PROCEDURE, SIGNAL, COMBINE, WITH, INPUT, RETURN, OUTPUT,
    INPUTOUTPUT, SENSOR, RELATION,
    IMPLIES = 273,  // =>
    NOTHING = 274, HALT,
    ASSIGN = 276,   // :=
    CALL = 277, EMIT, DO, UPTO, END, PRESENT, LOOP, IF, THEN, ELSE, ELSIF, TRAP, IN, HANDLE, EXIT, VAR,
    IMMEDIATE, SUSTAIN, REPEAT, TIMES, POSITIVE, PAUSE, AWAIT, EACH, CASE, EVERY, WATCHING, TIMEOUT,
    ABORT, WEAK, COPYMODULE, RUN,
    PARALLEL = 309,  // ||
    UNUSED_TOKEN = 310,
    TRUE_ = 311, FALSE_,
    INTEGER = 313, FLOAT, DOUBLE,
    EXEC = 316, TASK, SUSPEND, WHEN,
    EXCEPTION_VALUE = 320,  // ??
    OR = 321, AND, NOT, PRE,
    NE = 325,  // <>
    LE = 326,  // <=
    GE = 327,  // >=
    MOD = 328
};
