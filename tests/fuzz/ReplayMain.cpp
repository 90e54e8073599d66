// Runs the committed corpus of each fuzz target through the target itself,
// so every normal build and test run checks that no input ever found to
// break a reader breaks it again:
//   fuzz_replay TARGET FILE_OR_FOLDER...
// Exits 0 when every input went through; a failing input aborts the run.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, TFuzzEntry>& Targets() {
    static std::map<std::string, TFuzzEntry> targets;
    return targets;
}

} // namespace

TFuzzRegistration::TFuzzRegistration(const char* name, TFuzzEntry entry) {
    Targets()[name] = entry;
}

int main(int argc, char** argv) {
    if (argc < 3 || !Targets().count(argv[1])) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\ntargets:");
        for (const auto& [name, entry] : Targets())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const TFuzzEntry entry = Targets()[argv[1]];
    QStringList inputs;
    for (int a = 2; a < argc; ++a) {
        const QString arg = QString::fromLocal8Bit(argv[a]);
        if (QFileInfo(arg).isDir()) {
            const QDir dir(arg);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
                inputs << dir.filePath(name);
        } else {
            inputs << arg;
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "fuzz_replay: no inputs\n");
        return 1;
    }
    for (const QString& input : inputs) {
        QFile f(input);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = f.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(QFileInfo(input).fileName()));
        entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    }
    std::fprintf(stderr, "%lld inputs of %s went through\n", (long long)inputs.size(), argv[1]);
    return 0;
}
