#pragma once

#include <QString>

// The one printer every print job of the program uses, kept under the
// settings key "Printer". An empty Name means the system's default printer
// with none of the other values applied.
struct TPrinterSettings {
    QString Name;        // at most 60 characters
    QString Paper;       // paper size name as the printer lists it, at most 40
    QString Bin;         // paper source name, at most 40
    int Orientation = 0; // 0 portrait, 1 landscape
    bool Collate = false;
    int Duplex = 0; // 0 one-sided, 1 short edge ("Tablet"), 2 long edge ("Book")
    int Copies = 1;

    static constexpr int MaxCopies = 99;

    // An Orientation or Duplex outside 0 to 2, or Copies outside 0 to
    // MaxCopies, keeps the value held before.
    void LoadFromRegistry();
    void SaveToRegistry() const;
};
