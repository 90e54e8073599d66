// Runs every core test inside a private home and configuration folder, so no
// test reads or writes the developer's own settings or documents.
#include "support/PrivateHome.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    QTemporaryDir home;
    UsePrivateHome(home.path());
    setenv("LC_ALL", "C", 1);
    // --reference writes the expected files of the golden tests again.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--reference") {
            setenv("TALLYRA_REFERENCE", "1", 1);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
