// The words of a script line: blanks separate them, double quotes keep a
// word with blanks together, with \" \\ and \n as escapes. The players'
// input events and the values the driver prints are written in these words.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/services.h"

namespace korval {

struct ScriptSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of `line`; a ScriptSyntaxError for a bad quote or escape, or a
// NUL byte anywhere in the line.
std::vector<std::string> SplitWords(const std::string& line);
// A text as a quoted script word: "a \"b\"".
std::string Quote(const std::string& text);
// Reads back a value written as `print` shows it: a quoted text loses its
// quotes and escapes, anything else stays as it is.
std::string Unquote(const std::string& word);
// "yes", "no", "cancel" or "ok", as `answer` lines and message-box lines say.
const char* AnswerName(Answer a);
// A message box as the players see it, in one line:
// msgbox ICON BUTTONS "TITLE" "TEXT" -> ANSWER
std::string MsgBoxLine(Icon icon, Buttons buttons, const std::string& title, const std::string& text,
                       const std::string& answer);

// The word as an error message quotes it: its first 80 characters, and
// "..." when it is longer.
std::string Clip(const std::string& word);

// A whole number in decimal ("-12", "7"), nothing before or after it, that
// fits between `least` and `most`; false for anything else, overflow included.
bool ParseWholeNumber(const std::string& word, long long least, long long most, long long& out);

}  // namespace korval
