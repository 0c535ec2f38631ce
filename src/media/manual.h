// The player's manual: its pages in the order of the contents, the section
// each window's F1 opens, and the search over the pages' words. The pages
// themselves are HTML files under media/help/manual, compiled into the game
// and installed beside it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korval {

struct ManualPage {
    const char* file;   // "banco.html"
    const char* title;  // as the contents list it
    const char* group;  // the contents heading it stands under
};

// Every page, in the order of the contents; the first is the start page.
const std::vector<ManualPage>& ManualPages();

// The section F1 opens in a window: "page.html" or "page.html#anchor". A
// window the table does not name opens the start page.
std::string HelpTopic(const std::string& form);
// The whole table, window by window, for the tests.
const std::vector<std::pair<std::string, std::string>>& HelpTopics();

// Text as the search compares it: lower case, accents and cedillas dropped
// ("Debênture" gives "debenture").
std::string FoldForSearch(const std::string& text);
// The readable text of an HTML page: tags dropped, the entities the manual
// uses turned into their characters.
std::string PageText(const std::string& html);

struct SearchHit {
    std::string file;
    int count = 0;  // occurrences of the query's words on the page
};
// The pages (file, HTML) holding every word of `query`, most mentions first.
// A word matches with or without accents, and a plural matches its singular
// ("debentures" finds "debênture").
std::vector<SearchHit> SearchManual(const std::vector<std::pair<std::string, std::string>>& pages,
                                    const std::string& query);
// The words of `query` as the search looks for them (folded, plurals cut).
std::vector<std::string> SearchTerms(const std::string& query);

}  // namespace korval
