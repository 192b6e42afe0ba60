// The program's command line: with no arguments the screen program, else the
// options and subcommands. Returns the exit status.
#pragma once

int CommandLineMain(int argc, char** argv);
