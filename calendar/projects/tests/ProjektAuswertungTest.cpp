/*
 * Checks the evaluation sheet twice: as the cell list built for a project, and as the file written
 * from it. A small XML reader turns the file back into cell names, texts, formulas and page
 * settings, so the expectations read like the sheet itself.
 */
#include "calendar/projects/ProjektAuswertung.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace vx::calendar::projects;

namespace {

// What the file holds: each cell by its name ("A3") as text or formula, and the page set-up.
struct Gelesen {
    QHash<QString, QString> texte, formeln;
    // Keyed by the attribute name with its prefix, such as "fo:page-width".
    QHash<QString, QString> seite;
    QString blatt;
};

// Walks the start elements in file order, counting rows and columns, since the format gives cells
// no address of their own. Elements are matched by local name, attributes by their prefixed name.
Gelesen lesen(const QString& path) {
    Gelesen g;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&f);
    int zeile = 0, spalte = 0;
    QString zelle;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        const QStringView name = r.name();
        if (name == u"table") {
            g.blatt = a.value(QStringLiteral("table:name")).toString();
        } else if (name == u"page-layout-properties") {
            for (const auto& at : a)
                g.seite.insert(at.qualifiedName().toString(), at.value().toString());
        } else if (name == u"table-row") {
            // One element can stand for several equal rows. After row 3, a repeat of 3 moves the
            // count to 6, and the next row element is row 7.
            const int rep = a.hasAttribute(QStringLiteral("table:number-rows-repeated"))
                                ? a.value(QStringLiteral("table:number-rows-repeated")).toInt()
                                : 1;
            zeile += 1;
            spalte = 0;
            zeile += rep - 1;
        } else if (name == u"table-cell") {
            const int rep = a.hasAttribute(QStringLiteral("table:number-columns-repeated"))
                                ? a.value(QStringLiteral("table:number-columns-repeated")).toInt()
                                : 1;
            spalte += 1;
            // A repeated cell is named after its first column: after column 2, a repeat of 4 is
            // stored as C, the count moves to 6 and the next cell is G. The single letter covers
            // the columns A to Z.
            zelle = QChar(u'A' + spalte - 1) + QString::number(zeile);
            if (a.hasAttribute(QStringLiteral("table:formula")))
                g.formeln.insert(zelle, a.value(QStringLiteral("table:formula")).toString());
            spalte += rep - 1;
        } else if (name == u"p") {
            // The text belongs to the cell opened last. With several paragraphs in one cell the
            // last one stays.
            g.texte.insert(zelle, r.readElementText());
        }
    }
    // The loop also ends on malformed XML, because atEnd is true after an error; this line tells
    // the two cases apart.
    EXPECT_FALSE(r.hasError()) << qPrintable(r.errorString());
    return g;
}

TEST(ProjektAuswertungTest, TheSheetOfAProjectIsReadBackFromItsFile) {
    const std::vector<Zelle> zellen = ProjektAuswertungZellen(17, QDate(2025, 5, 15));
    // Finds a cell by row and column, both from 1, so (12, 3) is C12. An absent cell gives an
    // empty text.
    const auto at = [&zellen](int zeile, int spalte) {
        for (const Zelle& z : zellen)
            if (z.zeile == zeile && z.spalte == spalte)
                return z.text;
        return QString();
    };
    // The list still holds the formulas in the sheet program's notation; the file is expected to
    // hold the same sum in OpenDocument notation, as checked for C12 below.
    EXPECT_EQ(at(12, 3), QStringLiteral("=Sum(C10:C10)"));
    EXPECT_EQ(at(18, 7), QStringLiteral("=Sum(G16:G16)"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Projekt17.fods"));
    ASSERT_TRUE(ProjektAuswertungSchreiben(path, zellen));
    const Gelesen g = lesen(path);
    EXPECT_EQ(g.blatt, QStringLiteral("Velmarix Auswertung"));
    EXPECT_EQ(g.texte.value("A1"), QStringLiteral("Auswertung des Projektes"));
    EXPECT_EQ(g.texte.value("A3"), QStringLiteral("Projektnummer 17"));
    EXPECT_EQ(g.texte.value("A5"), QStringLiteral("Datum: 15.05.2025"));
    EXPECT_EQ(g.texte.value("A14"), QStringLiteral("Eingangsrechnungen"));
    EXPECT_EQ(g.texte.value("A15"), QStringLiteral("Lieferant"));
    EXPECT_EQ(g.texte.value("G9"), QStringLiteral("Finanzierung (Tage*Betrag)"));
    EXPECT_EQ(g.texte.value("E21"), QStringLiteral("DB in Euro"));
    EXPECT_EQ(g.texte.value("A26"), QStringLiteral("Bewertung"));
    EXPECT_EQ(g.formeln.value("C12"), QStringLiteral("of:=SUM([.C10:.C10])"));
    EXPECT_EQ(g.formeln.value("E18"), QStringLiteral("of:=SUM([.E16:.E16])"));
    EXPECT_EQ(g.seite.value("style:print-orientation"), QStringLiteral("landscape"));
    EXPECT_EQ(g.seite.value("fo:page-width"), QStringLiteral("29.7cm"));
    EXPECT_EQ(g.seite.value("fo:page-height"), QStringLiteral("21cm"));
    // One page wide and one page high, which makes the sheet fit a single page.
    EXPECT_EQ(g.seite.value("style:scale-to-X"), QStringLiteral("1"));
    EXPECT_EQ(g.seite.value("style:scale-to-Y"), QStringLiteral("1"));
    // Nothing to write into: false, and no file.
    EXPECT_FALSE(ProjektAuswertungSchreiben(dir.filePath(QStringLiteral("fehlt/x.fods")), zellen));
}

}  // namespace
