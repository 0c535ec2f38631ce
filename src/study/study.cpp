/*
 * Plays batches of computer-only games, optionally across threads, and turns their outcomes into
 * reports. Each game's table is built from the study seed and the game's index alone, so a game
 * plays the same whichever thread runs it and in whatever order. PlayStudy stores each outcome in
 * its own slot, and ResumedGamesThatDiffer plays each game twice: once straight through, and once
 * with the resume points set. PrintStudyTable, PrintLevelsTable and WriteStudyCsv read finished
 * outcomes and write a text table, a Markdown table and CSV rows.
 */
#include "study/study.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "core/money.h"

namespace korval {

// The index is offset by one so game 0 still adds the multiplier, and the xor-shift-multiply
// rounds spread neighbouring indices far apart.
std::uint64_t GameSeed(std::uint64_t seed, long index) {
    // Kept below 2^53 so that a seed reads back exactly wherever it is shown.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return (z ^ (z >> 31)) & ((1ULL << 53) - 1);
}

namespace {

// Plays every game of the study on `jobs` threads, in any order.
template <typename Game>
void ForEachGame(const StudyOptions& o, Game&& game) {
    // Each worker claims the next index with an atomic post-increment, so every index below
    // o.games goes to exactly one call.
    std::atomic<long> next{0};
    auto work = [&] {
        // Once a claimed index reaches o.games the worker stops; with zero or negative games no
        // call is made.
        for (long i = next++; i < o.games; i = next++) game(i);
    };
    std::vector<std::thread> threads;
    // The calling thread is the last worker, so jobs of 1 or less play everything on the calling
    // thread.
    for (int j = 1; j < o.jobs; ++j) threads.emplace_back(work);
    work();
    // Joining before return keeps the captured counter, options and callback alive while any
    // worker uses them.
    for (auto& t : threads) t.join();
}

// Depends only on the options and the index, so both study functions build identical tables for
// the same game.
TableSetup SetupOf(const StudyOptions& o, long game) {
    TableSetup setup;
    setup.seats = o.seats;
    setup.level = o.level;
    setup.seed = GameSeed(o.seed, game);
    setup.maxPregoes = o.maxPregoes;
    return setup;
}

}  // namespace

std::vector<GameOutcome> PlayStudy(const StudyOptions& o) {
    // Sized before the threads start, so each thread writes only its own slot and the vector never
    // reallocates; negative game counts give an empty result.
    std::vector<GameOutcome> results(static_cast<std::size_t>(std::max(0L, o.games)));
    ForEachGame(o, [&](long i) { results[static_cast<std::size_t>(i)] = HeadlessTable(SetupOf(o, i)).Play(); });
    return results;
}

long ResumedGamesThatDiffer(const StudyOptions& o) {
    // Atomic because several workers may count a difference at once.
    std::atomic<long> differ{0};
    ForEachGame(o, [&](long i) {
        TableSetup resumed = SetupOf(o, i);
        resumed.resumeAt = o.resumeAt;
        // The straight game and the resumed one are separate tables; a game counts only if the
        // digest, winner or pregão count disagree.
        const GameOutcome a = HeadlessTable(SetupOf(o, i)).Play();
        const GameOutcome b = HeadlessTable(resumed).Play();
        if (a.digest != b.digest || a.winner != b.winner || a.pregoes != b.pregoes) ++differ;
    });
    return differ;
}

namespace {

// Rounds the real to Money and formats it with grouping.
std::string Amount(double v) { return FormatMoney(Money::FromReal(v), TextForm::Grouped); }

std::string Percent(long part, long whole) {
    char buf[32];
    // An empty whole gives 0,0%; 1 of 3 prints "33.3%", then the point becomes a comma: "33,3%".
    std::snprintf(buf, sizeof buf, "%.1f%%", whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

template <typename T>
T Quantile(std::vector<T> v, double q) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    // Nearest rank after rounding: with 10 values, q = 0.9 gives 0.9 × 9 + 0.5 = 8.6, index 8; a
    // median of 4 values takes index 2, the upper middle.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

// Counts UTF-8 characters by skipping continuation bytes, so "Vitórias" counts 8 wide; longer text
// is never cut.
std::string Pad(const std::string& s, std::size_t width, bool right = false) {
    std::size_t chars = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    const std::string fill(chars < width ? width - chars : 0, ' ');
    return right ? fill + s : s + fill;
}

}  // namespace

void PrintStudyTable(std::ostream& out, const StudyOptions& o, const std::vector<GameOutcome>& games) {
    const long n = static_cast<long>(games.size());
    out << "Jogos: " << n << "   nível: " << o.level << "   semente: " << o.seed << "\n\n";
    out << Pad("Lugar", 7) << Pad("Personalidade", 15) << Pad("Vitórias", 10, true) << Pad("Falências", 11, true)
        << Pad("Fortuna líquida mediana", 26, true) << "\n";
    for (std::size_t seat = 0; seat < o.seats.size(); ++seat) {
        long won = 0, bankrupt = 0;
        std::vector<double> fortunes;
        for (const auto& g : games) {
            // A game with fewer seats adds nothing for this seat but still counts in the
            // percentage's denominator n.
            if (seat >= g.seats.size()) continue;
            won += g.seats[seat].won;
            bankrupt += g.seats[seat].bankrupt;
            fortunes.push_back(g.seats[seat].netFortune);
        }
        out << Pad(std::to_string(seat + 1), 7) << Pad(PersonalityName(o.seats[seat]), 15)
            << Pad(Percent(won, n), 10, true) << Pad(Percent(bankrupt, n), 11, true)
            << Pad(Amount(Quantile(fortunes, 0.5)), 26, true) << "\n";
    }
    std::vector<long> lengths;
    for (const auto& g : games) lengths.push_back(g.pregoes);
    out << "\nDuração em pregões: mediana " << Quantile(lengths, 0.5) << ", 90% dos jogos até "
        << Quantile(lengths, 0.9) << "\n\nComo os jogos terminaram:\n";
    // Every ending is listed even at zero, except Stuck, which appears only when some game ended
    // that way.
    for (int e = 0; e < kEndingCount; ++e) {
        long count = 0;
        for (const auto& g : games) count += static_cast<int>(g.ending) == e;
        if (count == 0 && static_cast<Ending>(e) == Ending::Stuck) continue;
        out << "  " << Pad(EndingName(static_cast<Ending>(e)), 20) << Pad(std::to_string(count), 8, true)
            << Pad(Percent(count, n), 9, true) << "\n";
    }
}

// Levels not listed read as "?".
const char* LevelName(int level) {
    switch (level) {
        case 49: return "Aprendiz";
        case 42: return "Fácil";
        case 35: return "Médio";
        case 28: return "Difícil";
        case 21: return "Mestre";
        case 14: return "Mestre dos Mestres";
        case 7: return "Supremo";
        case 56: return "SUPERFÁCIL";
        default: return "?";
    }
}

void PrintLevelsTable(std::ostream& out, const StudyOptions& o, const std::vector<LevelStudy>& levels) {
    out << "| Nível |";
    for (std::size_t seat = 0; seat < o.seats.size(); ++seat)
        out << " " << PersonalityName(o.seats[seat]) << " (" << seat + 1 << "): vence / fale / fortuna |";
    // The separator row has one column each for the level, every seat and the lengths.
    out << " pregões (mediana, 90%) |\n|---|";
    for (std::size_t seat = 0; seat < o.seats.size(); ++seat) out << "---|";
    out << "---|\n";
    for (const auto& l : levels) {
        const long n = static_cast<long>(l.games.size());
        out << "| " << l.level << " " << LevelName(l.level) << " |";
        for (std::size_t seat = 0; seat < o.seats.size(); ++seat) {
            long won = 0, bankrupt = 0;
            std::vector<double> fortunes;
            for (const auto& g : l.games) {
                // Every game in a level must have at least o.seats.size() seats, since this reads
                // the seat without a size check.
                won += g.seats[seat].won;
                bankrupt += g.seats[seat].bankrupt;
                fortunes.push_back(g.seats[seat].netFortune);
            }
            out << " " << Percent(won, n) << " / " << Percent(bankrupt, n) << " / " << Amount(Quantile(fortunes, 0.5))
                << " |";
        }
        std::vector<long> lengths;
        for (const auto& g : l.games) lengths.push_back(g.pregoes);
        out << " " << Quantile(lengths, 0.5) << ", " << Quantile(lengths, 0.9) << " |\n";
    }
}

void WriteStudyCsv(std::ostream& out, const StudyOptions& o, const std::vector<GameOutcome>& games) {
    out << "jogo,semente,fim,vencedor,pregoes";
    for (std::size_t seat = 1; seat <= o.seats.size(); ++seat) {
        const std::string n = std::to_string(seat);
        out << ",personalidade" << n << ",venceu" << n << ",faliu" << n << ",fortuna" << n;
    }
    out << "\n";
    char buf[64];
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto& g = games[i];
        // The seed is recomputed from the row index, so it matches the game only when the games
        // are in study order, as PlayStudy returns them.
        out << i + 1 << "," << GameSeed(o.seed, static_cast<long>(i)) << "," << EndingName(g.ending) << ","
            << g.winner << "," << g.pregoes;
        // Seat columns follow each game's own seats, with the personality taken from the outcome.
        for (const auto& s : g.seats) {
            std::snprintf(buf, sizeof buf, "%.2f", s.netFortune);
            out << "," << PersonalityName(s.kind) << "," << s.won << "," << s.bankrupt << "," << buf;
        }
        out << "\n";
    }
}

}  // namespace korval
