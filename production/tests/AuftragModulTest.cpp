/*
 * Checks the order code at three levels: the functions that split and join the stored order texts,
 * the loading and lookup of measure names from a file, and the order module working on tables. The
 * first needs no set-up, the second a temporary directory, the third the full AuftragFixture. The
 * order table follows the current position, so the module tests locate a position and then look at
 * the order without searching for it.
 */
#include "production/orders/AuftragTexte.h"
#include "production/orders/MassNamen.h"
#include "production/tests/AuftragFixture.h"

#include "platform/db/DataSource.h"

#include <QFile>

namespace vx::production {
namespace {

using ui::MessageKind;

const QChar T(kAuftragTextTrenner);

TEST(AuftragTexte, PartsReadAndReplaceAsStored) {
    struct Case {
        QString stored;
        QString parts[3];
        int set;
        QString text, result;
    };
    // Text behind a lone separator, or with no separator at all, reads as no part but is kept on
    // replacing: part 2 of x T y set to z gives x T z T y, and part 1 of a set to b gives b T T a,
    // so the leftover moves to third place.
    const Case cases[] = {
        {QString(), {}, 2, QStringLiteral("x"), T + QStringLiteral("x") + T},
        {QStringLiteral("a"), {}, 1, QStringLiteral("b"), QStringLiteral("b") + T + T + "a"},
        {QStringLiteral("x") + T + "y",
         {QStringLiteral("x"), QString(), QString()},
         2,
         QStringLiteral("z"),
         QStringLiteral("x") + T + "z" + T + "y"},
        {QStringLiteral("p") + T + "q" + T + "r",
         {QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")},
         3,
         QStringLiteral("s"),
         QStringLiteral("p") + T + "q" + T + "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        for (int teil = 1; teil <= 3; ++teil)
            EXPECT_EQ(AuftragTextTeil(c.stored, teil), c.parts[teil - 1]) << teil;
        EXPECT_EQ(AuftragTexteMitTeil(c.stored, c.set, c.text), c.result);
    }
}

class MassNamenTest : public ::testing::Test {
protected:
    QString datei(const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("MASSE.PCK"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // The local QFile closes on return and writes out its buffer, so the loader sees the
        // complete text.
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(MassNamenTest, LinesInSequenceCountTheNamedOnesOfEachGroup) {
    MassNamenListe l;
    ASSERT_EQ(LadeMassNamen(datei(MasseDatei()), l), MassNamenGelesen::Ja);
    // 45 measures and 3 deviations make 48 entries; the unnamed one keeps its place in the list
    // but is left out of anzahl2.
    EXPECT_EQ(l.namen.size(), 48);
    EXPECT_EQ(l.anzahl1, 45);
    EXPECT_EQ(l.anzahl2, 2);
    // With false the key is a character whose code less 32 is the entry number: the exclamation
    // mark is 33 and gives 1, a space gives 0 and so no name. With true the key is the number in
    // digits, running on across both groups.
    EXPECT_EQ(MassName(l, QStringLiteral("!"), false), QStringLiteral("Mass 1"));
    EXPECT_EQ(MassName(l, QStringLiteral("\""), false), QStringLiteral("Mass 2"));
    EXPECT_EQ(MassName(l, QStringLiteral("46"), true), QStringLiteral("H1 - Hohlkreuz"));
    EXPECT_EQ(MassName(l, QStringLiteral("99"), true), QString());
    EXPECT_EQ(MassName(l, QStringLiteral("48"), true), QString());  // unnamed
    EXPECT_EQ(MassName(l, QStringLiteral(" "), false), QString());
    EXPECT_EQ(MassName(l, QString(), true), QString());
    EXPECT_EQ(MassNummerText(7), QStringLiteral("07"));
    EXPECT_EQ(MassNummerText(46), QStringLiteral("46"));
}

TEST_F(MassNamenTest, ALineOutOfSequenceOrWithoutANumberLeavesNoNames) {
    // In turn: a skipped number, a text instead of a number, an empty line in between, and a
    // fraction. Valid lines before the error are dropped as well, so no partial list remains.
    for (const QByteArray& text :
         {QByteArray("1;A;Eins\n3;C;Drei\n"), QByteArray("1;A;Eins\nx;B;Zwei\n"),
          QByteArray("1;A;Eins\n\n2;B;Zwei\n"), QByteArray("1.5;A;Eins\n")}) {
        SCOPED_TRACE(text.toStdString());
        MassNamenListe l;
        EXPECT_EQ(LadeMassNamen(datei(text), l), MassNamenGelesen::Aufbaufehler);
        EXPECT_TRUE(l.namen.isEmpty());
        EXPECT_EQ(l.anzahl1, 0);
        EXPECT_EQ(MassName(l, QStringLiteral("!"), false), QString());
    }
    MassNamenListe l;
    EXPECT_EQ(LadeMassNamen(dir.filePath(QStringLiteral("fehlt.pck")), l),
              MassNamenGelesen::NichtGefunden);
}

class AuftragModulTest : public AuftragFixture {};

TEST_F(AuftragModulTest, TheModuleSaysWhyItHasNoMeasureNames) {
    EXPECT_EQ(auftrag->MassAnzahl1(), 45);
    EXPECT_EQ(auftrag->MassAnzahl2(), 2);
    // Only the first group gets fields here, so they end at 45 although the list goes on to entry
    // 48.
    EXPECT_TRUE(auftrag->TAdresseMasse->findField(QStringLiteral("MassGr45")));
    EXPECT_FALSE(auftrag->TAdresseMasse->findField(QStringLiteral("MassGr46")));
    program.writeFile(QStringLiteral("MASSE.PCK"), "1;A;Eins\n3;C;Drei\n");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler im Aufbau der Textdatei \"MASSE.PCK\"!"));
    // The names loaded by the fixture do not survive a failed reload.
    auftrag->LoadMassNamen();
    EXPECT_EQ(auftrag->GetMassName(QStringLiteral("!"), false), QString());
    QFile::remove(program.path() + QStringLiteral("/MASSE.PCK"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Textdatei \"MASSE.PCK\" nicht gefunden!"));
    // The dialog is expected before this line because the constructor itself loads the file.
    TDatenModulAuftrag ohne(*dm);
    EXPECT_EQ(ohne.MassAnzahl1(), 0);
    EXPECT_FALSE(ohne.TAdresseMasse->findField(QStringLiteral("MassGr1")));
}

TEST_F(AuftragModulTest, TheOrderFollowsThePositionAndTakesTheMemoOnlyWhileChangeable) {
    beleg(1, 1, 2);
    ASSERT_TRUE(
        dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"), {2, 1, 12}));
    db::Table& a = *auftrag->TAuftraege;
    EXPECT_TRUE(a.isEmpty());
    // Read-only: the document's source does not edit, nobody put the order into editing.
    auftrag->SaveMemoAuftrag(QStringLiteral("Nicht"), 1);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.state(), db::State::Browse);

    auftrag->AuftragBearbeiten();
    // Position 12 has no order yet, so editing starts as an insert, with the barcode taken from
    // the position and the EmpfangsCode from the document.
    EXPECT_EQ(a.state(), db::State::Insert);
    EXPECT_EQ(a.fieldByName("Barcode").asInteger(), 12);
    EXPECT_EQ(a.fieldByName("EmpfangsCode").asInteger(), 1);
    auftrag->SaveMemoAuftrag(QStringLiteral("Saum"), 2);
    a.fieldByName("AenderungPreis").setValue(12.345);
    a.post();
    EXPECT_EQ(a.fieldByName("Texte").asString(), T + QStringLiteral("Saum") + T);
    // The price keeps two decimals; 12.345 ends as 12.34, not 12.35.
    EXPECT_EQ(a.fieldByName("AenderungPreis").asFloat(), 12.34);
    EXPECT_EQ(auftrag->GetAuftragText(2), QStringLiteral("Saum"));

    ASSERT_TRUE(
        dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"), {2, 1, 11}));
    // Moving to a position without an order is enough to empty the table's view.
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(auftrag->GetAuftragText(2), QString());
}

TEST_F(AuftragModulTest, DeletingAPositionRemovesItsOrderAndLinesOrOnlyItsLines) {
    beleg(1, 1, 3);
    for (int barcode : {11, 12}) {
        ASSERT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                                 {2, 1, barcode}));
        auftrag->AuftragBearbeiten();
        // Posted before the next position is located, because the order table follows the
        // position.
        auftrag->TAuftraege->post();
    }
    for (int barcode : {11, 12, 13}) {
        zeile(1, barcode, QStringLiteral("M1"), 1.0, 2);
        zeile(1, barcode, QStringLiteral("M2"), 2.0, 3);
    }
    struct Case {
        int barcode;
        int auftraege, zeilen;  // left afterwards
    };
    // The cases build on each other. Barcode 11 takes one of two orders and two of six lines,
    // leaving 1 and 4; 13 never had an order, so only its two lines go, leaving 1 and 2.
    for (const Case& c : {Case{11, 1, 4}, Case{13, 1, 2}}) {
        SCOPED_TRACE(c.barcode);
        ASSERT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                                 {2, 1, c.barcode}));
        auftrag->DeletePositionAuftrag(*dm->TBelegPositionen);
        EXPECT_EQ(rowsOf(*auftrag->TAuftraege, "BelegID", 1), c.auftraege);
        EXPECT_EQ(zeilen(), c.zeilen);
        EXPECT_EQ(rowsOf(*auftrag->TAuftraege, "Barcode", 12), 1);
    }
}

}  // namespace
}  // namespace vx::production
