#pragma once

#include "calendar/archive/AblageVerzeichnisse.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vx::calendar {

// The entry dialog's rules without its widgets: the storage kinds offered, the save checks, the
// group's description and the expiry dates of its menu.

// The text of storage kind `ablage` (1 static, 2 dynamic, 3 mobile): its name, or while its
// folder is missing "n/a  (" + name + ")".
QString AblageTitel(int ablage, bool verfuegbar);

// The refusal of a new entry on a kind whose folder is missing; nullopt when it may be saved.
std::optional<QString> PruefeAblage(int ablage, const AblageVerfuegbarkeit& flags);
// `name` cut to the characters allowed in file names; the refusal when nothing is left.
std::optional<QString> PruefeDateiName(QString& name);

// The refusal of moving the source file `path` while another program holds a lock on it (it is
// probably still open there); nullopt when it may be moved, and for a folder.
std::optional<QString> PruefeQuelleFrei(const QString& path);

// The description a group gives an entry: a text ending in "*" puts its front before the
// entry's own description, any other replaces it; an empty one keeps it.
QString GruppenBeschreibung(const QString& gruppe, const QString& eintrag);

// The expiry menu: months of 30 days from today, or the same day `jahre` years later (the last
// day of February for 29 February).
QDate AblaufInMonaten(const QDate& heute, int monate);
QDate AblaufInJahren(const QDate& heute, int jahre);

// Which group's defaults were applied to the entry in hand: a group is applied once, again only
// after another one was.
class GruppenVorgabe {
public:
    // A new entry: its preset group is applied when the box is left.
    void neuerEintrag() { angewandt_.clear(); }
    // An entry put into edit: its own group counts as applied.
    void bearbeiten(const QString& gruppe) { angewandt_ = gruppe; }
    // Whether `gruppe` is to be applied now; remembers it when it is.
    bool anwenden(const QString& gruppe);

private:
    QString angewandt_;
};

}  // namespace vx::calendar
