/*
 * Turns dates into month-day text keys and into the texts shown for a birthday today. The data
 * module stamps GebKey1 and GebKey2 into its rows, and AkutBereichOf picks the index and the two
 * end keys that select a window of them. No state is kept, and today's date comes in as a
 * parameter, so results depend on the arguments alone.
 */
#include "calendar/birthdays/GeburtstagFelder.h"

namespace vx::calendar::birthdays {

namespace {

// The padding gives keys of one width, so comparing them as text gives calendar order.
QString zwei(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString key(int month, int day) {
    return zwei(month) + zwei(day);
}

// The anniversary in `jahr`, 1 March for 29 February of a common year.
QDate jahrestag(const QDate& geburt, int jahr) {
    return StrToGebDatum(zwei(geburt.day()) + u'.' + zwei(geburt.month()) + u'.' +
                         QString::number(jahr));
}

}  // namespace

QString GebKey1(const QDate& datum) {
    return datum.isValid() ? key(datum.month(), datum.day()) : QString();
}

QString GebKey2(const QDate& datum) {
    if (!datum.isValid())
        return {};
    if (datum.month() >= 10)
        return GebKey1(datum);
    return u'2' + QString::number(datum.month()) + zwei(datum.day());
}

AkutBereich AkutBereichOf(const QDate& heute, int vorher, int nachher) {
    AkutBereich b{QStringLiteral("GebIdx1"), GebKey1(heute.addDays(-nachher)),
                  GebKey1(heute.addDays(vorher))};
    // For 13 December to 14 January the keys are "1213" and "0114", an end below its start. The
    // end becomes "2114" to match GebKey2; the start can stay, as both keys agree from October to
    // December.
    if (b.bis < b.von) {
        b.bis[0] = u'2';
        b.index = QStringLiteral("GebIdx2");
    }
    return b;
}

QDate StrToGebDatum(const QString& text) {
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (d.isValid())
        return d;
    // Day, month and their dots fill six characters, so the year starts at position 6.
    const int jahr = text.mid(6).toInt();
    return QDate(jahr, 3, 1);
}

QString Sternzeichen(const QDate& datum) {
    struct Grenze {
        int monat, tag;  // the last day of the sign
        const char* name;
    };
    // The first row not below the day wins, so the rows must stay in ascending order. 21 January
    // is 121, past 120 and within 219: Wassermann. Steinbock stands twice because it spans the
    // turn of the year.
    static const Grenze kGrenzen[] = {
        {1, 20, "Steinbock"}, {2, 19, "Wassermann"}, {3, 20, "Fische"},    {4, 20, "Widder"},
        {5, 20, "Stier"},     {6, 21, "Zwilling"},   {7, 22, "Krebs"},     {8, 23, "Löwe"},
        {9, 23, "Jungfrau"},  {10, 23, "Waage"},     {11, 22, "Skorpion"}, {12, 21, "Schütze"},
        {12, 31, "Steinbock"}};
    const int k = datum.month() * 100 + datum.day();
    for (const Grenze& g : kGrenzen)
        if (k <= g.monat * 100 + g.tag)
            return QString::fromUtf8(g.name);
    return {};
}

GeburtstagAnzeige GeburtstagAnzeigeOf(const QDate& geburt, const QDate& heute, int vorher,
                                      int nachher) {
    GeburtstagAnzeige a;
    if (!geburt.isValid())
        return a;
    // Seen from 30 December 2025, 2 January lies 362 days back. Its key "0102" is below "1230", so
    // the anniversary of 2026 is taken and tage becomes 3.
    QDate jt = jahrestag(geburt, heute.year());
    if (qAbs(heute.daysTo(jt)) > 180)
        jt = jahrestag(geburt,
                       GebKey1(geburt) < GebKey1(heute) ? heute.year() + 1 : heute.year() - 1);
    a.tage = int(heute.daysTo(jt));
    a.akut = -nachher <= a.tage && a.tage <= vorher;
    a.sternzeichen = Sternzeichen(geburt);
    if (a.akut) {
        static const char* const kNah[] = {"vorgestern", "gestern", "heute", "morgen",
                                           "übermorgen"};
        if (a.tage >= -2 && a.tage <= 2)
            a.nochTage = QString::fromUtf8(kNah[a.tage + 2]);
        else if (a.tage > 0)
            a.nochTage = QStringLiteral("in %1 Tagen").arg(a.tage);
        else
            a.nochTage = QStringLiteral("vor %1 Tagen").arg(-a.tage);
        const int alter = jt.year() - geburt.year();
        a.alter = (a.tage >= 0 ? QStringLiteral("wird ") : QStringLiteral("wurde ")) +
                  QString::number(alter);
    } else {
        // Here the age already reached is shown: born 21 May 1980, on 15 May 2025 the anniversary
        // is still ahead, so 45 drops to 44.
        int jahre = heute.year() - geburt.year();
        if (jahrestag(geburt, heute.year()) > heute)
            --jahre;
        a.alter = QString::number(jahre);
    }
    return a;
}

QString GeburtstagVerlinktText(const QString& bemerkung) {
    return QStringLiteral("Dieser Geburtstag ist mit ") + bemerkung +
           QStringLiteral(" verlinkt!\nEntfernen Sie dort den Haken \"melden\".");
}

}  // namespace vx::calendar::birthdays
