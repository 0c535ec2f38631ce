/*
 * Holds the manual's contents table and the table of sections that F1 opens, and searches HTML
 * pages for a query. SearchManual passes the query through SearchTerms, which folds it with
 * FoldForSearch and splits it into words. Each page is reduced to plain text by PageText and
 * folded the same way, so both sides compare in lower case without accents. A page counts only
 * when every term occurs in it, and pages are ranked by total occurrences. Both tables are
 * function-local statics, built on the first call and returned by reference.
 */
#include "media/manual.h"

#include <algorithm>
#include <map>

namespace korval {

const std::vector<ManualPage>& ManualPages() {
    // The order matters: HelpTopic falls back to the first entry, so moving it changes where
    // unknown windows open.
    static const std::vector<ManualPage> pages = {
        {"index.html", "Início", "Manual do KORVAL-III"},
        {"inicio.html", "Começando uma partida", "Primeiros passos"},
        {"tabuleiro.html", "O tabuleiro", "Primeiros passos"},
        {"pregao.html", "O pregão", "Primeiros passos"},
        {"teclas.html", "Teclas", "Primeiros passos"},
        {"lotes.html", "Lotes de ações", "Mercados"},
        {"cotas.html", "Cotas de empresas", "Mercados"},
        {"leilao.html", "Leilão de lotes", "Mercados"},
        {"funcap.html", "FUNCAP", "Mercados"},
        {"ouro-dolar-tbk.html", "Ouro, dólares e TBKs", "Mercados"},
        {"crash.html", "O preço dos TBKs e o crash", "Mercados"},
        {"mercadorias.html", "Mesa de mercadorias", "Mercados"},
        {"fundos.html", "Fundos e bolsas internacionais", "Mercados"},
        {"promissorias.html", "Notas promissórias", "Mercados"},
        {"mercado-negro.html", "Mercado negro", "Mercados"},
        {"banco.html", "Empréstimos", "Banco Korval"},
        {"compra-dividas.html", "Compra de dívidas", "Banco Korval"},
        {"titulos-credito.html", "Títulos de crédito", "Banco Korval"},
        {"debentures.html", "Debêntures", "Banco Korval"},
        {"seguro.html", "Seguros", "Banco Korval"},
        {"remessa.html", "Remessas de lucro", "Banco Korval"},
        {"imposto.html", "Imposto, taxas e corte de riqueza", "Regras gerais"},
        {"falencia.html", "Falência, vitória e fim", "Regras gerais"},
        {"jogos-salvos.html", "Jogos salvos", "Desta edição"},
        {"graficos.html", "Gráficos e classificação", "Desta edição"},
        {"computador.html", "Jogadores do computador", "Desta edição"},
        {"glossario.html", "Glossário", "Consulta"},
        {"dicas.html", "Dicas de estratégia", "Consulta"},
        {"ajuda.html", "Como usar esta ajuda", "Consulta"},
    };
    return pages;
}

const std::vector<std::pair<std::string, std::string>>& HelpTopics() {
    // Keys are compared exactly, case included. Several windows may share one section, as InVesTiR
    // and ResGataR do.
    static const std::vector<std::pair<std::string, std::string>> topics = {
        {"FIniCiaL", "inicio.html"},
        {"FNiVeL", "inicio.html#niveis"},
        {"Form1", "tabuleiro.html"},
        {"OPCompRa", "lotes.html#comprar"},
        {"OpVenDa", "lotes.html#vender"},
        {"TaBela", "lotes.html#tabela"},
        {"Form2", "cotas.html#negociar"},
        {"FViToRia", "falencia.html#vitoria"},
        {"frmAbout", "falencia.html#fim"},
        {"BKorVal", "banco.html"},
        {"FFunCaP", "funcap.html#janela"},
        {"InVesTiR", "fundos.html#investir"},
        {"ResGataR", "fundos.html#investir"},
        {"FOuRo", "ouro-dolar-tbk.html#ouro"},
        {"FDoLar", "ouro-dolar-tbk.html#dolar"},
        {"FTBkS", "ouro-dolar-tbk.html#tbk"},
        {"FMerCaD", "mercadorias.html"},
        {"NTProM", "promissorias.html"},
        {"FRMLucRo", "remessa.html#extra"},
        {"FTCreDiT", "titulos-credito.html"},
        {"FDebenTuRe", "debentures.html"},
        {"FAPoliCe", "seguro.html"},
        {"FGraficos", "graficos.html"},
    };
    return topics;
}

std::string HelpTopic(const std::string& form) {
    // A linear scan where the first matching name wins, so a later duplicate key would never be
    // reached.
    for (const auto& [name, topic] : HelpTopics())
        if (name == form) return topic;
    // A form name that is empty or absent from the table opens index.html, the first contents
    // page.
    return ManualPages().front().file;
}

namespace {

// The two-byte UTF-8 letters of Portuguese (and a few neighbours), folded.
char FoldTwoByte(unsigned char lead, unsigned char trail) {
    // Only the lead byte 0xC3 is folded. Any other lead byte, or a trail byte missing from the
    // table, returns 0, and FoldForSearch then copies the byte unchanged.
    if (lead != 0xC3) return 0;
    static const std::map<unsigned char, char> folds = {
        {0x80, 'a'}, {0x81, 'a'}, {0x82, 'a'}, {0x83, 'a'}, {0x84, 'a'}, {0x87, 'c'}, {0x88, 'e'},
        {0x89, 'e'}, {0x8A, 'e'}, {0x8B, 'e'}, {0x8C, 'i'}, {0x8D, 'i'}, {0x8E, 'i'}, {0x8F, 'i'},
        {0x91, 'n'}, {0x92, 'o'}, {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x96, 'o'}, {0x99, 'u'},
        {0x9A, 'u'}, {0x9B, 'u'}, {0x9C, 'u'}, {0xA0, 'a'}, {0xA1, 'a'}, {0xA2, 'a'}, {0xA3, 'a'},
        {0xA4, 'a'}, {0xA7, 'c'}, {0xA8, 'e'}, {0xA9, 'e'}, {0xAA, 'e'}, {0xAB, 'e'}, {0xAC, 'i'},
        {0xAD, 'i'}, {0xAE, 'i'}, {0xAF, 'i'}, {0xB1, 'n'}, {0xB2, 'o'}, {0xB3, 'o'}, {0xB4, 'o'},
        {0xB5, 'o'}, {0xB6, 'o'}, {0xB9, 'u'}, {0xBA, 'u'}, {0xBB, 'u'}, {0xBC, 'u'},
    };
    const auto it = folds.find(trail);
    return it == folds.end() ? 0 : it->second;
}

// Only lower-case ASCII letters and digits count, so text must be folded first. Any byte left
// unfolded, and any punctuation, splits words.
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Counts matches that do not overlap, because each search resumes after the whole match: "aa" in
// "aaaa" counts 2. Matches inside longer words count too, which is how a singular term finds its
// plural. `word` must not be empty, or the search would never advance; SearchTerms never yields an
// empty term.
int CountOccurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

}  // namespace

std::string FoldForSearch(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // ASCII bytes: only A to Z are lowered. Digits, spaces and punctuation pass through as
        // they are.
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (i + 1 < text.size()) {
            // A byte of 0x80 or above is tried together with the byte after it as one two-byte
            // letter. If that fails, only this byte is copied, and the next byte is examined on
            // its own.
            if (const char folded = FoldTwoByte(c, static_cast<unsigned char>(text[i + 1]))) {
                out += folded;
                // Skips the trail byte just consumed along with the lead.
                ++i;
            } else {
                out += static_cast<char>(c);
            }
        } else {
            // A high byte at the very end has no partner and is copied as it is.
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string PageText(const std::string& html) {
    // Only these entities are replaced; any other "&" sequence, numeric references included, stays
    // as written. The multibyte characters they produce are not folded later, so they act as word
    // breaks in the search.
    static const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"},       {"&lt;", "<"},        {"&gt;", ">"},       {"&quot;", "\""},     {"&nbsp;", " "},
        {"&ldquo;", "\u201C"}, {"&rdquo;", "\u201D"}, {"&mdash;", "\u2014"}, {"&minus;", "\u2212"},
        {"&times;", "\u00D7"}, {"&divide;", "\u00F7"}, {"&larr;", "\u2190"}, {"&rarr;", "\u2192"},
    };
    std::string text;
    bool inTag = false;
    // What lies inside <head> (title, style) is not page text.
    const auto bodyAt = html.find("<body");
    // Without a "<body" tag the whole string is scanned, head included. With one, the scan starts
    // on its "<", so the tag itself is dropped.
    for (std::size_t i = bodyAt == std::string::npos ? 0 : bodyAt; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            if (c == '>') {
                inTag = false;
                // Each tag becomes one space, so words on either side of a "<br>" or "</p>" do not
                // run together. The text can therefore hold runs of spaces.
                text += ' ';
            }
            continue;
        }
        // A "<" always opens a tag, even a stray one, and everything up to the next ">" is
        // dropped. An unclosed tag drops the rest of the page.
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            bool replaced = false;
            for (auto [name, value] : entities) {
                // Near the end of the string, compare takes only the characters that remain, so a
                // truncated entity simply fails to match.
                if (html.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    text += value;
                    // The minus one leaves the loop's ++i to step past the entity's closing ";".
                    i += std::char_traits<char>::length(name) - 1;
                    replaced = true;
                    break;
                }
            }
            // An entity that is not in the table falls through, and its "&" is kept as text.
            if (replaced) continue;
        }
        text += c;
    }
    return text;
}

std::vector<std::string> SearchTerms(const std::string& query) {
    std::vector<std::string> terms;
    const std::string folded = FoldForSearch(query);
    std::string word;
    auto flush = [&] {
        // A plural finds its singular: "debentures", "lotes" and "cotas"
        // look for "debenture", "lote" and "cota", which their plurals hold.
        if (word.size() > 3 && word.back() == 's') word.pop_back();
        // The plural cut needs more than three letters, so a three-letter word keeps its final
        // "s". Runs of separators leave `word` empty, and no empty term is pushed. For example,
        // "Lotes!" folds to "lotes", is flushed at "!" and becomes "lote".
        if (!word.empty()) terms.push_back(word);
        word.clear();
    };
    // Runs over the folded query, so accented letters are already plain ASCII. Any other high byte
    // ends a word.
    for (char c : folded) {
        if (IsWordChar(c))
            word += c;
        else
            flush();
    }
    flush();
    // Short words ("e", "de", "da") are everywhere; they count only alone.
    const bool anyLong = std::any_of(terms.begin(), terms.end(), [](const std::string& t) { return t.size() >= 3; });
    // For example, "taxa de juros" gives "taxa", "de" and "juro", and then "de" is dropped. A
    // query made only of short words, such as "e", keeps them all. Duplicate terms are kept, so
    // their page occurrences are counted twice.
    if (anyLong) std::erase_if(terms, [](const std::string& t) { return t.size() < 3; });
    return terms;
}

std::vector<SearchHit> SearchManual(const std::vector<std::pair<std::string, std::string>>& pages,
                                    const std::string& query) {
    const auto terms = SearchTerms(query);
    std::vector<SearchHit> hits;
    // A query with no word characters returns no hits rather than every page.
    if (terms.empty()) return hits;
    for (const auto& [file, html] : pages) {
        // Every page is stripped and folded again for each query; nothing is cached between calls.
        const std::string text = FoldForSearch(PageText(html));
        SearchHit hit{file, 0};
        for (const auto& term : terms) {
            const int n = CountOccurrences(text, term);
            // A single missing term zeroes the page and stops the count, so a page must hold all
            // the terms.
            if (n == 0) {
                hit.count = 0;
                break;
            }
            hit.count += n;
        }
        if (hit.count > 0) hits.push_back(hit);
    }
    // stable_sort keeps pages with equal counts in the order the caller passed them.
    std::stable_sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) { return a.count > b.count; });
    return hits;
}

}  // namespace korval
