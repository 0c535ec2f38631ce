// Small hands for the tests of the window's network games: a widget found by
// its object name, a click on it, a message box answered as soon as it shows.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/qt_renderer.h"

namespace korval::testing {

template <class W>
W* Named(QWidget* parent, const char* name) {
    return parent ? parent->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

inline void Click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Answers the next message box with `button` as soon as it shows.
inline void AnswerNextBox(QtRenderer& renderer, const QString& button) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &renderer, button] {
        QMessageBox* box = renderer.OpenMessageBox();
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == button) b->click();
        poll->deleteLater();
    });
    poll->start(20);
}

// "Efet. Preg." clicked on the board once `seat` holds the floor (a computer
// seat may still be playing its turn), until `done`; false if it never is.
// `tick` runs between two looks (a test's clock moved on).
template <class Note, class Done>
bool AskForThePregao(QtRenderer& renderer, const QString& seat, Note note, Done done,
                     const std::function<void()>& tick = {}) {
    for (int i = 0; i < 100 && !done(); ++i) {
        if (tick) tick();
        if (note().startsWith(seat + " está jogando") && !note().contains("pediram o pregão: " + seat))
            Click(renderer.WidgetOf("Form1", "Command7"));
        QTest::qWait(100);
    }
    return done();
}

}  // namespace korval::testing
