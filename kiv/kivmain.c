/* The entry of a graphical simulator: linked with a program's simulation C and the runtime. */
#include "kiv/startup.h"
#include "kiv/user_init.h"

int main(int argc, char **argv) {
    KivAnswerInformationOptions(argc, argv);
    userInit();
    return KivMain(argc, argv);
}
