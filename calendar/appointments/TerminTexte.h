#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx::calendar {

// A typed time text as the time fields of the appointments store it: "93" → "09:30",
// "145" → "14:50", "1430" → "14:30"; a text of two characters or less stays as typed. The rule
// never refuses; a text that is still no time is refused by the time field.
QString NormalizeTimeText(const QString& typed);

// Colours are 24-bit values with red in the low byte and blue in the high byte. Every channel
// below 255 loses 0x20; white stays white, or loses 0x10 on each channel with `whiteToo`.
int DarkenColour(int colour, bool whiteToo);

// The colour of colour number 0..6 (0 and anything else: white), red in the low byte.
int TerminFarbe(int nummer);

// The reminder moment `minutes` ahead of `now`, as a date and a time of its own.
struct Erinnerung {
    QDate datum;
    QTime zeit;
};
Erinnerung ErinnerungVoraus(const QDateTime& now, int minutes);

// The reminder state an info of status `status` is saved with.
int InfoErinnern(const QString& status);

// The date column of the appointments: "      KW 1" for a week appointment, else
// "14.12.2026 Mo"; the shared view's form is "   KW 1" and "14.12.2026  MO".
QString DatumGridTermine(const QDate& datum, bool kalenderwoche);
QString DatumGridShow(const QDate& datum, bool kalenderwoche);

// The colours of a row in a document's appointments, RGB as QColor::fromRgb takes them, -1 the
// grid's own: only open appointments are coloured, by their date against `heute` (overdue red,
// today blue, later green as text; selected as the background under black text).
struct ZeilenFarben {
    int text = -1;
    int grund = -1;
};
ZeilenFarben TerminUebersichtFarben(const QString& terminKontakt, const QString& status,
                                    const QDate& datum, const QDate& heute, bool selected);

// The day of the week `set` (Monday 1 … Sunday 7) of the ISO week of `datum`.
QDate WochentagDerWoche(const QDate& datum, int set);

}  // namespace vx::calendar
