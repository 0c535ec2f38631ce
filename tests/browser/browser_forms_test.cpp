// Every form of the game drawn twice at two scales: by the Qt window
// (offscreen) and by the page in Debian's Chromium, each from the form as its
// constructor builds it. Both pictures and their difference are written to
// the build folder to look at; the test fails only when a control the window
// shows is missing on the page or stands more than a few pixels away.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <memory>

#include "app/form_window.h"
#include "app/qt_renderer.h"
#include "page_host.h"
#include "ui/session.h"

using namespace korval;

namespace {

// Every form is shot at each of these scales; the first scale also fixes the list of names sent to
// the page.
constexpr double kScales[] = {1.0, 2.0};

// For example qt, Form2 and 2.0 give qt-Form2@2; the page side and the difference use the same
// pattern, so the three files of a form and scale line up.
QString ShotName(const QString& side, const QString& form, double scale) {
    return QStringLiteral("%1-%2@%3").arg(side, form).arg(scale);
}

// Each shown control's box in the form's inside, in device pixels.
using Boxes = QMap<QString, QRect>;

// An unreadable file gives an empty map, so a missing page file makes every window control count
// as missing, while a missing window file gives no checks for that form.
Boxes ReadBoxes(const QString& path) {
    QFile file(path);
    Boxes boxes;
    if (!file.open(QIODevice::ReadOnly)) return boxes;
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonArray r = it.value().toArray();
        boxes.insert(it.key(), QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()));
    }
    return boxes;
}

// The window's picture of a form and its controls' boxes.
void PhotographInTheWindow(QtRenderer& renderer, Session& session, const std::string& name, double scale,
                           const QDir& out) {
    // A name CreateForm cannot build is skipped and leaves no files.
    std::unique_ptr<Form> form = CreateForm(session, name);
    if (!form) return;
    FormWindow window(renderer, *form, scale);
    window.Show(nullptr);
    // Lets the shown window's pending events run before its widgets' geometry, visibility and
    // picture are read.
    QApplication::processEvents();
    QJsonObject boxes;
    for (const auto& c : form->Controls()) {
        QWidget* w = window.WidgetOf(c->name);
        // Only controls with a visible widget enter the boxes, so hidden controls are never
        // compared.
        if (!w || !w->isVisible()) continue;
        const QRect g = w->geometry();
        boxes.insert(QString::fromStdString(c->name), QJsonArray{g.x(), g.y(), g.width(), g.height()});
    }
    const QString base = out.filePath(ShotName("qt", QString::fromStdString(name), scale));
    window.window()->grab().save(base + ".png");
    QFile file(base + ".json");
    if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(boxes).toJson(QJsonDocument::Compact));
    window.Detach();
}

// |a - b| per pixel, on white: where the two pictures differ.
void WriteDifference(const QString& a, const QString& b, const QString& to) {
    QImage one(a), two(b);
    if (one.isNull() || two.isNull()) return;
    one = one.convertToFormat(QImage::Format_RGB32);
    // The page picture is stretched to the window picture's size so the two compare pixel for
    // pixel.
    two = two.convertToFormat(QImage::Format_RGB32).scaled(one.size());
    QImage diff(one.size(), QImage::Format_RGB32);
    for (int y = 0; y < one.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(two.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < one.width(); ++x)
            d[x] = qRgb(255 - std::abs(qRed(p[x]) - qRed(q[x])), 255 - std::abs(qGreen(p[x]) - qGreen(q[x])),
                        255 - std::abs(qBlue(p[x]) - qBlue(q[x])));
    }
    diff.save(to);
}

}  // namespace

class BrowserFormsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<server::Server> server_;
    QDir out_{QStringLiteral(KORVAL_FORM_PICTURES)};

private slots:
    void initTestCase() {
        QVERIFY(out_.mkpath(QStringLiteral(".")));
        server_ = testing::StartPageServer();
        QVERIFY(server_);
    }
    void cleanupTestCase() { server_.reset(); }

    void everyFormStandsWhereTheWindowDrawsIt() {
        QStringList names;
        for (double scale : kScales) {
            QtRenderer renderer(scale);
            Session session(renderer);
            renderer.Attach(session);
            for (const std::string& name : FormNames()) {
                PhotographInTheWindow(renderer, session, name, scale, out_);
                // Names are gathered on the first scale only, so each form appears once in the
                // page's arguments.
                if (scale == kScales[0]) names << QString::fromStdString(name);
            }
        }
        // Arguments are the server's address, the output folder, each scale, then -- and the form
        // names.
        QStringList args{QStringLiteral("http://127.0.0.1:%1").arg(server_->Port()), out_.absolutePath()};
        for (double scale : kScales) args << QString::number(scale);
        args << QStringLiteral("--") << names;
        QProcess pages;
        QVERIFY(testing::RunPages(pages, QStringLiteral("forms_test.py"), args));
        // A nonzero exit fails the test, with the script's output and errors as the message.
        QVERIFY2(pages.exitCode() == 0, (pages.readAllStandardOutput() + pages.readAllStandardError()).constData());

        QStringList faults;
        for (double scale : kScales) {
            // Allowed difference per coordinate and size grows with the scale: 3 pixels at 1.0 and
            // 6 at 2.0.
            const int slack = qRound(3 * scale);
            for (const QString& name : names) {
                const QString qt = out_.filePath(ShotName("qt", name, scale));
                const QString page = out_.filePath(ShotName("page", name, scale));
                const Boxes window = ReadBoxes(qt + ".json"), drawn = ReadBoxes(page + ".json");
                // The page's full shot is cut to the box under the (form) key and saved as the
                // page picture; when that key is absent the null box keeps the whole image.
                QImage(page + ".full.png").copy(drawn.value(QStringLiteral("(form)"))).save(page + ".png");
                QFile::remove(page + ".full.png");
                WriteDifference(qt + ".png", page + ".png", out_.filePath(ShotName("diff", name, scale) + ".png"));
                // Only controls the window shows are checked; extra boxes on the page are not
                // faults.
                for (auto it = window.begin(); it != window.end(); ++it) {
                    const QRect a = it.value();
                    if (!drawn.contains(it.key())) {
                        faults << QStringLiteral("%1.%2 at %3: missing on the page").arg(name, it.key()).arg(scale);
                        continue;
                    }
                    const QRect b = drawn.value(it.key());
                    // Any one of x, y, width or height off by more than the slack is a fault, such
                    // as x 10 against 14 at scale 1.
                    if (std::abs(a.x() - b.x()) > slack || std::abs(a.y() - b.y()) > slack ||
                        std::abs(a.width() - b.width()) > slack || std::abs(a.height() - b.height()) > slack)
                        faults << QStringLiteral("%1.%2 at %3: window %4,%5 %6x%7, page %8,%9 %10x%11")
                                      .arg(name, it.key())
                                      .arg(scale)
                                      .arg(a.x())
                                      .arg(a.y())
                                      .arg(a.width())
                                      .arg(a.height())
                                      .arg(b.x())
                                      .arg(b.y())
                                      .arg(b.width())
                                      .arg(b.height());
                }
            }
        }
        // Faults from every form and scale are collected first, so one run reports them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(BrowserFormsTest)
#include "browser_forms_test.moc"
