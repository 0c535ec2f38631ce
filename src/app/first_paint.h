// Things that wait for the program's first window to be painted, so that the
// start screen shows before anything it does not need is made.
#pragma once

#include <functional>

class QCoreApplication;

namespace korval {

// Runs `then` once, right after the first paint of any window.
void AfterFirstPaint(QCoreApplication& app, std::function<void()> then);

// For the start-up benchmark: with KORVAL_REPORT_FIRST_PAINT=1 in the
// environment, prints "shown" on standard output when the window system
// first shows a window, and "painted" after the first paint.
void ReportFirstPaint(QCoreApplication& app);

}  // namespace korval
