#include "driver/program.h"

int main(int argc, char** argv) { driver::runProgram(argc, argv); }
