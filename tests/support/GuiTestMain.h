#pragma once

#include "support/PrivateHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

// Runs a QtTest class inside a private home and configuration folder, so no
// window test reads or writes the developer's settings or documents.
#define TALLYRA_GUI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir home;                                                                        \
        UsePrivateHome(home.path());                                                               \
        setenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit().constData(), 1);                       \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
