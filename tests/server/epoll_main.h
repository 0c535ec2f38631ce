// A test's main on korval-server's own event loop, so that the server's
// tests run on the loop the server runs on.
#pragma once

#include <QCoreApplication>
#include <QtTest>

#include "server/epoll_dispatcher.h"

#define KORVAL_EPOLL_TEST_MAIN(TestObject)                                           \
    int main(int argc, char** argv) {                                                \
        QCoreApplication::setEventDispatcher(new korval::server::EpollDispatcher);  \
        QCoreApplication app(argc, argv);                                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                     \
        TestObject test;                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                   \
        return QTest::qExec(&test, argc, argv);                                      \
    }
