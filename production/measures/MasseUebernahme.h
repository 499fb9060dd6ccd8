#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <QString>
#include <QVariantList>

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::production {

// A position's or a person's 55 values; an empty field is -1.
QList<int> MassWerte(const QVariantList& felder);

// The customer's 55 fields after taking the position's values over: a value above -1 is
// written; with Ueberschreiben a -1 empties the field, with Ergaenzen it leaves it.
QVariantList MasseZusammenfuehren(const QVariantList& kunde, const QList<int>& position,
                                  documents::MasseUebernahme wahl);

// The question before the booking, for the position's record in `folder`: Ignorieren without
// one, the answer of the box otherwise.
documents::MasseUebernahme MasseFragen(db::Database& db, const QString& folder, int gruppe,
                                       int belegId, int barcode, const QString& text);

// Writes the position's measures into the customer's record (code, ID, 0), appending it when
// missing, on own cursors inside the caller's transaction. The remark stays. False with the
// reason when the record could not be saved.
bool MasseInAdresseSchreiben(db::Database& db, const QString& folder, int gruppe, int code,
                             int belegId, int barcode, int empfaengerId,
                             documents::MasseUebernahme wahl, QString& fehler);

// "Import": the position's record takes each of the customer's 55 values and the remark that
// is not empty; the others stay.
void KundenMasseImportieren(db::Table& position, db::Table& kunde);
// F5 in one field (`Mass`n or `Bemerkung`): the position takes the customer's value, an empty
// one too.
void KundenMassUebernehmen(db::Table& position, db::Table& kunde, const QString& feld);

}  // namespace vx::production
