/*
 * Turns main()'s argument list into a CommandLine: either options to run the game with, or text to
 * print and an exit status. Every game option is a row of OptionTable, and both the help text and
 * the parser's options are built from those rows in table order. Qt's own options are registered
 * too, so the parser lets them pass. Any refusal returns a fresh CommandLine that carries the
 * reason followed by the usage text.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <functional>
#include <vector>

#include "media/about.h"

namespace korval {

namespace {

// What an option does with its value (empty for a switch); false refuses it.
using Apply = std::function<bool(Options&, const QString&)>;

// `apply` gets an empty string for a switch; a false from it refuses the whole command line.
struct OptionRow {
    QStringList names;
    QString valueName;  // empty: a switch
    QString help;       // Portuguese: the players read it
    Apply apply;
    // Why a value `apply` refused is wrong, when the row can say better than
    // "valor inválido".
    std::function<QString(const QString&)> why = nullptr;
};

// Built once, on the first call. The row order is both the order of the help lines and the order
// in which given options are applied, so the first refused row in this order is the one reported.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> rows = {
        {{"seed"}, "N", "fixa o gerador de números aleatórios: a mesma semente repete o jogo",
         [](Options& o, const QString& v) {
             bool ok = false;
             const qulonglong n = v.toULongLong(&ok);
             if (ok && !v.startsWith('-') && !v.startsWith('+')) o.seed = n;
             return ok;
         }},
        {{"scale"}, "F", "tamanho do jogo, de 0.5 a 6 (1, 1.5, 2, ...); sem ela, o maior que cabe na tela",
         [](Options& o, const QString& v) {
             bool ok = false;
             o.scale = v.toDouble(&ok);
             // The value is stored before the range check, but a refusal replaces the whole
             // CommandLine, so a value such as 0.4 never reaches the game.
             return ok && o.scale >= 0.5 && o.scale <= 6;
         }},
        {{"record"}, "ARQUIVO", "grava a sessão num roteiro que o korval-script reproduz",
         [](Options& o, const QString& v) {
             o.record = v.toStdString();
             return !v.isEmpty();
         }},
        {{"mute"}, {}, "sem sons nem música (o mesmo que KORVAL_AUDIO=0)",
         [](Options& o, const QString&) {
             o.mute = true;
             return true;
         }},
        {{"fast-computer"}, {}, "os jogadores do computador agem sem pausa",
         [](Options& o, const QString&) {
             o.fastComputer = true;
             return true;
         }},
        {{"trace"}, {}, "escreve no terminal cada passo de regra pulado por falha (skip PASSO: MOTIVO)",
         [](Options& o, const QString&) {
             o.trace = true;
             return true;
         }},
        {{"join"}, "LINK", "joga numa sala de rede pelo link do seu lugar (http://MÁQUINA:PORTA/#room=...&seat=...)",
         [](Options& o, const QString& v) {
             // The parse yields either a JoinLink or a QString message; when this returns false,
             // the row's `why` parses again to show that message.
             auto link = client::ParseJoinLink(v);
             if (auto* ok = std::get_if<client::JoinLink>(&link)) o.join = *ok;
             return o.join.has_value();
         },
         [](const QString& v) { return std::get<QString>(client::ParseJoinLink(v)); }},
        {{"host"}, {}, "hospeda um jogo em rede neste computador (ou continua o que ficou hospedado aqui)",
         [](Options& o, const QString&) {
             o.host = true;
             return true;
         }},
        {{"port"}, "N", "com --host: a porta TCP do jogo em rede (sem ela, 8765 ou outra livre)",
         [](Options& o, const QString& v) {
             bool ok = false;
             // toUInt accepts values above 65535, which the cast would wrap (70000 becomes 4464),
             // but the range check then refuses them. 0 is refused too, since 0 in Options means
             // no port was asked for.
             const uint port = v.toUInt(&ok);
             o.port = static_cast<quint16>(port);
             return ok && port >= 1 && port <= 65535;
         }},
    };
    return rows;
}

// Options QApplication takes out of the command line itself.
const QStringList kQtValueOptions = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                     "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display",
                                     "geometry", "title", "name", "visual", "ncols", "qmljsdebugger"};
// Registered without a value so that the parser does not take the next word as theirs.
const QStringList kQtSwitches = {"reverse", "widgetcount", "cmap", "nograb", "dograb", "sync"};

std::string Text(const QString& s) { return s.toLocal8Bit().toStdString(); }

QString OptionNames(const QStringList& names) {
    QStringList shown;
    // One-letter names take one dash and longer ones two: {"h", "help"} gives "-h, --help".
    for (const QString& n : names) shown << (n.size() == 1 ? "-" : "--") + n;
    return shown.join(", ");
}

std::string Usage() {
    QString text = "uso: korval [opções] [JOGO.korval]\n\nKORVAL-III \"Tradorium\", a bolsa de valores de 1 a 3 jogadores.\n\nOpções:\n";
    auto line = [&text](const QString& left, const QString& help) {
        // leftJustified pads the left column to 20 characters without cutting it, so a longer
        // entry pushes its help further right.
        text += "  " + left.leftJustified(20) + " " + help + "\n";
    };
    for (const OptionRow& row : OptionTable())
        line(OptionNames(row.names) + (row.valueName.isEmpty() ? "" : " " + row.valueName), row.help);
    line("JOGO.korval", "abre logo esse jogo salvo");
    line("-h, --help", "mostra esta ajuda e termina");
    line("-v, --version", "mostra a versão e termina");
    return Text(text);
}

// The options read so far are dropped: only the message, status 2 and the usage survive.
CommandLine Refuse(const QString& why) {
    CommandLine line;
    line.run = false;
    line.status = 2;
    line.err = Text("korval: " + why + "\n") + Usage();
    return line;
}

}  // namespace

std::string VersionLine() {
    return "korval " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    // The usual start names nothing: the defaults, without building a parser.
    if (arguments.size() <= 1) return {};
    QCommandLineParser parser;
    // "-platform offscreen" as Qt writes its options, and "--seed 7" alike.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    parser.addOption(help);
    parser.addOption(version);
    // Kept in table order, so options[i] below is the option built from OptionTable()[i].
    std::vector<QCommandLineOption> options;
    for (const OptionRow& row : OptionTable()) {
        options.emplace_back(row.names, row.help, row.valueName);
        parser.addOption(options.back());
    }
    // Their values are ignored here; registering them keeps "-platform offscreen" from counting as
    // unknown.
    for (const QString& name : kQtValueOptions) parser.addOption(QCommandLineOption(name, {}, "value"));
    for (const QString& name : kQtSwitches) parser.addOption(QCommandLineOption(name));
    parser.addPositionalArgument("JOGO.korval", "um jogo salvo", "[JOGO.korval]");

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Only the first unknown name is reported, even when there are several.
        if (!unknown.isEmpty()) return Refuse("opção desconhecida: " + OptionNames({unknown.first()}));
        // The parser takes the next word as a value: only the last can lack one.
        return Refuse("falta o valor da opção " + arguments.last());
    }
    CommandLine line;
    // When both are given, help wins; neither runs the game, and the status stays 0.
    if (parser.isSet(help) || parser.isSet(version)) {
        line.run = false;
        line.out = parser.isSet(help) ? Usage() : VersionLine() + "\n";
        return line;
    }
    const QStringList games = parser.positionalArguments();
    if (games.size() > 1) return Refuse("só um jogo salvo por vez: " + games[1] + " sobra");
    if (!games.isEmpty()) line.options.game = games.first();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!parser.isSet(options[i])) continue;
        const OptionRow& row = OptionTable()[i];
        const QString value = row.valueName.isEmpty() ? QString() : parser.value(options[i]);
        // Without a `why`, the message names the row's last name, e.g. "valor inválido para
        // --scale: 9".
        if (!row.apply(line.options, value))
            return Refuse(row.why ? row.why(value)
                                  : "valor inválido para " + OptionNames({row.names.last()}) + ": " + value);
    }
    // These checks see the final Options, since every option has been applied by now.
    if ((line.options.join || line.options.host) && !line.options.game.isEmpty())
        return Refuse("um jogo em rede não abre jogo salvo: " + line.options.game + " sobra");
    if (line.options.join && line.options.host) return Refuse("--host e --join não vão juntos");
    // port is nonzero here only if --port gave a valid value, because any other --port was refused
    // in the loop.
    if (line.options.port && !line.options.host) return Refuse("--port só vale com --host");
    return line;
}

bool DisplayReachable(const QStringList& arguments) {
    // A variable that is set but empty counts as absent.
    const auto set = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    const QString forced = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool named = arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform"));
    // A platform named in the environment with no display of its own kind
    // (xcb without DISPLAY, wayland without WAYLAND_DISPLAY) aborts as well.
    if (!forced.isEmpty()) {
        // With QT_QPA_PLATFORM=xcb and DISPLAY unset this returns false, even if WAYLAND_DISPLAY
        // is set. Any other forced platform, such as offscreen, counts as named.
        if (forced.startsWith(QStringLiteral("xcb"))) return set("DISPLAY");
        if (forced.startsWith(QStringLiteral("wayland"))) return set("WAYLAND_DISPLAY");
        named = true;
    }
    return named || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace korval
