/*
 * Maps each personality kind to its word, its proposed seat name and its start-screen clicks,
 * using one table that every lookup scans in order. A kind missing from the table falls back to
 * "passivo", "Computador" or 0 clicks, and Make builds a Passivo for any kind it does not name.
 */
#include "players/personality.h"

#include "players/personalities.h"

namespace korval {

namespace {
struct Named {
    PersonalityKind kind;
    const char* name;
    const char* proposed;
    // The clicks that make a seat this kind; as a string it is the player button's tag.
    int boxClicks;  // also the tag of the player button
};
constexpr Named kNames[] = {
    {PersonalityKind::Passivo, "passivo", "Passivo", 0},
    {PersonalityKind::Cauteloso, "cauteloso", "Cauteloso", 1},
    {PersonalityKind::Arrojado, "arrojado", "Arrojado", 2},
};
}  // namespace

std::optional<PersonalityKind> PersonalityByName(const std::string& name) {
    for (const auto& n : kNames)
        if (name == n.name) return n.kind;
    return std::nullopt;
}

const char* PersonalityName(PersonalityKind kind) {
    for (const auto& n : kNames)
        if (n.kind == kind) return n.name;
    return "passivo";
}

std::string ProposedName(PersonalityKind kind) {
    for (const auto& n : kNames)
        if (n.kind == kind) return n.proposed;
    return "Computador";
}

int ComputerBoxClicks(PersonalityKind kind) {
    for (const auto& n : kNames)
        if (n.kind == kind) return n.boxClicks;
    return 0;
}

std::optional<PersonalityKind> PersonalityByTag(const std::string& tag) {
    // Only kinds with clicks above 0 can be named by a tag, so "1" gives Cauteloso, "2" gives
    // Arrojado, and no tag gives Passivo.
    for (const auto& n : kNames)
        if (n.boxClicks > 0 && tag == std::to_string(n.boxClicks)) return n.kind;
    return std::nullopt;
}

std::unique_ptr<Personality> Personality::Make(PersonalityKind kind, Seat seat, SeatMemory& memory) {
    switch (kind) {
        case PersonalityKind::Cauteloso: return MakeCauteloso(seat, memory);
        case PersonalityKind::Arrojado: return MakeArrojado(seat, memory);
        // Passivo breaks out of the switch so that it shares the default return below.
        case PersonalityKind::Passivo: break;
    }
    return MakePassivo(seat, memory);
}

}  // namespace korval
