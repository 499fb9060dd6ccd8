#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// What decides whether an entry of a print definition prints.
struct DruckEintrag {
    bool inaktiv = false;
    bool rechnungsKopie = false;
    QString optionIDa;
};

// An inactive entry does not print, an invoice copy prints when the client's default and the
// address's wish differ; an option found in `options` turns the decision round.
bool IsDruckPositionActive(const DruckEintrag& entry, bool mandantRechnungsKopie,
                           bool adresseRechnungsKopie, const QString& options);

// The tables CollectPrintOptions reads; lookups only, no cursor moves.
struct PrintOptionTables {
    db::Table* belege = nullptr;
    db::Table* belegAdressen = nullptr;  // on the document's own address record, or none
    db::Table* laender = nullptr;
    db::Table* lieferbedingungen = nullptr;
};

// `options` with the print options of the document's country and delivery terms added once.
QString CollectPrintOptions(QString options, const PrintOptionTables& tables);
// `options` with the print option of the country `country` (a key of `laender`) added once.
QString AddCountryPrintOption(QString options, db::Table* laender, const QString& country);

// The check form of the definition whose entries `positionen` shows, and that cursor on the
// entry of the fax (9) or PDF (8) slot, or at its end. The form is looked up through a cursor
// of its own on `formulare`; an entry without a form has none.
QString CheckPruefFormular(db::Table& positionen, const db::Table& formulare, int slot);

// Prints the entry with its alternative form through `print` (which prints the form
// `formulare` stands on); without one, or when it is missing, with the document's form. The
// form cursor comes back to the document's form on every way out; the result is the print's.
bool GetAlternativFormular(db::Table& formulare, const QString& alternative,
                           const QString& entryName, const std::function<bool()>& print);

}  // namespace vx::printforms
