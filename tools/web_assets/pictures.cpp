// The pictures as the page shows them: each id at the largest box a form
// gives it, painted by the window's own painters at scale 1 and scale 2.
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QStandardPaths>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/look.h"
#include "app/pictures.h"
#include "export.h"
#include "layouts.h"

namespace korval::web {

namespace {

struct Shown {
    int cells = 1;
    int width = 0, height = 0;  // pixels of one cell at scale 1
    std::set<std::pair<int, int>> sizes;
};

void Note(std::map<std::string, Shown>& shown, const std::string& id, int cells, QSize size) {
    if (id.empty() || size.isEmpty()) return;
    Shown& s = shown[id];
    s.cells = std::max(s.cells, cells);
    s.sizes.insert({size.width(), size.height()});
    if (size.width() * size.height() > s.width * s.height) {
        s.width = size.width();
        s.height = size.height();
    }
}

std::map<std::string, Shown> ShownPictures() {
    std::map<std::string, Shown> shown;
    for (const LaidForm& form : Layouts()) {
        Note(shown, form.picture, 1, QSize(Px(form.width, 1), Px(form.height, 1)));
        for (const LaidControl& c : form.controls)
            Note(shown, c.picture, c.cells, ControlRect(c.left, c.top, c.width, c.height, 1).size());
    }
    return shown;
}

// One cell at `scale`: a transparent image where the picture leaves room.
QImage Paint(const std::string& id, int cell, QSize size, int scale) {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintPicture(p, id, cell, QRectF(QPointF(0, 0), QSizeF(image.size())), scale);
    p.end();
    return image;
}

// The image as PNG; reduced to a palette by pngquant when the system has it
// (the page's files must stay small, and the eye cannot tell the
// difference), kept lossless when it cannot be reduced well. A reduction is
// made once per picture and kept in `cache`.
bool Save(const QImage& image, const QString& path, const QString& cache) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "korval-web-assets: cannot encode %s\n", qPrintable(path));
        return false;
    }
    const QString quantize = QStandardPaths::findExecutable(QStringLiteral("pngquant"));
    if (quantize.isEmpty()) return WriteFile(path, png);
    // Quality 80 at the least and as much as a palette gives: below that the
    // dark gradients of the backdrops show rings.
    const QStringList options = {QStringLiteral("--quality=80-100"), QStringLiteral("--skip-if-larger"),
                                 QStringLiteral("--strip"), QStringLiteral("--force")};
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(png);
    key.addData(options.join(QLatin1Char(' ')).toUtf8());
    const QString reduced = cache + QStringLiteral("/picture-") + QString::fromLatin1(key.result().toHex().left(32)) +
                            QStringLiteral(".png");
    if (!QFileInfo(reduced).isFile()) {
        const QString lossless = reduced + QStringLiteral(".in.png");
        const QString part = reduced + QStringLiteral(".part");
        if (!WriteFile(lossless, png)) return false;
        const bool done = Run(quantize, options + QStringList{QStringLiteral("--output"), part, QStringLiteral("--"), lossless});
        if (!(done && QFile::rename(part, reduced)) && !QFile::rename(lossless, reduced)) return false;
        QFile::remove(lossless);
    }
    KeepInCache(reduced);
    return CopyFile(reduced, path);
}

}  // namespace

bool ExportPictures(const QString& out, const QString& cache) {
    std::map<std::string, Shown> shown = ShownPictures();
    // The icon stands on no form; the page shows it in its title and tab.
    if (!shown.contains("icon")) Note(shown, "icon", 1, QSize(32, 32));
    const QString dir = out + QStringLiteral("/pictures/");
    bool ok = true;
    nlohmann::json index = nlohmann::json::object();
    for (const auto& [id, s] : shown) {
        if (s.sizes.size() > 1) {
            std::printf("picture %s is shown at", id.c_str());
            for (const auto& [w, h] : s.sizes) std::printf(" %dx%d", w, h);
            std::printf(": exported at the largest, %dx%d\n", s.width, s.height);
        }
        const QSize size(s.width, s.height);
        for (int cell = 0; cell < s.cells; ++cell) {
            const QString base = dir + QString::fromStdString(id) + QLatin1Char('.') + QString::number(cell);
            ok = Save(Paint(id, cell, size, 1), base + QStringLiteral(".png"), cache) && ok;
            ok = Save(Paint(id, cell, size, 2), base + QStringLiteral("@2x.png"), cache) && ok;
        }
        index[id] = {{"cells", s.cells}, {"width", s.width}, {"height", s.height}};
    }
    ok = WriteFile(dir + QStringLiteral("index.json"), QByteArray::fromStdString(index.dump(1) + "\n")) && ok;
    ok = Save(Paint("icon", 0, QSize(32, 32), 1), out + QStringLiteral("/favicon.png"), cache) && ok;
    return ok;
}

}  // namespace korval::web
