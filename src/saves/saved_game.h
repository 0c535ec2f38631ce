// A saved game: the whole running game as human-readable JSON, and back.
//
// The file holds every module value, every property of every board field
// (texts as the board shows them), the random generator's exact state and
// the music that plays. Reading checks every value against its range before
// anything of the running game changes; out of range is damage, never
// undefined behaviour.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korval {

struct Game;
struct GameState;

inline constexpr int kSaveFormat = 1;
inline constexpr const char* kSaveGameId = "KORVAL-III Tradorium";

// Why a file cannot be read as a saved game, in the players' words.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The refusal of a file with a wrong value, naming it: "o arquivo está
// danificado (valor inválido em history[12].Wallet(2))".
SaveError DamagedAt(const std::string& where);

// What the start screen tells of a saved game before opening it.
struct SavedGameInfo {
    std::vector<std::string> players;  // names without their padding, in seat order
    std::string pregao;                // the pregão counter as the board shows it
    bool finished = false;             // ended by the rules: never offered again
    std::string music;                 // the track that was playing, or empty
};

// The game as the text of a saved-game file.
std::string EncodeSavedGame(const Game& g, const std::string& music, bool finished);
// The same file in its three parts, for a writer that keeps the history's
// rows encoded: the head (everything up to the history), then the history
// as EncodeHistory writes it, then kSavedGameTail.
std::string EncodeSavedGameHead(const Game& g, const std::string& music, bool finished);
// The last head written for one game, and where each value and board
// field stands in it with a hash of what it was made from: the next head
// copies the entries that did not change instead of writing them again (a
// server writes a head after every action in each of its rooms).
struct SavedHeadCache {
    struct Entry {
        std::uint64_t hash = 0;
        std::uint32_t at = 0, size = 0;
    };
    std::string head;
    std::vector<Entry> entries;  // the values, then Form1 and the board's fields
};
// Makes the head again into `cache.head`, byte for byte what the function
// above writes; false when it is the same as before.
bool EncodeSavedGameHead(const Game& g, const std::string& music, bool finished, SavedHeadCache& cache);
inline constexpr const char* kSavedGameTail = "\n}\n";
// Checks `text` completely; throws SaveError and leaves `g` as it was when
// anything is out of place, else stores every value into `g` (no hook runs).
SavedGameInfo DecodeSavedGame(const std::string& text, Game& g);
// Checks `text` completely without touching any game.
SavedGameInfo InspectSavedGame(const std::string& text);

// A game ended by its rules: a victory, everyone bankrupt, the apprentice limit.
bool GameFinished(const GameState& s);
// "Ana Maria, Bianca e Carlos".
std::string JoinPlayerNames(const std::vector<std::string>& names);

}  // namespace korval
