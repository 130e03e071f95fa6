// The yardstick for start-up: a plain reader of the three database files that only reads them line by line
// and splits each line at its commas, keeping every field. ostravane-cli, from start to its first roster,
// should cost no more than this.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    std::size_t fields = 0;
    std::size_t lines = 0;
    for (const char* name : {"aerodata.dat", "mechdata.dat", "vehdata.dat"}) {
        std::ifstream in(folder + "/" + name);
        if (!in) {
            std::fprintf(stderr, "%s/%s: cannot be opened\n", folder.c_str(), name);
            return 1;
        }
        std::vector<std::vector<std::string>> table;
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string>& row = table.emplace_back();
            std::size_t start = 0;
            for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
                row.push_back(line.substr(start, comma - start));
            }
            row.push_back(line.substr(start));
            fields += row.size();
        }
        lines += table.size();
    }
    std::printf("%zu lines, %zu fields\n", lines, fields);
    return 0;
}
