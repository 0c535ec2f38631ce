// The game's command line, read before any window exists so that --help and
// --version answer without a display. Every option is one row of a table in
// command_line.cpp: its names, value, help text and what it sets.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "client/join_link.h"

namespace korval {

struct Options {
    std::optional<std::uint64_t> seed;
    double scale = 0;  // 0: from the screen
    std::string record;
    bool mute = false;
    bool fastComputer = false;  // computer players act with no pause
    bool trace = false;         // write every skipped rule step to the log
    QString game;               // a saved game to open at once
    std::optional<client::JoinLink> join;  // a room far away to play in
    bool host = false;                     // a network game hosted here
    quint16 port = 0;                      // its port; 0: the usual one, else any free
};

struct CommandLine {
    Options options;
    bool run = true;   // false: print `out` and `err` and end with `status`
    int status = 0;    // 0 after --help or --version, 2 for a command line in error
    std::string out;   // for standard output
    std::string err;   // for standard error
};

// `arguments` as main() gets them, the program's name first. Qt's own
// options (-platform, -style, ...) are let through for QApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// "korval 3.1.0".
std::string VersionLine();

// Whether the window system Qt will use can be reached: a platform named
// (-platform, QT_QPA_PLATFORM) or a display in the environment. Without one
// Qt would abort.
bool DisplayReachable(const QStringList& arguments);

}  // namespace korval
