/*
 * Lays out the evaluation sheet of a project as a flat list of cells and writes it as a
 * single-file OpenDocument spreadsheet. Rows and columns count from 1 throughout, and formulas are
 * kept in the usual spreadsheet notation until the writer passes them through OpenFormula. The
 * order of the cells in the list does not matter to the writer, which sorts them itself.
 */
#include "calendar/projects/ProjektAuswertung.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>

namespace vx::calendar::projects {

namespace {

// Column 3, row 10 gives "C10". There is a single letter only, so the column must lie between 1
// and 26.
QString zelle(int spalte, int zeile) {
    return QChar(u'A' + spalte - 1) + QString::number(zeile);
}

// summe(3, 10, 10) gives "=Sum(C10:C10)", the form OpenFormula expects.
QString summe(int spalte, int von, int bis) {
    return QStringLiteral("=Sum(") + zelle(spalte, von) + u':' + zelle(spalte, bis) + u')';
}

constexpr const char* kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr const char* kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr const char* kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";

}  // namespace

QString ProjektAuswertungName() {
    return QStringLiteral("Velmarix Auswertung");
}

// Each block is placed relative to the one before. Outgoing invoices have titles in row 9, data in
// 10 and sums in 12; incoming ones have their heading in 14, titles in 15, data in 16 and sums in
// 18; the margins start in 20 and the rating stands in 26. Another data row has to move everything
// below it through these variables.
std::vector<Zelle> ProjektAuswertungZellen(int projekt, const QDate& heute) {
    std::vector<Zelle> z;
    const auto text = [&z](int zeile, int spalte, const QString& t) {
        z.push_back({zeile, spalte, t, false});
    };
    text(1, 1, QStringLiteral("Auswertung des Projektes"));
    text(3, 1, QStringLiteral("Projektnummer ") + QString::number(projekt));
    text(5, 1, QStringLiteral("Datum: ") + heute.toString(QStringLiteral("dd.MM.yyyy")));
    text(8, 1, QStringLiteral("Ausgangsrechnungen"));
    const QStringList aus{"Rechnuns-Nr",
                          "Rechnungsdatum",
                          "Betrag",
                          "Zahlbetrag",
                          "Zahldatum",
                          "Skonti",
                          "Finanzierung (Tage*Betrag)"};
    // The supplier in front shifts the other titles by one column, which is why the sums stand in
    // 3, 4 and 6 above but in 4, 5 and 7 here.
    const QStringList ein = QStringList{"Lieferant"} + aus;
    // Each section: its titles, one data row repeating them, and the sums two rows below.
    int zeile = 9;
    for (int s = 0; s < aus.size(); ++s) {
        text(zeile, s + 1, aus[s]);
        text(zeile + 1, s + 1, aus[s]);
    }
    const int ausDaten = zeile + 1;
    const int ausSumme = ausDaten + 2;
    for (int spalte : {3, 4, 6})
        z.push_back({ausSumme, spalte, summe(spalte, ausDaten, ausDaten), true});
    zeile = ausSumme + 2;
    text(zeile, 1, QStringLiteral("Eingangsrechnungen"));
    for (int s = 0; s < ein.size(); ++s) {
        text(zeile + 1, s + 1, ein[s]);
        text(zeile + 2, s + 1, ein[s]);
    }
    const int einDaten = zeile + 2;
    const int einSumme = einDaten + 2;
    for (int spalte : {4, 5, 7})
        z.push_back({einSumme, spalte, summe(spalte, einDaten, einDaten), true});
    const int db = einSumme + 2;
    text(db, 1, QStringLiteral("Deckungsbeiträge"));
    for (const auto& [versatz, titel] :
         {std::pair{1, QStringLiteral("DB in Euro")}, std::pair{2, QStringLiteral("DB in %")}})
        for (int spalte : {1, 2, 4, 5})
            text(db + versatz, spalte, titel);
    text(db + 6, 1, QStringLiteral("Bewertung"));
    return z;
}

// "=Sum(C10:C10)" becomes "of:=SUM([.C10:.C10])". The first character is dropped without a look,
// so the text must begin with the equals sign. Only ranges in capital letters are rewritten; a
// single reference such as C10 would stay as it is.
QString OpenFormula(const QString& formel) {
    static const QRegularExpression ref(QStringLiteral("([A-Z]+[0-9]+):([A-Z]+[0-9]+)"));
    QString f = formel.mid(1);
    f.replace(ref, QStringLiteral("[.\\1:.\\2]"));
    f.replace(QStringLiteral("Sum("), QStringLiteral("SUM("), Qt::CaseInsensitive);
    return QStringLiteral("of:=") + f;
}

bool ProjektAuswertungSchreiben(const QString& path, const std::vector<Zelle>& zellen) {
    // Sorted by row and then by column, as the file has to list them. If a cell occurs twice, the
    // later one wins. The pointers refer to the caller's vector, which outlives them.
    std::map<int, std::map<int, const Zelle*>> zeilen;
    for (const Zelle& c : zellen)
        zeilen[c.zeile][c.spalte] = &c;
    // Written whole to a temporary name and renamed: a reader never sees half a sheet.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    // Declared ahead of the root element, so they are attached to it and the whole file uses these
    // prefixes; the writer would otherwise make up names of its own.
    w.writeNamespace(QString::fromLatin1(kOffice), QStringLiteral("office"));
    w.writeNamespace(QString::fromLatin1(kStyle), QStringLiteral("style"));
    w.writeNamespace(QString::fromLatin1(kTable), QStringLiteral("table"));
    w.writeNamespace(QString::fromLatin1(kText), QStringLiteral("text"));
    w.writeNamespace(QString::fromLatin1(kFo), QStringLiteral("fo"));
    const QString office = QString::fromLatin1(kOffice), style = QString::fromLatin1(kStyle),
                  table = QString::fromLatin1(kTable), text = QString::fromLatin1(kText),
                  fo = QString::fromLatin1(kFo);
    w.writeStartElement(office, QStringLiteral("document"));
    w.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
    w.writeAttribute(office, QStringLiteral("mimetype"),
                     QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));

    w.writeStartElement(office, QStringLiteral("styles"));
    w.writeStartElement(style, QStringLiteral("default-style"));
    w.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-cell"));
    // An empty element still accepts the attributes written right after it and needs no end call.
    // The two end calls below close the default style and the styles.
    w.writeEmptyElement(style, QStringLiteral("text-properties"));
    w.writeAttribute(fo, QStringLiteral("font-size"), QStringLiteral("12pt"));
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(office, QStringLiteral("automatic-styles"));
    // The first column 23 characters wide, the next seven 18 (at 0.21 cm a character).
    for (const auto& [name, zeichen] : {std::pair{"co1", 23}, std::pair{"co2", 18}}) {
        w.writeStartElement(style, QStringLiteral("style"));
        w.writeAttribute(style, QStringLiteral("name"), QString::fromLatin1(name));
        w.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-column"));
        w.writeEmptyElement(style, QStringLiteral("table-column-properties"));
        // Gives 4.83cm and 3.78cm. QString::number always writes a decimal point, whatever the
        // locale.
        w.writeAttribute(style, QStringLiteral("column-width"),
                         QString::number(zeichen * 0.21, 'f', 2) + QStringLiteral("cm"));
        w.writeEndElement();
    }
    w.writeStartElement(style, QStringLiteral("page-layout"));
    w.writeAttribute(style, QStringLiteral("name"), QStringLiteral("pm1"));
    w.writeEmptyElement(style, QStringLiteral("page-layout-properties"));
    w.writeAttribute(fo, QStringLiteral("page-width"), QStringLiteral("29.7cm"));
    w.writeAttribute(fo, QStringLiteral("page-height"), QStringLiteral("21cm"));
    w.writeAttribute(style, QStringLiteral("paper-tray-name"), QStringLiteral("A4"));
    w.writeAttribute(style, QStringLiteral("print-orientation"), QStringLiteral("landscape"));
    w.writeAttribute(style, QStringLiteral("scale-to-X"), QStringLiteral("1"));
    w.writeAttribute(style, QStringLiteral("scale-to-Y"), QStringLiteral("1"));
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(office, QStringLiteral("master-styles"));
    w.writeEmptyElement(style, QStringLiteral("master-page"));
    w.writeAttribute(style, QStringLiteral("name"), QStringLiteral("Default"));
    // Must repeat the name of the page layout above, or the landscape page is not applied.
    w.writeAttribute(style, QStringLiteral("page-layout-name"), QStringLiteral("pm1"));
    w.writeEndElement();

    w.writeStartElement(office, QStringLiteral("body"));
    w.writeStartElement(office, QStringLiteral("spreadsheet"));
    w.writeStartElement(table, QStringLiteral("table"));
    w.writeAttribute(table, QStringLiteral("name"), ProjektAuswertungName());
    // One wide column and seven narrower ones make eight, the width of the titles of the incoming
    // invoices.
    w.writeEmptyElement(table, QStringLiteral("table-column"));
    w.writeAttribute(table, QStringLiteral("style-name"), QStringLiteral("co1"));
    w.writeEmptyElement(table, QStringLiteral("table-column"));
    w.writeAttribute(table, QStringLiteral("style-name"), QStringLiteral("co2"));
    w.writeAttribute(table, QStringLiteral("number-columns-repeated"), QStringLiteral("7"));
    // A cell's position follows only from its order in the file, so gaps have to be written out.
    // After row 5 comes row 8: one empty row repeated twice stands for 6 and 7. Without it
    // everything below would move up.
    int naechsteZeile = 1;
    for (const auto& [nr, spalten] : zeilen) {
        if (nr > naechsteZeile) {
            w.writeStartElement(table, QStringLiteral("table-row"));
            w.writeAttribute(table, QStringLiteral("number-rows-repeated"),
                             QString::number(nr - naechsteZeile));
            // A row element must contain at least one cell.
            w.writeEmptyElement(table, QStringLiteral("table-cell"));
            w.writeEndElement();
        }
        w.writeStartElement(table, QStringLiteral("table-row"));
        int naechsteSpalte = 1;
        for (const auto& [sp, c] : spalten) {
            // The same for columns: the sums in 3, 4 and 6 are written as two empty cells, two
            // sums, one empty cell and the last sum.
            if (sp > naechsteSpalte) {
                w.writeEmptyElement(table, QStringLiteral("table-cell"));
                w.writeAttribute(table, QStringLiteral("number-columns-repeated"),
                                 QString::number(sp - naechsteSpalte));
            }
            w.writeStartElement(table, QStringLiteral("table-cell"));
            // No sum is worked out here. The cell carries 0 as its stored result beside the
            // formula, and the calculation is left to the program that opens the sheet.
            if (c->formel) {
                w.writeAttribute(table, QStringLiteral("formula"), OpenFormula(c->text));
                w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("float"));
                w.writeAttribute(office, QStringLiteral("value"), QStringLiteral("0"));
            } else {
                w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("string"));
                w.writeTextElement(text, QStringLiteral("p"), c->text);
            }
            w.writeEndElement();
            naechsteSpalte = sp + 1;
        }
        w.writeEndElement();
        naechsteZeile = nr + 1;
    }
    w.writeEndElement();  // table
    w.writeEndElement();  // spreadsheet
    w.writeEndElement();  // body
    w.writeEndElement();  // document
    w.writeEndDocument();
    // Only commit() replaces the target. After a write error it is not called, the temporary file
    // is discarded and an earlier sheet at this path stays as it was.
    return !w.hasError() && file.commit();
}

}  // namespace vx::calendar::projects
