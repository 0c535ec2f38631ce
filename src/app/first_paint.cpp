#include "app/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace korval {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            // Queued: it runs once this paint has reached the window.
            QTimer::singleShot(0, parent(), std::move(then_));
            then_ = nullptr;
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QCoreApplication& app, std::function<void()> then) {
    app.installEventFilter(new FirstPaintWatch(&app, std::move(then)));
}

namespace {

// Prints "shown" once, when the window system first exposes a window: on
// X, once the window is mapped.
class FirstExposeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            deleteLater();
            parent()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ReportFirstPaint(QCoreApplication& app) {
    if (qEnvironmentVariableIntValue("KORVAL_REPORT_FIRST_PAINT") != 1) return;
    app.installEventFilter(new FirstExposeWatch(&app));
    AfterFirstPaint(app, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
    });
}

}  // namespace korval
