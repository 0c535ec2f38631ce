/*
 * Splits script lines into words and turns values into and out of the same quoted form, with thin
 * wrappers over the text helpers for quoting, number reading and clipping. SplitWords scans the
 * line once, skipping blanks and reading either a bare word or a quoted one; any fault throws
 * ScriptSyntaxError and no words come back. AnswerName and MsgBoxLine give the fixed words the
 * driver prints.
 */
#include "ui/words.h"

#include "core/property_text.h"

namespace korval {

std::vector<std::string> SplitWords(const std::string& line) {
    // A NUL byte would end the word early for every C conversion behind it.
    if (line.find('\0') != std::string::npos) throw ScriptSyntaxError("a NUL byte in the line");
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
            // A closing quote must be followed by a blank or the line's end, so "a"b is refused,
            // as is a"b in the branch below.
            if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw ScriptSyntaxError("a quoted word must end at a blank");
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') throw ScriptSyntaxError("a quote inside a word");
                word.push_back(line[i++]);
            }
        }
        words.push_back(word);
    }
    return words;
}

std::string Quote(const std::string& text) { return QuotedText(text); }

std::string Unquote(const std::string& word) {
    auto text = ReadQuotedText(word);
    // A word that does not read as quoted text comes back unchanged.
    return text ? std::move(*text) : word;
}

const char* AnswerName(Answer a) {
    switch (a) {
        case Answer::Yes: return "yes";
        case Answer::No: return "no";
        case Answer::Cancel: return "cancel";
        case Answer::Ok: break;
    }
    // Ok and any value not listed above both give "ok".
    return "ok";
}

namespace {

const char* IconName(Icon i) {
    switch (i) {
        case Icon::Information: return "information";
        case Icon::Exclamation: return "exclamation";
        case Icon::Question: return "question";
        case Icon::Critical: return "critical";
        case Icon::None: break;
    }
    return "none";
}

}  // namespace

std::string MsgBoxLine(Icon icon, Buttons buttons, const std::string& title, const std::string& text,
                       const std::string& answer) {
    // Any button set other than Ok and YesNo is written as yesnocancel.
    const char* names = buttons == Buttons::Ok ? " ok " : buttons == Buttons::YesNo ? " yesno " : " yesnocancel ";
    return std::string("msgbox ") + IconName(icon) + names +
           Quote(title) + " " + Quote(text) + " -> " + answer;
}

bool ParseWholeNumber(const std::string& word, long long least, long long most, long long& out) {
    const auto n = ReadWholeText(word, least, most);
    // On failure out is left untouched.
    if (n) out = *n;
    return n.has_value();
}

std::string Clip(const std::string& word) { return ClipWord(word); }

}  // namespace korval
