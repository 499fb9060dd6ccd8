#pragma once

#include "core/tools/FilterLine.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// The calculated available stock: a condition on it becomes the stock condition of the record
// filter, never a part of the filter text.
inline const QString kVerfuegbar = QStringLiteral("Verfuegbar");

// The operator items "gleich" … "ist nicht leer" as a condition line writes them.
enum FilterOperator {
    Gleich,
    Ungleich,
    Kleiner,
    Groesser,
    KleinerGleich,
    GroesserGleich,
    IstLeer,
    IstNichtLeer,
    OperatorCount
};
static_assert(int(IstNichtLeer) == int(core::LineIstNichtLeer));

// The list a field's value is chosen from (0 plain, 1 product groups … 12 input list 23).
int LookupKind(const QString& fieldName, bool kennung2L, bool kennung3L);

// The quick filter: field='value' for each non-empty value, joined by " AND ".
QString QuickFilterText(const QStringList& fields, const QStringList& values);

// The stored field of the article table a quick-filter setting names (any case); nullopt after
// the box "Feld "…" zum Filtern nicht in der Artikeltabelle vorhanden!".
std::optional<QString> quickFilterField(const db::Table& artikel, const QString& name);

// The editor's condition.
struct FilterBedingung {
    QString feld;
    db::FieldType typ = db::FieldType::String;
    int lookupKind = 0;
    int op = Gleich;
    QString text;    // the text box, or the chosen lookup key
    int jaNein = 2;  // "Ja", "Nein", "Undefiniert"
};

// One condition line; nullopt after the box "Ungültiger Operator für einen Ja/Nein-Typ!".
// `connector` ("und", "oder") is written when not empty.
std::optional<QString> BuildFilterLine(const FilterBedingung& b, const QString& connector);

using core::removeFilterLine;

// The stock condition of the record filter.
struct LagerBedingung {
    bool aktiv = false;
    int op = 0;  // 0 off, 1 "=", 2 "<>", 3 "<", 4 ">", 5 "<=", 6 ">="
    double wert = 0;
};

struct ArtikelFilterText {
    QString FilterText;
    LagerBedingung lager;
    bool oderGesehen = false;
};

// The condition lines as the filter text and the stock condition (which keeps `lager`'s
// operator for a symbol it does not know). The text is parsed by the engine's grammar against
// the article table's fields: a malformed line throws DbError(FilterSyntax). An unreadable
// stock value is reported and leaves the stock condition off. A stock condition among "oder"
// lines is told that it is always joined with AND.
// `warnen` false: only the check of a loaded file, without the box.
ArtikelFilterText BuildArtikelFilter(const QStringList& lines, const db::Table& artikel,
                                     LagerBedingung lager = {}, bool warnen = true);

// Filter files: one condition line per line, each ended by CR LF, nothing else.
bool SaveFilterFile(const QString& path, const QStringList& lines);
// nullopt when the file cannot be opened.
std::optional<QStringList> LoadFilterFile(const QString& path);

}  // namespace vx::articles
