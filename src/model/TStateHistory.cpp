#include "model/TStateHistory.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/StateTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <map>
#include <span>

namespace {

QDate ToDate(const QString& text) {
    const DateParts d = SplitDate(text);
    return d.year == 0 ? QDate() : QDate(d.year, d.month, d.day);
}

QString DateText(const QDate& d) {
    return JoinDate(d.month(), d.day(), d.year());
}

int StateOf(const TStateHistory::Version& v) {
    return v.table.get(St::StateNumber);
}

} // namespace

QString TStateHistory::FileBeside(const QString& stateTableFile) {
    return QFileInfo(stateTableFile).absolutePath() + QStringLiteral("/TALLYRA.STH");
}

void TStateHistory::add(const TStateVersionRec& rec) {
    Version v{ToDate(rec.get(StV::EffectiveDate)), rec.Table(), rec};
    const auto later = std::upper_bound(
        m_versions.begin(), m_versions.end(), v, [](const Version& a, const Version& b) {
            return StateOf(a) != StateOf(b) ? StateOf(a) < StateOf(b) : a.from < b.from;
        });
    m_versions.insert(later, std::move(v));
}

TStateHistory TStateHistory::Load(const QString& file) {
    TStateHistory history;
    if (!QFileInfo::exists(file))
        return history;
    const QString shown = QDir::toNativeSeparators(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(shown, f.errorString()));
    const QByteArray bytes = f.readAll();
    const auto refuse = [&](const QString& why) {
        return EInOutError(
            QStringLiteral("The state table history %1 is damaged: %2. It was not loaded.")
                .arg(shown, why));
    };
    if (bytes.size() % TStateVersionRec::Size != 0)
        throw refuse(QStringLiteral("its length of %1 bytes is not a whole number of records")
                         .arg(bytes.size()));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    int lastState = 0;
    QDate lastDate;
    for (qsizetype at = 0; at < bytes.size(); at += TStateVersionRec::Size) {
        const int n = int(at / TStateVersionRec::Size) + 1;
        const std::span record(data + at, TStateVersionRec::Size);
        auto damage = StateVersionLayout().findDamage(record);
        if (!damage)
            damage =
                StateLayout().findDamage(record.subspan(StV::StateTable.offset, TStateRec::Size));
        if (damage)
            throw refuse(QStringLiteral("record %1: %2").arg(n).arg(*damage));
        TStateVersionRec rec;
        rec.assign(record.data());
        const TStateRec table = rec.Table();
        const int state = table.get(St::StateNumber);
        const QDate from = ToDate(rec.get(StV::EffectiveDate));
        if (state < 1 || state > StateCount || table.get(St::StateCode) != StateCode(state - 1))
            throw refuse(QStringLiteral("record %1 belongs to no state of the state table").arg(n));
        if (!from.isValid())
            throw refuse(QStringLiteral("record %1 has no valid effective date").arg(n));
        if (state < lastState || (state == lastState && from <= lastDate))
            throw refuse(QStringLiteral("record %1 is out of order").arg(n));
        lastState = state;
        lastDate = from;
        history.m_versions.push_back({from, table, rec});
    }
    return history;
}

std::vector<const TStateHistory::Version*> TStateHistory::Versions(int stateNumber) const {
    std::vector<const Version*> versions;
    for (const Version& v : m_versions)
        if (StateOf(v) == stateNumber)
            versions.push_back(&v);
    return versions;
}

TStateHistory::InForce TStateHistory::TableInForce(const TStateRec& screenTable,
                                                   const QString& payDate) const {
    const auto versions = Versions(screenTable.get(St::StateNumber));
    InForce in;
    in.table = &screenTable;
    if (versions.empty())
        return in;
    const Version& last = *versions.back();
    in.rules = &last.rec;
    if (versions.size() > 1)
        in.from = last.from;
    const QDate date = ToDate(payDate);
    if (!date.isValid() || versions.size() == 1 || date >= last.from)
        return in;
    size_t k = 0;
    while (k + 1 < versions.size() && versions[k + 1]->from <= date)
        ++k;
    in.table = &versions[k]->table;
    in.rules = &versions[k]->rec;
    in.from = k == 0 ? QDate() : versions[k]->from;
    in.until = versions[k + 1]->from;
    in.shipped = true;
    return in;
}

QString TStateHistory::ScreenNote(int stateNumber) const {
    const auto versions = Versions(stateNumber);
    if (versions.size() <= 1)
        return QStringLiteral("This table applies to every pay date.");
    QStringList earlier;
    for (size_t k = 0; k + 1 < versions.size(); ++k)
        earlier << (k == 0 ? QStringLiteral("before %1").arg(DateText(versions[1]->from))
                           : QStringLiteral("%1 to %2")
                                 .arg(DateText(versions[k]->from),
                                      DateText(versions[k + 1]->from.addDays(-1))));
    return QStringLiteral("This table applies to pay dates from %1 on. Pay dates %2 use the "
                          "table shipped for them, which this screen does not change.")
        .arg(DateText(versions.back()->from), earlier.join(QStringLiteral(", and ")));
}

const TStateHistory& ShippedStateHistory(const QString& stateTableFile) {
    struct Kept {
        QDateTime modified;
        qint64 size = -1;
        TStateHistory history;
    };
    static std::map<QString, Kept> kept;
    static const TStateHistory none;
    if (stateTableFile.isEmpty())
        return none;
    const QString file = TStateHistory::FileBeside(stateTableFile);
    const QFileInfo info(file);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    auto it = kept.find(file);
    if (it == kept.end() || it->second.modified != modified || it->second.size != size)
        it = kept.insert_or_assign(file, Kept{modified, size, TStateHistory::Load(file)}).first;
    return it->second.history;
}
