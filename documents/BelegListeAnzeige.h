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

// The order edition prints the order folder and the after-calculation of orders and jobs.
bool EinzeltascheSichtbar(bool editionAuftrag, int gruppe);

}  // namespace vx::documents
