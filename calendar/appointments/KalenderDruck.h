#pragma once

#include "core/settings/IniFile.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx::calendar {

// The options of a printed calendar sheet, kept in the employee's settings file: section
// `Kalender`, the form in `Formular`/`Kalender`, the printer slot in `Drucker`/`Kalender`.
struct KalenderDruckOptionen {
    bool kalender = true;
    int monat = 1, jahr = 0;  // jahr 0: the current year
    int umfang = 12, zeile = 12;
    bool kw = false, markieren = false;
    int auswahl = 0, form = 0;
    bool rahmen = true;
    int wochen = 1;
    bool schriftKlein = false, farbe = false, adresse = true, termine = true;
    bool wiedervorlagen = true, todos = true;
    QString formular;
    int drucker = -1;
    bool operator==(const KalenderDruckOptionen&) const = default;
};

KalenderDruckOptionen LadeKalenderDruck(const core::IniFile& ini, const QDate& heute);
// The edits that store `o` as LadeKalenderDruck reads it.
QList<core::IniEdit> KalenderDruckEdits(const KalenderDruckOptionen& o);

// The slot a printer item starts with ("9 - Fax" → 9); -1 for none.
int DruckerSlot(const QString& item);

}  // namespace vx::calendar
