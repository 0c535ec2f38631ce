// FAPoliCe: the SUSSEG broker's two insurance policies for the current
// player. A policy is chosen with its button (its check box shows the
// choice) and bought with "Compra a Apólice".
#include "bank/insurance.h"
#include "core/game.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Default text colour of every label made through Text; kBrokerRed marks the broker's name and the
// grace-period line.
constexpr Color kInk = 0x202040;
constexpr Color kBrokerRed = 0x800000;

// Two policies share one purchase button. Choosing a policy fills one check box and sets whether
// Command3 is enabled, and Command3 then buys whatever Chosen reads back from the boxes, so the
// boxes are the only record of the choice.
class PolicyDialog : public Form {
public:
    explicit PolicyDialog(Session& s) : Form(s, "FAPoliCe") {
        f->back = 0xF4EEDC;
        picture = "policy";
        width = 5220;
        height = 4515;
        // Wire refers to controls by the names LayOut gives them, so the layout comes first.
        LayOut();
        Wire();
    }

private:
    // Every label on this form goes through here: kInk unless told otherwise, bold only on
    // request.
    Control& Text(const std::string& name, int l, int t, int w, int h, const std::string& text,
                  Align align = Align::Left, bool bold = false, Color fore = kInk) {
        Control& c = Label(*this, name, l, t, w, h, text, fore, align, true);
        c.font.bold = bold;
        return c;
    }

    // One column per policy: its button with the check box beside it, price,
    // duration and cover.
    struct PolicyColumn {
        int left;
        const char* button;
        const char* check;
        const char* caption;
        int priceLabel, durationLabel, coverLabel;
        const char* price;
        const char* duration;
        const char* cover;
        int coverHeight;
    };

    void Column(const PolicyColumn& c) {
        Button(*this, c.button, c.left, 975, 1095, 345, c.caption).font.bold = true;
        Control& box = Add(ControlKind::CheckBox, c.check, c.left + 1185, 1050, 210, 195);
        // Disabled and transparent, the box only shows the choice; the policy buttons make it.
        box.own.enabled = false;
        box.transparent = true;
        Text(Idx("Label1", c.priceLabel), c.left, 1395, 2385, 225, c.price, Align::Left, true);
        Text(Idx("Label1", c.durationLabel), c.left, 1635, 2385, 225, c.duration);
        Text(Idx("Label1", c.coverLabel), c.left, 1890, 2385, c.coverHeight, c.cover);
    }

    void LayOut() {
        Control& broker = Text("Label1(0)", 120, 90, 4980, 285, "Corretora SUSSEG Seguros Privados.", Align::Center,
                               true, kBrokerRed);
        broker.font.size = 9.75;
        Text("Label1(1)", 120, 360, 4980, 225, "\"Conosco seu dinheiro vai longe!\"", Align::Center)
            .font.italic = true;
        Text("Label1(2)", 120, 630, 4980, 255, "APÓLICES DE SEGURO", Align::Center, true);
        // Common start of both cover texts; silver stops here, and gold goes on with its extra
        // benefits.
        const std::string cover =
            "Cobre o valor de uma remessa de lucro caso a carteira do jogador esteja com saldo negativo superior a "
            "1000 korvals";
        const std::string silverCover = cover + ".";
        const std::string goldCover = cover +
                                      ", zera a dívida de sua carteira, paga dívidas pendentes ( de crédito ) e "
                                      "deposita 800 korvals em TBK's para o segurado.";
        // Label indices differ per column (4, 6, 5 for silver; 3, 7, 8 for gold), and the gold
        // cover is 1680 high against 1000 to hold its longer text.
        Column({180, "Command2", "Check1", "  Prata", 4, 6, 5, "Valor: $ 3.200,oo ",
                "Expira em carência + 80 pregões.", silverCover.c_str(), 1000});
        Column({2700, "Command1", "Check2", "  Ouro", 3, 7, 8, "Valor: $ 7.800,oo ",
                "Expira em carência + 50 pregões.", goldCover.c_str(), 1680});
        Text("Label1(10)", 120, 3645, 4980, 225, "Carência das apólices: 10 pregões", Align::Center, true,
             kBrokerRed);
        Text("Label1(9)", 180, 3915, 780, 225, "Jogador:");
        Text("Label2", 960, 3915, 2400, 225, "", Align::Left, true);
        // Stays disabled until a policy button is clicked.
        Button(*this, "Command3", 1080, 4155, 1695, 330, "Compra a Apólice").own.enabled = false;
        Button(*this, "Command4", 2955, 4155, 1215, 330, "Cancel").isCancel = true;
    }

    void Wire() {
        onLoad = [this] {
            PlaceFromBoard(1200, 2000);
            const int p = g.s.CurrentPlayer;
            Own("Label2").text = g.s.PlayerNames[p];
            // Both policy buttons open only if the wallet covers the silver price, and gold's own
            // price is checked when it is clicked. Example: enough for silver but not for gold
            // lets gold be checked while Command3 stays disabled.
            const bool affordable = WalletCovers(g, p, kSilverPolicyPrice);
            Own("Command1").enabled = affordable;
            Own("Command2").enabled = affordable;
        };
        // Silver needs no new check, because its button was enabled only when the wallet covered
        // its price.
        OnClick("Command2", [this] { Choose(kSilverPolicy, true); });
        OnClick("Command1", [this] { Choose(kGoldPolicy, WalletCovers(g, g.s.CurrentPlayer, kGoldPolicyPrice)); });
        OnClick("Command3", [this] {
            // The dialog closes after the purchase attempt, whatever its outcome.
            BuyPolicy(g, g.s.CurrentPlayer, Chosen());
            session.Close(Name());
        });
        OnClick("Command4", [this] { session.Close(Name()); });
    }


    // Exactly one box ends up checked, and the purchase button follows purchasable.
    void Choose(int policy, bool purchasable) {
        Own("Check1").value = policy == kSilverPolicy;
        Own("Check2").value = policy == kGoldPolicy;
        Own("Command3").enabled = purchasable;
    }

    // The policy chosen is the one whose box is checked; 0 before any is.
    int Chosen() { return Own("Check1").value ? kSilverPolicy : Own("Check2").value ? kGoldPolicy : 0; }
};

}  // namespace

std::unique_ptr<Form> MakePolicyDialog(Session& s) { return std::make_unique<PolicyDialog>(s); }

}  // namespace korval
