// Plays a game script through the headless driver, in process, and keeps
// what it printed, so that tests can check the lines no `expect` can read:
// message boxes, sound cues, music, links, forms opened and closed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/driver.h"
#include "ui/words.h"

namespace korval::testing {

struct ScriptRun {
    int status = -1;
    std::string err;
    std::vector<std::string> lines;

    // True when `run` appears in the transcript as consecutive lines.
    bool HasRun(const std::vector<std::string>& run) const {
        if (run.empty()) return true;
        for (std::size_t i = 0; i + run.size() <= lines.size(); ++i) {
            std::size_t k = 0;
            while (k < run.size() && lines[i + k] == run[k]) ++k;
            if (k == run.size()) return true;
        }
        return false;
    }
    bool Has(const std::string& line) const { return HasRun({line}); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    std::string Transcript() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all + err;
    }
};

inline ScriptRun RunScriptText(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    ScriptRun run;
    {
        ScriptDriver driver(in, out);
        run.status = driver.Run(err);
    }
    run.err = err.str();
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) run.lines.push_back(line);
    return run;
}

// A scenario script of tests/scripts, by its file name.
inline ScriptRun RunScenario(const std::string& name) {
    const auto path = std::filesystem::path(KORVAL_SCRIPTS_DIR) / name;
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::stringstream text;
    text << file.rdbuf();
    return RunScriptText(text.str());
}

// The line the driver prints for a message box with only an OK button.
inline std::string OkBox(const std::string& icon, const std::string& title, const std::string& text) {
    return "msgbox " + icon + " ok " + Quote(title) + " " + Quote(text) + " -> ok";
}

// The lines that start a two-player game of Ana Maria and Bruna.
inline const char* const kTwoPlayerStart =
    "type FIniCiaL.Text1(1) \"Ana Maria\"\n"
    "type FIniCiaL.Text1(2) \"Bruna\"\n"
    "click FIniCiaL.Command1\n";

}  // namespace korval::testing
