// korval-script: plays a game from a text script, without any window.
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include "script/driver.h"
#include "ui/words.h"

int main(int argc, char** argv) {
    std::string file;
    long long seed = -1;
    bool keepGoing = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed") {
            // Digits only, and no more than the seed can hold.
            if (i + 1 == argc ||
                !korval::ParseWholeNumber(argv[++i], 0, std::numeric_limits<long long>::max(), seed)) {
                std::cerr << "korval-script: --seed needs a whole number from 0 to "
                          << std::numeric_limits<long long>::max() << "\n";
                return 2;
            }
        } else if (arg == "--keep-going") {
            keepGoing = true;
        } else if (arg == "--trace") {
            trace = true;
        } else if (file.empty()) {
            file = arg;
        } else {
            file.clear();
            break;
        }
    }
    if (file.empty()) {
        std::cerr << "usage: korval-script [--seed N] [--keep-going] [--trace] FILE|-\n";
        return 2;
    }
    std::ifstream stream;
    if (file != "-") {
        stream.open(file);
        if (!stream) {
            std::cerr << "korval-script: cannot read " << file << "\n";
            return 2;
        }
    }
    std::istream& in = file == "-" ? std::cin : stream;
    korval::ScriptDriver driver(in, std::cout);
    if (seed >= 0) driver.Seed(static_cast<std::uint64_t>(seed));
    if (keepGoing) driver.KeepGoing();
    if (trace) driver.Trace();
    return driver.Run(std::cerr);
}
