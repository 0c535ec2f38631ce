// The player's manual: every page of the contents is there, says something,
// and links only to pages and sections that exist; every window F1 can open
// has its section; the search finds words with or without accents; the
// secrets of the game stay secret; the pages lie beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "media/manual.h"
#include "script/driver.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so line endings stay as stored and the byte-for-byte
// comparison with the copy beside the program is exact. A file that cannot be opened gives an
// empty string, not an exception, and the first test reports that as "missing or empty".
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every page of the contents, as (file, HTML), read from the sources.
const std::vector<std::pair<std::string, std::string>>& Pages() {
    // The pages are read once, on the first call, and shared by every test after it, in the order
    // ManualPages() lists them; the reach check further down skips entry 0, the contents page.
    static const auto pages = [] {
        std::vector<std::pair<std::string, std::string>> v;
        for (const ManualPage& page : ManualPages()) v.emplace_back(page.file, ReadFile(fs::path(KORVAL_MANUAL_DIR) / page.file));
        return v;
    }();
    return pages;
}

// Linear search by file name. The pointer refers into the static vector, which is never changed,
// so it stays valid; nullptr means the file is not in the contents.
const std::string* PageNamed(const std::string& file) {
    for (const auto& [name, html] : Pages())
        if (name == file) return &html;
    return nullptr;
}

// Only a literal id="anchor" in double quotes counts as a section, so an id written with single
// quotes would not be found.
bool HasAnchor(const std::string& html, const std::string& anchor) {
    return html.find("id=\"" + anchor + "\"") != std::string::npos;
}

// What is wrong with an internal link "page.html#anchor" ("" if nothing).
std::string BrokenLink(const std::string& link) {
    // Without a '#', hash is npos and substr(0, npos) keeps the whole link, so only the page is
    // checked. For "seguro.html#x" the page is "seguro.html" and the anchor is "x".
    const auto hash = link.find('#');
    const std::string file = link.substr(0, hash);
    const std::string* page = PageNamed(file);
    if (!page) return "no page " + file;
    if (hash != std::string::npos && !HasAnchor(*page, link.substr(hash + 1))) return "no section " + link;
    return {};
}

TEST(Manual, EveryPageIsAPortuguesePageWithSomethingToSay) {
    ASSERT_FALSE(Pages().empty());
    for (const auto& [file, html] : Pages()) {
        SCOPED_TRACE(file);
        ASSERT_FALSE(html.empty()) << "missing or empty";
        // rfind with start 0 can only match at position 0, so this checks that the page starts
        // with the doctype.
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(html.find("<html lang=\"pt-BR\">"), std::string::npos);
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(html.find("<h1>"), std::string::npos);
        // The count is taken on what PageText returns, not on the raw HTML, so markup alone cannot
        // reach the 400 characters.
        EXPECT_GT(PageText(html).size(), 400u) << "too little text";
    }
}

TEST(Manual, EveryLinkLeadsToAPageAndSectionThatExist) {
    // Only double-quoted href values are captured; group 1 is the link without its quotes.
    const std::regex href("href=\"([^\"]*)\"");
    std::set<std::string> linked;
    for (const auto& [file, html] : Pages()) {
        for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it) {
            const std::string link = (*it)[1].str();
            SCOPED_TRACE(file + " -> " + link);
            // An external link fails the whole test at once, since the manual must link only to
            // itself.
            ASSERT_EQ(link.find("://"), std::string::npos) << "the manual links only to itself";
            // The stylesheet is not a manual page; the folder test allows it by name.
            if (link == "estilo.css") continue;
            // A same-page link such as "#ouro" in "ouro-dolar-tbk.html" is checked as
            // "ouro-dolar-tbk.html#ouro".
            const std::string target = link[0] == '#' ? file + link : link;
            EXPECT_EQ(BrokenLink(target), "");
            // Only the page part is recorded, so any link into a page, with or without a section,
            // counts as reaching it.
            linked.insert(target.substr(0, target.find('#')));
        }
    }
    // The contents page reaches every other page.
    for (std::size_t i = 1; i < ManualPages().size(); ++i) {
        // The loop starts at 1 because entry 0 is the contents page, which needs no link to
        // itself.
        EXPECT_TRUE(linked.count(ManualPages()[i].file)) << ManualPages()[i].file << " unlinked";
    }
}

TEST(Manual, TheFolderHoldsNoPageTheContentsForget) {
    // The stylesheet is the only file allowed that is not a page. The directory iterator does not
    // recurse, and every entry it yields, including a subfolder, must be listed here.
    std::set<std::string> listed{"estilo.css"};
    for (const ManualPage& page : ManualPages()) listed.insert(page.file);
    for (const auto& entry : fs::directory_iterator(KORVAL_MANUAL_DIR))
        EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path().filename();
}

TEST(Manual, EveryWindowHasItsSection) {
    std::istringstream script;
    std::ostringstream out;
    // The driver is built with an empty script and is never run before FormNames() is read.
    ScriptDriver driver{script, out};
    std::set<std::string> named;
    for (const auto& [form, topic] : HelpTopics()) named.insert(form);
    for (const std::string& form : FormNames()) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(named.count(form)) << "add a section for " << form << " to the table of src/media/manual.cpp";
        // A window must not only be named in the table: its topic must also lead to a page and
        // section that exist.
        EXPECT_EQ(BrokenLink(HelpTopic(form)), "");
    }
    EXPECT_EQ(HelpTopic("BKorVal"), "banco.html");
    EXPECT_EQ(HelpTopic("FOuRo"), "ouro-dolar-tbk.html#ouro");
    // A name with no topic falls back to the contents page.
    EXPECT_EQ(HelpTopic("no such window"), "index.html");
}

TEST(Manual, SearchFindsWordsWithOrWithoutAccents) {
    const struct {
        const char* query;
        const char* first;  // the page that speaks most of it; "" = none found
    } cases[] = {
        {"debênture", "debentures.html"},
        {"debentures", "debentures.html"},
        {"DEBÊNTURES", "debentures.html"},
        {"promissória", "promissorias.html"},
        {"FUNCAP", "funcap.html"},
        {"apólice prata", "seguro.html"},
        {"xyzzy", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto hits = SearchManual(Pages(), c.query);
        // An empty expected page means the query must find nothing; for the empty query this also
        // means an empty search returns no hits.
        if (*c.first == '\0') {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        ASSERT_FALSE(hits.empty());
        // Only the best hit is checked, so the ranking decides the test, not mere presence.
        EXPECT_EQ(hits.front().file, c.first);
    }
    // Folding lowercases, drops the accents and maps Ç to c, so accented and unaccented queries
    // meet.
    EXPECT_EQ(FoldForSearch("Debênture ÇÃO Ásia"), "debenture cao asia");
    // SearchTerms drops "e" and the punctuation and reduces the plurals to their singular form:
    // "Debêntures" gives "debenture", "lotes" gives "lote", and "TBKs" gives "tbk".
    EXPECT_EQ(SearchTerms("Debêntures, lotes e TBKs"), (std::vector<std::string>{"debenture", "lote", "tbk"}));
}

TEST(Manual, KeepsTheGamesSecrets) {
    for (const auto& [file, html] : Pages()) {
        // The page is folded first, so a capitalised or accented spelling of a secret is caught as
        // well.
        const std::string folded = FoldForSearch(html);
        for (const char* secret : {"morendus", "firubenk", "wendimorb", "bruneviskodemur", "superfacil", "meridan"})
            EXPECT_EQ(folded.find(secret), std::string::npos) << file << " tells " << secret;
    }
}

TEST(Manual, LiesBesideTheProgram) {
    // The installed copy must match the source page byte for byte, so an edited page must be
    // copied again.
    for (const auto& [file, html] : Pages())
        EXPECT_EQ(ReadFile(fs::path(KORVAL_PROGRAM_DIR) / "manual" / file), html) << file;
}

}  // namespace
}  // namespace korval
