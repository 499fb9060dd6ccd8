#pragma once

#include <QColor>
#include <QMap>
#include <QString>

namespace vx::db {
class Table;
}

namespace vx::documents {

// One info text of the document list; an invalid colour is the window text colour.
struct ListeText {
    QString text;
    QColor farbe;
    bool operator==(const ListeText&) const = default;
};

struct ListeAnzeigeLage {
    bool EditionAuftrag = false;
    int EinkaufspreisAnzeige = 0;  // 0 plain, 1 coded, 2 off
    QString PreisCode;
};

// The list's info texts for a new current document (`feld` empty: all) or the change of one
// field (only its texts), by control name.
QMap<QString, ListeText> BelegListeAnzeige(db::Table& belege, const QString& feld,
                                           const ListeAnzeigeLage& lage);

// The colour a document's status shows in: red, blue, green by its level; cancelled and
// unknown in the window text colour (invalid).
QColor BelegStatusFarbe(int artId, int status);
// "1.234,50 EUR " as the info texts show amounts.
QString BelegBetragText(double betrag, const QString& waehrung);
// Revenue and purchase sums: in the clear with `einkaufspreisAnzeige` 0, else coded.
QString BelegWertText(double wert, const QString& waehrung, int einkaufspreisAnzeige,
                      const QString& preisCode);

// The order edition prints the order folder and the after-calculation of orders and jobs.
bool EinzeltascheSichtbar(bool editionAuftrag, int gruppe);

}  // namespace vx::documents
