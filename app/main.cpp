// vantrell: models the repayment of a credit-card account, cycle by cycle.
#include "app/command_line.h"

int main(int argc, char** argv) { return CommandLineMain(argc, argv); }
