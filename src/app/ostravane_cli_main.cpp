#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ostravane::RunCli(args, ostravane::ExecutableFolder(argc > 0 ? argv[0] : nullptr), std::cout,
                             std::cerr);
}
