/*
 * Runs the document header's button actions against the fixture's tables and checks what reaches
 * the database, the disk and the user. Dialogs are scripted: a test names the message and the
 * answer, triggers the action, and verifyAllUsed then confirms that the script was used up. The
 * address list and the choice menu are callbacks, so a test supplies their result itself. Text
 * marking and the reading of the export settings need no document and are tested alone.
 */
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/KopfAktionen.h"
#include "document_editor/Speichern.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An upper-case tag opens and a lower-case tag closes, three characters each, hence the growth of
// 6. The start stays put, so the new selection covers the tags too: start 3 and length 3 become
// start 3 and length 9. With length 0 both tags land side by side at the cursor.
TEST(TextMarkierenTest, TheSelectionIsWrappedAndGrowsBySix) {
    const struct {
        const char* text;
        int start, laenge;
        char buchstabe;
        const char* ergebnis;
    } faelle[] = {
        {"abc", 0, 3, 'b', "{B}abc{b}"},
        {"xx abc yy", 3, 3, 'u', "xx {U}abc{u} yy"},
        {"abc", 1, 0, 'i', "a{I}{i}bc"},
    };
    for (const auto& c : faelle) {
        const vx::beleg::Markierung m =
            vx::beleg::TextMarkieren(QString::fromLatin1(c.text), c.start, c.laenge, c.buchstabe);
        EXPECT_EQ(m.text, QString::fromLatin1(c.ergebnis));
        EXPECT_EQ(m.start, c.start);
        EXPECT_EQ(m.laenge, c.laenge + 6);
    }
}

// Grants every read and write right and reports a warehouse as present, so that a refusal comes
// from the rule under test. Members are initialised in declaration order and aktionen is built
// from speichern, so speichern has to stay declared first.
class KopfAktionenTest : public vx::test::UebernahmeFixture {
protected:
    KopfAktionenTest() : speichern(kontext, view), aktionen(kontext, speichern) {
        kontext.auswahl.BenutzerAktion = true;
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        aktionen.lagerVorhanden = [] { return true; };
    }
    vx::beleg::Speichern speichern;
    vx::beleg::KopfAktionen aktionen;
};

TEST_F(KopfAktionenTest, OnlyCancelledDocumentsAreDeleted) {
    const int id = dokument(4, 19, {{"A1", 1, 1.0}});
    dialogs.expect(MessageKind::Error, "Nur Stornierte Belege können gelöscht werden!");
    aktionen.ButtonDeleteClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(kopf(4, id, "Status").toInt(), 19);

    QTemporaryDir berichte;
    // Deleting writes to the log in ReportDir, a global setting, so it points to a temporary
    // folder during this step.
    const QString vorher = std::exchange(vx::core::toolsGlobals().ReportDir, berichte.path());
    const int storniert = dokument(4, 20, {{"A1", 1, 1.0}});
    dialogs.expect(MessageKind::Confirmation, "Diesen Beleg wirklich löschen?", DialogResult::Yes);
    // This question asks whether the user has changed his mind, so No is the answer that lets the
    // deletion go ahead.
    dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
    aktionen.ButtonDeleteClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(kopf(4, storniert, "Status"), QVariant(QStringLiteral("missing")));
    EXPECT_TRUE(positionen(4, storniert, {"ID"}).isEmpty());
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    // The log keeps the deletion under the document's key.
    QFile log(QDir(berichte.path()).filePath(vx::core::errorLogFileName(vx::core::Clock::today())));
    // Restored before the first ASSERT below: a failing ASSERT leaves the test at once, and the
    // global would keep the path of a folder that QTemporaryDir removes.
    vx::core::toolsGlobals().ReportDir = vorher;
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString zeile = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(zeile.contains(QStringLiteral("Belege")));
    EXPECT_TRUE(zeile.contains(QStringLiteral("4-%1").arg(storniert)));
    EXPECT_TRUE(zeile.contains(QStringLiteral("Vom Anwender gelöscht")));
}

TEST_F(KopfAktionenTest, TheDistributionListKeepsItsCountInTheHeader) {
    const int id = dokument(4, 1, {{"A1", 1, 1.0}});
    aktionen.ButtonVerteilerClick();  // no address module: nothing opens
    std::vector<int> gezeigt;
    int eintraege = 3;
    // Takes the place of the address list and returns the number of entries, which the click
    // stores in VerteilerAnzahl. Group and document are packed into one number, so document 7 of
    // group 4 is noted as 4007.
    aktionen.verteiler = [&](int gruppe, int beleg) -> std::optional<int> {
        gezeigt.push_back(gruppe * 1000 + beleg);
        return eintraege;
    };
    aktionen.ButtonVerteilerClick();
    EXPECT_EQ(kopf(4, id, "VerteilerAnzahl").toInt(), 3);
    eintraege = 0;
    aktionen.ButtonVerteilerClick();
    EXPECT_EQ(kopf(4, id, "VerteilerAnzahl").toInt(), 0);
    kontext.auswahl.BenutzerAktion = false;
    aktionen.ButtonVerteilerClick();
    EXPECT_EQ(gezeigt, (std::vector<int>{4000 + id, 4000 + id})) << "only after the user's action";
    EXPECT_EQ(kontext.TBelege.state(), vx::db::State::Browse);
}

// The current position's FixDatum is handed to the other main positions. With alle set all three
// count and end with d1, even position 4, which had it already. Without it only position 2, the
// empty one, is filled, so the count is 1.
TEST_F(KopfAktionenTest, TheDeliveryDateGoesToTheMainPositions) {
    const QDate d1(2026, 5, 1), d2(2026, 6, 1);
    const struct {
        bool alle;
        QVariant eigenes;
        int anzahl;
        const char* daten;  // FixDatum of positions 2, 3, 4 afterwards
    } faelle[] = {
        {true, d1, 3, "2026-05-01|2026-05-01|2026-05-01"},
        {false, d1, 1, "2026-05-01|2026-06-01|2026-05-01"},
        // Both without a date count as equal: counted, nothing written.
        {false, QVariant(), 1, "|2026-06-01|2026-05-01"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.daten);
        const int id = dokument(
            4, 1,
            {{"A1", 1, 1.0}, {"A2", 1, 1.0}, {"A3", 1, 1.0, 1}, {"A2", 1, 1.0}, {"A3", 1, 1.0}});
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        t.setRange({4, id}, {4, id});
        for (t.first(); !t.eof(); t.next()) {
            const int nr = t.fieldByName(QStringLiteral("ID")).asInteger();
            const QVariant datum = nr == 1   ? c.eigenes
                                   : nr == 3 ? QVariant(d2)
                                   : nr == 4 ? QVariant(d1)
                                             : QVariant();
            t.edit();
            t.fieldByName(QStringLiteral("FixDatum")).setValue(datum);
            t.post();
        }
        // The dates were written through the separate table t, so the context's table has to
        // reread them. first() then makes position 1 current, and its date is the one handed on.
        kontext.TBelegPositionen.refresh();
        kontext.TBelegPositionen.first();
        // Starts as true so that the check below proves the call sets it to false.
        bool abgebrochen = true;
        EXPECT_EQ(aktionen.LieferterminUebertragen(c.alle, abgebrochen), c.anzahl);
        EXPECT_FALSE(abgebrochen);
        QStringList daten;
        t.refresh();
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("ID2")).isNull() &&
                t.fieldByName(QStringLiteral("ID")).asInteger() > 1)
                daten << t.fieldByName(QStringLiteral("FixDatum")).asDate().toString(Qt::ISODate);
        EXPECT_EQ(daten.join('|'), QString::fromLatin1(c.daten));
    }
}

// The menu asks through the three-choice dialog; the answer picks the walk.
TEST_F(KopfAktionenTest, TheDeliveryDateMenuAsksAllOrOnlyTheEmptyOnes) {
    QStringList gefragt;
    std::optional<int> antwort;
    // The answer is the index of the pressed button: 0 for all, 1 for only those without a date, 2
    // for cancel. An empty optional means the dialog was closed.
    aktionen.auswahl = [&](const QString& titel, const QStringList& knoepfe, const QStringList&) {
        gefragt << titel + ":" + knoepfe.join(',');
        return antwort;
    };
    const int id = dokument(4, 1, {{"A1", 1, 1.0}, {"A2", 1, 1.0}, {"A3", 1, 1.0}});
    {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        ASSERT_TRUE(t.locate("BelegGruppeID;BelegID;ID", {4, id, 1}));
        t.edit();
        t.fieldByName(QStringLiteral("FixDatum")).setValue(QDate(2026, 7, 1));
        t.post();
    }
    kontext.TBelegPositionen.refresh();
    kontext.TBelegPositionen.first();

    // While the header is being edited the menu shows this message and returns before it asks, so
    // gefragt stays empty.
    belege().edit();
    dialogs.expect(MessageKind::Information, "Speichern Sie zuerst den Beleg!");
    aktionen.LieferterminMenue();
    belege().cancel();
    EXPECT_TRUE(gefragt.isEmpty());

    for (const std::optional<int> a : {std::optional<int>(2), std::optional<int>()}) {
        antwort = a;
        aktionen.LieferterminMenue();  // cancelled or closed: nothing is given
    }
    EXPECT_EQ(positionen(4, id, {"FixDatum"}), (QStringList{"01.07.2026", "", ""}));

    antwort = 1;
    dialogs.expect(MessageKind::Information, "Liefertermin auf 2 Positionen übertragen.");
    aktionen.LieferterminMenue();
    dialogs.verifyAllUsed();
    EXPECT_EQ(gefragt.value(0),
              QStringLiteral("Liefertermin übertragen:&Alle,&Nur ohne,&Abbrechen"));
    EXPECT_EQ(gefragt.size(), 3);
    EXPECT_EQ(positionen(4, id, {"FixDatum"}),
              (QStringList{"01.07.2026", "01.07.2026", "01.07.2026"}));
}

TEST_F(KopfAktionenTest, AnAccountedDocumentKeepsItsZone) {
    // Free of VAT: only then may the zone be other than "Inland".
    beleg({{"Status", 17}, {"MwStfrei", true}, {"FiBuZone", 1}});
    belege().post();
    belege().edit();
    dialogs.expect(MessageKind::Error,
                   "Der Beleg hat den Status \"Fibu\".\nDie Fibu-Zone kann nicht geändert werden!");
    // The return value is the zone the combo box should show. At status 17 the choice 2 is refused
    // and the stored 1 comes back; at status 2 the same choice is taken.
    EXPECT_EQ(aktionen.ComboBoxFibuChange(2), 1);
    EXPECT_EQ(f("FiBuZone").asInteger(), 1);
    f("Status").setValue(2);
    EXPECT_EQ(aktionen.ComboBoxFibuChange(2), 2);
    EXPECT_EQ(f("FiBuZone").asInteger(), 2);
    belege().cancel();
    EXPECT_EQ(aktionen.ComboBoxFibuChange(0), 1) << "browsing shows the stored zone";
}

// For the configured customer the subject supplies the file name, reduced to its last part: "../x"
// would lead from EXPORT to the folder above, but the file becomes EXPORT/x.
TEST_F(KopfAktionenTest, TheExportFileStaysInsideItsFolder) {
    QTemporaryDir programm;
    aktionen.exportEinstellung.kunde = 1000;
    dokument(3, 1, {{"ABCDE0123456789X", 2.6, 1.0}}, {{"Betreff", "../x"}});
    kontext.TBelegPositionen.refresh();
    const QString ziel = QDir(programm.path()).filePath(QStringLiteral("EXPORT/x"));
    dialogs.expect(MessageKind::Information,
                   "Beleg nach \"" + QDir::toNativeSeparators(ziel) + "\" exportiert!");
    EXPECT_EQ(aktionen.ButtonExportClick(programm.path()), ziel);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFile::exists(QDir(programm.path()).filePath(QStringLiteral("x"))));
    QFile datei(ziel);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    // The customer's article number is the own number without its first five characters:
    // ABCDE0123456789X becomes 0123456789X. The quantity 2.6 leaves as the whole number 3.
    EXPECT_EQ(inhalt.toStdString(),
              QByteArray("Abladestelle\tKunden-Artikelnummer\tgelieferte Menge\tLieferschein "
                         "Nummer\tLieferanten-Artikelnummer\r\n"
                         "\t0123456789X\t3\t301\tABCDE0123456789X\r\n")
                  .toStdString());
    EXPECT_EQ(QDir(QDir(programm.path()).filePath(QStringLiteral("EXPORT"))).entryList(QDir::Files),
              QStringList{"x"})
        << "no temporary file stays";
}

// Windows-1252, as the receiving systems read it.
TEST_F(KopfAktionenTest, TheExportIsWrittenInTheWindowsCodePage) {
    QTemporaryDir programm;
    aktionen.exportEinstellung.spalte2 = QStringLiteral("Übergabe");
    dokument(3, 1, {{"A1", 1, 1.0}});
    kontext.TBelegPositionen.refresh();
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("exportiert")));
    const QString pfad = aktionen.ButtonExportClick(programm.path());
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray kopfzeile = datei.readLine();
    // Ü is the single byte DC here, where UTF-8 would give C3 9C. The literal is split because a
    // hex escape takes in all hex digits that follow, and the b and e of "bergabe" are such
    // digits.
    EXPECT_TRUE(
        kopfzeile.contains("\t\xDC"
                           "bergabe\t"))
        << kopfzeile.toHex().toStdString();
}

TEST(LieferscheinExportLesenTest, TheKeysOfSectionBelege) {
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("Velmarix.ini"));
    QFile ini(pfad);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Belege]\r\nLieferscheinExportAdresse=4711\r\nLieferscheinExportSpalte5=Teil\r\n");
    ini.close();
    const vx::beleg::LieferscheinExportEinstellung e = vx::beleg::LieferscheinExportLesen(pfad);
    EXPECT_EQ(e.kunde, 4711);
    // This key is not in the file, so the column keeps its default heading.
    EXPECT_EQ(e.spalte2, QStringLiteral("Kunden-Artikelnummer"));
    EXPECT_EQ(e.spalte5, QStringLiteral("Teil"));
}

// An empty subject stops the export only for the configured customer, and the returned path is
// then empty. With kunde set to 0 the same document goes out as L301, named after its number.
TEST_F(KopfAktionenTest, TheExportCustomerNeedsASubject) {
    QTemporaryDir programm;
    aktionen.exportEinstellung.kunde = 1000;
    dokument(3, 1, {{"A1", 1, 1.0}});
    kontext.TBelegPositionen.refresh();
    dialogs.expect(MessageKind::Error, "Geben Sie im Betreff den gewünschten Dateinamen ein!");
    EXPECT_EQ(aktionen.ButtonExportClick(programm.path()), QString());
    aktionen.exportEinstellung.kunde = 0;
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("L301")));
    EXPECT_TRUE(aktionen.ButtonExportClick(programm.path()).endsWith(u"EXPORT/L301"));
}

}  // namespace
