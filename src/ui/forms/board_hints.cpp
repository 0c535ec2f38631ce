// The board's hints: what each control and cell is, what a click does, and,
// where the rules would refuse a click without a word, why.
#include <optional>
#include <string>

#include "bank/credit_lines.h"
#include "bank/credit_titles.h"
#include "core/black_market.h"
#include "core/board_flags.h"
#include "core/game.h"
#include "core/levels.h"
#include "markets/commodities/goods_desk.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "markets/commodities/investment_funds.h"
#include "markets/commodities/promissory_notes.h"
#include "markets/shares/lot_auction.h"
#include "markets/shares/lots.h"
#include "markets/shares/quotas.h"
#include "ui/forms/forms.h"

namespace korval {

namespace {

// Entry 0 is empty so that market numbers 1 to 3 index it directly; the order matches the worlds
// array in the board's Wire.
const char* const kWorldNames[4] = {"", "América", "Europa", "Ásia"};

// Empty when the value does not read as money. RefreshBoardHints treats an unreadable wallet as a
// player out of the game and skips checks on any unreadable amount.
std::optional<Money> ReadAmount(const BoardValue& v) { return TryReadMoney(v); }

// A player as the hints name them: by the name typed on the start screen,
// else by the seat's number.
std::string NameOf(const GameState& s, int p) {
    const std::string& name = s.PlayerNames[p];
    const auto first = name.find_first_not_of(' ');
    return first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
}
// "de Bruna", or "do jogador 2" for a seat without a name.
std::string Of(const GameState& s, int p) {
    const std::string name = NameOf(s, p);
    return name.empty() ? "do jogador " + std::to_string(p) : "de " + name;
}

// Used wherever a reason must say that a particular player, not necessarily the current one, is
// out.
std::string PlayerOut(const GameState& s, int p) {
    const std::string name = NameOf(s, p);
    return (name.empty() ? "O jogador " + std::to_string(p) : name) + " não está no jogo.";
}

// The reason a board action of the current player is refused before any
// particular rule: nobody, or a bankrupt player, holds the turn.
std::optional<std::string> TurnReason(const GameState& s) {
    if (s.IsInGame(s.CurrentPlayer)) return std::nullopt;
    return "O jogador da vez não está no jogo: escolha outro jogador.";
}

// "The wallet does not cover `what`" when the rule's `covers` says so; a
// check that reads no amount gives no reason.
template <typename Covers>
std::optional<std::string> ShortWallet(Covers covers, const std::string& what) {
    try {
        if (covers()) return std::nullopt;
    } catch (const RuleError&) {
        return std::nullopt;
    }
    return "A carteira do jogador da vez não cobre " + what + ".";
}

// Integer division drops any fraction of a korval, so the hint shows whole korvals only.
std::string BidStepText() { return std::to_string(kBidStep.Raw() / Money::kScale); }

// Replaces the control's previous hint outright; nothing is appended.
void Hint(Form& board, const std::string& control, const std::string& text) { board[control].toolTip = text; }

// The hint with its reason on a second line, when there is one.
void Hint(Form& board, const std::string& control, const std::string& text, const std::optional<std::string>& why) {
    // An empty reason leaves just the text, so a refreshed hint loses a reason that no longer
    // applies.
    board[control].toolTip = why ? text + "\n" + *why : text;
}

}  // namespace

// Sets the hints whose text never depends on the game state; the hints that change with the state
// are written by RefreshBoardHints.
void SetBoardHints(Form& board) {
    // Quota ticker.
    for (int j = 0; j < kQuotaTickerRows; ++j)
        Hint(board, Idx("Label1", j),
             "Empresa de cotas no painel rotativo: a cada pregão uma das nove vem para a frente e só ela pode ser "
             "negociada.");
    Hint(board, "Label2", "Empresa de cotas em destaque neste pregão: só as cotas dela podem ser negociadas agora.");
    Hint(board, "Label26", "Variação do preço da cota da empresa em destaque, sorteada neste pregão.");
    Hint(board, "Label3", "Preço de cada cota da empresa em destaque, em korvals. Cotas não pagam dividendos.");

    // Black market.
    Hint(board, "Picture2", "O negociante do mercado negro que faz a oferta.");
    Hint(board, "Label15",
         "Oferta do mercado negro: vale por dois pregões. O resultado é sorteado e pode ser um prejuízo.");
    Hint(board, "Label16", "Preço da oferta do mercado negro, em korvals.");

    // Bank, pregão number, exit.
    Hint(board, "Label17", "Número do pregão atual.");
    Hint(board, "Image2",
         "Encerrar o jogo: quem tiver mais lotes é declarado vencedor; sem um líder, o jogo pergunta se deve mesmo "
         "encerrar.");
    Hint(board, "ImgGraficos",
         "Gráficos (F2): o patrimônio de cada jogador, os preços e as taxas de todos os pregões, e a classificação.");

    // Lot auction.
    Hint(board, "Label18",
         "Mesa de leilão: o lote de papéis leiloado neste pregão e, no fim, o preço pelo qual o Banco Korval o "
         "recomprou.");
    Hint(board, "Label23", "Jogador que deu o maior lance (0 = ninguém).");
    // Built from the same step constant as the bid buttons' hints, so both show the same amount.
    Hint(board, "Label20", "Lance atual, em korvals. Cada novo lance soma " + BidStepText() + ".");
    Hint(board, "Label8", "Segundos até o leilão encerrar: 90 sem lances, 13 depois de cada lance.");

    // Funds and world markets.
    Hint(board, "Label11", "Rendimento do Fundo Ultra no último pregão.");
    Hint(board, "Label22", "Rendimento do Fundo Mercantil no último pregão (média das três bolsas + 0,15 %).");
    Hint(board, "Label9", "Nome da bolsa internacional sob o ponteiro.");
    // Uses the same offset as the layout: icon k − 1 and index label k both show market k.
    for (int k = 1; k <= kWorldMarkets; ++k) {
        Hint(board, Idx("Image3", k - 1), std::string("Bolsa internacional de mercadorias: ") + kWorldNames[k] + ".");
        Hint(board, Idx("Label10", k),
             std::string("Índice da bolsa da ") + kWorldNames[k] +
                 " neste pregão: é o quanto, em %, as aplicações nela ganharam (ou perderam).");
    }

    // Pregão button and FUNCAP.
    Hint(board, "Command7",
         "Efetuar pregão (Enter, tecla P ou + do teclado numérico): os preços andam, os rendimentos são pagos e as "
         "taxas e dívidas cobradas.");
    Hint(board, "Command14",
         "FUNCAP, o fundo de capitais do Banco Korval: clique para aplicar ou resgatar, em milhares de korvals. "
         "Paga dividendos a cada pregão.");

    // Commodities.
    Hint(board, "LouRo", "Preço do grama de ouro, em korvals. Muda de -0,15 a +0,20 por pregão.");
    Hint(board, "LDoLaR",
         "Preço do dólar, em korvals. Sobe quando as bolsas internacionais caem e vice-versa; nunca fica abaixo de "
         "0,50.");
    Hint(board, "LTBkS",
         "Preço do título do Banco Korval (TBK). Sobe quando as carteiras encolhem ou se compram TBKs, cai quando "
         "elas crescem; se chegar a zero, há crash.");

    // Lot table.
    for (int i = 0; i < kLotCompanies; ++i) {
        Hint(board, Idx("Label12", i),
             "Empresa com 1000 lotes de ações. Passe o ponteiro sobre o nome para selecioná-la e ver os preços de "
             "compra e venda.");
        Hint(board, Idx("Label13", i), "Dividendo pago por lote, a cada pregão, em korvals.");
        Hint(board, Idx("Label14", i), "Lotes desta empresa ainda livres no mercado (de 1000).");
    }
    Hint(board, "LCoMPra",
         "Preço de compra de um lote da empresa selecionada: fica muito mais caro quando restam poucos lotes livres.");
    Hint(board, "LVenDa", "Quanto o mercado paga por um lote da empresa selecionada.");
    Hint(board, "Command9", "Tabela dos lotes de cada jogador (tecla T).");

    Hint(board, "LbLJogadoR", "Painel do jogador da vez, na cor dele.");
    Hint(board, "Label21", "Nome do jogador da vez: as operações do tabuleiro são feitas para ele.");
    Hint(board, "Check1", "Marcado quando o jogador da vez tem uma apólice de seguro.");
}

// Recomputes each state-dependent hint together with the first reason a click would be refused.
// Chains for the current player's actions start from TurnReason and stop at the first rule that
// refuses. The bid buttons, the name buttons and the bank papers start from other checks instead.
void RefreshBoardHints(Form& board, const Game& g) {
    const GameState& s = g.s;
    const int cp = s.CurrentPlayer;
    const auto turn = TurnReason(s);
    // Returns the first present reason. All arguments are built before it runs, so a wallet check
    // passed to it is evaluated even when the turn reason already wins; only its result is
    // dropped.
    auto first = [](std::initializer_list<std::optional<std::string>> reasons) -> std::optional<std::string> {
        for (const auto& r : reasons)
            if (r) return r;
        return std::nullopt;
    };

    // Every player row is rebuilt, not only the current player's.
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        const std::string of = Of(s, p), name = NameOf(s, p);
        Hint(board, "CarteiRa" + std::to_string(p),
             "Carteira " + of +
                 ": o dinheiro disponível. Abaixo de zero paga 7,2 % de juros por pregão; abaixo de -58.000 o "
                 "jogador vai à falência.");
        // Uses the bare name rather than Of, because the sentence needs a subject, not a
        // possessive.
        Hint(board, Idx("Label25", p),
             "Dv: fica amarelo enquanto " + (name.empty() ? "o jogador " + std::to_string(p) : name) +
                 " tem um empréstimo em curso no Banco Korval.");
        Hint(board, Idx("Label7", p),
             "Participação " + of +
                 " no FUNCAP: a cada pregão rende 2,04 % da parte do capital do fundo que ela representa.");

        std::optional<std::string> out;
        // Only the wallet text equal to kBankruptWallet tells a bankrupt seat from an empty one
        // here.
        if (!s.IsInGame(p))
            out = s.Wallet[p].Text() == kBankruptWallet ? "Este jogador faliu e está fora do jogo."
                                                          : "Ninguém ocupa este lugar nesta partida.";
        Hint(board, "CJoG" + std::to_string(p),
             (name.empty() ? "Jogador " + std::to_string(p) : name + " (jogador " + std::to_string(p) + ")") + ": clique (ou tecle " + std::to_string(p) +
                 ") para fazer dele o jogador da vez; as operações do tabuleiro são feitas para ele.",
             out);

        // Bids: any player may bid, whoever holds the turn.
        std::optional<std::string> bid;
        // The turn is not consulted: the checks run for player p. An open auction is checked
        // first, then a wallet that does not read as money (reported as the player being out),
        // then MayBid.
        if (!AuctionRunning(s)) {
            bid = "Não há leilão aberto agora: cada pregão abre um novo.";
        } else if (const auto wallet = ReadAmount(s.Wallet[p]); !wallet) {
            bid = PlayerOut(s, p);
        } else if (!MayBid(g, p)) {
            bid = "A carteira " + of + " não cobre o próximo lance.";
        }
        const char* keys[4] = {"", "A ou Z", "G ou X", "C ou L"};
        Hint(board, "Command" + std::to_string(9 + p),
             "Lance " + of + " no leilão (teclas " + keys[p] +
                 "): +" + BidStepText() + " korvals. Quem vence paga o lance e o banco recompra o lote na hora, por -1.000 a +1.400 "
                 "sobre ele.",
             bid);

        // The fund and exchange cells of row p.
        std::optional<std::string> cellOut;
        // When the player is out of the game, every cell of the row gets the same reason and no
        // amounts are read.
        if (!s.IsInGame(p)) cellOut = PlayerOut(s, p);
        auto cell = [&](const std::string& cellName, const BoardValue& v, const std::string& what) {
            std::optional<std::string> why = cellOut;
            if (!why) {
                const auto amount = ReadAmount(v);
                const auto wallet = ReadAmount(s.Wallet[p]);
                // A cell gets a reason only when both amounts read and InvestmentItems offers
                // nothing; if either amount is unreadable, the hint carries none.
                if (amount && wallet && InvestmentItems(*amount, *wallet).empty())
                    why = "Nada aplicado e carteira sem saldo: não há o que investir nem resgatar.";
            }
            // rfind(prefix, 0) == 0 is a starts-with test; the three fund prefixes do not overlap,
            // and the BiM cells fall through to the exchange text.
            Hint(board, cellName, what + " " + of + ": " +
                                  (cellName.rfind("UoP", 0) == 0   ? "rende de -1 % a +4,39 % por pregão, mas pode quebrar."
                                   : cellName.rfind("Op", 0) == 0  ? "rende 0,48 % por pregão, sem risco."
                                   : cellName.rfind("FMoP", 0) == 0 ? "rende a média das três bolsas + 0,15 % por pregão."
                                                                : "ganha ou perde o índice da bolsa a cada pregão.") +
                                  " Clique para investir ou resgatar.",
                 why);
        };
        // Each cell compares player p's own holding with player p's own wallet.
        cell("UoP" + std::to_string(p), s.UltraFund[p], "Fundo Ultra");
        cell("Op" + std::to_string(p), s.FederalFund[p], "Fundo Federal");
        cell("FMoP" + std::to_string(p), s.MercantilFund[p], "Fundo Mercantil");
        for (int m = 1; m <= kWorldMarkets; ++m)
            cell(Idx("BiM" + std::to_string(m), p), s.WorldMarketHoldings[m][p], std::string("Bolsa da ") + kWorldNames[m]);
    }

    // Quota cells: who owns each and what a click does.
    const bool featured = QuotaCompanyFeatured(s);
    // Each cell starts as a free cell of the featured company, whose reason is the turn reason or
    // the lack of a featured company. An owner who is the current player keeps that reason with
    // new text. Any other owner's reason becomes only whether that player is still in the game,
    // which is all a click on their cell needs.
    for (int c = 1; c <= kQuotaCells; ++c) {
        const int owner = QuotaCellOwner(s, c);
        std::string text = "Cota livre da empresa em destaque. Clique para comprar ou vender cotas dela.";
        std::optional<std::string> why = featured ? turn : "Nenhuma empresa em destaque ainda.";
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
            if (owner != p) continue;
            if (p == cp) {
                text = "Cota " + Of(s, p) + ", o jogador da vez. Clique para comprar ou vender cotas.";
            } else {
                text = "Cota " + Of(s, p) + ". Clique para passar a vez a esse jogador.";
                why = s.IsInGame(p) ? std::nullopt : std::optional<std::string>(PlayerOut(s, p));
            }
        }
        Hint(board, Idx("Label5", c), text, why);
    }

    // Black market.
    std::optional<std::string> deal = turn;
    // The wallet is checked only while an offer stands; with no offer and a valid turn, the button
    // carries no reason.
    if (!deal && BlackMarketStageOf(s) != BlackMarketStage::NoOffer)
        deal = ShortWallet([&] { return WalletCoversOffer(g, cp); }, "o preço da oferta");
    Hint(board, "Command6",
         "Aceitar a oferta do mercado negro: paga o preço e recebe um resultado sorteado, que pode ser negativo.",
         deal);

    // Bank.
    std::optional<std::string> bank = turn;
    // CanOpenBank is the same guard the board's click runs, so the hint and the click agree.
    if (!bank && !CanOpenBank(g))
        bank = "Com empréstimo em curso, só se entra no banco com pelo menos 500 korvals na carteira.";
    Hint(board, "Label28",
         "Banco Korval: empréstimos, compra de dívidas e remessa de lucro. Clique para entrar.", bank);

    // Lots.
    const int sel = s.SelectedLotCompany;
    // The order is turn, then free lots of the selected company, then the wallet; the wallet check
    // is skipped while the buy price shows no text.
    std::optional<std::string> buy = turn;
    if (!buy && !LotsFree(s, sel)) buy = "Não há lotes livres desta empresa.";
    if (!buy && !s.LotBuyPrice.Text().empty())
        buy = ShortWallet([&] { return WalletAboveLotPrice(g, cp); }, "o preço de um lote");
    Hint(board, "Command4", "Comprar lotes da empresa selecionada.", buy);
    std::optional<std::string> sell = turn;
    if (!sell && !CanOpenLotSale(g)) sell = "O jogador da vez não tem lotes da empresa selecionada.";
    Hint(board, "Command5", "Vender lotes da empresa selecionada ao mercado.", sell);

    // Gold, dollars, titles.
    auto oneUnit = [&](const BoardValue& price) { return [&g, &price, cp] { return WalletCoversOneUnit(g, cp, price); }; };
    Hint(board, "Command1", "Comprar ouro, por grama.",
         first({turn, ShortWallet(oneUnit(s.GoldPrice), "um grama de ouro")}));
    Hint(board, "Command2", "Comprar dólares.", first({turn, ShortWallet(oneUnit(s.DollarPrice), "um dólar")}));
    // For TBKs, pending promissory notes refuse before the wallet is checked.
    std::optional<std::string> tbk = turn;
    if (!tbk && NotesPending(s, cp)) tbk = "Com promissórias pendentes não se compram TBKs.";
    if (!tbk) tbk = ShortWallet(oneUnit(s.TbkPrice), "um TBK");
    Hint(board, "Command3", "Comprar títulos do Banco Korval (TBKs).", tbk);

    // Bank papers.
    std::optional<std::string> titles;
    // While no sale runs, the reason counts down: 1 gives "1 pregão.", 3 gives "3 pregões.".
    if (!CreditTitlesOnSale(s)) {
        const int left = PregoesUntilCreditTitleOffer(s);
        titles = "Fechado agora: a próxima oferta abre daqui a " + std::to_string(left) + (left == 1 ? " pregão." : " pregões.");
    }
    Hint(board, "LTCrediT",
         "Títulos de Crédito: a cada 21 pregões ficam à venda por um pregão (amarelo). O banco devolve o valor + "
         "50 % em 20 parcelas.",
         titles);
    std::optional<std::string> debentures;
    // A running issue is checked before an open offer; the hint carries no reason only when no
    // issue runs and an offer is open.
    if (DebentureIssueRunning(s))
        debentures = "Há uma emissão em curso: o resgate vem daqui a " + std::to_string(s.DebentureIssue.debentureTerm) +
                     (s.DebentureIssue.debentureTerm == 1 ? " pregão." : " pregões.");
    else if (!DebentureOfferOpen(s))
        debentures = "Nenhuma emissão à venda agora: a cada pregão há uma chance em 25 de o banco lançar uma.";
    Hint(board, "LDeBentuRe",
         "Debêntures do B.K.: quando acende (amarelo) o banco lança debêntures, que pagam o resgate de uma só vez "
         "no fim do prazo.",
         debentures);

    // Current player's corner.
    std::optional<std::string> goods = turn;
    // Same guard as the board's click on this label.
    if (!goods && !CanOpenGoodsDesk(g))
        goods = "Nada a vender: o jogador da vez não tem ouro, dólares nem TBKs.";
    Hint(board, "Label24(0)",
         "Mercadorias: vender de uma vez o ouro, os dólares ou os TBKs do jogador da vez. Fica vermelho quando há o "
         "que vender.",
         goods);
    std::optional<std::string> policy = turn;
    // The difficulty level is checked before whether a policy is already shown.
    if (!policy && !InsuranceOffered(s.DifficultyLevel))
        policy = "Não há seguro nos níveis Mestre dos Mestres e Supremo.";
    if (!policy && InsuredShown(s)) policy = "O jogador da vez já tem uma apólice.";
    Hint(board, "Command13", "Seguro contra a remessa de lucro: apólices Prata e Ouro da SUSSEG.", policy);
    std::optional<std::string> notes = turn;
    // Gets a reason only when MayIssuePromissoryNote refuses for the current player.
    if (!notes && !MayIssuePromissoryNote(g, cp)) notes = "São precisos pelo menos dois TBKs para lançar promissórias.";
    Hint(board, "Command8",
         "Promissórias: dinheiro por um pregão contra os seus TBKs; no pregão seguinte o valor volta ao banco com "
         "148,54 de taxa.",
         notes);
}

}  // namespace korval
