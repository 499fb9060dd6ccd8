#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace vx::documents {

// A period of the document dialogs; an invalid date stands for "no date given".
struct Zeitraum {
    QDate von, bis;
    bool operator==(const Zeitraum&) const = default;
};

// The period presets, in the order of their menu.
enum class ZeitraumVorgabe {
    DiesenMonat,
    LetztenMonat,
    BisMonatsende,
    DiesesQuartal,
    LetztesQuartal,
    BisQuartalsende,
    DiesesJahr,
    LetztesJahr,
    BisJahresende,
};

// The preset applied to `alt` as of `heute`; the "bis ..." presets keep the from-date and need
// one.
Zeitraum zeitraumVorgabe(ZeitraumVorgabe v, const Zeitraum& alt, const QDate& heute);

// The period of the same length (one to six months, or a calendar year) after (`vor`) or before
// the given one; nullopt with the message in `fehler` when it cannot be shifted.
std::optional<Zeitraum> zeitraumVerschieben(const Zeitraum& z, bool vor, QString& fehler);

// The status boxes of the dialog: erfasst, gedruckt, gebucht / aktiv, übernommen / erledigt,
// storniert.
using StatusBoxen = std::array<bool, 5>;

// The filter text on the document cursor for the ticked boxes and, when `adresseId` > 0, the
// customer; empty: no filter.
QString belegStatusFilter(const StatusBoxen& boxen, int adresseId);

}  // namespace vx::documents
