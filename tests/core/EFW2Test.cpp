// The EFW2 file of the twelve-employee year: every field at its SSA position
// worked by hand, RT and RU as the sums of the records written, the batch of
// three clients, the refusals that leave no file, and the self-check
// refusing crafted bad files.
#include "W2YearFixture.h"

#include "common/Exceptions.h"
#include "efile/EFW2Check.h"
#include "efile/EFW2NewJersey.h"
#include "efile/EFW2Process.h"
#include "efile/EFW2Text.h"
#include "efile/TSubmitterRec.h"
#include "shell/TCommandLine.h"
#include "support/ValidSubmitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <functional>

namespace {

// The text at 1-based positions first..last of a record.
QString At(const QByteArray& record, int first, int last) {
    return QString::fromLatin1(record.mid(first - 1, last - first + 1));
}

class EFW2Year : public W2YearFixture {
protected:
    void SetUp() override {
        W2YearFixture::SetUp();
        TCompanyRec& co = dm.Company;
        co.set(Co::FW3ChkMark[1], true); // 941
        co.set(Co::FW3ChkMark[8], true); // none apply
        co.set(Co::PhoneNumber, QStringLiteral("814-555-0199"));
        co.set(Co::EmailAddress, QStringLiteral("pay@acme.example"));
        dm.RSCompany.PostRec();
        for (int n = 1; n <= 12; ++n) {
            TEmployeeRec& e = employee(n);
            e.set(Emp::City, QStringLiteral("Erie"));
            e.set(Emp::State, QStringLiteral("PA"));
            e.set(Emp::ZipCode, n == 2 ? QStringLiteral("16502-1234") : QStringLiteral("16502"));
            dm.RSEmployee.PostRec();
        }
    }

    TCompanyRec company() { return CompanyAfterW3(dm.Company, CollectW2(dm)); }
    TEFW2Content build(const TEFW2Run& run = {}) {
        return BuildEFW2(ValidSubmitter(), company(), CollectEFW2Employees(dm), run);
    }
    QString outPath(const QString& name) { return data.file(QStringLiteral("EFW2/") + name); }
};

TEST_F(EFW2Year, RecordsInTheirOrderEachOf512CharactersAndCrLf) {
    const TEFW2Content c = build();
    QStringList ids;
    for (const QByteArray& r : c.Records) {
        EXPECT_EQ(r.size(), 512);
        ids << QString::fromLatin1(r.left(2));
    }
    // Cal has allocated tips and Finn a SIMPLE plan (code S): each gets an
    // RO right after his RW, and the RU follows the RT. Jo gets no W-2.
    EXPECT_EQ(ids.join(QLatin1Char(' ')),
              QStringLiteral("RA RE RW RW RW RO RW RW RW RO RW RW RW RW RW RT RU RF"));
    EXPECT_EQ(c.RWCount, 11);
    const QByteArray bytes = c.FileBytes();
    EXPECT_EQ(bytes.size(), 18 * 514);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 18);
}

TEST_F(EFW2Year, FieldsAtTheirPositionsWorkedByHand) {
    static const char Blanks40[] = "                                        ";
    const TEFW2Content c = build();
    const QByteArray& ra = c.Records[0];
    const QByteArray& re = c.Records[1];
    const QByteArray& ann = c.Records[2];
    const QByteArray& ben = c.Records[3];
    const QByteArray& cal = c.Records[4];
    const QByteArray& calRO = c.Records[5];
    const QByteArray& finnRO = c.Records[9];
    const QByteArray& gus = c.Records[10];
    const QByteArray& hal = c.Records[11];
    const QByteArray& rt = c.Records[15];
    const QByteArray& ru = c.Records[16];
    const QByteArray& rf = c.Records[17];
    const struct {
        const char* what;
        const QByteArray& record;
        int first, last;
        const char* expected;
    } cases[] = {
        {"RA EIN", ra, 3, 11, "987654321"},
        {"RA user ID", ra, 12, 19, "ABCD1234"},
        {"RA not resubmitted", ra, 29, 35, "0      "},
        {"RA software code", ra, 36, 37, "98"},
        {"RA submitter ZIP", ra, 342, 350, "152014321"},
        {"RA contact phone", ra, 423, 437, "4125550100     "},
        {"RA e-mail keeps its case", ra, 446, 460, "bea@example.com"},
        {"RA preparer code", ra, 500, 500, "A"},
        {"RE year and agent", re, 1, 7, "RE2025 "},
        {"RE EIN", re, 8, 16, "123456789"},
        {"RE not terminating", re, 26, 26, "0"},
        {"RE name upper-cased", re, 40, 62, "ACME TOOLS & DIES INC  "},
        {"RE suite", re, 97, 118, "SUITE  200            "},
        {"RE delivery address", re, 119, 130, "100 MAIN ST "},
        {"RE city", re, 141, 145, "ERIE "},
        {"RE state and ZIP, no extension", re, 163, 173, "PA16501    "},
        {"RE kind of employer: none apply", re, 174, 174, "N"},
        {"RE foreign fields blank", re, 179, 218, Blanks40},
        {"RE employment code 941", re, 219, 219, "R"},
        {"RE third-party sick pay", re, 221, 221, "1"},
        {"RE contact defaults to the signer", re, 222, 230, "PAT PAYNE"},
        {"RE phone digits", re, 249, 263, "8145550199     "},
        {"RW SSN", ann, 3, 11, "123456001"},
        {"RW first name", ann, 12, 26, "ANN            "},
        {"RW last name", ann, 42, 61, "ABLE                "},
        {"RW delivery address", ann, 88, 96, "1 OAK AVE"},
        {"RW state and ZIP", ann, 132, 142, "PA16502    "},
        {"RW box 1", ann, 188, 198, "00004750000"},
        {"RW box 2", ann, 199, 209, "00000421000"},
        {"RW box 3", ann, 210, 220, "00005000000"},
        {"RW box 4", ann, 221, 231, "00000310000"},
        {"RW box 6", ann, 243, 253, "00000072500"},
        {"RW code D", ann, 287, 297, "00000250000"},
        {"RW retirement plan", ann, 486, 489, "0 10"},
        {"RW ZIP extension", ben, 134, 142, "165021234"},
        {"RW box 3 at the wage base", ben, 210, 220, "00017610000"},
        {"RW box 4 at its maximum", ben, 221, 231, "00001091820"},
        {"RW box 6 with additional Medicare", ben, 243, 253, "00000407500"},
        {"RW code E", ben, 298, 308, "00002350000"},
        {"RW box 3 without the tips", cal, 210, 220, "00002000000"},
        {"RW box 7 tips", cal, 254, 264, "00000800000"},
        {"RW code G", cal, 320, 330, "00000100000"},
        {"RO allocated tips", calRO, 12, 22, "00000120000"},
        {"RO code S", finnRO, 45, 55, "00000400000"},
        {"RW statutory employee", gus, 486, 489, "1 10"},
        {"RW code AA typed", gus, 441, 451, "00000200000"},
        {"RW code DD typed", gus, 463, 473, "00000800000"},
        {"RW box 11 stays zeros", c.Records[8], 353, 363, "00000000000"},
        {"RW third-party sick pay", hal, 486, 489, "0 01"},
        {"RW box 4 with the sick pay tax", hal, 221, 231, "00000074400"},
        {"RT count", rt, 3, 9, "0000011"},
        {"RT box 1 total", rt, 10, 24, "000000053932567"},
        {"RT code D total (Ann, Gus, Kim)", rt, 145, 159, "000000000500000"},
        {"RU count", ru, 3, 9, "0000002"},
        {"RU allocated tips", ru, 10, 24, "000000000120000"},
        {"RU code S", ru, 55, 69, "000000000400000"},
        {"RF count", rf, 8, 16, "000000011"},
    };
    for (const auto& x : cases)
        EXPECT_EQ(At(x.record, x.first, x.last), QString::fromLatin1(x.expected)) << x.what;
}

TEST_F(EFW2Year, TotalsAreTheSumsOfTheRecordsWrittenAndTheFilePassesTheCheck) {
    const TEFW2Content c = build();
    // Every RW money field and its RT total, positions from the layout.
    const std::pair<int, int> pairs[] = {{188, 10},  {199, 25},  {210, 40},  {221, 55},  {232, 70},
                                         {243, 85},  {254, 100}, {276, 130}, {287, 145}, {298, 160},
                                         {309, 175}, {320, 190}, {331, 205}, {353, 235}, {364, 250},
                                         {375, 265}, {386, 280}, {463, 295}, {408, 310}, {419, 340},
                                         {430, 355}, {441, 370}, {452, 385}, {474, 400}};
    const QByteArray& rt = c.Records[15];
    ASSERT_TRUE(rt.startsWith("RT"));
    for (const auto& [rw, total] : pairs) {
        long long sum = 0;
        for (const QByteArray& r : c.Records)
            if (r.startsWith("RW"))
                sum += At(r, rw, rw + 10).toLongLong();
        EXPECT_EQ(At(rt, total, total + 14).toLongLong(), sum) << "RW position " << rw;
    }
    // And the W-3 the window stores agrees with the file.
    EXPECT_EQ(At(rt, 10, 24).toLongLong(), std::llround(company().get(Co::FW3Amount[1]) * 100));
    const std::vector<TEFW2Problem> problems = CheckEFW2(c.FileBytes());
    for (const TEFW2Problem& p : problems)
        ADD_FAILURE() << p.Text().toStdString();
}

// The optional RS records of the federal file: one per state line of
// boxes 15 to 17, right after the employee's RW and RO.
TEST_F(EFW2Year, OptionalStateRecordsFollowEachEmployee) {
    TEFW2Run run;
    run.StateRecords = true;
    const TEFW2Content c = build(run);
    const QByteArray* gusRW = nullptr;
    QList<QByteArray> gusRS;
    for (qsizetype k = 0; k < c.Records.size(); ++k)
        if (c.Records[k].startsWith("RW") &&
            At(c.Records[k], 3, 11) == QLatin1String("123456007")) {
            gusRW = &c.Records[k];
            for (qsizetype j = k + 1; j < c.Records.size() && c.Records[j].startsWith("RS"); ++j)
                gusRS << c.Records[j];
        }
    ASSERT_NE(gusRW, nullptr);
    // Pennsylvania (42) and the typed New Jersey line (34).
    ASSERT_EQ(gusRS.size(), 2);
    EXPECT_EQ(At(gusRS[0], 3, 4), QStringLiteral("42"));
    EXPECT_EQ(At(gusRS[0], 276, 286), QStringLiteral("00002500000"));
    EXPECT_EQ(At(gusRS[0], 287, 296), QStringLiteral("0000076750"));
    EXPECT_EQ(At(gusRS[1], 3, 4), QStringLiteral("34"));
    EXPECT_EQ(At(gusRS[1], 10, 18), QStringLiteral("123456007"));
    EXPECT_EQ(At(gusRS[1], 248, 258), QStringLiteral("12345678901"));
    EXPECT_EQ(At(gusRS[1], 276, 286), QStringLiteral("00001500000"));
    EXPECT_EQ(At(gusRS[1], 287, 296), QStringLiteral("0000045000"));
    for (const TEFW2Problem& p : CheckEFW2(c.FileBytes()))
        ADD_FAILURE() << p.Text().toStdString();
}

TEST_F(EFW2Year, WrittenReadOnlyAndRewrittenByTheNextRun) {
    const QString path = outPath(QStringLiteral("ACME.txt"));
    TEFW2Batch batch;
    batch.Submitter = ValidSubmitter();
    const TEFW2Written w = batch.Process(path, company(), CollectEFW2Employees(dm));
    EXPECT_TRUE(w.Problems.empty());
    EXPECT_EQ(QFileInfo(path).size(), 18 * 514);
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(batch.Submitter.TotalRecords, 11);
    EXPECT_EQ(batch.ClientsProcessed, QStringList{QStringLiteral("Acme Tools & Dies Inc")});
    EXPECT_TRUE(batch.Processed(QStringLiteral("ACME TOOLS & DIES INC")));
    // A single client (both boxes clear) adds nothing to the master list.
    EXPECT_TRUE(batch.Master.isEmpty());

    // The read-only file of the first run is replaced by the second.
    employee(12).set(Emp::FedEarnings.ytd(), 0.0);
    dm.Employee.set(Emp::FICAEarnings.ytd(), 0.0);
    dm.Employee.set(Emp::FICATax.ytd(), 0.0);
    dm.Employee.set(Emp::MedEarnings.ytd(), 0.0);
    dm.Employee.set(Emp::MedicareTax.ytd(), 0.0);
    dm.Employee.set(Emp::FederalTax.ytd(), 0.0);
    dm.RSEmployee.PostRec();
    TEFW2Batch again;
    again.Submitter = ValidSubmitter();
    EXPECT_EQ(again.Process(path, company(), CollectEFW2Employees(dm)).RWCount, 10);
    EXPECT_EQ(QFileInfo(path).size(), 17 * 514);
}

TEST_F(EFW2Year, ABatchOfThreeClients) {
    TEFW2Batch batch;
    batch.Submitter = ValidSubmitter();
    const std::vector<TEFW2Employee> all = CollectEFW2Employees(dm);
    const TCompanyRec base = company();
    const char* names[] = {"First Co", "Middle Co", "Last Co"};
    const size_t sizes[] = {3, 4, 2};
    QByteArray concatenated;
    std::vector<QByteArray> files;
    size_t from = 0;
    for (int k = 0; k < 3; ++k) {
        TCompanyRec co = base;
        co.set(Co::Name, QString::fromLatin1(names[k]));
        const std::vector<TEFW2Employee> some(all.begin() + long(from),
                                              all.begin() + long(from + sizes[k]));
        from += sizes[k];
        batch.SetBoxesFor(k, 3);
        const TEFW2Written w = batch.Process(outPath(QStringLiteral("C%1.txt").arg(k)), co, some);
        EXPECT_TRUE(w.Problems.empty()) << k;
        files.push_back(w.Bytes);
        concatenated += w.Bytes;
    }
    EXPECT_TRUE(files[0].startsWith("RA"));
    EXPECT_TRUE(files[1].startsWith("RE"));
    EXPECT_TRUE(files[2].startsWith("RE"));
    EXPECT_FALSE(files[0].contains("\r\nRF"));
    EXPECT_FALSE(files[1].contains("\r\nRF"));
    // The last client's RF counts the RW records of all three.
    const qsizetype rf = files[2].lastIndexOf("\r\nRF") + 2;
    EXPECT_EQ(files[2].mid(rf + 7, 9), QByteArray("000000009"));
    EXPECT_EQ(batch.Submitter.TotalRecords, 9);
    QByteArray master;
    for (const QByteArray& r : batch.Master)
        master += r + "\r\n";
    EXPECT_EQ(master, concatenated);
    for (const TEFW2Problem& p : CheckEFW2(master))
        ADD_FAILURE() << p.Text().toStdString();
}

TEST_F(EFW2Year, RefusalsLeaveNoFileAndCountNothing) {
    const QString path = outPath(QStringLiteral("ACME.txt"));
    TEFW2Batch batch;
    batch.Submitter = ValidSubmitter();
    // Nobody gets a W-2.
    EXPECT_THROW(batch.Process(path, company(), {}), ENoEmployeesException);
    EXPECT_FALSE(QFile::exists(path));
    // A name that has no ASCII form is refused, naming employee and field.
    std::vector<TEFW2Employee> employees = CollectEFW2Employees(dm);
    employees[0].W2.LastName = QStringLiteral("Ab\u4E00le");
    try {
        batch.Process(path, company(), employees);
        ADD_FAILURE() << "no refusal";
    } catch (const EFieldException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Ann Ab"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("last name"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
    // A target that cannot be written.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_THROW(batch.Process(path, company(), CollectEFW2Employees(dm)), EInOutError);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(batch.Submitter.TotalRecords, 0);
    EXPECT_TRUE(batch.ClientsProcessed.isEmpty());
    // The company's own data is checked as the submitter's is.
    TCompanyRec co = company();
    co.set(Co::City, QString());
    EXPECT_THROW(BuildEFW2(ValidSubmitter(), co, CollectEFW2Employees(dm), {}), EFieldException);
}

// Ida works in New Jersey and has a W-2 without federal wages; Jo, paid
// nothing federal, is given New Jersey wages here. Gus's second state line
// is New Jersey, but he works in Pennsylvania.
TEST_F(EFW2Year, NewJerseyFileHasAnRSRightAfterEachNewJerseyWorkersRW) {
    static const QByteArray Zeros77(77, '0');
    TEmployeeRec& jo = employee(10);
    jo.set(Emp::WorkStateIndex, StateNumber("NJ"));
    jo.set(Emp::StateEarning.ytd(), 1000.0);
    jo.set(Emp::StateTax.ytd(), 20.0);
    jo.set(Emp::DisbEarnings.ytd(), 10000.0);
    jo.set(Emp::DisbTax.ytd(), 60.0);
    jo.set(Emp::UnempTax.ytd(), 15.0);
    dm.RSEmployee.PostRec();
    const TEFW2Content c =
        BuildNJEFW2(ValidSubmitter(), company(), CollectEFW2Employees(dm, true), TNJRun{});
    QStringList ids;
    for (const QByteArray& r : c.Records)
        ids << QString::fromLatin1(r.left(2));
    EXPECT_EQ(ids.join(QLatin1Char(' ')),
              QStringLiteral("RA RE RW RW RW RO RW RW RW RO RW RW RW RS RW RS RW RW RT RU RF"));
    EXPECT_EQ(c.RWCount, 12);
    const QByteArray& idaRW = c.Records[12];
    const QByteArray& ida = c.Records[13];
    const QByteArray& joRW = c.Records[14];
    const QByteArray& jo10 = c.Records[15];
    const struct {
        const char* what;
        const QByteArray& record;
        int first, last;
        const char* expected;
    } cases[] = {
        {"state code and production file", ida, 1, 9, "RS34P    "},
        {"SSN", ida, 10, 18, "123456009"},
        {"last name", ida, 49, 54, "IRWIN "},
        {"account number: the 12 digits of the NJ ID", ida, 248, 259, "123456789000"},
        {"NJ wages", ida, 276, 286, "00000500000"},
        {"NJ tax", ida, 287, 297, "00000007000"},
        {"403(b): a plan, not a 401(k)", ida, 363, 373, "P 000000000"},
        {"FLI 0.33 % of 10,000.00", jo10, 314, 318, "03300"},
        {"disability less FLI", jo10, 358, 362, "02700"},
        {"unemployment", jo10, 353, 357, "01500"},
        {"no plan", jo10, 363, 364, "  "},
        {"Jo's RW carries zero federal amounts", joRW, 188, 264, Zeros77.constData()},
        {"Ida's RW box 1 is zero", idaRW, 188, 198, "00000000000"},
    };
    for (const auto& x : cases)
        EXPECT_EQ(At(x.record, x.first, x.last), QString::fromLatin1(x.expected)) << x.what;
    for (const TEFW2Problem& p : CheckEFW2(c.FileBytes()))
        ADD_FAILURE() << p.Text().toStdString();

    // Refusals: a plan box without its number, an account number that is
    // not 12 digits.
    TNJRun plan;
    plan.DisbPlan = true;
    EXPECT_THROW(BuildNJEFW2(ValidSubmitter(), company(), CollectEFW2Employees(dm, true), plan),
                 EFieldException);
    TCompanyRec co = company();
    co.set(Co::StateID[StateNumber("NJ")], QStringLiteral("123-456-789/00"));
    EXPECT_THROW(BuildNJEFW2(ValidSubmitter(), co, CollectEFW2Employees(dm, true), TNJRun{}),
                 EFieldException);
    co.set(Co::StateID[StateNumber("NJ")], QString());
    EXPECT_EQ(NJAccountNumber(co), QStringLiteral("123456789000"));
}

TEST(EFW2Text, AccentsAreDroppedAndMoneyIsWholeCents) {
    EXPECT_EQ(EFW2Ascii(QStringLiteral("José Müller-Ærø straße"), QStringLiteral("x")),
              QStringLiteral("JOSE MULLER-AERO STRASSE"));
    EXPECT_EQ(EFW2Money(1234567.89, 11, {}), QStringLiteral("00123456789"));
    EXPECT_EQ(EFW2Money(-5, 11, {}), QStringLiteral("00000000000"));
    EXPECT_EQ(EFW2Money(0.005, 11, {}), QStringLiteral("00000000001"));
    EXPECT_THROW(EFW2Money(1e9, 11, QStringLiteral("box 1")), EFieldException);
}

TEST(SubmitterFile, LayoutRoundTripAndRefusals) {
    TSubmitter s = ValidSubmitter();
    s.TotalRecords = 0x01020304;
    s.ExcludeFinal = true;
    const QByteArray bytes = SubmitterToBytes(s);
    ASSERT_EQ(bytes.size(), 564);
    EXPECT_EQ(bytes.mid(0, 3), QByteArray("\x02RA"));
    EXPECT_EQ(bytes.mid(3, 11), QByteArray("\x0A"
                                           "98-7654321"));
    EXPECT_EQ(bytes.mid(43, 3), QByteArray("\x02"
                                           "98"));
    EXPECT_EQ(bytes.mid(454, 13), QByteArray("\x0C"
                                             "412-555-0100"));
    EXPECT_EQ(bytes.mid(540, 2), QByteArray("\x01"
                                            "A"));
    EXPECT_EQ(bytes.mid(556, 8), QByteArray("\x04\x03\x02\x01\x00\x01\x00\x00", 8));
    const TSubmitter back = SubmitterFromBytes(bytes);
    EXPECT_EQ(back.ContactEmail, s.ContactEmail);
    EXPECT_EQ(back.SubmitZipExt, s.SubmitZipExt);
    EXPECT_EQ(back.TotalRecords, s.TotalRecords);
    EXPECT_TRUE(back.ExcludeFinal);
    EXPECT_FALSE(back.ExcludeSubmitter);
    // A length byte beyond its field is cut to the field.
    QByteArray bad = bytes;
    bad[14] = char(200);
    EXPECT_EQ(SubmitterFromBytes(bad).UserID.size(), 8);

    TempFolder dir;
    const QString path = dir.file(QStringLiteral("Tallyra.W2S"));
    // A missing file reads as the empty record, which the check refuses.
    EXPECT_EQ(CheckSubmitter(ReadSubmitterFile(path))->Field, QStringLiteral("EIN"));
    WriteSubmitterFile(path, s);
    EXPECT_EQ(ReadSubmitterFile(path).EIN, s.EIN);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    EXPECT_THROW(ReadSubmitterFile(path), EInOutError);

    const struct {
        std::function<void(TSubmitter&)> change;
        const char* field;
    } checks[] = {
        {[](TSubmitter& t) { t.EIN = QStringLiteral("07-1234567"); }, "EIN"},
        {[](TSubmitter& t) { t.UserID = QStringLiteral("ABC"); }, "UserID"},
        {[](TSubmitter& t) { t.ResubInd = QStringLiteral("1"); }, "ResubID"},
        {[](TSubmitter& t) { t.SubmitAddr2.clear(); }, "SubmitAddr2"},
        {[](TSubmitter& t) { t.SubmitZip = QStringLiteral("152"); }, "SubmitZip"},
        {[](TSubmitter& t) { t.ContactEmail = QStringLiteral("bea@"); }, "ContactEmail"},
        {[](TSubmitter& t) { t.ContactFax = QStringLiteral("412-55"); }, "ContactFax"},
        {[](TSubmitter& t) { t.PreparerCode.clear(); }, "PreparerCode"},
    };
    EXPECT_FALSE(CheckSubmitter(ValidSubmitter()).has_value());
    for (const auto& c : checks) {
        TSubmitter t = ValidSubmitter();
        c.change(t);
        const std::optional<TSubmitterProblem> p = CheckSubmitter(t);
        ASSERT_TRUE(p.has_value()) << c.field;
        EXPECT_EQ(p->Field, QLatin1String(c.field));
    }
}

// The self-check refuses files that break the SSA's rules.
TEST_F(EFW2Year, TheCheckRefusesCraftedBadFiles) {
    const QList<QByteArray> good = build().Records;
    const auto join = [](const QList<QByteArray>& records) {
        QByteArray b;
        for (const QByteArray& r : records)
            b += r + "\r\n";
        return b;
    };
    const auto put = [](QByteArray& r, int first, const char* text) {
        r.replace(first - 1, int(qstrlen(text)), text);
    };
    // Records: 0 RA, 1 RE, 2 Ann, 3 Ben, 4 Cal, 5 Cal's RO, ..., 15 RT,
    // 16 RU, 17 RF.
    const struct {
        const char* what;
        std::function<QByteArray(QList<QByteArray>)> craft;
        const char* expected;
    } cases[] = {
        {"a short record",
         [&](QList<QByteArray> r) {
             r[2].chop(1);
             return join(r);
         },
         "Record 3 (RW): is 511 characters long"},
        {"no CR LF at the end", [&](QList<QByteArray> r) { return join(r).chopped(2); },
         "does not end with CR LF"},
        {"a lower-case name",
         [&](QList<QByteArray> r) {
             put(r[2], 12, "Ann");
             return join(r);
         },
         "holds a lower-case letter"},
        {"an invalid SSN",
         [&](QList<QByteArray> r) {
             put(r[2], 3, "000456001");
             return join(r);
         },
         "employee ANN ABLE (SSN 000456001), social security number (positions 3-11)"},
        {"an invalid employer EIN",
         [&](QList<QByteArray> r) {
             put(r[1], 8, "071234567");
             return join(r);
         },
         "employer EIN (positions 8-16): is not a valid EIN"},
        {"a letter in a money field",
         [&](QList<QByteArray> r) {
             put(r[2], 188, "0000475000O");
             return join(r);
         },
         "wages, tips, other compensation (positions 188-198): must be digits only"},
        {"social security wages over the wage base",
         [&](QList<QByteArray> r) {
             put(r[3], 210, "00017610100");
             return join(r);
         },
         "exceed the 2025 wage base"},
        {"social security tax over its maximum",
         [&](QList<QByteArray> r) {
             put(r[3], 221, "00001091821");
             return join(r);
         },
         "exceeds the 2025 maximum of 10,918.20"},
        {"social security tax not 6.2 %",
         [&](QList<QByteArray> r) {
             put(r[2], 221, "00000300000");
             return join(r);
         },
         "is not within a dollar of 6.2 %"},
        {"Medicare wages below social security wages",
         [&](QList<QByteArray> r) {
             put(r[2], 232, "00004999900");
             return join(r);
         },
         "are less than social security wages"},
        {"Medicare tax without the additional 0.9 %",
         [&](QList<QByteArray> r) {
             put(r[3], 243, "00000362500");
             return join(r);
         },
         "Medicare tax withheld (positions 243-253): is not within a dollar"},
        {"an RT total a cent off",
         [&](QList<QByteArray> r) {
             put(r[15], 10, "000000053932568");
             return join(r);
         },
         "must be 539325.67, the sum of the RW records"},
        {"an RT count off",
         [&](QList<QByteArray> r) {
             put(r[15], 3, "0000012");
             return join(r);
         },
         "must be 11, the RW records of this employer"},
        {"an RF count off",
         [&](QList<QByteArray> r) {
             put(r[17], 8, "000000010");
             return join(r);
         },
         "must be 11, the RW records of the file"},
        {"an RO without its RU",
         [&](QList<QByteArray> r) {
             r.removeAt(16);
             return join(r);
         },
         "is not followed by the RU record"},
        {"an RU total off",
         [&](QList<QByteArray> r) {
             put(r[16], 10, "000000000120001");
             return join(r);
         },
         "allocated tips (positions 10-24): must be 1200.00"},
        {"RE before RA",
         [&](QList<QByteArray> r) {
             r.swapItemsAt(0, 1);
             return join(r);
         },
         "is out of order"},
        {"no RF",
         [&](QList<QByteArray> r) {
             r.removeLast();
             return join(r);
         },
         "does not end with an RF record"},
        {"an unknown record",
         [&](QList<QByteArray> r) {
             put(r[5], 1, "RX");
             return join(r);
         },
         "unknown record identifier"},
    };
    ASSERT_TRUE(CheckEFW2(join(good)).empty());
    for (const auto& c : cases) {
        const std::vector<TEFW2Problem> problems = CheckEFW2(c.craft(good));
        QStringList texts;
        for (const TEFW2Problem& p : problems)
            texts << p.Text();
        EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QLatin1String(c.expected)))
            << c.what << ":\n"
            << texts.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

namespace {

struct CliRun {
    int status;
    QString out, err;
    QString lastLine() const { return out.trimmed().split(QLatin1Char('\n')).last(); }
};

class EFW2Cli : public EFW2Year {
protected:
    void SetUp() override {
        EFW2Year::SetUp();
        submitter = program.file(QStringLiteral("submitter.W2S"));
        WriteSubmitterFile(submitter, ValidSubmitter());
        dm.CloseClientFile();
        // The data folder lives in the test run's home, shared by the tests.
        QDir(Settings().DataFolder + QStringLiteral("EFW2")).removeRecursively();
    }
    void TearDown() override {
        EXPECT_TRUE(dm.OpenClientFile(clientFile()));
        EFW2Year::TearDown();
    }
    CliRun run(const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
    // A copy of the client file under another name and company name.
    QString copyAs(const QString& name) {
        const QString p25 = data.file(name + QStringLiteral(".P25"));
        EXPECT_TRUE(QFile::copy(clientFile(), p25));
        EXPECT_TRUE(QFile::copy(companyFile(), data.file(name + QStringLiteral(".C25"))));
        EXPECT_TRUE(dm.OpenClientFile(p25));
        dm.Company.set(Co::Name, name + QStringLiteral(" Co"));
        dm.RSCompany.PostRec();
        dm.CloseClientFile();
        return p25;
    }
    QString submitter;
};

TEST_F(EFW2Cli, WritesTheFileAndPrintsItsPathLast) {
    const QByteArray before = TempFolder::read(clientFile());
    const CliRun r =
        run({QStringLiteral("efw2"), clientFile(), QStringLiteral("--submitter"), submitter});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString path = r.lastLine();
    EXPECT_TRUE(path.endsWith(QStringLiteral("EFW2/ACME.txt"))) << path.toStdString();
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    const QByteArray bytes = TempFolder::read(path);
    EXPECT_EQ(bytes.size(), 18 * 514);
    EXPECT_TRUE(CheckEFW2(bytes).empty());
    // The client file is left as it was.
    EXPECT_EQ(TempFolder::read(clientFile()), before);

    const CliRun nj =
        run({QStringLiteral("efw2-nj"), clientFile(), QStringLiteral("--submitter"), submitter});
    ASSERT_EQ(nj.status, 0) << nj.err.toStdString();
    EXPECT_TRUE(nj.lastLine().endsWith(QStringLiteral("EFW2/W2ACME.txt")));
    EXPECT_TRUE(TempFolder::read(nj.lastLine()).contains("\r\nRS34P"));
}

TEST_F(EFW2Cli, AnInvalidSubmitterIsRefusedWithNoFile) {
    TSubmitter s = ValidSubmitter();
    s.SubmitCity.clear();
    WriteSubmitterFile(submitter, s);
    const CliRun r =
        run({QStringLiteral("efw2"), clientFile(), QStringLiteral("--submitter"), submitter});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Submitter's City is required.")));
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QFile::exists(Settings().DataFolder + QStringLiteral("EFW2/ACME.txt")));
    const CliRun nj =
        run({QStringLiteral("efw2-nj"), clientFile(), QStringLiteral("--submitter"), submitter});
    EXPECT_NE(nj.status, 0);
    EXPECT_TRUE(nj.err.contains(QStringLiteral("SSA EFW2 Submitter data is incomplete.")));
}

TEST_F(EFW2Cli, ABatchWritesTheMasterFileAsTheConcatenation) {
    const QString a = copyAs(QStringLiteral("ALPHA")), b = copyAs(QStringLiteral("BETA")),
                  c = copyAs(QStringLiteral("GAMMA"));
    const CliRun r = run({QStringLiteral("efw2"), QStringLiteral("--batch"), a, b, c,
                          QStringLiteral("--submitter"), submitter});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString master = r.lastLine();
    EXPECT_TRUE(master.endsWith(QStringLiteral("EFW2/FormsW2Report.txt")));
    const QString folder = QFileInfo(master).absolutePath() + QLatin1Char('/');
    const QByteArray fa = TempFolder::read(folder + QStringLiteral("ALPHA.txt")),
                     fb = TempFolder::read(folder + QStringLiteral("BETA.txt")),
                     fc = TempFolder::read(folder + QStringLiteral("GAMMA.txt"));
    EXPECT_TRUE(fa.startsWith("RA") && !fa.contains("\r\nRF"));
    EXPECT_TRUE(fb.startsWith("RE") && !fb.contains("\r\nRF"));
    EXPECT_TRUE(fc.startsWith("RE") && fc.contains("\r\nRF     000000033"));
    EXPECT_EQ(TempFolder::read(master), fa + fb + fc);

    // The same client twice in one batch is refused before any file.
    const CliRun twice = run({QStringLiteral("efw2"), QStringLiteral("--batch"), a, a,
                              QStringLiteral("--submitter"), submitter});
    EXPECT_NE(twice.status, 0);
    EXPECT_TRUE(twice.err.contains(QStringLiteral("already been processed")));
}

// New Jersey's batch from the command line: its own master file, RF only in
// the last client's file counting every client's RW records.
TEST_F(EFW2Cli, ANewJerseyBatchWritesItsOwnMasterFile) {
    const QString a = copyAs(QStringLiteral("ALPHA")), b = copyAs(QStringLiteral("BETA"));
    const CliRun r = run({QStringLiteral("efw2-nj"), QStringLiteral("--batch"), a, b,
                          QStringLiteral("--submitter"), submitter});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString master = r.lastLine();
    EXPECT_TRUE(master.endsWith(QStringLiteral("EFW2/W2Report.txt"))) << master.toStdString();
    const QString folder = QFileInfo(master).absolutePath() + QLatin1Char('/');
    const QByteArray fa = TempFolder::read(folder + QStringLiteral("W2ALPHA.txt")),
                     fb = TempFolder::read(folder + QStringLiteral("W2BETA.txt"));
    EXPECT_TRUE(fa.startsWith("RA") && !fa.contains("\r\nRF"));
    EXPECT_TRUE(fb.startsWith("RE") && fb.contains("\r\nRS34P"));
    EXPECT_TRUE(fb.contains("\r\nRF     000000022")); // 11 RW records in each file
    EXPECT_EQ(TempFolder::read(master), fa + fb);
    EXPECT_TRUE(CheckEFW2(fa + fb).empty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("FormsW2Report.txt")));

    // Without --batch a second file is a usage error.
    EXPECT_NE(run({QStringLiteral("efw2-nj"), a, b}).status, 0);
}

} // namespace

namespace {

// The batch outlives the window: what closing it saves, opening it loads,
// and Reset clears the files and the total.
TEST_F(EFW2Year, TheBatchIsSavedLoadedAndReset) {
    const TEFW2Files files = EFW2BatchFiles(program.path(), data.path());
    TEFW2Batch batch = LoadEFW2Batch(files);
    EXPECT_EQ(QFileInfo(files.Submitter).size(), 564); // created when missing
    batch.Submitter = ValidSubmitter();
    batch.SetBoxesFor(0, 2);
    batch.Process(outPath(QStringLiteral("ACME.txt")), company(), CollectEFW2Employees(dm));
    SaveEFW2Batch(files, batch);
    EXPECT_FALSE(QFileInfo(files.Master).permissions() & QFileDevice::WriteOwner);

    const TEFW2Batch again = LoadEFW2Batch(files);
    EXPECT_EQ(again.Submitter.TotalRecords, 11);
    EXPECT_TRUE(again.Submitter.ExcludeSubmitter); // checked after the first client
    EXPECT_TRUE(again.Submitter.ExcludeFinal);
    EXPECT_EQ(again.Master, batch.Master);
    EXPECT_EQ(again.ClientsProcessed, batch.ClientsProcessed);
    EXPECT_TRUE(again.Processed(QStringLiteral("acme tools & dies inc")));

    TEFW2Batch reset = again;
    reset.Reset(files);
    EXPECT_FALSE(QFile::exists(files.Master));
    EXPECT_FALSE(QFile::exists(files.Processed));
    EXPECT_EQ(reset.Submitter.TotalRecords, 0);
    EXPECT_TRUE(reset.Master.isEmpty());
    EXPECT_EQ(reset.Submitter.EIN, ValidSubmitter().EIN);
}

// The New Jersey batch keeps its own files beside the federal batch's:
// Tallyra.NJS, W2Report.txt and Tallyra.CPS; first, middle and last client
// as in the federal batch, the test-file flag of the settings in each RS.
TEST_F(EFW2Year, TheNewJerseyBatchKeepsItsOwnFilesAndTotal) {
    const TEFW2Files files = NJEFW2BatchFiles(program.path(), data.path());
    EXPECT_TRUE(files.Submitter.endsWith(QStringLiteral("/Tallyra.NJS")));
    EXPECT_TRUE(files.Master.endsWith(QStringLiteral("/EFW2/W2Report.txt")));
    EXPECT_TRUE(files.Processed.endsWith(QStringLiteral("/Tallyra.CPS")));
    TNJEFW2Batch batch = LoadNJEFW2Batch(files);
    EXPECT_EQ(QFileInfo(files.Submitter).size(), NJSettingsSize); // created when missing
    batch.Settings.TestFile = true;

    const std::vector<TEFW2Employee> all = CollectEFW2Employees(dm, true);
    const TCompanyRec base = company();
    const size_t sizes[] = {4, 5, all.size() - 9};
    QByteArray concatenated;
    std::vector<QByteArray> written;
    size_t from = 0;
    for (int k = 0; k < 3; ++k) {
        TCompanyRec co = base;
        co.set(Co::Name, QStringLiteral("NJ Client %1").arg(k));
        const std::vector<TEFW2Employee> some(all.begin() + long(from),
                                              all.begin() + long(from + sizes[k]));
        from += sizes[k];
        batch.SetBoxesFor(k, 3);
        const TEFW2Written w = batch.Process(outPath(QStringLiteral("W2C%1.txt").arg(k)),
                                             ValidSubmitter(), co, some, TNJRun{});
        EXPECT_TRUE(w.Problems.empty()) << k;
        written.push_back(w.Bytes);
        concatenated += w.Bytes;
    }
    EXPECT_TRUE(written[0].startsWith("RA"));
    EXPECT_TRUE(written[1].startsWith("RE"));
    EXPECT_TRUE(written[2].startsWith("RE"));
    EXPECT_FALSE(written[0].contains("\r\nRF"));
    EXPECT_FALSE(written[1].contains("\r\nRF"));
    EXPECT_TRUE(concatenated.contains("RS34T    ")); // the settings' test-file flag
    const int rw = int(all.size());
    EXPECT_EQ(batch.Settings.TotalRecords, rw);
    const qsizetype rf = written[2].lastIndexOf("\r\nRF") + 2;
    EXPECT_EQ(written[2].mid(rf + 7, 9), QByteArray::number(rw).rightJustified(9, '0'));

    SaveNJEFW2Batch(files, batch);
    QFile master(files.Master);
    ASSERT_TRUE(master.open(QIODevice::ReadOnly));
    EXPECT_EQ(master.readAll(), concatenated);
    EXPECT_FALSE(QFileInfo(files.Master).permissions() & QFileDevice::WriteOwner);
    for (const TEFW2Problem& p : CheckEFW2(concatenated))
        ADD_FAILURE() << p.Text().toStdString();
    // The federal batch's files are not touched.
    EXPECT_FALSE(QFile::exists(EFW2BatchFiles(program.path(), data.path()).Submitter));
    EXPECT_FALSE(QFile::exists(EFW2MasterPath(data.path())));

    const TNJEFW2Batch again = LoadNJEFW2Batch(files);
    EXPECT_EQ(again.Settings.TotalRecords, rw);
    EXPECT_TRUE(again.Settings.TestFile);
    EXPECT_TRUE(again.Settings.LastClient);
    EXPECT_EQ(again.Master, batch.Master);
    EXPECT_EQ(again.ClientsProcessed,
              (QStringList{QStringLiteral("NJ Client 0"), QStringLiteral("NJ Client 1"),
                           QStringLiteral("NJ Client 2")}));

    TNJEFW2Batch reset = again;
    reset.Reset(files);
    EXPECT_FALSE(QFile::exists(files.Master));
    EXPECT_FALSE(QFile::exists(files.Processed));
    EXPECT_EQ(reset.Settings.TotalRecords, 0);
    EXPECT_FALSE(reset.Settings.LastClient);
    EXPECT_TRUE(reset.Settings.TestFile); // a setting, not batch state
}

// A write that fails part-way (the disk filling up, say) keeps the earlier
// file whole and read-only, and counts nothing: the total, the clients
// processed and the master file stay as they were.
TEST_F(EFW2Year, AFailedWriteKeepsTheEarlierFileAndCountsNothing) {
    const QString path = outPath(QStringLiteral("ACME.txt"));
    const TEFW2Files files = EFW2BatchFiles(program.path(), data.path());
    TEFW2Batch batch = LoadEFW2Batch(files);
    batch.Submitter = ValidSubmitter();
    batch.SetBoxesFor(0, 2);
    batch.Process(path, company(), CollectEFW2Employees(dm));
    SaveEFW2Batch(files, batch);
    const auto read = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray file = read(path), master = read(files.Master),
                     processed = read(files.Processed);

    const TEFW2Sink sink = EFW2Sink();
    EFW2Sink() = [](QIODevice& device, const QByteArray& bytes) {
        device.write(bytes.left(1000));
        return qint64(-1);
    };
    TEFW2Batch failed = batch;
    failed.Submitter.ExcludeSubmitter = failed.Submitter.ExcludeFinal = false;
    EXPECT_THROW(failed.Process(path, company(), CollectEFW2Employees(dm)), EInOutError);
    TEFW2Batch more = batch;
    more.ClientsProcessed << QStringLiteral("Another Client");
    more.Master += more.Master;
    EXPECT_THROW(SaveEFW2Batch(files, more), EInOutError);
    EFW2Sink() = sink;

    EXPECT_EQ(read(path), file);
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(failed.Submitter.TotalRecords, batch.Submitter.TotalRecords);
    EXPECT_EQ(failed.ClientsProcessed, batch.ClientsProcessed);
    EXPECT_EQ(failed.Master, batch.Master);
    EXPECT_EQ(read(files.Master), master);
    EXPECT_EQ(read(files.Processed), processed);
    EXPECT_EQ(QDir(data.file(QStringLiteral("EFW2"))).entryList(QDir::Files).size(), 1 + 1)
        << "no temporary file is left behind";
}

} // namespace
