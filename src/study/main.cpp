// korval-study: plays many games of computer players without any window and
// prints who won, who went bankrupt, how rich each seat ended and how the
// games ended.
//
//   korval-study --games 10000 --players cauteloso,arrojado --level 35 --seed 1 --jobs 2
//                [--max-pregoes 2000] [--csv FILE] [--script FILE]
//
// --script writes the first game as a korval-script that replays it;
// --all-levels plays the study at every level and prints a Markdown table.
// --resume-at plays each game also saved and resumed at those pregões and
// counts the games whose future changed (0 expected).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "study/study.h"

namespace {

int Usage() {
    std::cerr << "uso: korval-study [--games N] [--players P1,P2[,P3]] [--level N] [--seed N] [--jobs N]\n"
                 "                  [--max-pregoes N] [--csv ARQUIVO] [--script ARQUIVO]\n"
                 "                  [--all-levels] [--resume-at P1,P2,...]\n"
                 "personalidades: cauteloso, arrojado, passivo\n";
    return 2;
}

bool Whole(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return *text != '\0' && *end == '\0' && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    korval::StudyOptions o;
    o.seats = {korval::PersonalityKind::Cauteloso, korval::PersonalityKind::Arrojado};
    std::string csv, script;
    bool allLevels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        ++i;
        if (!value && arg != "--all-levels") return Usage();
        long long n = 0;
        if (arg == "--all-levels") {
            allLevels = true;
            --i;
            continue;
        }
        if (arg == "--games" && Whole(value, 1, 100000000, n)) o.games = static_cast<long>(n);
        else if (arg == "--level" && Whole(value, 7, 56, n) && n % 7 == 0) o.level = static_cast<int>(n);
        else if (arg == "--seed" && Whole(value, 0, (1LL << 53), n)) o.seed = static_cast<std::uint64_t>(n);
        else if (arg == "--jobs" && Whole(value, 1, 256, n)) o.jobs = static_cast<int>(n);
        else if (arg == "--max-pregoes" && Whole(value, 1, 1000000, n)) o.maxPregoes = static_cast<long>(n);
        else if (arg == "--csv") csv = value;
        else if (arg == "--script") script = value;
        else if (arg == "--resume-at") {
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ','))
                if (Whole(item.c_str(), 1, 1000000, n)) o.resumeAt.push_back(static_cast<long>(n));
                else return Usage();
            if (o.resumeAt.empty()) return Usage();
        }
        else if (arg == "--players") {
            o.seats.clear();
            std::stringstream list(value);
            std::string name;
            while (std::getline(list, name, ',')) {
                const auto kind = korval::PersonalityByName(name);
                if (!kind) {
                    std::cerr << "korval-study: personalidade desconhecida: " << name << "\n";
                    return 2;
                }
                o.seats.push_back(*kind);
            }
            if (o.seats.empty() || o.seats.size() > 3) return Usage();
        } else {
            return Usage();
        }
    }
    if (!script.empty()) {
        // The first game as a script that korval-script replays.
        korval::TableSetup setup;
        setup.seats = o.seats;
        setup.level = o.level;
        setup.seed = korval::GameSeed(o.seed, 0);
        setup.maxPregoes = o.maxPregoes;
        korval::Recorder recorder(script, setup.seed);
        setup.recorder = &recorder;
        korval::HeadlessTable(setup).Play();
        if (!recorder.Flush()) {
            std::cerr << "korval-study: não foi possível gravar " << script << "\n";
            return 1;
        }
    }
    if (!o.resumeAt.empty()) {
        // Each game played whole and saved and resumed on the way: the two
        // must end the same.
        const long differ = korval::ResumedGamesThatDiffer(o);
        std::cout << "Jogos retomados com outro futuro: " << differ << " de " << o.games << "\n";
        return differ == 0 ? 0 : 1;
    }
    if (allLevels) {
        // The README's table: every level of the level screen, easiest first.
        std::vector<korval::LevelStudy> levels;
        for (int level : {49, 42, 35, 28, 21, 14, 7}) {
            o.level = level;
            levels.push_back({level, korval::PlayStudy(o)});
        }
        korval::PrintLevelsTable(std::cout, o, levels);
        return 0;
    }
    const auto games = korval::PlayStudy(o);
    korval::PrintStudyTable(std::cout, o, games);
    if (!csv.empty()) {
        std::ofstream file(csv, std::ios::trunc);
        korval::WriteStudyCsv(file, o, games);
        file.close();
        if (!file) {
            std::cerr << "korval-study: não foi possível gravar " << csv << "\n";
            return 1;
        }
    }
    return 0;
}
