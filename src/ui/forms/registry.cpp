/*
 * Maps each form name to the function that builds it. CreateForm looks a name up, builds the form
 * and adds its hints, and FormNames lists every known name.
 */
#include <functional>
#include <map>

#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {
using Maker = std::unique_ptr<Form> (*)(Session&);
// Built once, on the first call, and shared by both lookups below.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        {"FIniCiaL", MakeStartScreen}, {"FNiVeL", MakeLevelScreen},      {"Form1", MakeBoard},
        {"OPCompRa", MakeLotPurchase}, {"OpVenDa", MakeLotSale},         {"TaBela", MakeHoldingsTable},
        {"Form2", MakeQuotaDialog},    {"FViToRia", MakeVictoryScreen}, {"frmAbout", MakeAboutBox},
        {"BKorVal", MakeBankWindow},
        {"FFunCaP", MakeCapitalFundDialog}, {"InVesTiR", MakeInvestDialog}, {"ResGataR", MakeRedeemDialog},
        {"FOuRo", MakeGoldPurchase},   {"FDoLar", MakeDollarPurchase},  {"FTBkS", MakeTbkPurchase},
        {"FMerCaD", MakeGoodsDesk},    {"NTProM", MakePromissoryNote},
        {"FRMLucRo", MakeRemittanceDialog},
        {"FTCreDiT", MakeCreditTitleDialog}, {"FDebenTuRe", MakeDebentureDialog}, {"FAPoliCe", MakePolicyDialog},
        {"FGraficos", MakeChartsWindow},
    };
    return makers;
}
}  // namespace

std::unique_ptr<Form> CreateForm(Session& session, const std::string& name) {
    auto it = Makers().find(name);
    // An unknown name gives nullptr, which callers must check for.
    if (it == Makers().end()) return nullptr;
    auto form = it->second(session);
    // Every form created here gets its hints added before it is returned.
    AddFormHints(*form);
    return form;
}

const std::vector<std::string>& FormNames() {
    // Names come out in std::map key order, so sorted, and the list is built only once.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, maker] : Makers()) v.push_back(name);
        return v;
    }();
    return names;
}

}  // namespace korval
