#pragma once

#include "efile/TSubmitterRec.h"

// A submitter record that passes every check of the EFW2 windows and
// commands, for the tests of both.
inline TSubmitter ValidSubmitter() {
    TSubmitter s;
    s.EIN = QStringLiteral("98-7654321");
    s.UserID = QStringLiteral("ABCD1234");
    s.ResubInd = QStringLiteral("0");
    s.CompanyName = QStringLiteral("BOOKS BY BEA LLC");
    s.DeliveryAddr = QStringLiteral("9 ELM ST");
    s.City = QStringLiteral("PITTSBURGH");
    s.StateCode = QStringLiteral("PA");
    s.ZipCode = QStringLiteral("15201");
    s.SubmitName = QStringLiteral("BOOKS BY BEA LLC");
    s.SubmitAddr2 = QStringLiteral("9 ELM ST");
    s.SubmitCity = QStringLiteral("PITTSBURGH");
    s.SubmitState = QStringLiteral("PA");
    s.SubmitZip = QStringLiteral("15201");
    s.SubmitZipExt = QStringLiteral("4321");
    s.ContactName = QStringLiteral("BEA BOOK");
    s.ContactPhone = QStringLiteral("412-555-0100");
    s.ContactEmail = QStringLiteral("bea@example.com");
    s.PreparerCode = QStringLiteral("A");
    return s;
}
