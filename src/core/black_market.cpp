/*
 * Runs the black market. Each pregão, OfferBlackMarketDeal either ages the offer on show or draws
 * a new phrase, company and price, and moves the dealer on; the stage lives in the board's tag
 * through board_flags. AcceptBlackMarketDeal asks the current player to confirm, charges the
 * price, then credits a result drawn by the dealer at DealerIndex. A RuleError from reading a
 * board amount goes to Skip instead of escaping.
 */
#include "core/black_market.h"

#include <array>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

constexpr std::array<const char*, 7> kPhrases = {
    "de apoio comercial à",   "creditícia em favor da", "de empréstimo à empresa",
    "financeira solicitada pela empresa", "de compra de títulos", "de aquisição de títulos imobiliários da",
    "de resgate de dívidas da empresa"};

constexpr std::array<const char*, 30> kCompanies = {
    "Ebvo",  "Wagmoh", "Uptil",  "Uhko",   "Akti",    "Ehvenra", "Niterfa", "Zicgo", "Nahjay", "Olusfi",
    "Povnevok", "Dodru", "Wirpi", "Rimhi", "Nalr",   "Enxayo",  "Ladba",   "Ahmqui", "Olkusya", "Ohkulb",
    "Winvo", "Selbaa", "Milga",  "Nuwki",  "Zusjed",  "Igmo",    "Pulnut",  "Redamko", "Zedka", "Nanv"};

// One dealer's payout rule. For a draw r in [0,1), g = IntPart(n*r), so Kid + (153, -68) pays from
// -6800 to 8400, and a negative result takes money away.
struct Dealer {
    const char* text;
    int n;       // draws g in 0..n-1
    int offset;  // result = (g + offset) x 100
    bool nameBonus;
};

constexpr std::array<Dealer, 5> kDealers = {{
    {"Kid + : a operação foi concluída por ", 153, -68, true},
    {"Verônica : a operação foi concluída por ", 68, -25, true},
    {"Álvaro : a operação foi concluída por ", 30, 4, false},
    {"Elias : a operação foi concluída por ", 92, -38, true},
    {"Samuelson : a operação foi concluída por ", 35, 0, false},
}};

const char* const kAskTitle = "KORVAL-III \"Só o seu dinheiro nos interessa !\" ";

// A player whose name begins with the secret prefix gets 2500 more.
void ApplyNameBonus(const Game& g, Money& result) {
    const int p = g.s.CurrentPlayer;
    if (g.s.PlayerButton[p].Text().rfind("Meridan", 0) == 0 && g.s.IsInGame(p)) result += Money::Whole(2500);
}

}  // namespace

void OfferBlackMarketDeal(Game& g) {
    GameState& s = g.s;
    const BlackMarketStage stage = BlackMarketStageOf(s);
    // A fresh offer is only marked old and stays on show for one more pregão; the next call
    // replaces it.
    if (stage == BlackMarketStage::NewOffer) {
        SetBlackMarketStage(s, BlackMarketStage::OldOffer);
        return;
    }
    // Any tag other than the three known ones leaves the board as it is.
    if (stage != BlackMarketStage::NoOffer && stage != BlackMarketStage::OldOffer) return;
    s.DealerPicture.field().picture = s.DealerIndex;
    // The picture takes the index before it moves on; the modulo keeps the index in 0..4, inside
    // kDealers.
    s.DealerIndex = static_cast<std::uint8_t>((s.DealerIndex + 1) % 5);
    const char* phrase = kPhrases[static_cast<std::size_t>(IntPart(7 * g.Rnd()))];
    const char* company = kCompanies[static_cast<std::size_t>(IntPart(30 * g.Rnd()))];
    s.BlackMarketOffer.SetTextOf({"Operação ", phrase, " ", company});
    // For r = 0.5, IntPart(16) + 3 = 19, which gives a price of 1900; prices run from 300 to 3400.
    Write(s.BlackMarketPrice, Money::Whole((IntPart(32 * g.Rnd()) + 3) * 100), TextForm::Grouped);
    SetBlackMarketStage(s, BlackMarketStage::NewOffer);
}

bool WalletCoversOffer(const Game& g, int p) {
    const Money price = ReadMoney(g.s.BlackMarketPrice);
    return Wallet(g, p) >= price;
}

void AcceptBlackMarketDeal(Game& g) {
    GameState& s = g.s;
    const int p = s.CurrentPlayer;
    if (!s.IsInGame(p)) return;
    // A click with nothing on show draws an offer first, so the price read below is that new one.
    if (BlackMarketStageOf(s) == BlackMarketStage::NoOffer) OfferBlackMarketDeal(g);
    try {
        const Money price = ReadMoney(s.BlackMarketPrice);
        // A wallet too small for the price ends the click silently, before any question is asked.
        if (!WalletCoversOffer(g, p)) return;
        const std::string question =
            Name21(s.PlayerNames[p]) + ",\nVocê confirma a opção de aceitar a oferta do mercado negro?";
        if (g.ui->MsgBox(Icon::Question, Buttons::YesNoCancel, kAskTitle, question) != Answer::Yes) return;
        const Dealer& dealer = kDealers[s.DealerIndex];
        Money result = Money::Whole((IntPart(dealer.n * g.Rnd()) + dealer.offset) * 100);
        if (dealer.nameBonus) ApplyNameBonus(g, result);
        s.BlackMarketOffer.SetText(dealer.text + FormatMoney(result, TextForm::Grouped) + " korvals.");
        // The price and the result are two separate writes. The result can be negative, so a deal
        // may cost more than the price.
        SetWallet(g, p, Wallet(g, p) - price, TextForm::Grouped);
        SetWallet(g, p, Wallet(g, p) + result, TextForm::Grouped);
        // Going back to NoOffer makes the next pregão or click draw a new offer.
        SetBlackMarketStage(s, BlackMarketStage::NoOffer);
    } catch (const RuleError& e) {
        Skip(g, "AcceptBlackMarketDeal", e.what());
    }
}

}  // namespace korval
