/* The entry of a text simulator: generated simulation code linked with this object and the
 * simulator libraries runs in a terminal or a script.
 *
 *     m_tsim [-version] [-info] [-help] [file|-]...
 *
 * reads the command files in order ("-" is standard input; none: standard input); -version, -info
 * and -help answer on the error stream and end it. */
#include "kiv/text_simulator.h"

int main(int argc, char **argv) { return Simul(argc, argv); }
