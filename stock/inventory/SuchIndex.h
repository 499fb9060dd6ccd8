#pragma once

#include <QString>
#include <QStringList>

namespace vx::db {
class Table;
}

namespace vx::stock {

// How the keyword rows of one item change.
enum SuchIndexModus { SuchIndexHinzu = 1, SuchIndexErsetzen = 2, SuchIndexEntfernen = 3 };

// The keywords of a text: the words between blanks, each cut to the 25 characters of a row.
QStringList suchWoerter(const QString& suchBegriffe);

// Adds (1), replaces (2) or removes (3) the keyword rows of item `ida`/`id` in `index`; true
// when the item's old rows were removed. When adding fails, rows not yet cleared are cleared
// and the words added once more. A failure that stays is reported; with `fehler` given it goes
// there instead, for a caller that reports it once its transaction is undone.
bool UpdateSuchIndex(db::Table& index, int modus, const QString& ida, const QString& suchBegriffe,
                     int id, QString* fehler = nullptr);
// The report of a keyword index failure of item `id`.
void suchIndexFehlerMelden(int id, const QString& text, bool leise = false);

}  // namespace vx::stock
