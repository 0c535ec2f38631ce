#include "markets/shares/lot_auction.h"

#include <array>

#include "core/game.h"

namespace korval {

namespace {

constexpr std::array<const char*, 35> kAuctionNames = {
    "Arark",  "Segko",   "Rojeb",  "Iahle",  "Natxa",  "Yibfu",   "Kabta",     "Nimb",  "Mobor",
    "Kayibea", "Cansur", "Oohmok", "Saged",  "Jifeu",  "Vapjas",  "Hikci",     "Nibnir", "Sacxi",
    "Komalekjo", "Kudgi", "Vomwe", "Medneun", "Pusix", "Bunmb",  "Uhwabi",    "Cewfoi", "Kafnaw",
    "Lamiorx", "Upgah",  "Tuapfa", "Eboglap", "Dokowor", "Waapta", "Eucik",   "Yadbu"};

constexpr std::array<const char*, 10> kAuctionTitleKinds = {
    "Títulos", "Letras", "Ações", "de crédito", "de câmbio", "mercantis", "comerciais", "preferenciais",
    "especiais", "de importação"};

int Leader(const GameState& s) { return static_cast<int>(ReadCount(s.Label23)); }

void OpenAuction(Game& g) {
    GameState& s = g.s;
    const char* kind = kAuctionTitleKinds[static_cast<std::size_t>(IntPart(3 * g.Rnd()))];
    const char* qualifier = kAuctionTitleKinds[static_cast<std::size_t>(IntPart(7 * g.Rnd() + 3))];
    s.AuctionPaperName = std::string(kind) + " " + qualifier + " " + kAuctionNames[s.AuctionIssuerIndex % 35];
    s.AuctionIssuerIndex = static_cast<std::uint8_t>((s.AuctionIssuerIndex + 1) % 35);
    s.Label18.text = s.AuctionPaperName;
    s.AuctionCountdown = 90;
    s.Label8.text = "90";
    s.AuctionMargin = static_cast<std::int16_t>(IntPart(40 * g.Rnd() + 10) * 100);
    Write(s.Label20, Money::Whole(s.AuctionMargin), TextForm::Grouped);
    s.Label23.text = "0";
    s.Timer1.enabled = true;
}

// The bank buys the lot back at the final bid plus a margin of -1000 to +1400.
void SettleAuction(Game& g) {
    GameState& s = g.s;
    s.AuctionMargin = static_cast<std::int16_t>(IntPart(25 * g.Rnd()) * 100 - 1000);
    const int leader = Leader(s);
    if (leader == 0) {
        s.AuctionMargin = static_cast<std::int16_t>(s.AuctionMargin + 500);
        if (s.AuctionMargin > 1500) s.AuctionMargin = 1500;
    }
    Try([&] {
        const Money bid = ReadMoney(s.Label20);
        s.Label18.text =
            "O Banco Korval recomprou o lote por " + FormatMoney(bid + Money::Whole(s.AuctionMargin), TextForm::Grouped);
        if (leader >= 1 && leader <= 3)
            SetWallet(g, leader, Wallet(g, leader) + bid + Money::Whole(s.AuctionMargin), TextForm::Grouped);
    });
    s.AuctionSettling = false;
}

}  // namespace

void RunLotAuction(Game& g) {
    if (g.s.AuctionSettling)
        SettleAuction(g);
    else
        OpenAuction(g);
}

void BidOnLot(Game& g, int p) {
    GameState& s = g.s;
    if (!s.Timer1.enabled) return;
    Try([&] {
        const Money bid = ReadMoney(s.Label20) + Money::Whole(100);
        if (Wallet(g, p) < bid) return;
        Write(s.Label20, bid, TextForm::Grouped);
        s.AuctionCountdown = 13;
        s.Label8.text = "12";
        s.Label23.text = std::to_string(p);
        g.ui->PlayCue("Calc08");
    });
}

void TickLotAuction(Game& g) {
    GameState& s = g.s;
    if (s.AuctionCountdown > 0) --s.AuctionCountdown;
    s.Label8.text = std::to_string(s.AuctionCountdown);
    if (s.AuctionCountdown != 0) return;
    const int leader = Leader(s);
    if (leader >= 1 && leader <= 3)
        Try([&] { SetWallet(g, leader, Wallet(g, leader) - ReadMoney(s.Label20), TextForm::Grouped); });
    g.ui->PlayCue("Calc11");
    s.AuctionSettling = true;
    RunLotAuction(g);
    s.Timer1.enabled = false;
}

}  // namespace korval
