/*
 * Entry point of the command-line tool; all work is in CliMain.
 */
#include <iostream>

#include "app/Cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return ostravane::CliMain(argc, argv, std::cout, std::cerr);
}
