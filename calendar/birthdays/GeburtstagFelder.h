#pragma once

#include <QDate>
#include <QString>

namespace vx::calendar::birthdays {

// The month-day key of a date ("0315" for 15 March), empty without a date.
QString GebKey1(const QDate& datum);
// The year-end key: October to December as the month-day key, January to September "2" + the
// month's digit + the day ("2115" for 15 January), so one range covers the turn of the year.
QString GebKey2(const QDate& datum);

// The keys and index of the acute window from `nachher` days back to `vorher` days ahead.
struct AkutBereich {
    QString index;  // "GebIdx1", or "GebIdx2" across the turn of the year
    QString von, bis;
};
AkutBereich AkutBereichOf(const QDate& heute, int vorher, int nachher);

// A "dd.mm.yyyy" text as a date; 29 February of a year without it is 1 March.
QDate StrToGebDatum(const QString& text);

// The sign of the zodiac of a day.
QString Sternzeichen(const QDate& datum);

// What the list shows of a birthday today.
struct GeburtstagAnzeige {
    int tage = 0;  // to the nearest anniversary; negative when it has passed
    bool akut = false;
    QString nochTage, alter, sternzeichen;
};
GeburtstagAnzeige GeburtstagAnzeigeOf(const QDate& geburt, const QDate& heute, int vorher,
                                      int nachher);

// The refusal of deleting a row that follows another record, named by its remark.
QString GeburtstagVerlinktText(const QString& bemerkung);

}  // namespace vx::calendar::birthdays
