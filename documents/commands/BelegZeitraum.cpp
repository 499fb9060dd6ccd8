/*
 * Works out the periods and the status filter of the document dialogs purely from the arguments,
 * without touching a table. Presets build a period from today or from a given start, shifting
 * rounds a period's length to whole months and moves it by that many, and the filter joins ticked
 * boxes and an address into one condition.
 */
#include "documents/commands/BelegZeitraum.h"

#include <QStringList>

namespace vx::documents {

namespace {

// Integer division finds the quarter: August gives (8 - 1) / 3 * 3 + 1 = 7, so 1 July.
QDate quartalsAnfang(const QDate& d) {
    return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
}

QDate monatsEnde(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}

}  // namespace

Zeitraum zeitraumVorgabe(ZeitraumVorgabe v, const Zeitraum& alt, const QDate& heute) {
    const QDate monat(heute.year(), heute.month(), 1);
    switch (v) {
        case ZeitraumVorgabe::DiesenMonat:
            return {monat, monatsEnde(monat)};
        case ZeitraumVorgabe::LetztenMonat: {
            const QDate vorher = monat.addMonths(-1);
            return {vorher, monatsEnde(vorher)};
        }
        case ZeitraumVorgabe::DiesesQuartal: {
            const QDate q = quartalsAnfang(heute);
            return {q, q.addMonths(3).addDays(-1)};
        }
        case ZeitraumVorgabe::LetztesQuartal: {
            const QDate q = quartalsAnfang(heute).addMonths(-3);
            return {q, q.addMonths(3).addDays(-1)};
        }
        case ZeitraumVorgabe::DiesesJahr:
            return {QDate(heute.year(), 1, 1), QDate(heute.year(), 12, 31)};
        case ZeitraumVorgabe::LetztesJahr:
            return {QDate(heute.year() - 1, 1, 1), QDate(heute.year() - 1, 12, 31)};
        case ZeitraumVorgabe::BisMonatsende:
            return alt.von.isValid() ? Zeitraum{alt.von, monatsEnde(alt.von)} : alt;
        case ZeitraumVorgabe::BisQuartalsende:
            return alt.von.isValid()
                       ? Zeitraum{alt.von, quartalsAnfang(alt.von).addMonths(3).addDays(-1)}
                       : alt;
        case ZeitraumVorgabe::BisJahresende:
            return alt.von.isValid() ? Zeitraum{alt.von, QDate(alt.von.year(), 12, 31)} : alt;
    }
    return alt;
}

std::optional<Zeitraum> zeitraumVerschieben(const Zeitraum& z, bool vor, QString& fehler) {
    const QString unmoeglich = QStringLiteral("Funktion mit diesen Daten nicht möglich!");
    // Two missing dates pass this test and are refused below, because n is then 0.
    if (z.von.isValid() != z.bis.isValid() || (z.von.isValid() && z.von.year() != z.bis.year())) {
        fehler = QStringLiteral("Die beiden Daten müssen im selben Jahr liegen!");
        return std::nullopt;
    }
    const qint64 n = z.von.isValid() ? z.von.daysTo(z.bis) : 0;
    // Rounds days to months: 1 to 31 January has n = 30 and m = 1, a first quarter n = 89 and m =
    // 3, a full year n = 364 and m = 12.
    const qint64 m = (n + 5) / 30;
    if (n < 26 || n > 370 || (m >= 7 && m <= 11)) {
        fehler = unmoeglich;
        return std::nullopt;
    }
    if (m == 12) {
        const int jahr = z.von.year() + (vor ? 1 : -1);
        return Zeitraum{QDate(jahr, 1, 1), QDate(jahr, 12, 31)};
    }
    // The result covers whole months whatever days were given: January to March moves forward to 1
    // April to 30 June, or back to 1 October to 31 December.
    const QDate start = vor ? QDate(z.bis.year(), z.bis.month(), 1).addMonths(1)
                            : QDate(z.von.year(), z.von.month(), 1).addMonths(-int(m));
    return Zeitraum{start, start.addMonths(int(m)).addDays(-1)};
}

QString belegStatusFilter(const StatusBoxen& boxen, int adresseId) {
    static const char* const teile[] = {"Status=1", "Status=2", "Status>=3 AND Status<13",
                                        "Status>=13 AND Status<20", "Status=20"};
    QStringList status;
    // Text i belongs to box i, so both arrays must keep the same order and length.
    for (size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i])
            status << QString::fromLatin1(teile[i]);
    const QString oder = status.join(QStringLiteral(" OR "));
    if (adresseId <= 0)
        return oder;
    const QString kunde = QStringLiteral("AdresseID=") + QString::number(adresseId);
    // AND binds tighter than OR, hence the brackets: the first two boxes with address 7 give
    // "(Status=1 OR Status=2) AND AdresseID=7".
    return oder.isEmpty() ? kunde : QLatin1Char('(') + oder + QStringLiteral(") AND ") + kunde;
}

}  // namespace vx::documents
