/*
 * Reads one week's records from database cursors into plain structs. The week readers share one
 * pattern: drop any range, choose an index, jump to the first key at or after Monday and walk on
 * until the key's leading fields or the date no longer fit. Records thus come out in index order,
 * which BuildWeek needs for its early stops. A guard created before the first cursor change
 * restores the cursor on the way out, so the index and range changes stay local.
 */
#include "calendar/appointments/KalenderLesen.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::calendar {
namespace {

using db::Table;

QString text(Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}
int zahl(Table& t, const char* name) {
    return t.fieldByName(name).asInteger();
}
QDate datum(Table& t, const char* name) {
    return t.fieldByName(name).asDate();
}
// Sunday itself still counts, being 6 days after Monday. There is no lower bound, so the search
// must already have skipped earlier dates, and an invalid date ends the walk.
bool vorSonntag(const QDate& montag, const QDate& d) {
    return d.isValid() && montag.daysTo(d) < 7;
}

}  // namespace

std::vector<WochenFehltag> LeseFehltage(Table& zeit, const QDate& montag) {
    std::vector<WochenFehltag> out;
    db::ViewGuard guard(zeit);
    zeit.cancelRange();
    zeit.setIndexName(QStringLiteral("DatumIdx"));
    zeit.findNearest({montag});
    for (; !zeit.eof() && vorSonntag(montag, datum(zeit, "Datum")); zeit.next()) {
        // The braces fill WochenFehltag by position, so this order must match its members. All
        // kinds of record are taken; BuildWeek picks the absences.
        out.push_back({zahl(zeit, "BenutzerID"), datum(zeit, "Datum"), text(zeit, "MeldeArt"),
                       text(zeit, "MeldeCodeIDa"), zahl(zeit, "ZeitVon")});
    }
    return out;
}

std::vector<AllgemeinerTag> LeseAllgemeineTage(Table& zeit, const QDate& montag) {
    std::vector<AllgemeinerTag> out;
    db::ViewGuard guard(zeit);
    zeit.cancelRange();
    zeit.setIndexName(QString());
    zeit.findNearest({0, montag});
    for (; !zeit.eof() && zahl(zeit, "BenutzerID") == 0 && text(zeit, "MeldeArt") == u"8";
         zeit.next()) {
        // Monday plus 5 is Saturday, so Friday is the last day taken, which matches the range
        // MarkHolidays accepts.
        const QDate d = datum(zeit, "Datum");
        if (!d.isValid() || d >= montag.addDays(5))
            break;
        out.push_back({d, text(zeit, "MeldeArt"), text(zeit, "MeldeCodeIDa")});
    }
    return out;
}

std::vector<WochenAufgabe> LeseAufgaben(Table& aufgaben, int benutzer, const QDate& montag) {
    std::vector<WochenAufgabe> out;
    db::ViewGuard guard(aufgaben);
    aufgaben.cancelRange();
    aufgaben.setIndexName(QStringLiteral("BenutzerIdx"));
    // Midnight is the lowest time of Monday, so tasks with any time on that day are found. The key
    // begins with employee and status group, and the loop must test both, or it would run on into
    // the next employee's tasks.
    aufgaben.findNearest({benutzer, 2, QDateTime(montag, QTime(0, 0))});
    for (; !aufgaben.eof() && zahl(aufgaben, "BenutzerID") == benutzer &&
           zahl(aufgaben, "StatusGruppe") == 2;
         aufgaben.next()) {
        const QDate tag = aufgaben.fieldByName("DeadlineIndex").asDateTime().date();
        if (!vorSonntag(montag, tag))
            break;
        WochenAufgabe a;
        a.id = zahl(aufgaben, "ID");
        a.deadlineIndex = tag;
        a.datum = datum(aufgaben, "Datum");
        a.deadline = datum(aufgaben, "Deadline");
        const db::Field& art = aufgaben.fieldByName("Art");
        // Null must stay apart from 0, which is a valid Art with a letter of its own; -1 leaves
        // the letter empty.
        a.art = art.isNull() ? -1 : art.asInteger();
        a.statusGruppe = zahl(aufgaben, "StatusGruppe");
        a.beschreibung = text(aufgaben, "Beschreibung");
        out.push_back(a);
    }
    return out;
}

std::vector<WochenTermin> LeseTermine(Table& termine, const QDate& montag) {
    std::vector<WochenTermin> out;
    db::ViewGuard guard(termine);
    termine.cancelRange();
    termine.setIndexName(QStringLiteral("DatumIdx"));
    termine.findNearest({QStringLiteral("T"), montag});
    for (; !termine.eof() && text(termine, "TerminKontakt") == u"T" &&
           vorSonntag(montag, datum(termine, "Datum"));
         termine.next()) {
        WochenTermin t;
        t.id = zahl(termine, "ID");
        t.datum = datum(termine, "Datum");
        t.zeit = termine.fieldByName("Zeit").asTime();
        t.zeitBis = termine.fieldByName("ZeitBis").asTime();
        t.kalenderwoche = termine.fieldByName("Kalenderwoche").asBoolean();
        t.status = text(termine, "Status");
        t.mandantId = zahl(termine, "MandantID");
        t.benutzerId = zahl(termine, "BenutzerID");
        t.artIDa = text(termine, "ArtIDa");
        t.art = text(termine, "Art");
        t.adresseId = zahl(termine, "AdresseID");
        t.ansprechpartnerId = zahl(termine, "AnsprechpartnerID");
        t.kunde = text(termine, "Kunde");
        t.ansprechpartner = text(termine, "Ansprechpartner");
        t.notizen = text(termine, "Notizen");
        t.objekt = text(termine, "Objekt");
        t.farbe = zahl(termine, "Farbe");
        t.privat = termine.fieldByName("Privat").asBoolean();
        t.erinnern = zahl(termine, "Erinnern") == 1;
        out.push_back(t);
    }
    return out;
}

std::vector<WochenPosition> LesePositionen(Table& positionen, const QDate& montag) {
    std::vector<WochenPosition> out;
    db::ViewGuard guard(positionen);
    positionen.cancelRange();
    positionen.setIndexName(QStringLiteral("LieferIdx"));
    // Auftrag and Status lead the key, ahead of the date, so within them the positions come by
    // delivery date; the loop stops when any of the three no longer fits.
    positionen.findNearest({QStringLiteral("X"), 1, montag});
    for (; !positionen.eof() && text(positionen, "Auftrag") == u"X" &&
           zahl(positionen, "Status") == 1 && vorSonntag(montag, datum(positionen, "FixDatum"));
         positionen.next()) {
        WochenPosition p;
        p.id = zahl(positionen, "ID");
        p.belegId = zahl(positionen, "BelegID");
        p.adresseId = zahl(positionen, "AdresseID");
        p.barcode = zahl(positionen, "Barcode");
        p.fixDatum = datum(positionen, "FixDatum");
        p.kalenderwoche = positionen.fieldByName("Kalenderwoche").asBoolean();
        p.produktionsStufe = zahl(positionen, "ProduktionsStufe");
        p.aktion = zahl(positionen, "Aktion");
        p.kunde = text(positionen, "Kunde");
        p.objekt = text(positionen, "Objekt");
        out.push_back(p);
    }
    return out;
}

std::optional<ErinnerungsZeit> FruehesteErinnerung(Table& termine, int benutzer) {
    db::ViewGuard guard(termine);
    termine.cancelRange();
    termine.setIndexName(QStringLiteral("ErinnernIdx"));
    // Equal bounds keep just the entries whose key begins with this employee and 1; first() then
    // lands on the earliest of them.
    termine.setRange({benutzer, 1}, {benutzer, 1});
    termine.first();
    if (termine.eof() || termine.fieldByName("ErinnernDatum").isNull())
        return std::nullopt;
    // The result is built before the guard's destructor runs, so the fields are still read from
    // the found row.
    return ErinnerungsZeit{datum(termine, "ErinnernDatum"),
                           termine.fieldByName("ErinnernZeit").asTime()};
}

}  // namespace vx::calendar
