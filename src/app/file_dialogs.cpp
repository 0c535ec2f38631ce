/*
 * Opens Qt's own file dialogs sized for the game's scale. FitToScale sets the window size, capped
 * to the screen, then the side-panel width and the detail-view column widths. The two Ask
 * functions set up a save or open dialog and pass it to Ask, which fits it, runs it modally and
 * returns one path.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace korval {

namespace {

// The dialog's size and its side panel's width at scale 1.
constexpr int kWidth = 640, kHeight = 420, kSidePanel = 150;

// Returns an empty string when the dialog is cancelled or nothing is selected; otherwise it
// returns only the first selected file.
QString Ask(QFileDialog& dialog, double scale) {
    FitToScale(dialog, scale);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void FitToScale(QFileDialog& dialog, double scale) {
    QSize size(qRound(kWidth * scale), qRound(kHeight * scale));
    // Takes the smaller value in each dimension. At scale 2 the size is 1280x840; on an available
    // area of 1280x800 it becomes 1152x720.
    if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size);
    // Qt's own dialog (not a desktop's): its places and its columns.
    const int side = qRound(kSidePanel * scale);
    // Gives the side panel `side` pixels and the rest to the file view, never less than `side`,
    // even when the splitter is narrower than twice that.
    auto places = [&dialog, side] {
        if (auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
            split->setSizes({side, std::max(side, split->width() - side)});
    };
    places();
    // A splitter not shown yet shares its room out anew as it shows.
    if (!dialog.isVisible()) QTimer::singleShot(0, &dialog, places);
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setDefaultSectionSize(qRound(header->defaultSectionSize() * scale));
        header->setMinimumSectionSize(qRound(header->minimumSectionSize() * scale));
        // Each column is scaled from its current width, so its width at call time is what gets
        // multiplied.
        for (int i = 0; i < header->count(); ++i) header->resizeSection(i, qRound(header->sectionSize(i) * scale));
    }
}

QString AskFileToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                      double scale) {
    // The suggested path is split into the starting folder (made absolute) and the name that is
    // preselected in the name field.
    const QFileInfo where(suggested);
    QFileDialog dialog(parent, title, where.absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(where.fileName());
    return Ask(dialog, scale);
}

QString AskFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                      double scale) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Ask(dialog, scale);
}

}  // namespace korval
