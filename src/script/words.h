// The words of a script line: blanks separate them, double quotes keep a
// word with blanks together, with \" \\ and \n as escapes.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/services.h"

namespace korval {

struct ScriptSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> SplitWords(const std::string& line);
// A text as a quoted script word: "a \"b\"".
std::string Quote(const std::string& text);
// Reads back a value written as `print` shows it: a quoted text loses its
// quotes and escapes, anything else stays as it is.
std::string Unquote(const std::string& word);
// "yes", "no", "cancel" or "ok", as `answer` lines and message-box lines say.
const char* AnswerName(Answer a);

}  // namespace korval
