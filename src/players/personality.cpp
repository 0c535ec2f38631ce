#include "players/personality.h"

#include "players/personalities.h"

namespace korval {

namespace {
struct Named {
    PersonalityKind kind;
    const char* name;
    const char* proposed;
};
constexpr Named kNames[] = {
    {PersonalityKind::Passivo, "passivo", "Passivo"},
    {PersonalityKind::Cauteloso, "cauteloso", "Cauteloso"},
    {PersonalityKind::Arrojado, "arrojado", "Arrojado"},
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

std::unique_ptr<Personality> Personality::Make(PersonalityKind kind, Seat seat, std::uint64_t seed) {
    switch (kind) {
        case PersonalityKind::Cauteloso: return MakeCauteloso(seat, seed);
        case PersonalityKind::Arrojado: return MakeArrojado(seat, seed);
        case PersonalityKind::Passivo: break;
    }
    return MakePassivo(seat, seed);
}

}  // namespace korval
