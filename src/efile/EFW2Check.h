#pragma once

// The self-check of an EFW2 file against the SSA's published rules for tax
// year 2025 (Publication 42-007, Specifications for Filing Forms W-2
// Electronically, sections on the record layouts and the relational edits
// of AccuWage). It reads the bytes back with its own table of positions, so
// that a wrong position in the writer shows here instead of at the SSA.

#include <QByteArray>
#include <QString>

#include <vector>

struct TEFW2Problem {
    int Line = 0;     // 1-based record number in the file
    QString Record;   // "RA", "RW", ...
    QString Employee; // for RW, RO and RS: the employee's name and SSN
    QString Field;    // the field and its positions
    QString Message;

    QString Text() const;
};

// Every problem of the file, in file order; none when it passes. A whole
// submission begins with RA and ends with RF counting its RW records. A
// client's file of a batch (`whole` false) may leave out either, and its RF,
// which counts the other clients too, is not compared.
std::vector<TEFW2Problem> CheckEFW2(const QByteArray& file, bool whole = true);
