/*
 * Runs the timed lot auction. OpenAuction names a lot and sets a random opening bid and a
 * 90-second countdown. BidOnLot raises the bid by kBidStep and resets the countdown to 13, and
 * TickLotAuction counts down once a second. At zero the leader pays the bid, AuctionSettling is
 * set, and RunLotAuction routes to SettleAuction, where the bank pays the leader the bid plus a
 * random margin. The leader, bid and seconds live in board captions and are read again at each
 * step.
 */
#include "markets/shares/lot_auction.h"

#include <array>

#include "core/board_flags.h"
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

constexpr int kAuctionSeconds = 90;
constexpr int kSecondsAfterBid = 13;

// The player leading the bid, 0 for none; a count that names no seat leads nothing.
int Leader(const GameState& s) {
    const double leader = ReadCount(s.AuctionLeader);
    // A count from 0 to kLastPlayer is returned as it is, 0 meaning no leader. Anything else gives
    // -1, which IsPlayer rejects, so no wallet moves.
    return leader > -1 && leader < kLastPlayer + 1 ? static_cast<int>(leader) : -1;
}
bool IsPlayer(int p) { return p >= kFirstPlayer && p <= kLastPlayer; }

void OpenAuction(Game& g) {
    GameState& s = g.s;
    // The kind is drawn from entries 0 to 2 and the qualifier from entries 3 to 9.
    const char* kind = kAuctionTitleKinds[static_cast<std::size_t>(IntPart(3 * g.Rnd()))];
    const char* qualifier = kAuctionTitleKinds[static_cast<std::size_t>(IntPart(7 * g.Rnd() + 3))];
    // Made in the name's own room: a new name each pregão allocates nothing.
    s.AuctionPaperName.assign(kind).append(" ").append(qualifier).append(" ");
    // The issuer index walks the 35 names in order, wrapping from 34 back to 0.
    s.AuctionPaperName.append(kAuctionNames[s.AuctionIssuerIndex % 35]);
    s.AuctionIssuerIndex = static_cast<std::uint8_t>((s.AuctionIssuerIndex + 1) % 35);
    s.AuctionNotice.SetText(s.AuctionPaperName);
    s.AuctionCountdown = kAuctionSeconds;
    s.AuctionSeconds.SetText(std::to_string(kAuctionSeconds));
    // IntPart(40 x Rnd + 10) is 10 to 49, so the opening bid is 1000 to 4900 in steps of 100.
    s.AuctionMargin = static_cast<std::int16_t>(IntPart(40 * g.Rnd() + 10) * 100);
    Write(s.AuctionBid, Money::Whole(s.AuctionMargin), TextForm::Grouped);
    s.AuctionLeader.SetText("0");
    SetAuctionRunning(s, true);
}

// The bank buys the lot back at the final bid plus a margin of -1000 to +1400.
void SettleAuction(Game& g) {
    GameState& s = g.s;
    // IntPart(25 x Rnd) is 0 to 24, giving -1000 to 1400 in hundreds. With no leader, 500 is added
    // and the result is capped at 1500.
    s.AuctionMargin = static_cast<std::int16_t>(IntPart(25 * g.Rnd()) * 100 - 1000);
    const int leader = Leader(s);
    if (leader == 0) {
        s.AuctionMargin = static_cast<std::int16_t>(s.AuctionMargin + 500);
        if (s.AuctionMargin > 1500) s.AuctionMargin = 1500;
    }
    Step(g, "SettleAuction", [&] {
        const Money bid = ReadMoney(s.AuctionBid);
        s.AuctionNotice.SetText("O Banco Korval recomprou o lote por " +
                                FormatMoney(bid + Money::Whole(s.AuctionMargin), TextForm::Grouped));
        // Without a leading player the notice still shows the buyback price, but no wallet is
        // credited.
        if (IsPlayer(leader))
            SetWallet(g, leader, Wallet(g, leader) + bid + Money::Whole(s.AuctionMargin), TextForm::Grouped);
    });
    // Cleared so that the next RunLotAuction opens a fresh auction.
    s.AuctionSettling = false;
}

}  // namespace

void RunLotAuction(Game& g) {
    if (g.s.AuctionSettling)
        SettleAuction(g);
    else
        OpenAuction(g);
}

namespace {
// The bid one step above the current one; throws when the board holds no amount.
Money NextBid(const GameState& s) { return ReadMoney(s.AuctionBid) + kBidStep; }
bool CoversNextBid(const Game& g, int p) {
    const Money bid = NextBid(g.s);
    return Wallet(g, p) >= bid;
}
}  // namespace

bool MayBid(const Game& g, int p) {
    if (!AuctionRunning(g.s)) return false;
    try {
        return CoversNextBid(g, p);
    } catch (const RuleError&) {
        return false;
    }
}

void BidOnLot(Game& g, int p) {
    GameState& s = g.s;
    if (!AuctionRunning(s)) return;
    Step(g, "BidOnLot", [&] {
        // The cover test is repeated here, so a call made without MayBid changes nothing.
        if (!CoversNextBid(g, p)) return;
        const Money bid = NextBid(s);
        Write(s.AuctionBid, bid, TextForm::Grouped);
        s.AuctionCountdown = kSecondsAfterBid;
        s.AuctionSeconds.SetText(std::to_string(kSecondsAfterBid - 1));  // the board shows one less
        s.AuctionLeader.SetText(std::to_string(p));
        g.ui->PlayCue("Calc08");
    });
}

void TickLotAuction(Game& g) {
    GameState& s = g.s;
    // The countdown stops at zero instead of going negative.
    if (s.AuctionCountdown > 0) --s.AuctionCountdown;
    s.AuctionSeconds.SetText(std::to_string(s.AuctionCountdown));
    if (s.AuctionCountdown != 0) return;
    const int leader = Leader(s);
    if (IsPlayer(leader))
        Step(g, "TickLotAuction", [&] { SetWallet(g, leader, Wallet(g, leader) - ReadMoney(s.AuctionBid), TextForm::Grouped); });
    g.ui->PlayCue("Calc11");
    s.AuctionSettling = true;
    RunLotAuction(g);
    // By this point RunLotAuction has seen AuctionSettling and settled rather than opened a new
    // auction.
    SetAuctionRunning(s, false);
}

}  // namespace korval
