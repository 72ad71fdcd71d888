/* Holds the same two words of text, no C code. */
sscc output
