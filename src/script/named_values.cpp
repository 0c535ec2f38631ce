#include "script/named_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "script/history_values.h"
#include "script/words.h"

namespace korval {

std::string PrintMoney(Money m) {
    std::string text = FormatMoney(m, TextForm::PlainMoney);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::string PrintFloat(float v) {
    char buf[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // Plain form: no exponent for the values the game holds.
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.9f", static_cast<double>(v));
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

Money ReadPrintedMoney(const std::string& text) {
    std::string locale = text;
    for (char& c : locale) {
        if (c == '.') c = ',';
        else if (c == ',') throw RuleError("not a number");
    }
    return ParseMoney(locale);
}

namespace {

struct Accessor {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

double ReadNumber(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw RuleError("not a number: " + text);
    return v;
}

template <typename T>
Accessor Integer(T& ref) {
    return {[&ref] { return std::to_string(static_cast<long long>(ref)); },
            [&ref](const std::string& v) {
                const double d = ReadNumber(v);
                if (d != std::floor(d)) throw RuleError("not a whole number: " + v);
                ref = static_cast<T>(d);
            }};
}

Accessor MoneyValue(Money& ref) {
    return {[&ref] { return PrintMoney(ref); }, [&ref](const std::string& v) { ref = ReadPrintedMoney(v); }};
}

Accessor Single(float& ref) {
    return {[&ref] { return PrintFloat(ref); },
            [&ref](const std::string& v) { ref = static_cast<float>(ReadNumber(v)); }};
}

Accessor Flag(bool& ref) {
    return {[&ref] { return std::string(ref ? "True" : "False"); },
            [&ref](const std::string& v) {
                if (v != "True" && v != "False") throw RuleError("not a flag: " + v);
                ref = v == "True";
            }};
}

Accessor Text(std::string& ref) {
    return {[&ref] { return Quote(ref); },
            [&ref](const std::string& v) {
                if (v.size() < 2 || v.front() != '"' || v.back() != '"') throw RuleError("not a text: " + v);
                ref = Unquote(v);
            }};
}

std::string P(const char* base, int i) { return std::string(base) + "(" + std::to_string(i) + ")"; }

std::map<std::string, Accessor> Table(GameState& s) {
    std::map<std::string, Accessor> t;
    t["CurrentPlayer"] = Integer(s.CurrentPlayer);
    t["PlayerCount"] = Integer(s.PlayerCount);
    t["DifficultyLevel"] = Integer(s.DifficultyLevel);
    t["FundCapital"] = MoneyValue(s.FundCapital);
    t["AdministrativeFee"] = MoneyValue(s.AdministrativeFee);
    t["SelectedQuotaCompany"] = Integer(s.SelectedQuotaCompany);
    t["SelectedLotCompany"] = Integer(s.SelectedLotCompany);
    t["SelectedInvestment"] = Integer(s.SelectedInvestment);
    t["RemittanceCooldown"] = Integer(s.RemittanceCooldown);
    t["RemittanceCycle"] = Integer(s.RemittanceCycle);
    t["CreditTitleCycle"] = Integer(s.CreditTitleCycle);
    t["PreviousTbkTotal"] = Integer(s.PreviousTbkTotal);
    t["PreviousWalletTotal"] = MoneyValue(s.PreviousWalletTotal);
    t["AuctionCountdown"] = Integer(s.AuctionCountdown);
    t["AuctionSettling"] = Flag(s.AuctionSettling);
    t["AuctionIssuerIndex"] = Integer(s.AuctionIssuerIndex);
    t["AuctionPaperName"] = Text(s.AuctionPaperName);
    t["AuctionMargin"] = Integer(s.AuctionMargin);
    t["DealerIndex"] = Integer(s.DealerIndex);
    t["ScratchRate"] = Single(s.ScratchRate);
    t["ScratchAmount"] = MoneyValue(s.ScratchAmount);
    t["DebentureIssue.DebentureTerm"] = Integer(s.DebentureIssue.debentureTerm);
    t["DebentureIssue.RedemptionValue"] = MoneyValue(s.DebentureIssue.redemptionValue);
    for (int p = 1; p <= 3; ++p) {
        t[P("PlayerNames", p)] = Text(s.PlayerNames[p]);
        t[P("GoldGrams", p)] = Integer(s.GoldGrams[p]);
        t[P("DollarHoldings", p)] = MoneyValue(s.DollarHoldings[p]);
        t[P("TbkHoldings", p)] = Integer(s.TbkHoldings[p]);
        t[P("CreditTitleHoldings", p)] = Single(s.CreditTitleHoldings[p]);
        t[P("PromissoryDebt", p)] = MoneyValue(s.PromissoryDebt[p]);
        t[P("PolicyCountdown", p)] = Integer(s.PolicyCountdown[p]);
        const std::string loan = P("Loans", p);
        t[loan + ".CreditLine"] = Integer(s.Loans[p].creditLine);
        t[loan + ".TermCode"] = Integer(s.Loans[p].termCode);
        t[loan + ".Installment"] = MoneyValue(s.Loans[p].installment);
        t[loan + ".BlockedTbks"] = Integer(s.Loans[p].blockedTbks);
        t[P("DebentureIssue.DebentureUnits", p)] = Integer(s.DebentureIssue.debentureUnits[p]);
        for (int i = 0; i < 8; ++i)
            t["LotHoldings(" + std::to_string(i) + "," + std::to_string(p) + ")"] = Integer(s.LotHoldings[i][p]);
    }
    for (int i = 0; i < 9; ++i) {
        const std::string company = P("QuotaCompanies", i);
        t[company + ".Name"] = Text(s.QuotaCompanies[i].name);
        t[company + ".Price"] = MoneyValue(s.QuotaCompanies[i].price);
        for (int p = 1; p <= 3; ++p) t[company + P(".Quotas", p)] = Integer(s.QuotaCompanies[i].quotas[p]);
    }
    return t;
}

}  // namespace

struct NamedValues::Impl {
    explicit Impl(GameState& state) : s(state), table(Table(state)) {}
    GameState& s;
    std::map<std::string, Accessor> table;
};

NamedValues::NamedValues(GameState& s) : impl_(std::make_unique<Impl>(s)) {}
NamedValues::~NamedValues() = default;

std::optional<std::string> NamedValues::Get(const std::string& name) const {
    auto it = impl_->table.find(name);
    if (it == impl_->table.end()) return HistoryValue(impl_->s, name);
    return it->second.get();
}

bool NamedValues::Set(const std::string& name, const std::string& value) {
    auto it = impl_->table.find(name);
    if (it == impl_->table.end()) return false;
    it->second.set(value);
    return true;
}

std::vector<std::string> NamedValues::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, accessor] : impl_->table) names.push_back(name);
    return names;
}

}  // namespace korval
