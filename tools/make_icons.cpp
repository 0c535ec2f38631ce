// korval-make-icons DIR: paints the program icon into DIR as the hicolor
// icon theme lays it out: DIR/hicolor/NxN/apps/korval.png for each size and
// DIR/hicolor/scalable/apps/korval.svg, from the same code that paints it in
// the game.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "app/pictures.h"

namespace {

void Paint(QPaintDevice& device, int size) {
    QPainter p(&device);
    p.setRenderHint(QPainter::Antialiasing);
    korval::PaintPicture(p, "icon", 0, QRectF(0, 0, size, size), size / 32.0);
}

bool Fail(const QString& path) {
    std::fprintf(stderr, "korval-make-icons: cannot write %s\n", qPrintable(path));
    return false;
}

bool WritePng(const QDir& root, int size) {
    const QString dir = root.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
    const QString path = dir + QStringLiteral("/korval.png");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Paint(image, size);
    return (QDir().mkpath(dir) && image.save(path, "PNG")) || Fail(path);
}

bool WriteSvg(const QDir& root) {
    const QString dir = root.filePath(QStringLiteral("hicolor/scalable/apps"));
    const QString path = dir + QStringLiteral("/korval.svg");
    if (!QDir().mkpath(dir)) return Fail(path);
    const int size = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QStringLiteral("KORVAL-III"));
    Paint(svg, size);
    return QFileInfo(path).size() > 0 || Fail(path);
}

}  // namespace

int main(int argc, char** argv) {
    // The icon's letter is a text path: fonts need an application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korval-make-icons DIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    bool ok = WriteSvg(root);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) ok = WritePng(root, size) && ok;
    return ok ? 0 : 1;
}
