/*
 * Cuts a script line into words and converts texts to and from their quoted form. SplitWords
 * breaks at spaces, tabs and carriage returns. It keeps a quoted word whole, with its quotes and
 * escapes as written, so "a \"b\"" stays one word. Quote writes that form from plain text and
 * Unquote reads it back. AnswerName gives the script word for a dialog answer.
 */
#include "script/words.h"

namespace korval {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n) break;
        std::string word;
        if (line[i] == '"') {
            // Keep the quotes: a quoted word is a text, as `print` shows texts.
            word.push_back('"');
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '\\') {
                    if (i >= n) throw ScriptSyntaxError("unfinished escape");
                    const char e = line[i++];
                    if (e != '"' && e != '\\' && e != 'n') throw ScriptSyntaxError(std::string("unknown escape \\") + e);
                    word.push_back('\\');
                    word.push_back(e);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word.push_back(c);
                }
            }
            if (!closed) throw ScriptSyntaxError("unclosed quote");
            word.push_back('"');
            // "ab"c is refused: a blank or the end of the line must follow the closing quote.
            if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw ScriptSyntaxError("a quoted word must end at a blank");
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                // A quote may only start a word, never fall inside one.
                if (line[i] == '"') throw ScriptSyntaxError("a quote inside a word");
                word.push_back(line[i++]);
            }
        }
        words.push_back(word);
    }
    return words;
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::string Unquote(const std::string& word) {
    // A word that is not quoted at both ends comes back unchanged.
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return word;
    std::string out;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] == '\\' && i + 2 < word.size() + 0 && i + 1 < word.size() - 1) {
            const char e = word[++i];
            out.push_back(e == 'n' ? '\n' : e);
        } else {
            out.push_back(word[i]);
        }
    }
    return out;
}

// "ok" is also returned for any value the switch does not name.
const char* AnswerName(Answer a) {
    switch (a) {
        case Answer::Yes: return "yes";
        case Answer::No: return "no";
        case Answer::Cancel: return "cancel";
        case Answer::Ok: break;
    }
    return "ok";
}

}  // namespace korval
