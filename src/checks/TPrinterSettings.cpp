#include "checks/TPrinterSettings.h"

#include "shell/TAppSettings.h"

#include <QSettings>

namespace {

const QString Group = QStringLiteral("Printer");

} // namespace

void TPrinterSettings::LoadFromRegistry() {
    const auto reg = Settings().OpenRegistry();
    reg->beginGroup(Group);
    Name = reg->value(QStringLiteral("Name"), Name).toString().left(60);
    Paper = reg->value(QStringLiteral("Paper"), Paper).toString().left(40);
    Bin = reg->value(QStringLiteral("Bin"), Bin).toString().left(40);
    bool ok = false;
    const int orientation = reg->value(QStringLiteral("Orientation"), Orientation).toInt(&ok);
    if (ok && orientation >= 0 && orientation <= 2)
        Orientation = orientation;
    Collate = reg->value(QStringLiteral("Collate"), Collate).toBool();
    const int duplex = reg->value(QStringLiteral("Duplex"), Duplex).toInt(&ok);
    if (ok && duplex >= 0 && duplex <= 2)
        Duplex = duplex;
    // The setup screen takes two digits; a hand edit must not send thousands
    // of checks to the printer.
    const int copies = reg->value(QStringLiteral("Copies"), Copies).toInt(&ok);
    if (ok && copies >= 0 && copies <= MaxCopies)
        Copies = copies;
    reg->endGroup();
}

void TPrinterSettings::SaveToRegistry() const {
    const auto reg = Settings().OpenRegistry();
    reg->beginGroup(Group);
    reg->setValue(QStringLiteral("Name"), Name.left(60));
    reg->setValue(QStringLiteral("Paper"), Paper.left(40));
    reg->setValue(QStringLiteral("Bin"), Bin.left(40));
    reg->setValue(QStringLiteral("Orientation"), Orientation);
    reg->setValue(QStringLiteral("Collate"), Collate);
    reg->setValue(QStringLiteral("Duplex"), Duplex);
    reg->setValue(QStringLiteral("Copies"), Copies);
    reg->endGroup();
    reg->sync();
}
