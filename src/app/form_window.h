// One open form in a real window: builds a widget for every control of the
// model, keeps the widgets in step with it and hands the players' input to
// the renderer as events of the model.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

class QEventLoop;
class QKeyEvent;
class QMouseEvent;
class QTimer;
class QWidget;

namespace korval {

class FormCanvas;
class QtRenderer;

class FormWindow : public QObject {
public:
    FormWindow(QtRenderer& renderer, Form& form, double scale);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Null once the model has been closed.
    Form* form() const { return form_; }
    QWidget* window() const { return top_; }
    QWidget* WidgetOf(const std::string& control) const;

    // Shows the window where the model placed it; a modal one blocks the others.
    void Show(QWidget* owner);
    // Pushes every property of the model into the widgets.
    void Sync();
    // Gives the focus to the control the model asked for.
    void ApplyFocus();
    // The model is gone: stop the timers, hide, and never touch it again.
    void Detach();

    // The nested loop that runs while this modal window is open.
    QEventLoop* loop = nullptr;

    // A tick of a timer control, as its timer delivers it.
    bool Tick(const std::string& control);
    bool TimerRunning(const std::string& control) const;

    // The title bar's close button was used.
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View;

    void BuildWindow();
    void BuildControls();
    void BuildControl(View& v);
    void SyncWindow();
    void SyncControls();
    void SyncControl(View& v);
    void SyncTimer(View& v);
    void SyncHint(View& v);
    View* ViewOf(QObject* o);
    int IndexOf(const View& v) const;
    std::string Name(const View& v) const;
    bool Usable(const View& v) const;
    bool TakesInput() const;

    // Input
    bool OnKey(QObject* watched, QKeyEvent& e);
    bool OnPress(View& v, QMouseEvent& e);
    bool OnRelease(View& v, QMouseEvent& e);
    bool OnMove(View& v, QMouseEvent& e);
    void OnFormPress(QMouseEvent& e);
    void OnFormRelease(QMouseEvent& e);
    void OnFormMove();
    void OnFocus(View& v, bool in, int reason);
    void OnClicked(int index);
    void OnEdited(int index, const std::string& text);
    void OnChosen(int index, int item);
    void OnScrolled(int index, int value);
    void OnTimeout(int index);

    QtRenderer& renderer_;
    Form* form_;
    const std::string name_;
    double scale_;       // what the window is drawn at: the game's scale times the form's zoom
    double placeScale_;  // the game's scale, for where the window stands
    QPointer<QWidget> top_;
    FormCanvas* canvas_ = nullptr;
    std::vector<std::unique_ptr<View>> views_;
    int pressed_ = -1;          // control a button went down on, for its Click
    bool formPressed_ = false;  // the same for the bare background
    bool built_ = false;  // the controls are made when the window first shows
    bool shown_ = false;

    // What the window shows of the form itself.
    std::string caption_;
    QString note_;  // the renderer's note after the caption
    QRect geometry_;
};

}  // namespace korval
