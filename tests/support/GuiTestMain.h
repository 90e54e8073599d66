#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

// Runs a QtTest class inside a private home and configuration folder, so no
// window test reads or writes the developer's settings or documents.
#define TALLYRA_GUI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir home;                                                                        \
        const QByteArray h = home.path().toLocal8Bit();                                            \
        setenv("HOME", h.constData(), 1);                                                          \
        setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);                                \
        setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);                             \
        setenv("XDG_DOCUMENTS_DIR", (h + "/Documents").constData(), 1);                            \
        setenv("XDG_RUNTIME_DIR", h.constData(), 1);                                               \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
