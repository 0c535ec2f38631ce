// The manual inside the game: a window with the contents on the left, the
// page on the right, back and forward, and a search over every page; and the
// F1 key, which opens it at the section of the window it was pressed in.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QUrl;

namespace korval {

class HelpWindow : public QWidget {
public:
    // `scale`: the game's window scale; the text and the window follow it.
    explicit HelpWindow(double scale);

    // Shows the window at `topic` ("page.html" or "page.html#anchor"), over
    // `over` (the window F1 was pressed in) so that a modal dialog there
    // leaves the help usable.
    void Open(const std::string& topic, QWidget* over = nullptr);

    // The page shown, as "page.html" or "page.html#anchor".
    std::string Topic() const;
    // Runs a search as the search field does; the pages found, best first.
    std::vector<std::string> Search(const QString& query);

    QTextBrowser* browser() const { return browser_; }
    QListWidget* results() const { return results_; }

private:
    void BuildContents();
    void ShowResults();
    void OpenResult(int row);
    void FollowPage(const QUrl& url);

    double scale_;
    QTextBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    std::vector<std::pair<std::string, std::string>> pages_;  // file, HTML
    std::vector<std::string> found_;
};

// Watches every key of the program for F1 and opens the help there. The key
// goes on to its window all the same: it is a key like any other for the
// forms (the board keeps it among the keys typed).
class HelpKey : public QObject {
public:
    explicit HelpKey(double scale);
    ~HelpKey() override;
    HelpWindow& Window();
    bool Exists() const { return window_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double scale_;
    QPointer<HelpWindow> window_;
    const QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

}  // namespace korval
