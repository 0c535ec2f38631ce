// korval-script: plays a game from a text script, without any window.
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include "media/about.h"
#include "script/driver.h"
#include "ui/words.h"

namespace {
const char* const kUsage = "usage: korval-script [--seed N] [--keep-going] [--trace] FILE|-\n";
}  // namespace

int main(int argc, char** argv) {
    std::string file;
    // -1 means no --seed was given: ParseWholeNumber admits only 0 and up, so any seed that is
    // read leaves this at 0 or more and reaches driver.Seed.
    long long seed = -1;
    bool keepGoing = false;
    bool trace = false;
    // Options may come in any order around the script's name. The first other argument is the
    // file; a second one clears it and stops the loop, so the usage is printed and the exit status
    // is 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help and version answer at once with status 0, whatever follows on the line.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage
                      << "Joga uma partida do KORVAL-III a partir de um roteiro de texto, sem janelas, e mostra o que\n"
                         "os jogadores veriam.\n"
                         "  --seed N       fixa o gerador de números aleatórios\n"
                         "  --keep-going   relata uma linha que falha e segue adiante\n"
                         "  --trace        mostra cada passo de uma regra que foi pulado\n"
                         "  --help         mostra esta ajuda\n"
                         "  --version      mostra a versão\n";
            return 0;
        }
        if (arg == "--version") {
            std::cout << "korval-script " << korval::kVersionMajor << "." << korval::kVersionMinor << "."
                      << korval::kVersionRevision << "\n";
            return 0;
        }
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
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream stream;
    // A file of "-" reads the script from standard input and leaves the stream unopened.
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
    // The driver's result is the program's exit status; its errors go to standard error and its
    // output to standard output.
    return driver.Run(std::cerr);
}
