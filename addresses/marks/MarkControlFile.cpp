/*
 * Turns the marks into lines of quoted text and writes them to a file. MarkSteuerdateiZeilen walks
 * the mark table once, lets markDetailOf fetch the address and contact person of each mark, and
 * joins the values in column order; MarkSteuerdateiSchreiben passes the finished lines to
 * writeAnsiLines.
 */
#include "addresses/marks/MarkControlFile.h"

#include "addresses/AddressTexts.h"
#include "addresses/filter/FilterFile.h"
#include "addresses/marks/DetailBerechnungScope.h"
#include "addresses/marks/MarkDetails.h"
#include "addresses/marks/TDatenModulMark.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

// The order here must match that of the values array below, as nothing but the position ties a
// value to its heading.
const char* const kColumns[] = {"Nummer",  "Anrede", "Name1", "Name2", "Name3",
                                "Straße",  "Plz",    "Ort",   "Land",  "Briefanrede",
                                "Telefon", "Fax",    "Mobil", "eMail"};

// One quoted field that cannot break the line or its quoting.
QString quotedField(QString value) {
    // The pair goes first, so that CR LF becomes one blank and not two.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + value + QStringLiteral("\"");
}

}  // namespace

QStringList MarkSteuerdateiZeilen(TDatenModul& dm, TDatenModulMark& marks, QChar separator) {
    QString header;
    for (const char* c : kColumns)
        header += QString::fromUtf8(c) + separator;
    QStringList lines{header};
    // Must stand before the loop: the full form of markDetailOf finds its records by key, which
    // needs the order this scope sets up.
    const DetailBerechnungScope details(dm, marks);
    db::Table& mark = marks.TMark();
    db::Table& adresse = *dm.TAdressen;
    const db::ViewGuard back(mark);
    for (mark.first(); !mark.eof(); mark.next()) {
        // Besides filling d, this call leaves the address table on the mark's address, from which
        // the lambda below reads the remaining columns.
        const MarkDetail d = markDetailOf(dm, mark, true);
        if (!d.adresse || d.ansprechpartnerFehlt)
            continue;
        const auto a = [&adresse](const char* field) {
            return adresse.fieldByName(QString::fromLatin1(field)).asString();
        };
        const QString values[] = {a("ID"),       d.anrede,    Name1Umgestellt(a("Name1")),
                                  a("Name2"),    d.zuHaenden, a("Strasse"),
                                  a("Plz"),      a("Ort"),    d.land,
                                  d.briefanrede, d.telefon,   d.fax,
                                  d.mobil,       d.email};
        QString line;
        for (const QString& v : values)
            line += quotedField(v) + separator;
        lines << line;
    }
    return lines;
}

std::optional<int> MarkSteuerdateiSchreiben(TDatenModul& dm, TDatenModulMark& marks,
                                            const QString& path, QChar separator) {
    const QStringList lines = MarkSteuerdateiZeilen(dm, marks, separator);
    if (!writeAnsiLines(path, lines))
        return std::nullopt;
    // The header line is not a mark: 4 lines mean 3 marks.
    return int(lines.size()) - 1;
}

}  // namespace vx::addresses
