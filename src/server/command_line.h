// korval-server's command line.
#pragma once

#include <QStringList>
#include <optional>

#include "server/server_options.h"

namespace korval::server {

struct CommandLine {
    ServerOptions options;
    bool help = false;
    bool version = false;
    QString error;  // Portuguese; empty when the line is good
};

// `arguments` without the program's name; `programDir` is where the program lies: an installation serves the page
// from share/korval/web beside its bin/.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& programDir);
QString Usage();
// Where the page's files are: share/korval/web beside an installation's bin/,
// else the build's own folder.
QString DefaultWebDir(const QString& programDir);

// "Ana,Bruna,Computador:Arrojado": up to three seats, each a person's name, a
// computer as Computador:PERSONALIDADE, or empty; nothing when refused.
std::optional<protocol::Create> ParseSeats(const QString& text, QString* why);

}  // namespace korval::server
