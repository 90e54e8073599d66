// The settings store (the registry's stand-in, an INI file here) as a hand
// edit or another program may have left it: read at start, written back at
// close, read again the same, and the command-line tool still works.
#include "FuzzTarget.h"
#include "FuzzWorld.h"

#include "checks/TPrinterSettings.h"
#include "shell/TAppSettings.h"

TALLYRA_FUZZ_TARGET(settings) {
    TFuzzWorld& w = TFuzzWorld::Get();
    w.Restore();
    w.Replace(TFuzzWorld::SettingsStore, data, size);

    TAppSettings& s = Settings();
    s.Load();
    FUZZ_CHECK(s.RecentFiles.size() == TAppSettings::RecentCount);
    FUZZ_CHECK(s.ScalingPct >= 85 && s.ScalingPct <= 100);
    TPrinterSettings printer;
    printer.LoadFromRegistry();
    FUZZ_CHECK(printer.Orientation >= 0 && printer.Orientation <= 2);
    FUZZ_CHECK(printer.Duplex >= 0 && printer.Duplex <= 2);
    FUZZ_CHECK(printer.Copies >= 0 && printer.Copies <= TPrinterSettings::MaxCopies);
    s.AddRecentFile(w.ClientFile);
    s.Save();
    printer.SaveToRegistry();

    const QStringList recent = s.RecentFiles;
    const QString style = s.StyleName;
    s.Load();
    FUZZ_CHECK(s.RecentFiles == recent);
    FUZZ_CHECK(s.StyleName == style);
    FUZZ_CHECK(w.Cli({QStringLiteral("info"), w.ClientFile}) == 0);
}
