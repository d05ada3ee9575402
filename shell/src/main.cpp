/*
 * Passes the arguments to run_shell, which ends the process itself.
 */
#include "lib/shell.hpp"

int main(int argc, char** argv) { fyx::run_shell(argc, argv); }
