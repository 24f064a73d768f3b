/*
 * Passes the command line to ProgramStart, whose result becomes the exit code.
 */
#include "app/ProgramStart.h"

int main(int argc, char** argv) {
    return app::ProgramStart(argc, argv);
}
