/*
 * Shows the manual, which is compiled into Qt resources, and opens it from the F1 key. The
 * constructor reads every page's HTML into `pages_` for searching, builds the contents tree from
 * `ManualPages()` and loads the first page. Every page change arrives through `sourceChanged`,
 * whatever its cause (a contents click, a search result, back, forward, home or a link).
 * `FollowPage` then selects the matching tree item and removes search marks. Typing reruns
 * `ShowResults`, which keeps `found_` in step with the rows of `results_` so that `OpenResult` can
 * map a row to a page. `HelpKey` filters the application's keys, creates the window on the first
 * F1 and opens it after a zero timer so the key still reaches its own window.
 */
#include "app/help_window.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "app/look.h"
#include "media/manual.h"

namespace korval {

namespace {

// Page URLs are this prefix plus a file name. `Topic` and `FollowPage` recover the file with
// `fileName()`, which drops the prefix.
const QString kPrefix = QStringLiteral("qrc:/manual/");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A page missing from the resources gives an empty string; it is still listed in `pages_` and in
// the contents tree.
std::string ReadPage(const char* file) {
    QFile f(QStringLiteral(":/manual/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// A search term as a pattern that finds it with or without accents.
QRegularExpression AccentBlind(const std::string& term) {
    // Lower-case plain letters are mapped to a class holding the plain letter and its accented
    // forms. Any other character is escaped literally, and the pattern is case-insensitive. For
    // example, "acao" becomes "[aáàâãä][cç][aáàâãä][oóòôõö]". An upper-case "A" in the term is not
    // mapped, so it matches "a" and "A" but not "á".
    static const std::pair<char, const char*> letters[] = {
        {'a', "aáàâãä"}, {'e', "eéèêë"}, {'i', "iíìîï"}, {'o', "oóòôõö"}, {'u', "uúùûü"}, {'c', "cç"}, {'n', "nñ"},
    };
    QString pattern;
    for (char c : term) {
        QString one = QRegularExpression::escape(QString(QLatin1Char(c)));
        for (auto [plain, variants] : letters)
            if (c == plain) one = QStringLiteral("[") + QString::fromUtf8(variants) + QStringLiteral("]");
        pattern += one;
    }
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

QToolButton* ToolButton(const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

// Created with no parent as its own top-level window.
HelpWindow::HelpWindow(double scale) : QWidget(nullptr, Qt::Window), scale_(scale) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ajuda do KORVAL-III"));
    setFont(MakeFont(Font{}, false, scale));
    // Each page is read once here; later searches run over this copy, not over the page shown.
    for (const ManualPage& page : ManualPages()) pages_.emplace_back(page.file, ReadPage(page.file));

    back_ = ToolButton(QStringLiteral("◀ Voltar"), this);
    forward_ = ToolButton(QStringLiteral("Avançar ▶"), this);
    auto* home = ToolButton(QStringLiteral("Início"), this);
    // These are the platform's standard back and forward keys.
    back_->setShortcut(QKeySequence::Back);
    forward_->setShortcut(QKeySequence::Forward);
    // Both buttons stay disabled until the browser reports history through the signals connected
    // below.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Procurar (com ou sem acentos)"));
    search_->setClearButtonEnabled(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(home);
    bar->addSpacing(qRound(12 * scale));
    bar->addWidget(new QLabel(QStringLiteral("Procurar:"), this));
    bar->addWidget(search_, 1);

    contents_ = new QTreeWidget(this);
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(true);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("results"));
    // The results list appears only while the query is non-empty, above the contents in a 1:2
    // height split.
    results_->hide();
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(results_, 1);
    leftLayout->addWidget(contents_, 2);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("page"));
    // Lets relative links and images in the pages resolve inside the resource folder.
    browser_->setSearchPaths({QStringLiteral(":/manual")});
    browser_->setOpenExternalLinks(false);
    // The pages' own style sheet, for the rich-text engine that shows them.
    QFile css(QStringLiteral(":/manual/estilo.css"));
    // If the style sheet is missing, the pages show without it.
    if (css.open(QIODevice::ReadOnly)) browser_->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    Font pageFont;
    pageFont.size = 9.75;
    browser_->document()->setDefaultFont(MakeFont(pageFont, false, scale));

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    // Starting widths for the list and the page, scaled with the game; the page takes any extra
    // width.
    split->setSizes({qRound(230 * scale), qRound(650 * scale)});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    BuildContents();

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // Home is always the first entry of `ManualPages()`, so that list must not be empty.
    connect(home, &QToolButton::clicked, this, [this] { Open(ManualPages().front().file); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // The signal comes before source() answers the new page: follow its own url.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { FollowPage(url); });
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Group rows carry no file, so clicking one does nothing.
        const QString file = item->data(0, Qt::UserRole).toString();
        if (!file.isEmpty()) Open(file.toStdString());
    });
    // Every edit of the field reruns the whole search.
    connect(search_, &QLineEdit::textChanged, this, [this] { ShowResults(); });
    // A row number indexes `found_`, because `ShowResults` adds rows in the same order as it fills
    // `found_`.
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { OpenResult(results_->row(item)); });
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenResult(results_->row(item)); });
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        // When the only row is "Nada encontrado.", `count()` is 1 but `found_` is empty, so
        // `OpenResult(0)` returns at its range check.
        if (results_->count() > 0) OpenResult(0);
    });

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // A comfortable reading size, within the screen.
    QSize size(qRound(900 * scale), qRound(640 * scale));
    // The size is capped at 90% of the screen's available area. At scale 1.5 the window would be
    // 1350 × 960; on a 1280 × 1024 area it becomes 1152 × 922.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    // This comes after the `sourceChanged` connection and after `BuildContents`, so the first
    // page's tree item is already selected when the window appears.
    browser_->setSource(QUrl(kPrefix + QString::fromLatin1(ManualPages().front().file)));
}

// Consecutive pages with the same group share one top-level item. A group name that comes back
// after another group starts a new item. Group rows are enabled but cannot be selected.
void HelpWindow::BuildContents() {
    QTreeWidgetItem* group = nullptr;
    std::string groupName;
    for (const ManualPage& page : ManualPages()) {
        if (!group || groupName != page.group) {
            groupName = page.group;
            group = new QTreeWidgetItem(contents_, {Q(groupName)});
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {QString::fromUtf8(page.title)});
        // The file name stored here is what the click handler opens and what `FollowPage`
        // compares.
        item->setData(0, Qt::UserRole, QString::fromLatin1(page.file));
    }
}

void HelpWindow::Open(const std::string& topic, QWidget* over) {
    // Over a modal dialog the help is modal too, or the dialog would block it;
    // elsewhere it stays beside the game.
    const Qt::WindowModality modality =
        over && over->windowModality() != Qt::NonModal ? Qt::ApplicationModal : Qt::NonModal;
    // Over a dialog it is also that dialog's transient window, which the
    // window manager keeps above it when the dialog is clicked.
    winId();
    // `winId()` above creates the native window, so `windowHandle()` is not null here or on the
    // next lines.
    QWindow* owner = modality == Qt::ApplicationModal ? over->window()->windowHandle() : nullptr;
    // When modality and owner are unchanged, an already visible window is not hidden, so repeated
    // F1 in the same context leaves it where it is.
    if (modality != windowModality() || windowHandle()->transientParent() != owner) {
        // Both are read by the window manager as the window is mapped.
        hide();
        setWindowModality(modality);
        windowHandle()->setTransientParent(owner);
    }
    // A topic with "#anchor" becomes the URL's fragment.
    const QUrl url(kPrefix + Q(topic));
    // A new page is loaded, which also clears search marks through `FollowPage`. On the same page
    // only an anchor scrolls; with no anchor, the current scroll position and marks stay.
    if (browser_->source() != url) browser_->setSource(url);
    else if (!url.fragment().isEmpty()) browser_->scrollToAnchor(url.fragment());
    show();
    raise();
    activateWindow();
}

// Drops the prefix, so "qrc:/manual/page.html#anchor" gives "page.html#anchor".
std::string HelpWindow::Topic() const {
    const QUrl url = browser_->source();
    std::string topic = url.fileName().toStdString();
    if (url.hasFragment()) topic += "#" + url.fragment().toStdString();
    return topic;
}

// `setText` emits `textChanged` synchronously, so `found_` is already refilled when it is
// returned. If the text is unchanged, no signal fires and the previous results, for the same
// query, are returned.
std::vector<std::string> HelpWindow::Search(const QString& query) {
    search_->setText(query);
    return found_;
}

// Each hit adds one row and one `found_` entry, so the two stay in step. The "Nada encontrado."
// row has no entry. Titles come from `ManualPages()`, and the file name is shown when no page
// matches.
void HelpWindow::ShowResults() {
    results_->clear();
    found_.clear();
    // Surrounding spaces are trimmed, so a query of only spaces hides the list.
    const std::string query = search_->text().trimmed().toStdString();
    if (query.empty()) {
        results_->hide();
        return;
    }
    for (const SearchHit& hit : SearchManual(pages_, query)) {
        found_.push_back(hit.file);
        QString title = Q(hit.file);
        for (const ManualPage& page : ManualPages())
            if (hit.file == page.file) title = QString::fromUtf8(page.title);
        results_->addItem(QStringLiteral("%1 (%2)").arg(title).arg(hit.count));
    }
    if (found_.empty()) results_->addItem(QStringLiteral("Nada encontrado."));
    results_->show();
}

void HelpWindow::OpenResult(int row) {
    // Also rejects the "Nada encontrado." row and a click that reaches here with no rows.
    if (row < 0 || row >= static_cast<int>(found_.size())) return;
    // Marks are set only after `Open`, because a page change runs `FollowPage`, which clears them.
    Open(found_[static_cast<std::size_t>(row)]);
    // Marks every place of the first word on the page and goes to the first.
    const auto terms = SearchTerms(search_->text().toStdString());
    if (terms.empty()) return;
    const QRegularExpression pattern = AccentBlind(terms.front());
    QList<QTextEdit::ExtraSelection> marks;
    // Each search starts at the end of the previous match, so matches never overlap, and the loop
    // ends when `find` returns a null cursor.
    QTextCursor found = browser_->document()->find(pattern);
    const QTextCursor first = found;
    while (!found.isNull()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = found;
        mark.format.setBackground(QColor(0xFF, 0xE0, 0x60));
        marks.append(mark);
        found = browser_->document()->find(pattern, found);
    }
    browser_->setExtraSelections(marks);
    // When the page holds no visible match, the cursor and scroll position are left as they are.
    if (!first.isNull()) {
        browser_->setTextCursor(first);
        browser_->ensureCursorVisible();
    }
}

// Any page change removes the previous search's marks. The walk goes down exactly two levels, as
// `BuildContents` builds them. The fragment is ignored, and a file that is not in the tree leaves
// the selection unchanged.
void HelpWindow::FollowPage(const QUrl& url) {
    browser_->setExtraSelections({});
    const QString file = url.fileName();
    for (int g = 0; g < contents_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = contents_->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            if (group->child(i)->data(0, Qt::UserRole).toString() == file) {
                contents_->setCurrentItem(group->child(i));
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------

HelpKey::HelpKey(double scale) : scale_(scale) { qApp->installEventFilter(this); }

// The window has no parent, so nothing else deletes it. `data()` is null if it was never created
// or is already gone, and deleting null does nothing.
HelpKey::~HelpKey() {
    qApp->removeEventFilter(this);
    delete window_.data();
}

// Created on first use. The `QPointer` becomes null if the window is destroyed, and the next call
// creates a new one.
HelpWindow& HelpKey::Window() {
    if (!window_) window_ = new HelpWindow(scale_);
    return *window_;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only a fresh F1 press on a widget counts; auto-repeat would reopen the help while the key is
    // held.
    if (key->key() != Qt::Key_F1 || key->isAutoRepeat() || !widget) return false;
    // A key travels up from the focused widget to its window: answer it once.
    auto* last = qobject_cast<QWidget*>(lastReceiver_.data());
    // The application filter sees the same event object again at each parent it propagates to. The
    // same pointer, reaching an ancestor of the last receiver, is that repeat. For example, F1 in
    // a field inside a dialog is handled at the field and ignored at the dialog.
    if (event == lastKey_ && last && widget->isAncestorOf(last)) return false;
    lastKey_ = event;
    lastReceiver_ = watched;
    QWidget* top = widget->window();
    if (top == window_) {
        // F1 in the help itself: how to use it.
        window_->Open("ajuda.html", window_->isModal() ? window_.data() : nullptr);
        return true;
    }
    // A message box belongs to the window beneath it.
    while (top->parentWidget() && HelpTopic(top->objectName().toStdString()) == ManualPages().front().file)
        top = top->parentWidget()->window();
    const std::string topic = HelpTopic(top->objectName().toStdString());
    // If the window closes before the timer fires, the pointer gives null and the help opens
    // non-modal with no owner.
    QPointer<QWidget> over(top);
    // Opened once the key has reached its window: the key stays the form's.
    QTimer::singleShot(0, this, [this, topic, over] { Window().Open(topic, over.data()); });
    return false;
}

}  // namespace korval
