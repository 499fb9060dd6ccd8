/*
 * Works out when a contract next falls due and writes that date into a table field. The
 * calculation takes plain values and needs no table; a reader turns the current record into those
 * values and keeps an empty field apart from a zero.
 */
#include "documents/Vertragstermin.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

std::optional<QDate> VertragNaechsterTermin(const VertragDaten& v) {
    if (!v.Turnus || !v.ErsterMonat || !v.ErsterJahr || *v.Turnus < 1)
        return std::nullopt;
    int monat = 0, jahr = 0;
    if (!v.Monat || v.Jahr.value_or(0) < *v.ErsterJahr ||
        (v.Jahr.value_or(0) == *v.ErsterJahr && *v.Monat < *v.ErsterMonat)) {
        monat = *v.ErsterMonat;
        jahr = *v.ErsterJahr;
    } else {
        monat = *v.Monat + *v.Turnus;
        jahr = v.Jahr.value_or(0);
        if (monat > 12) {
            // Month 11 plus interval 3 is 14: 13 / 12 adds one year and 13 % 12 + 1 gives month 2.
            // A sum of 24 gives month 12 and one more year, which is why 1 is taken off first.
            jahr += (monat - 1) / 12;
            monat = (monat - 1) % 12 + 1;
        }
    }
    if (v.LetzterMonat) {
        // A last month without a last year counts as year 0, so the contract has run out.
        const int letzterJahr = v.LetzterJahr.value_or(0);
        if (letzterJahr < jahr || (letzterJahr == jahr && *v.LetzterMonat < monat))
            return std::nullopt;
    }
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid())
        return std::nullopt;
    return erster.addDays(v.Erstellung);
}

VertragDaten vertragDaten(db::Table& t) {
    const auto ganz = [&t](const char* name) -> std::optional<int> {
        const db::Field& f = t.fieldByName(QString::fromLatin1(name));
        return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
    };
    VertragDaten v;
    v.Turnus = ganz("VertragTurnus");
    v.ErsterMonat = ganz("VertragErsterMonat");
    v.ErsterJahr = ganz("VertragErsterJahr");
    v.Monat = ganz("VertragMonat");
    v.Jahr = ganz("VertragJahr");
    v.LetzterMonat = ganz("VertragLetzterMonat");
    v.LetzterJahr = ganz("VertragLetzterJahr");
    v.Erstellung = ganz("VertragErstellung").value_or(0);
    return v;
}

void VertragNaechsterTermin(db::Table& belege, const QString& feldName) {
    db::Field& ziel = belege.fieldByName(feldName);
    if (const std::optional<QDate> d = VertragNaechsterTermin(vertragDaten(belege)))
        ziel.setValue(*d);
    else
        ziel.clear();
}

}  // namespace vx::documents
