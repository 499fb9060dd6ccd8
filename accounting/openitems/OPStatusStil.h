#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace vx::accounting::openitems {

// The colours of the list's status cell.
enum class OPStatusFarbe { Keine, Rot, Limone, Gruen, Blau, Fuchsia, Aqua, Gelb, Grau };

// The colour as 0xRRGGBB; 0 for `Keine` (the cell keeps the grid's colour).
unsigned statusFarbeRgb(OPStatusFarbe farbe);

// What the status cell's colour and hint depend on.
struct OPStatusDaten {
    QString Status, OPArt, MahnStatus;
    QDate Valuta, NettoDatum, SkontoDatum, NaechsteFaelligkeit;
    int SkontoTage = 0, Bankeinzug = 0, MaxAnzahlMahnungen = 0, Mahnungen = 0, Freigabe = 0,
        Aktion = 0;
    bool Mahnbescheid = false;
};

// The fields above read through `feld` (a record's or a grid row's values by name).
OPStatusDaten statusDaten(const std::function<QVariant(const QString&)>& feld);

// The status cell of an item: its colour and the hint a click shows; no hint means the grid's
// hint is left as it is.
struct OPStatusZelle {
    OPStatusFarbe farbe = OPStatusFarbe::Keine;
    std::optional<QString> hinweis;
};

// The first rule that applies for an item on `heute`; `einzugsansicht` with its run date
// `laufDatum` is the debit (or transfer) view of the list.
OPStatusZelle OPStatusStil(const OPStatusDaten& op, const QDate& heute, bool einzugsansicht,
                           const QDate& laufDatum);

}  // namespace vx::accounting::openitems
