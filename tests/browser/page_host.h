// What both browser tests do around the pages: a server on the loopback
// serving the built page folder, and a Python script that drives Chromium,
// waited for while the server runs on this thread's event loop.
#pragma once

#include <QProcess>
#include <QtTest>
#include <memory>

#include "server/server.h"

namespace korval::testing {

inline std::unique_ptr<server::Server> StartPageServer() {
    server::ServerOptions options;
    options.port = 0;
    options.bind = QStringLiteral("127.0.0.1");
    options.webDir = QStringLiteral(KORVAL_TEST_WEB_DIR);
    auto server = std::make_unique<server::Server>(options);
    QString why;
    if (!server->Start(&why)) {
        qWarning("%s", qPrintable(why));
        return nullptr;
    }
    return server;
}

// Runs tests/browser/SCRIPT with `args`; false when it did not start or end in time.
inline bool RunPages(QProcess& pages, const QString& script, const QStringList& args) {
    pages.setWorkingDirectory(QStringLiteral(KORVAL_BROWSER_TESTS));
    pages.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + args);
    if (!pages.waitForStarted()) return false;
    return QTest::qWaitFor([&] { return pages.state() == QProcess::NotRunning; }, 400000);
}

}  // namespace korval::testing
