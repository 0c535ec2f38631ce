/*
 * Reads korval-server's arguments into ServerOptions through one table of options, which also
 * writes the usage text. Each row pairs a name, its value's name and its help with a function that
 * stores the value and says whether it is acceptable. ParseCommandLine registers every row with
 * QCommandLineParser and applies the given rows in table order, stopping at the first refused
 * value. It then checks that certificate and key come together and fills in the page folder.
 * ParseSeats reads the --create list and checks it with the same parser that reads a client's
 * Create message.
 */
#include "server/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <vector>

namespace korval::server {

namespace {

using Apply = std::function<bool(ServerOptions&, const QString&)>;

struct OptionRow {
    QString name;
    QString valueName;
    QString help;
    Apply apply;
};

// Writes *out only when the value is accepted; a leading '+' is refused even where toInt would
// take it. Example: for --port, "65535" and "0" pass, but "65536" and "+80" do not.
bool Whole(const QString& v, int low, int high, int* out) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < low || n > high || v.startsWith(QLatin1Char('+'))) return false;
    *out = n;
    return true;
}

const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> rows = {
        {"port", "N", "a porta das páginas e das salas (8765; 0 escolhe uma livre)",
         [](ServerOptions& o, const QString& v) {
             int n = 0;
             if (!Whole(v, 0, 65535, &n)) return false;
             o.port = static_cast<quint16>(n);
             return true;
         }},
        {"bind", "ENDEREÇO", "o endereço em que escuta (127.0.0.1; 0.0.0.0 para toda a rede)",
         [](ServerOptions& o, const QString& v) {
             // An empty value is stored but refused, which ends the parse with an error.
             o.bind = v;
             return !v.isEmpty();
         }},
        {"data", "PASTA", "guarda cada sala nesta pasta e a traz de volta ao reiniciar",
         [](ServerOptions& o, const QString& v) {
             o.dataDir = v;
             return !v.isEmpty();
         }},
        {"max-rooms", "N", "quantas salas ao mesmo tempo (100)",
         [](ServerOptions& o, const QString& v) { return Whole(v, 1, 100000, &o.maxRooms); }},
        {"per-address", "N",
         "quantas conexões de um mesmo endereço (16; atrás de um proxy todas vêm do endereço dele)",
         [](ServerOptions& o, const QString& v) { return Whole(v, 1, 100000, &o.limits.connectionsPerAddress); }},
        {"web", "PASTA",
         "os arquivos da página (sem ela: share/korval/web da instalação, ou web/ da pasta de compilação)",
         [](ServerOptions& o, const QString& v) {
             o.webDir = v;
             return !v.isEmpty();
         }},
        {"origin", "URL", "aceita também páginas desta origem (o endereço público de um proxy)",
         [](ServerOptions& o, const QString& v) {
             o.origin = v;
             return v.startsWith(QLatin1String("http://")) || v.startsWith(QLatin1String("https://"));
         }},
        {"tls-cert", "ARQUIVO", "certificado PEM: serve por https e wss (com --tls-key)",
         [](ServerOptions& o, const QString& v) {
             o.tlsCert = v;
             return !v.isEmpty();
         }},
        {"tls-key", "ARQUIVO", "a chave privada PEM do certificado",
         [](ServerOptions& o, const QString& v) {
             o.tlsKey = v;
             return !v.isEmpty();
         }},
        {"create", "LUGARES", "cria uma sala ao iniciar e escreve os convites: \"Ana,Bruna,Computador:Arrojado\"",
         [](ServerOptions& o, const QString& v) {
             // The reason ParseSeats gives is dropped; the error names only the option and its
             // value.
             QString why;
             o.create = ParseSeats(v, &why);
             return o.create.has_value();
         }},
    };
    return rows;
}

}  // namespace

QString DefaultWebDir(const QString& programDir) {
    // Example: a program in /opt/korval/bin looks for /opt/korval/share/korval/web.
    const QString installed = QDir(programDir).absoluteFilePath(QStringLiteral("../share/korval/web"));
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
#ifdef KORVAL_BUILD_WEB_DIR
    return QStringLiteral(KORVAL_BUILD_WEB_DIR);
#else
    // Without a build folder compiled in, the installed path is returned even when it does not
    // exist.
    return installed;
#endif
}

std::optional<protocol::Create> ParseSeats(const QString& text, QString* why) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Split keeps empty parts, so "Ana,,Bruna" is three parts with the middle seat empty, and ""
    // is one empty part.
    if (parts.size() > 3) {
        *why = QStringLiteral("no máximo três lugares");
        return std::nullopt;
    }
    protocol::Create create;
    bool anyone = false;
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        auto& seat = create.seats[static_cast<std::size_t>(i)];
        // An empty part leaves its seat at the default and keeps the other seats at their
        // positions.
        if (part.isEmpty()) continue;
        anyone = true;
        if (part.startsWith(QLatin1String("Computador:"))) {
            // 11 is the length of "Computador:"; the personality also becomes the seat's name.
            const QString personality = part.mid(11);
            if (personality != QLatin1String("Passivo") && personality != QLatin1String("Cauteloso") &&
                personality != QLatin1String("Arrojado")) {
                *why = QStringLiteral("personalidade desconhecida: %1").arg(personality);
                return std::nullopt;
            }
            seat.kind = protocol::SeatChoice::Kind::Computer;
            seat.personality = personality.toStdString();
            seat.name = seat.personality;
        } else {
            seat.kind = protocol::SeatChoice::Kind::Person;
            seat.name = part.toStdString();
        }
    }
    if (!anyone) {
        *why = QStringLiteral("nenhum lugar ocupado");
        return std::nullopt;
    }
    // The seats a client could not ask for are refused here too, for the same reason.
    const auto checked = protocol::ParseClientMessage(protocol::Encode(protocol::ClientMessage{create}));
    if (const auto* bad = std::get_if<protocol::Malformed>(&checked)) {
        *why = QString::fromStdString(bad->reason);
        return std::nullopt;
    }
    return create;
}

QString Usage() {
    QString text = QStringLiteral(
        "Uso: korval-server [--port 8765] [--bind 127.0.0.1] [--data PASTA] [--max-rooms N] [--web PASTA]\n"
        "                   [--origin URL] [--per-address N] [--tls-cert ARQUIVO --tls-key ARQUIVO] [--create LUGARES]\n"
        "Hospeda salas do KORVAL-III: a página por HTTP e o jogo por WebSocket, na mesma porta.\n\n");
    for (const OptionRow& row : OptionTable())
        text += QStringLiteral("  --%1 %2\n      %3\n").arg(row.name, row.valueName, row.help);
    text += QStringLiteral("  --help, --version\n");
    return text;
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& programDir) {
    CommandLine line;
    QCommandLineParser parser;
    // In this mode a single-dash word such as -port reads as --port.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : OptionTable()) parser.addOption(QCommandLineOption(row.name, row.help, row.valueName));
    parser.addOption(QCommandLineOption(QStringLiteral("help")));
    parser.addOption(QCommandLineOption(QStringLiteral("version")));
    // QCommandLineParser skips the first argument: the program's name.
    if (!parser.parse(QStringList{QStringLiteral("korval-server")} + arguments)) {
        line.error = parser.errorText();
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.error = QStringLiteral("argumento inesperado: %1").arg(parser.positionalArguments().first());
        return line;
    }
    // Help and version are recorded, yet the options are still applied and their errors still
    // reported.
    line.help = parser.isSet(QStringLiteral("help"));
    line.version = parser.isSet(QStringLiteral("version"));
    for (const OptionRow& row : OptionTable()) {
        if (!parser.isSet(row.name)) continue;
        // Rows are applied in table order; the first refused value ends the parse, and the options
        // before it are already stored.
        if (!row.apply(line.options, parser.value(row.name))) {
            line.error = QStringLiteral("valor inválido para --%1: %2").arg(row.name, parser.value(row.name));
            return line;
        }
    }
    // Both or neither: one without the other is refused.
    if (line.options.tlsCert.isEmpty() != line.options.tlsKey.isEmpty()) {
        line.error = QStringLiteral("--tls-cert e --tls-key vão juntos");
        return line;
    }
    // This happens only when --web was not given, since an empty --web was refused above.
    if (line.options.webDir.isEmpty()) line.options.webDir = DefaultWebDir(programDir);
    return line;
}

}  // namespace korval::server
