// Form1: the board, the game's one main window. Its state-bearing controls
// show fields of GameState; its handlers route clicks to the rules.
#include "bank/credit_lines.h"
#include "bank/credit_titles.h"
#include "bank/insurance.h"
#include "board/current_player.h"
#include "board/keyboard.h"
#include "core/black_market.h"
#include "core/board_flags.h"
#include "core/end_of_game.h"
#include "core/game.h"
#include "turn/new_game.h"
#include "turn/pregao.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "markets/commodities/goods_desk.h"
#include "markets/commodities/promissory_notes.h"
#include "markets/commodities/investment_funds.h"
#include "markets/shares/lot_auction.h"
#include "markets/shares/lots.h"
#include "markets/shares/quotas.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Checked in onKeyDown before the key is handed on to HandleBoardKey, so pressing it opens the
// charts and still reaches the shared keyboard handling.
constexpr int kKeyF2 = 113;  // opens the charts window

// Builds the board in three steps in its constructor: layout, binding to game-state fields, then
// handlers. After that, every click or key is passed on to a rule function or opens another form
// by name.
class Board : public Form {
public:
    // The order is required: the binding loop can only reach controls LayOut has already created,
    // and Wire attaches handlers to those same names. A control whose name BoardField does not
    // know keeps what the layout gave it.
    explicit Board(Session& s) : Form(s, "Form1") {
        f = &g.s.Board;
        // Sizes and positions here and in LayOut share one unit with ScreenWidthTwips and
        // ScreenHeightTwips, which onLoad subtracts them from to centre the window.
        width = 9075;
        height = 6270;
        picture = "board";
        // With keyPreview, the form's onKeyDown sees keystrokes even while a button or cell holds
        // the focus, which the F2 shortcut relies on.
        keyPreview = true;
        closable = true;
        // "KORVAL" has no action in the game: it shows greyed.
        menuLayout = {"-", kInvestItem, kRedeemItem, "-", "KORVAL"};
        LayOut();
        // Every property of a bound control, its pointer included, is the
        // game state's: the layout above only places and dresses the controls.
        for (auto& c : Controls())
            if (Field* field = g.s.BoardField(c->name)) c->f = field;
        Wire();
    }

private:
    // Every box starts with empty text in black; what it shows comes from the game-state field
    // bound to it in the constructor. It returns the control so callers can adjust the font in the
    // same statement.
    Control& Box(const std::string& name, int l, int t, int w, int h, Align align = Align::Center, bool bold = false) {
        Control& c = Label(*this, name, l, t, w, h, "", colors::Black, align);
        c.font.bold = bold;
        c.border = true;
        return c;
    }

    // Every name given here is looked up again by BoardField, by Wire and by the hint functions,
    // so renaming a control means renaming it in all of them.
    void LayOut() {
        // Quota ticker, top left.
        for (int j = 0; j < 8; ++j) Box(Idx("Label1", j), 105, 90 + 270 * j, 1995, 255, Align::Center, true);
        Box("Label2", 90, 2265, 2025, 240, Align::Center, true);
        // Under the featured company's row, not over its last pixels.
        Label(*this, "Label26", 90, 2505, 2025, 225, "", 0xFFFF00, Align::Center, true).font.bold = true;
        Box("Label3", 555, 2730, 1095, 270, Align::Right, true).font.size = 9.75;
        // Ten quota cells, numbered 1 to 10 as ClickQuotaCell and the hints expect, in two rows of
        // five: cell 7 gives row 1, column 1, so left 510 and top 3315.
        for (int c = 1; c <= 10; ++c) {
            const int row = (c - 1) / 5, col = (c - 1) % 5;
            Box(Idx("Label5", c), 105 + 405 * col, 3045 + 270 * row, 390, 255, Align::Center, true);
        }

        // Black market, bottom left.
        Control& dealer = Add(ControlKind::PictureBox, "Picture2", 120, 3960, 555, 705);
        dealer.picture = "dealers";
        dealer.cells = 5;
        Box("Label15", 705, 3960, 1515, 825, Align::Left).font.size = 7.5;
        Box("Label16", 1125, 4785, 1095, 255, Align::Right, true);
        Button(*this, "Command6", 120, 4680, 555, 375, "Ok").font.bold = true;

        // Bank, pregão number, exit.
        Control& bank = Label(*this, "Label28", 90, 5235, 1185, 960, "", colors::Black, Align::Left, true);
        bank.own.pointer = Pointer::Hand;
        Box("Label17", 1470, 5415, 735, 285, Align::Center, true).font.size = 9.75;
        Add(ControlKind::Image, "Image2", 1530, 5745, 480, 420).picture = "exit";
        // The charts window's icon, on the bare board beside the exit plate,
        // clear of the "Pregão n." caption.
        Control& charts = Add(ControlKind::Image, "ImgGraficos", 2040, 5805, 210, 210);
        charts.picture = "charts";
        charts.own.pointer = Pointer::Hand;

        // Lot auction, top middle.
        Box("Label18", 2340, 225, 2460, 510, Align::Center, true);
        Box("Label23", 2370, 735, 390, 285, Align::Center, true);
        Box("Label20", 3405, 735, 1395, 285, Align::Right, true);
        // The captions name each bid button's keys; Command10 to Command12 belong to players 1 to
        // 3, matching the 9 + p naming that Wire and the hints use.
        const char* bids[3] = {"1 z", "2 x", "3 c"};
        for (int p = 0; p < 3; ++p)
            Button(*this, "Command" + std::to_string(10 + p), 2370 + 525 * p, 1065, 495, 375, bids[p]).font.bold = true;
        Box("Label8", 4155, 1125, 645, 315, Align::Center, true).font.size = 12;
        // Never drawn, so it takes no size; each tick goes to TickLotAuction through Wire.
        Control& timer = Add(ControlKind::Timer, "Timer1", 4800, 1125, 0, 0);
        timer.interval = 1000;

        // Funds, top right.
        const int rows[4] = {0, 480, 765, 1050};
        for (int p = 1; p <= 3; ++p) {
            const std::string n = std::to_string(p);
            // Each player's row gets its Ultra, Federal and Mercantil boxes at three fixed lefts;
            // the names built here, such as Op2, reappear in InvestmentCells and the hints.
            for (auto [name, x] : {std::pair{"UoP", 5025}, {"Op", 6360}, {"FMoP", 7695}}) {
                Box(name + n, x, rows[p], 1245, 255, Align::Right, true);
            }
        }
        Label(*this, "Label11", 5130, 75, 1035, 225, "", colors::White, Align::Center, true).font.bold = true;
        Label(*this, "Label22", 8040, 75, 900, 225, "", colors::White, Align::Center, true).font.bold = true;

        // World markets, middle.
        for (int k = 0; k < 3; ++k) {
            Control& icon = Add(ControlKind::Image, Idx("Image3", k), 2400 + 510 * k, 1770, 480, 480);
            icon.picture = "world" + std::to_string(k);
            Box(Idx("Label10", k + 1), 2385 + 510 * k, 2310, 510, 255, Align::Center, true);
        }
        // As with the funds, entry 0 is unused. The cell for market m and player p sits at left
        // 3960 + 1080 × (m − 1), so BiM3 for player 3 is at left 6120, top 2310.
        const int worldRows[4] = {0, 1740, 2025, 2310};
        for (int m = 1; m <= 3; ++m)
            for (int p = 1; p <= 3; ++p)
                Box(Idx(("BiM" + std::to_string(m)).c_str(), p), 3960 + 1080 * (m - 1), worldRows[p], 1050, 255,
                    Align::Right, true);
        Label(*this, "Label9", 6075, 1515, 1095, 225, "", 0xFFFF80, Align::Center, true).font.bold = true;

        // Pregão button and FUNCAP.
        Control& pregao = Button(*this, "Command7", 7260, 1545, 660, 675, "Efet. &Preg.");
        // As the default button it is pressed by Enter, one of the keys its hint lists.
        pregao.isDefault = true;
        pregao.font.bold = true;
        for (int p = 1; p <= 3; ++p) Box(Idx("Label7", p), 8070, 1770 + 270 * (p - 1), 645, 255, Align::Center, true);
        Button(*this, "Command14", 8730, 1770, 255, 795, "Inv").font.bold = true;

        // Commodities and bank papers.
        const char* prices[3] = {"LouRo", "LDoLaR", "LTBkS"};
        for (int k = 0; k < 3; ++k) {
            Box(prices[k], 7545, 2715 + 330 * k, 1080, 270, Align::Right, true);
            Button(*this, "Command" + std::to_string(k + 1), 8670, 2715 + 330 * k, 345, 270, "Inv");
        }
        Box("LTCrediT", 6975, 3705, 2040, 255, Align::Center, true);
        Box("LDeBentuRe", 6975, 4005, 2040, 255, Align::Center, true);

        // Lot table, middle.
        for (int i = 0; i < 8; ++i) {
            const int t = 3180 + 270 * i;
            Box(Idx("Label12", i), 2340, t, 2025, 255, Align::Left, true);
            Box(Idx("Label13", i), 4395, t, 600, 255, Align::Center);
            Box(Idx("Label14", i), 5025, t, 675, 255, Align::Center, true).font.size = 9.75;
        }
        Box("LCoMPra", 5835, 3585, 1035, 270, Align::Right, true);
        Box("LVenDa", 5835, 4275, 1035, 270, Align::Right, true);
        Button(*this, "Command4", 5835, 4650, 1035, 315, "Comprar").font.bold = true;
        Button(*this, "Command5", 5835, 4995, 1035, 315, "Vender").font.bold = true;

        // Players, bottom right.
        const int tops[4] = {0, 4350, 4980, 5610};
        for (int p = 1; p <= 3; ++p) {
            const std::string n = std::to_string(p);
            Button(*this, "CJoG" + n, 6900, tops[p], 1590, 285, "").font.bold = true;
            Box("CarteiRa" + n, 7020, tops[p] + 315, 1470, 285, Align::Right, true).font.size = 9.75;
            Box(Idx("Label25", p), 8550, tops[p], 420, 285, Align::Center, true);
        }

        // Current player, bottom.
        Label(*this, "LbLJogadoR", 2265, 5460, 4620, 780, "").border = true;
        Label(*this, "Label4", 2385, 5535, 765, 255, "Jogador:", colors::Black, Align::Left, true).font.bold = true;
        Box("Label21", 3165, 5520, 2415, 285, Align::Left, true);
        Button(*this, "Command9", 5670, 5505, 1125, 315, "&Tabela");
        // Named by a literal string with its index written in; Wire and the hints use this exact
        // string.
        Box("Label24(0)", 2385, 5880, 1245, 285, Align::Center, true);
        Button(*this, "Command13", 3720, 5880, 1335, 315, "    Seguro");
        // Drawn over the Seguro button: its left 3780 falls inside the button's 3720 to 5055, and
        // the caption's leading spaces leave it room.
        Add(ControlKind::CheckBox, "Check1", 3780, 5940, 210, 195);
        Button(*this, "Command8", 5160, 5880, 1635, 315, "Promissórias").font.bold = true;

        Control& mark = Add(ControlKind::Line, "Line1", 4755, 60, 30, 0);
        mark.lineWidth = 2;
    }

    void Wire() {
        onLoad = [this] {
            // For example, on a screen 11520 high, top is (11520 − 6270 − 600) / 2 = 2325; on one
            // 15360 wide, left is (15360 − 9075 + 120) / 2 = 3202 after integer division.
            top = (session.ScreenHeightTwips() - height - 600) / 2;
            left = (session.ScreenWidthTwips() - width + 120) / 2;
            // The board is loaded only after the window is placed.
            LoadBoard(g);
        };
        onKeyDown = [this](int key) {
            // There is no else here, so F2 still reaches HandleBoardKey after the charts are
            // shown.
            if (key == kKeyF2) session.Show("FGraficos");
            HandleBoardKey(g, key);
        };
        // The player buttons show whose turn it is, in that player's colour.
        mark = [this] {
            const int p = g.s.CurrentPlayer;
            return std::pair{"CJoG" + std::to_string(p), PlayerColor(p)};
        };
        // Moving over the bare board clears the world-market name set by the icons' own MouseMove
        // handlers; the check avoids rewriting an already empty field on every move.
        onMouseMove = [this] {
            if (!g.s.WorldMarketHint.Text().empty()) g.s.WorldMarketHint.SetText("");
        };
        for (int p = 1; p <= 3; ++p) {
            // For each player: the name button makes that player current, the Dv label runs
            // ClickDv whichever label was clicked, and each bid button bids for its own player
            // whoever holds the turn.
            OnClick("CJoG" + std::to_string(p), [this, p] { SelectPlayer(g, p); });
            OnClick(Idx("Label25", p), [this] { ClickDv(g); });
            OnClick("Command" + std::to_string(9 + p), [this, p] { BidOnLot(g, p); });
        }
        const char* worlds[3] = {"América", "Europa", "Ásia"};
        // Index k of this array matches Image3 index k, the order in which LayOut numbered the
        // icons.
        for (int k = 0; k < 3; ++k)
            On(Idx("Image3", k), Event::MouseMove, [this, name = worlds[k]](const EventArgs&) { g.s.WorldMarketHint.SetText(name); });
        for (int i = 0; i < 8; ++i)
            On(Idx("Label12", i), Event::MouseMove, [this, i](const EventArgs&) { SelectLotCompany(g, i); });
        for (int c = 1; c <= 10; ++c) OnClick(Idx("Label5", c), [this, c] { ClickQuotaCell(c); });
        OnClick("Command7", [this] { RunPregao(g); });
        // The guard runs first, so a refused click changes neither the pointer nor the windows.
        OnClick("Label28", [this] {
            if (!CanOpenBank(g)) return;
            session.SetBusyPointer(true);
            session.ShowModal("BKorVal");
        });
        OnClick("Command9", [this] { session.ShowModal("TaBela"); });
        OnClick("Command14", [this] {
            session.PlayCue("Calc22");
            session.ShowModal("FFunCaP");
        });
        // One handler per fund or exchange cell, each bound to its own code from InvestmentCells.
        for (const auto& [cell, code] : InvestmentCells()) OnClick(cell, [this, code] { ClickInvestmentCell(code); });
        onMenu = [this](const std::string& item) {
            if (item == kInvestItem) session.ShowModal("InVesTiR");
            if (item == kRedeemItem) session.ShowModal("ResGataR");
        };
        OnClick("Command4", [this] {
            if (CanOpenLotPurchase(g)) session.ShowModal("OPCompRa");
        });
        OnClick("Command5", [this] {
            if (CanOpenLotSale(g)) session.ShowModal("OpVenDa");
        });
        OnClick("Image2", [this] { EndGame(g); });
        // The board has no close button of its own; the one a window manager
        // gives it means "stop for now": the game stays kept for the next start.
        onCloseWindow = [this] {
            if (session.MsgBox(Icon::Question, Buttons::YesNo, "KORVAL-III",
                               "Sair agora? O jogo fica salvo e poderá ser continuado.") == Answer::Yes)
                session.StopForNow();
        };
        // Uses Show rather than ShowModal, as F2 does, so the board stays usable while the charts
        // are open.
        OnClick("ImgGraficos", [this] { session.Show("FGraficos"); });
        OnClick("Command6", [this] { AcceptBlackMarketDeal(g); });
        OnClick("Command1", [this] { OpenGoldPurchase(g); });
        OnClick("Command2", [this] { OpenDollarPurchase(g); });
        OnClick("Command3", [this] { OpenTbkPurchase(g); });
        OnClick("Label24(0)", [this] {
            if (CanOpenGoodsDesk(g)) session.ShowModal("FMerCaD");
        });
        OnClick("Command8", [this] { OpenPromissoryNotes(g); });
        OnClick("LTCrediT", [this] { OpenCreditTitles(g); });
        OnClick("LDeBentuRe", [this] { OpenDebentures(g); });
        OnClick("Command13", [this] { OpenInsurance(g); });
        // Fires once per interval set on Timer1 in LayOut.
        On("Timer1", Event::Timer, [this](const EventArgs&) { TickLotAuction(g); });
    }

    // The fund and exchange cells with their investment codes.
    static std::vector<std::pair<std::string, int>> InvestmentCells() {
        std::vector<std::pair<std::string, int>> cells;
        for (int p = 1; p <= 3; ++p) {
            const std::string n = std::to_string(p);
            cells.insert(cells.end(), {{Idx("BiM1", p), p},
                                       {Idx("BiM2", p), 20 + p},
                                       {Idx("BiM3", p), 30 + p},
                                       {"UoP" + n, 40 + p},
                                       {"Op" + n, 50 + p},
                                       {"FMoP" + n, 60 + p}});
        }
        return cells;
    }

    // Any player at the keyboard may move the money of the row clicked.
    void ClickInvestmentCell(int code) {
        const auto items = InvestmentMenu(g, code);
        if (!items.empty()) session.PopupMenu(Name(), items);
    }

    // After the first branch, owner is either 0 or the current player, so the second check returns
    // only for an unowned cell that is not free. Example: with player 1 current, a click on a cell
    // owned by player 2 only makes player 2 current; a second click then opens Form2 if a company
    // is featured.
    void ClickQuotaCell(int c) {
        GameState& s = g.s;
        // A cell of another player makes that player current.
        const int owner = QuotaCellOwner(s, c);
        if (owner != 0 && owner != s.CurrentPlayer) {
            if (s.IsInGame(owner)) SelectPlayer(g, owner);
            return;
        }
        if (!QuotaCellFree(s, c) && owner != s.CurrentPlayer) return;
        if (s.IsInGame(s.CurrentPlayer) && QuotaCompanyFeatured(s)) {
            session.PlayCue("Calc22");
            session.ShowModal("Form2");
        }
    }
};

}  // namespace

// The only way to obtain a Board from outside this file, since the class lives in an anonymous
// namespace.
std::unique_ptr<Form> MakeBoard(Session& s) { return std::make_unique<Board>(s); }

}  // namespace korval
