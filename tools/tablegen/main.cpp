#include "TaxTableSource.h"

#include "common/Exceptions.h"
#include "common/StateTable.h"
#include "model/TCityRec.h"
#include "model/TStateRec.h"
#include "model/TStateVersionRec.h"
#include "model/TaxTableRules.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

void Write(const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EInOutError(QStringLiteral("%1: %2").arg(file, out.errorString()));
}

// A shipped table must be one the operator can leave the State or City
// screen with: the screens refuse to close on a table that breaks their row
// rules (a zero rate in the first row, a zero tax amount in a later one).
template <typename Validate> void CheckScreenRules(const QString& file, Validate validate) {
    try {
        validate();
    } catch (const EFieldException&) {
        throw EConvertError(QStringLiteral("%1: the table breaks the screen's row rules: the "
                                           "first row needs a rate, every later row a rate and "
                                           "a tax amount above 0, and an unemployment or "
                                           "disability rate its maximum wage")
                                .arg(file));
    }
}

QByteArray Bytes(const TRecord& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), r.size());
}

// Every state of the table in its fixed order, each the last version of its
// source; a state without a source file gets an empty table under its code
// and number. The history gets every version of every state with a source.
struct StateTables {
    QByteArray current, history;
};

StateTables States(const QString& folder) {
    for (const QFileInfo& fi : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        if (StateIndex(fi.baseName()) == StateCount || fi.baseName() != fi.baseName().toUpper())
            throw EConvertError(QStringLiteral("%1: the file name must be a state code such as "
                                               "NJ.txt")
                                    .arg(fi.filePath()));
    StateTables out;
    for (int index = 0; index < StateCount; ++index) {
        TStateRec rec;
        const QString source =
            folder + QLatin1Char('/') + StateCode(index) + QStringLiteral(".txt");
        rec.set(St::StateCode, StateCode(index));
        rec.set(St::StateNumber, index + 1);
        if (QFileInfo::exists(source)) {
            for (const TTableVersion& v : ReadTaxTableSource(source, rec, true)) {
                rec.assign(v.record.data());
                CheckScreenRules(QStringLiteral("%1 (from %2)").arg(source, v.from),
                                 [&] { ValidateStateTable(rec); });
                TStateVersionRec version = v.rules;
                version.set(StV::EffectiveDate, v.from);
                version.SetTable(rec);
                out.history += Bytes(version);
            }
        }
        out.current += Bytes(rec);
    }
    return out;
}

// "NONE" first, then the cities by file name; employees point at cities by
// position, so a new city file is best named to sort after the others.
QByteArray Cities(const QString& folder) {
    TCityRec none;
    none.set(Cty::CityName, QStringLiteral("NONE"));
    QByteArray bytes = Bytes(none);
    const auto files =
        QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files) {
        const QString code = fi.baseName().mid(fi.baseName().indexOf(QLatin1Char('-')) + 1);
        if (code.isEmpty() || code.size() > Cty::CityName.maxLen || code == QStringLiteral("NONE"))
            throw EConvertError(QStringLiteral("%1: the file name must end in a city code of 1 to "
                                               "6 characters, such as 1-NYC.txt")
                                    .arg(fi.filePath()));
        TCityRec rec;
        rec.assign(ReadTaxTableSource(fi.filePath(), rec, false).back().record.data());
        rec.set(Cty::CityName, code);
        CheckScreenRules(fi.filePath(), [&] { ValidateCityTable(rec); });
        bytes += Bytes(rec);
    }
    return bytes;
}

} // namespace

// tablegen STATE-FOLDER CITY-FOLDER STATE-FILE CITY-FILE HISTORY-FILE: builds
// TALLYRA.ST, TALLYRA.CIT and the state table history TALLYRA.STH from their
// readable sources. On any fault it names the file and line and writes none
// of the outputs.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: tablegen STATE-FOLDER CITY-FOLDER STATE-FILE CITY-FILE "
                             "HISTORY-FILE\n");
        return 2;
    }
    try {
        const StateTables states = States(QString::fromLocal8Bit(argv[1]));
        const QByteArray cities = Cities(QString::fromLocal8Bit(argv[2]));
        Write(QString::fromLocal8Bit(argv[3]), states.current);
        Write(QString::fromLocal8Bit(argv[4]), cities);
        Write(QString::fromLocal8Bit(argv[5]), states.history);
    } catch (const EPayrollException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
