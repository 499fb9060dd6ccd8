/*
 * Covers the parts an export is put together from: amounts in cents, fixed-width and separated
 * lines, free file names and files written beside their target. The layout tests compare strings
 * or lengths and need no files. The file tests each work in a temporary folder of their own,
 * prepare it with schreiben and read results back with inhalt. A pending file goes through open,
 * write, complete and place, and the tests look at the target between these steps.
 */
#include "accounting/export/ExportCents.h"
#include "accounting/export/FixedRecord.h"
#include "accounting/export/NextFreeExportName.h"
#include "accounting/export/PendingExportFile.h"
#include "accounting/export/SeparatedLine.h"
#include "accounting/export/VarialSatz.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

using namespace vx::accounting::exports;
using Kind = FixedField::Kind;

// Returns a marker for a file that can't be opened, so that a missing file and an empty one
// compare differently.
QByteArray inhalt(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Replaces the old content, and the file is closed on return, so the code under test finds the
// bytes on disk. ASSERT_TRUE needs a void function and leaves only this helper, not the test that
// called it.
void schreiben(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ExportCents, WholeCentsWithHalvesToEven) {
    // Halves go to the even cent: 0.005 is half a cent and gives 0, 0.015 gives 2, 0.125 gives 12.
    // 0.1 + 0.2 is slightly above 0.3 in binary and still has to give 30. The last amount needs
    // more than 32 bits in cents.
    const struct {
        double amount;
        qint64 cents;
    } cases[] = {
        {1375.92, 137592}, {99.90, 9990}, {0.005, 0},      {0.015, 2},
        {0.125, 12},       {-2.00, -200}, {0.1 + 0.2, 30}, {123456789012.34, 12345678901234}};
    for (const auto& c : cases)
        EXPECT_EQ(toCents(c.amount), c.cents) << c.amount;
}

TEST(FixedRecordLayout, FieldsOfEachKindFillTheirWidth) {
    // Traced by field: "0128", "001023", "Mülle", "*" with two blanks, "240131", then four blanks
    // and two more from the empty number field. The widths add up to 30, with ü counted as one
    // character.
    const QString r = FixedRecord(30, {{1, 4, Kind::Literal, QStringLiteral("0128")},
                                       {5, 6, Kind::N, QStringLiteral("1 23")},
                                       {11, 5, Kind::T, QStringLiteral("Müllerin")},
                                       {16, 3, Kind::T, {}},
                                       {19, 6, Kind::D, {}, QDate(2024, 1, 31)},
                                       {25, 4, Kind::Blank},
                                       {29, 2, Kind::N, {}}});
    EXPECT_EQ(r, QStringLiteral("0128001023Mülle*  240131      "));
}

TEST(FixedRecordLayout, AWrongLayoutNeverGivesARecord) {
    // Gap, overlap, a literal of another width, a short total.
    EXPECT_THROW(FixedRecord(4, {{1, 2, Kind::Blank}, {4, 1, Kind::Blank}}), std::logic_error);
    // Position 3 is claimed twice, by the end of the first field and the start of the second.
    EXPECT_THROW(FixedRecord(4, {{1, 3, Kind::Blank}, {3, 2, Kind::Blank}}), std::logic_error);
    // Unlike text and number fields, a literal is neither padded nor cut.
    EXPECT_THROW(FixedRecord(4, {{1, 4, Kind::Literal, QStringLiteral("abc")}}), std::logic_error);
    // The fields join up but end at 4; the missing fifth place isn't filled with a blank.
    EXPECT_THROW(FixedRecord(5, {{1, 4, Kind::Blank}}), std::logic_error);
}

// Empty, over-long, umlauts, negative and seven-digit amounts: every Varial record keeps its
// length, the fields cut and fill.
TEST(VarialRecordLayout, LengthsHoldOverWorstCases) {
    // Longer than the widest text field of the records, which has 50 places, so every field that
    // gets it must cut.
    const QString lang = QString(200, u'Ü');
    const struct {
        const char* name;
        QString text;
        QString betrag;
    } faelle[] = {
        {"leer", {}, {}},
        {"zu lang", lang, VarialBetrag(-1234567890.12, u'-')},
        {"Umlaute", QStringLiteral("Öl & Gärten ßüä"), VarialBetrag(-0.5, u'+')},
        {"siebenstellig", QStringLiteral("x"), VarialBetrag(1234567.89, u'+')},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        VarialHauptsatzWerte h;
        // The document dates and the due date are left null below, so the lengths are checked for
        // missing dates too.
        h.kopf = {c.text, c.text, QDate(2025, 1, 31), c.text, c.text};
        h.satzArt = c.text;
        h.konto = h.gegenkonto = h.belegId = h.valuta = h.belegTyp = h.steuerNr = h.prozent =
            c.text;
        h.text = c.text;
        h.brutto = h.mwst = c.betrag;
        // The one kind of term block that is built from values; the other two are constant.
        h.zahlung.art = VarialZahlungsblock::Art::Bedingung;
        h.zahlung.skontoTage = h.zahlung.skontoProzent = h.zahlung.nettoTage =
            h.zahlung.skontoDatum = c.text;
        h.zahlung.skontofaehig = c.betrag;
        EXPECT_EQ(VarialHauptsatz(h).size(), kVarialHauptsatzLaenge);
        VarialSteuersatzWerte s;
        s.kopf = h.kopf;
        s.konto = s.belegId = c.text;
        for (VarialSteuerSlot& slot : s.slots)
            slot = {c.text, c.betrag, c.betrag};
        EXPECT_EQ(VarialSteuersatz(s).size(), kVarialSteuersatzLaenge);
        VarialAdressWerte a;
        // Pointers to the string members let one loop fill them all. A string added to
        // VarialAdressWerte has to be added here as well, or it stays empty in every case. For
        // ustLand the empty and the long text check that the country part is brought to two
        // characters.
        for (QString* f :
             {&a.firma,       &a.konto,    &a.matchCode, &a.name, &a.name2,       &a.postfachPlz,
              &a.postfach,    &a.strasse,  &a.plz,       &a.ort,  &a.postfachOrt, &a.name1,
              &a.anrede,      &a.telefon1, &a.telefon2,  &a.fax,  &a.ustLand,     &a.ustNummer,
              &a.lastschrift, &a.inhaber,  &a.bankArt,   &a.blz,  &a.kontoNr,     &a.bank,
              &a.iban,        &a.email,    &a.homepage})
            *f = c.text;
        EXPECT_EQ(VarialKontosatz(a).size(), kVarialKontosatzLaenge);
        EXPECT_EQ(VarialAdresssatz(a).size(), kVarialAdresssatzLaenge);
    }
    EXPECT_EQ(VarialBetrag(123.45, u'+'), QStringLiteral("123,45+"));
}

TEST(SeparatedLineFields, QuotesSeparatorsAndLineBreaks) {
    // The mask inside a value is doubled, while the separator may stay because the mask encloses
    // it. CR and LF together give one blank, not two.
    const SeparatedLine csv{QStringLiteral("\""), QStringLiteral(";"), true, false};
    EXPECT_EQ(csv.line({QStringLiteral("Ann \"Sunny\" Lee"), QStringLiteral("a;b"),
                        QStringLiteral("x\r\ny\nz")}),
              QStringLiteral("\"Ann \"\"Sunny\"\" Lee\";\"a;b\";\"x y z\""));
    // Without a mask nothing protects a separator inside a value, so it is taken out. The empty
    // value still keeps its place between two semicolons, and the line has three fields.
    const SeparatedLine fibu{QString(), QStringLiteral(";"), false, true};
    EXPECT_EQ(fibu.line({QStringLiteral("Miete; März"), QString(), QStringLiteral("1")}),
              QStringLiteral("Miete März;;1"));
    // With doubling off, the mask inside the value is removed as well: "O'Neil, Pat" loses both
    // its apostrophe and its comma.
    const SeparatedLine maskiert{QStringLiteral("'"), QStringLiteral(","), false, true};
    EXPECT_EQ(maskiert.line({QStringLiteral("O'Neil, Pat")}), QStringLiteral("'ONeil Pat'"));
}

TEST(NextFreeName, NumbersFromOneToHundredAndOneThenRefuses) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("D_2024_240131"));
    EXPECT_EQ(NextFreeExportName(dir.path(), QStringLiteral("D_2024_240131"), ".csv"),
              base + ".csv");
    schreiben(base + ".csv", "x");
    EXPECT_EQ(NextFreeExportName(dir.path(), QStringLiteral("D_2024_240131"), ".csv"),
              base + "_1.csv");
    // A file still waiting for its rename is taken as well.
    QDir().mkpath(dir.filePath(".vx-pending"));
    // The folder has to exist first, since opening a file for writing doesn't create it. From here
    // on _1 is taken by the pending file alone.
    schreiben(PendingExportFile::pendingPathOf(base + "_1.csv"), "x");
    EXPECT_EQ(NextFreeExportName(dir.path(), QStringLiteral("D_2024_240131"), ".csv"),
              base + "_2.csv");
    // With the plain name and _1 this makes 102 names taken, the last being _101, after which
    // there is no name to give.
    for (int n = 2; n <= 101; ++n)
        schreiben(base + "_" + QString::number(n) + ".csv", "x");
    EXPECT_EQ(NextFreeExportName(dir.path(), QStringLiteral("D_2024_240131"), ".csv"),
              std::nullopt);
}

TEST(PendingFile, ModesWriteBesideTheTargetAndPlaceOnlyWhenAsked) {
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("Debitoren.1"));
    schreiben(ziel, "alt\r\n");
    // Create refuses a target that exists, Append keeps the old line and adds to it, Replace drops
    // it.
    struct {
        PendingExportFile::Mode mode;
        bool opens;
        QByteArray placed;
    } cases[] = {
        {PendingExportFile::Mode::Create, false, "alt\r\n"},
        {PendingExportFile::Mode::Append, true, "alt\r\nMüller\r\n"},
        {PendingExportFile::Mode::Replace, true, "Müller\r\n"},
    };
    for (const auto& c : cases) {
        // The case before may have changed the target, so each one starts from the same content.
        schreiben(ziel, "alt\r\n");
        PendingExportFile f;
        ASSERT_EQ(f.open(ziel, c.mode), c.opens) << int(c.mode);
        if (c.opens) {
            EXPECT_TRUE(f.writeLine(QStringLiteral("Müller")));
            EXPECT_TRUE(f.complete());
            EXPECT_EQ(f.pendingPath(), dir.filePath(".vx-pending/Debitoren.1"));
            // Written but not placed: the old file is untouched.
            EXPECT_EQ(inhalt(ziel), "alt\r\n");
            EXPECT_TRUE(f.place()) << f.errorString().toStdString();
        }
        // The source has ü in UTF-8 as two bytes, while the export writes the single byte FC. The
        // replacement works on a copy of the expected bytes. For Create this checks that the
        // refused open left the target alone.
        EXPECT_EQ(inhalt(ziel), QByteArray(c.placed).replace("ü", "\xfc")) << int(c.mode);
        EXPECT_FALSE(QFile::exists(dir.filePath(".vx-pending/Debitoren.1")));
    }
}

TEST(PendingFile, DroppedOrUnplacedFilesLeaveNothingAndCharactersWithoutACodeBecomeQuestionMarks) {
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("liste.csv"));
    {
        PendingExportFile f;
        ASSERT_TRUE(f.open(ziel, PendingExportFile::Mode::Replace, true));
        // False reports that a character had no code, but the text is written all the same: the
        // euro sign becomes byte 80 and U+0141 a question mark.
        EXPECT_FALSE(f.write(QStringLiteral("a€b\u0141c")));
        // The length is given because the first byte is zero and would otherwise end the string.
        f.writeBytes(QByteArray("\x00\xff", 2));
        ASSERT_TRUE(f.complete());
        // Readable and writable for the owner, with no rights for the group or others. Qt reports
        // the current user's rights beside the owner's.
        EXPECT_EQ(QFile(f.pendingPath()).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser);
        // The literal is split after \x80 because the b that follows is a hex digit and would be
        // read as part of the escape. The seven bytes include a zero, so the length is given here
        // too.
        EXPECT_EQ(inhalt(f.pendingPath()), QByteArray("a\x80"
                                                      "b?c\x00\xff",
                                                      7));
    }
    // Destroyed without place(): nothing remains.
    EXPECT_FALSE(QFile::exists(ziel));
    EXPECT_FALSE(QFile::exists(PendingExportFile::pendingPathOf(ziel)));
}

TEST(PendingFile, ReplacingAnExistingFileIsAskedFirst) {
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("O_20240131.DTA"));
    vx::test::ScriptedDialogs dialogs;
    // No file and no scripted dialog yet: the answer has to be yes without a question.
    EXPECT_TRUE(MayReplaceExport(ziel));
    schreiben(ziel, "x");
    const QString frage =
        QStringLiteral("Datei \"") + ziel + QStringLiteral("\" bereits vorhanden!\rÜberschreiben?");
    // The two answers are used up in order, No for the first call below and Yes for the second.
    dialogs.expect(vx::ui::MessageKind::Confirmation, frage, vx::ui::DialogResult::No)
        .expect(vx::ui::MessageKind::Confirmation, frage, vx::ui::DialogResult::Yes);
    EXPECT_FALSE(MayReplaceExport(ziel));
    EXPECT_TRUE(MayReplaceExport(ziel));
}

}  // namespace
