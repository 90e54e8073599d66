// Runs every core test inside a private home and configuration folder, so no
// test reads or writes the developer's own settings or documents.
#include "support/PrivateHome.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    QTemporaryDir home;
    UsePrivateHome(home.path());
    setenv("LC_ALL", "C", 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
