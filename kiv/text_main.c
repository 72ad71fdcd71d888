/* The entry of a text simulator: generated simulation code linked with this object and the
 * simulator libraries runs in a terminal or a script.
 *
 *     m_tsim [file|-]...
 *
 * reads the command files in order ("-" is standard input; none: standard input). */
#include "kiv/text_simulator.h"

int main(int argc, char **argv) { return Simul(argc, argv); }
