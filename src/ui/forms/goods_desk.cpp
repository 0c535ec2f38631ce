// FMerCaD: the goods desk. A table of the current player's gold, dollars
// and titles; each row is sold whole with its button, "Ok" leaves.
#include "core/game.h"
#include "markets/commodities/goods_desk.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

constexpr Color kCyan = 0x00FFFF;
constexpr Color kBrightGreen = 0x00FF00;
constexpr Color kYellow = 0xFFFF00;

// Placeholders shown in a row's quantity and total cells once that row has been sold.
const char* const kSoldQuantity = "   -   -   - ";
const char* const kSoldTotal = "-   -   -   ";

// Columns: row head, quantity, unit price, total, sell button.
constexpr int kHeadLeft = 120, kQtyLeft = 1260, kPriceLeft = 2580, kTotalLeft = 3840, kButtonLeft = 5280;
// Positions are in twips. Row i starts at kRowTop + kRowStep * (i - 1), so row 3 is at 840 + 840 =
// 1680.
constexpr int kTableRight = 5160, kHeadTop = 480, kRowTop = 840, kRowStep = 420;

class GoodsDesk : public Form {
public:
    explicit GoodsDesk(Session& s) : Form(s, "FMerCaD") {
        f->back = colors::Black;
        width = 6840;
        height = 2910;
        Label(*this, "Label1", 120, 120, 6600, 255, "", kCyan, Align::Center).font.bold = true;
        // Entries 0 to 2 head the rows (Label2(0) to Label2(2)); entries 3 to 5 head the columns
        // (Label2(3) to Label2(5)).
        const char* heads[6] = {"Ouro", "Dólares", "T.B.K.s", "Quantidade", "Valor unitário", "Valor total"};
        const int columns[3] = {kQtyLeft, kPriceLeft, kTotalLeft};
        for (int k = 0; k < 3; ++k) {
            Label(*this, Idx("Label2", k + 3), columns[k], kHeadTop + 60, 1200, 255, heads[k + 3], kBrightGreen,
                  Align::Center)
                .font.bold = true;
        }
        const char* sell[3] = {"Vender Ouro", "Vender dólares", "Vender TBK's"};
        for (int i = 1; i <= 3; ++i) {
            const int t = kRowTop + kRowStep * (i - 1);
            Label(*this, Idx("Label2", i - 1), kHeadLeft, t + 60, 1080, 255, heads[i - 1], kBrightGreen).font.bold = true;
            Label(*this, Idx("Label3", i), kQtyLeft, t + 60, 1200, 255, "", kBrightGreen, Align::Center).font.bold = true;
            Label(*this, Idx("Label4", i), kPriceLeft, t + 60, 1140, 255, "", kYellow, Align::Right);
            Label(*this, Idx("Label5", i), kTotalLeft, t + 60, 1260, 255, "", kCyan, Align::Right);
            // Sell buttons start disabled; Fill enables the ones CanSellGoods allows.
            Button(*this, "Command" + std::to_string(i), kButtonLeft, t + 15, 1440, 375, sell[i - 1]).own.enabled = false;
        }
        GridLines();
        Control& ok = Button(*this, "Command4", 2760, 2340, 1320, 375, "Ok");
        ok.font.bold = true;
        ok.isDefault = true;
        // Ok is both default and cancel, so Enter and Escape also pass through LeaveGoodsDesk
        // before closing.
        ok.isCancel = true;

        onLoad = [this] {
            PlaceFromBoard(4000, 2000);
            Fill();
        };
        // i is captured by value, so each button sells its own row.
        for (int i = 1; i <= 3; ++i) OnClick("Command" + std::to_string(i), [this, i] { Sell(i); });
        OnClick("Command4", [this] {
            LeaveGoodsDesk(g, g.s.CurrentPlayer);
            session.Close(Name());
        });
    }

private:
    // Five horizontal lines: one at the header top, then one 30 twips above each row, and a last
    // one below row 3 at 840 + 1260 - 30 = 2070. Three vertical lines sit 60 twips left of each
    // data column and run from the header top down to that last line.
    void GridLines() {
        const int bottom = kRowTop + 3 * kRowStep;
        for (int k = 0; k < 5; ++k) {
            const int t = k == 0 ? kHeadTop : kRowTop + kRowStep * (k - 1) - 30;
            Add(ControlKind::Line, Idx("Line1", k), kHeadLeft, t, kTableRight - kHeadLeft, 0).own.fore = kBrightGreen;
        }
        const int xs[3] = {kQtyLeft - 60, kPriceLeft - 60, kTotalLeft - 60};
        for (int k = 0; k < 3; ++k)
            Add(ControlKind::Line, Idx("Line2", k), xs[k], kHeadTop, 0, bottom - 30 - kHeadTop).own.fore = kBrightGreen;
    }

    // Runs on load for the current player. Good values 1 to 3 are taken to match the row index i.
    void Fill() {
        const int p = g.s.CurrentPlayer;
        (*this)["Label1"].own.text = Name21(g.s.PlayerNames[p]);
        for (int i = 1; i <= 3; ++i) {
            const Good good = static_cast<Good>(i);
            (*this)[Idx("Label3", i)].own.text = GoodsQuantityText(g, p, good);
            (*this)[Idx("Label4", i)].own.text = GoodsPriceText(g, good);
            // The total is written through Step, as the game reads elsewhere in these dialogs are.
            Step(g, "FMerCaD.Fill", [&] { Write((*this)[Idx("Label5", i)].own, GoodsValue(g, p, good), TextForm::Grouped); });
            (*this)["Command" + std::to_string(i)].own.enabled = CanSellGoods(g, p, good);
        }
    }

    // sold is set only after SellGoods returns inside Step. If that does not complete, the row's
    // text and button are left as they were.
    void Sell(int i) {
        bool sold = false;
        Step(g, "FMerCaD.Sell", [&] {
            SellGoods(g, g.s.CurrentPlayer, static_cast<Good>(i));
            sold = true;
        });
        if (!sold) return;
        (*this)[Idx("Label3", i)].own.text = kSoldQuantity;
        (*this)[Idx("Label5", i)].own.text = kSoldTotal;
        (*this)["Command" + std::to_string(i)].own.enabled = false;
        // After a sale, focus moves to Ok, since the sold row's button is now off.
        focus = "Command4";
    }
};

}  // namespace

std::unique_ptr<Form> MakeGoodsDesk(Session& s) { return std::make_unique<GoodsDesk>(s); }

}  // namespace korval
