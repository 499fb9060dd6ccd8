#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vx::db {
class Table;
}

namespace vx::documents {

// The filter buttons of the document list; their numbers are the remembered ones.
enum class BelegAnzeige { Alle = 1, Offene = 2, Fertig = 3 };

// The sort choices of the list, in the order of its index box.
enum BelegIndex {
    IndexMatchCode,
    IndexNummer,
    IndexDatum,
    IndexAdresse,
    IndexDebKred,
    IndexAuftragsTyp,
    BelegIndexAnzahl
};

// The texts of the index box; the order type only in the order edition.
QStringList belegIndexTexte(bool editionAuftrag);
// The index of `Belege` a choice sorts by ("" the primary key).
QString belegIndexName(int choice);

// The article-text print class of a group (no group has class 3, the order bag).
int GetTextDruckKlasse(int gruppe);
// How a typed fixed date of a position is completed: 1 ahead for offers, orders, price
// requests, purchase orders and cancellations, -1 back for the others.
int FixDatumRichtung(int gruppe);

// The display level of a document's status: 1 below the kind's booked limit, 3 past the booked
// states, else 2. `kassenbuch`: cash sales count as booked from the cash-book state on.
int BelegStatusStufe(int artId, int status, bool kassenbuch);

// Puts `belege` on the index of `choice` (all documents) or the status-group index (the two other
// filters) and ranges it on `gruppe`.
void setBelegListe(db::Table& belege, int choice, int gruppe, BelegAnzeige anzeige);
// The range alone, on the index already set.
void setBelegRange(db::Table& belege, int gruppe, BelegAnzeige anzeige);

// The search of the list's search box on the index of `choice`: a number, a date (completed
// backwards and written back into `text`; a text that is no date is cleared) or a text. For the
// match code, the address and the account the list ends on the newest document of what was
// found.
void GotoSuchtext(db::Table& belege, int choice, int gruppe, QString& text);

// A scanned or jumped-to document code: the group character ("1"-"9", "A" for quick letters),
// the number, for a position "P" and the position's barcode.
struct BelegCode {
    int gruppe = 0;
    QString nummer;
    QString barcode;
    // The barcode is longer than a barcode can be: nothing is found.
    bool barcodeZuLang = false;
};
int gruppeAusZeichen(QChar c);
// The code of a document position: group character, number, "P" and the barcode.
QString positionsCode(int gruppe, int belegId, int barcode);
BelegCode zerlegeBelegCode(const QString& code, bool position);
constexpr int kBarcodeLaenge = 10;

}  // namespace vx::documents
