/*
 * Checks the yearly export of deliveries into a warehouse, from the transfers in the database to
 * the bytes of the CSV file. The fixture supplies warehouse "HL" with unloading point "AB", one
 * known article and a temporary folder; the tests add transfers and assignments and call
 * LieferungenExportieren, which takes the warehouse from the current record. The file is then read
 * back and compared line by line with text built by the helpers. Beside the totals, the tests fix
 * where the file may lie and what happens when it cannot be written.
 */
#include "core/settings/IniValues.h"
#include "stock/warehouse/LieferExport.h"
#include "stock/warehouse/tests/LagerTestModul.h"
#include "testsupport/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vx::test::addPlain;
using vx::ui::MessageKind;

class LieferExport : public vx::test::LagerTestModul {
protected:
    LieferExport() {
        add(m->TLagerOrte, {{"IDa", "HL"}, {"Bezeichnung", "Halle"}, {"LagerCode2", "AB"}});
        m->TLagerOrte.refresh();
        EXPECT_TRUE(m->TLagerOrte.findKey({QStringLiteral("HL")}));
        addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"EANCode", "123"}, {"SuchBegriff", "Schraube"}});
        // The article is written through TArtikel; the refresh lets the central view find it for
        // its texts.
        dm->TArtikelLink->refresh();
    }
    // `nr` must differ between transfers of one day, since date, number and running number form
    // the key. Without `ziel` the goods go to "HL".
    void buchung(int nr, const char* artikel, QDate datum, double menge, const char* ziel = "HL") {
        addPlain(m->TLagerBuchung, {{"Datum", datum},
                                    {"Nr", nr},
                                    {"LfdNr", 1},
                                    {"ArtikelIDa", artikel},
                                    {"ZuLagerOrtIDa", ziel},
                                    {"Menge", menge}});
    }
    QStringList zeilenDerDatei(const QString& pfad) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(pfad);
        // Lines end in CR LF and the text is Latin-1. The last line end leaves an empty piece
        // after the split, which is taken off so that the list holds only real lines.
        QStringList z = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    QString kopf() const {
        QString k = QStringLiteral("\"Nummer\";\"Artikel\"");
        for (int i = 1; i <= 12; ++i)
            k += QStringLiteral(";\"%1\"").arg(i);
        return k + QStringLiteral(
                       ";\"Gesamtmenge\";\"Plätze\";\"2 Wochen\";\"Jahr\";\"Liefereinheiten\";"
                       "\"Liefermenge\"");
    }
    // Builds the twelve month columns from the months that are not 0. Months count from 1: {3, 6}
    // puts "6" in the third column. A month outside 1 to 12 would leave the list.
    static QString monate(std::initializer_list<std::pair<int, int>> werte) {
        QStringList m(12, QStringLiteral("0"));
        for (const auto& [monat, n] : werte)
            m[monat - 1] = QString::number(n);
        return QStringLiteral("\"") + m.join(QStringLiteral("\";\"")) + QStringLiteral("\"");
    }

    // The folder is deleted with the fixture, along with any files the export made in it.
    QTemporaryDir ordner;
    vx::core::CsvIni csv;
};

TEST_F(LieferExport, AYearOfDeliveriesPerArticleAndMonth) {
    // March is 2.6 + 3.4 = 6; cutting each delivery to a whole number first would give 5. The last
    // day of December belongs to the year, the first of January does not. The transfer to "KB" is
    // left out, and so is C1, whose only delivery is from 2024.
    buchung(1, "A1", QDate(2025, 3, 5), 2.6);
    buchung(2, "A1", QDate(2025, 3, 20), 3.4);
    buchung(3, "A1", QDate(2025, 12, 31), 1);
    buchung(4, "A1", QDate(2026, 1, 1), 5);
    buchung(5, "A1", QDate(2025, 3, 1), 7, "KB");
    buchung(6, "B9", QDate(2025, 6, 1), 2);
    buchung(7, "C1", QDate(2024, 12, 31), 4);
    // The two places of A1 are added up: demand 10.4 + 9.6 = 20, yearly demand 520, units 8 and
    // quantity 50. The row in "KB" has a demand of 99 that must not get in.
    addPlain(m->TLagerArtikelLink, {{"ID", 1},
                                    {"LagerOrtIDa", "HL"},
                                    {"Platz", "  1"},
                                    {"ArtikelIDa", "A1"},
                                    {"Bedarf", 10.4},
                                    {"BedarfJahr", 260.0},
                                    {"BedarfEinheiten", 4},
                                    {"BedarfMenge", 25.0}});
    addPlain(m->TLagerArtikelLink, {{"ID", 2},
                                    {"LagerOrtIDa", "HL"},
                                    {"Platz", "  2"},
                                    {"ArtikelIDa", "A1"},
                                    {"Bedarf", 9.6},
                                    {"BedarfJahr", 260.0},
                                    {"BedarfEinheiten", 4},
                                    {"BedarfMenge", 25.0}});
    addPlain(m->TLagerArtikelLink, {{"ID", 3},
                                    {"LagerOrtIDa", "KB"},
                                    {"Platz", "  1"},
                                    {"ArtikelIDa", "A1"},
                                    {"Bedarf", 99.0}});
    const std::optional<QString> datei =
        vx::stock::LieferungenExportieren(*m, 2025, ordner.path(), csv);
    ASSERT_TRUE(datei);
    // The export makes the EXPORT folder itself and names the file after unloading point and year.
    EXPECT_EQ(*datei, QDir(ordner.path()).filePath(QStringLiteral("EXPORT/AB Gesamt 2025.csv")));
    EXPECT_EQ(
        zeilenDerDatei(*datei),
        (QStringList{kopf(),
                     QStringLiteral("\"00000123\";\"Schraube\";") + monate({{3, 6}, {12, 1}}) +
                         QStringLiteral(";\"7\";\"2\";\"20\";\"520\";\"8\";\"50\""),
                     QStringLiteral("\"B9\";\"- unbekannt -\";") + monate({{6, 2}}) +
                         QStringLiteral(";\"2\";\"0\";\"0\";\"0\";\"0\";\"0\"")}));
}

// A year without transfers is not an error: a file is still written, and it holds just the column
// titles.
TEST_F(LieferExport, WithoutDeliveriesTheHeaderStandsAlone) {
    buchung(1, "A1", QDate(2024, 5, 5), 3);
    const std::optional<QString> datei =
        vx::stock::LieferungenExportieren(*m, 2025, ordner.path(), csv);
    ASSERT_TRUE(datei);
    EXPECT_EQ(zeilenDerDatei(*datei), QStringList{kopf()});
}

TEST_F(LieferExport, TheUnloadingPointNamesAFileInsideTheExportFolder) {
    m->TLagerOrte.edit();
    // Taken as it is, this would lead one folder up. The file has to stay directly in EXPORT, and
    // the place it would otherwise have reached must stay empty.
    m->TLagerOrte.fieldByName("LagerCode2").setValue(QStringLiteral("../x"));
    m->TLagerOrte.post();
    const std::optional<QString> datei =
        vx::stock::LieferungenExportieren(*m, 2025, ordner.path(), csv);
    ASSERT_TRUE(datei);
    EXPECT_EQ(QFileInfo(*datei).absolutePath(),
              QFileInfo(QDir(ordner.path()).filePath(QStringLiteral("EXPORT"))).absoluteFilePath());
    // Only the end of the name is fixed; how the characters before the x are replaced is left
    // open.
    EXPECT_TRUE(QFileInfo(*datei).fileName().endsWith(QStringLiteral("x Gesamt 2025.csv")));
    EXPECT_FALSE(
        QFileInfo::exists(QDir(ordner.path()).filePath(QStringLiteral("x Gesamt 2025.csv"))));
}

TEST_F(LieferExport, AnExportThatCannotBeWrittenLeavesTheOlderFile) {
    const QString exportOrdner = QDir(ordner.path()).filePath(QStringLiteral("EXPORT"));
    ASSERT_TRUE(QDir().mkpath(exportOrdner));
    const QString pfad = QDir(exportOrdner).filePath(QStringLiteral("AB Gesamt 2025.csv"));
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    buchung(1, "A1", QDate(2025, 5, 5), 3);
    vx::test::UnwritableFile gesperrt(exportOrdner);
    // If the folder could not be made unwritable, the export would succeed and the test would say
    // nothing.
    ASSERT_TRUE(gesperrt.active());
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("Zugriff auf \".*\" verweigert!")));
    // Failure is an empty result together with the message. The folder then holds the old file
    // alone, with no partly written one beside it, and its content is unchanged.
    EXPECT_FALSE(vx::stock::LieferungenExportieren(*m, 2025, ordner.path(), csv));
    EXPECT_EQ(QDir(exportOrdner).entryList(QDir::Files),
              QStringList{QStringLiteral("AB Gesamt 2025.csv")});
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
}

}  // namespace
