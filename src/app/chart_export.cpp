// The charts window's exports: the history as a CSV file and the chart in
// view as a PNG picture, each where the players choose in Qt's file dialog.
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/file_dialogs.h"
#include "app/qt_renderer.h"

namespace korval {

namespace {

QString AskWhere(QWidget* parent, const QString& title, const std::string& suggested, const std::string& filter,
                 double scale) {
    // The dialog opens on the user's documents folder with the suggested name already in place.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return AskFileToSave(parent, title, dir + QLatin1Char('/') + QString::fromStdString(suggested),
                         QString::fromStdString(filter), scale);
}

void Refuse(QWidget* parent, const QString& path) {
    QMessageBox::warning(parent, QStringLiteral("KORVAL-III"),
                         QStringLiteral("Não foi possível salvar o arquivo\n%1").arg(path));
}

}  // namespace

void QtRenderer::SaveText(const std::string& suggestedName, const std::string& filter, const std::string& text) {
    QWidget* parent = WindowOf("FGraficos");
    const QString path = AskWhere(parent, QStringLiteral("Salvar histórico"), suggestedName, filter, scale_);
    // An empty path ends the call without writing or warning.
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
    // short write therefore leaves any earlier file as it was and brings up the warning.
    QSaveFile file(path);
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) Refuse(parent, path);
}

void QtRenderer::SaveChartPicture(Form& form, const std::string& control, const std::string& suggestedName) {
    QWidget* chart = WidgetOf(form.Name(), control);
    // Without the chart widget there is nothing to grab, so no dialog is shown.
    if (!chart) return;
    const QString path = AskWhere(WindowOf(form.Name()), QStringLiteral("Salvar gráfico"), suggestedName,
                                  "Imagem PNG (*.png)", scale_);
    if (path.isEmpty()) return;
    // grab renders the widget at its current on-screen size, and the PNG holds that picture.
    if (!chart->grab().save(path, "PNG")) Refuse(WindowOf(form.Name()), path);
}

}  // namespace korval
