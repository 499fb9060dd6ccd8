/*
 * Keeps the reserved quantity of articles in step with changes to document positions. installieren
 * hooks the object into the position rules, which then pass in a position's old and new state;
 * SetArtikelPositionenReservieren works out the change and buchen writes it to the article. A
 * failed write leaves buchen as db::Aborted. BelPosArtikelReservieren goes another way: it adds up
 * the positions of a whole document and writes nothing.
 */
#include "stock/booking/ArtikelReservierung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"
#include "documents/PositionRegeln.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/SchrittCursor.h"

#include <QDate>
#include <cmath>

namespace vx::stock {

using core::RundeWert;
using documents::BelPosStand;
using documents::feld;

namespace {

// Quantities and changes up to this size count as none, so that rounding remainders cause no
// booking.
constexpr double kSchwelle = 0.0009;

QString artikelReservierungFehlerText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// Type 5, the set, is left out because its elements hold the reservations.
bool reserviertTyp(int typ) {
    return typ >= 2 && typ <= 4;
}

ArtikelReservierung::ArtikelReservierung(TDatenModul& dm, documents::PositionRegeln& regeln)
    : dm_(dm), regeln_(regeln), cursor_(std::make_unique<SchrittCursor>(dm)) {}

// The hooks capture this object, so they must be emptied before it goes, and the position rules
// have to outlive it. An object that never installed itself leaves the hooks alone, as they may
// belong to another one.
ArtikelReservierung::~ArtikelReservierung() {
    if (!installiert_)
        return;
    documents::PositionHooks& h = regeln_.hooks();
    h.reservierungAnpassen = nullptr;
    h.reservierungBuchen = nullptr;
    h.reservierungFaktor = nullptr;
}

void ArtikelReservierung::installieren() {
    documents::PositionHooks& h = regeln_.hooks();
    h.reservierungAnpassen = [this](const BelPosStand& alt, const BelPosStand& neu) {
        SetArtikelPositionenReservieren(alt, neu);
    };
    // A position whose article is gone has nothing to release.
    h.reservierungBuchen = [this](const BelPosStand& pos, double menge) {
        // A missing article ends in NichtGefunden, which still answers true. False stands for a
        // write that failed; here the exception is turned into the result, while in
        // reservierungAnpassen it travels on to the caller.
        try {
            buchen(pos.ArtikelIDa, menge);
            return true;
        } catch (const db::Aborted&) {
            return false;
        }
    };
    // Fills in just the key of the position, which is all that SetArtikelReservierungMenge reads.
    h.reservierungFaktor = [this](db::Table& position) {
        BelPosStand p;
        p.BelegGruppeID = feld(position, "BelegGruppeID").asInteger();
        p.BelegID = feld(position, "BelegID").asInteger();
        p.ID = feld(position, "ID").asInteger();
        p.ID2 = feld(position, "ID2").asInteger();
        return SetArtikelReservierungMenge(p);
    };
    installiert_ = true;
}

bool ArtikelReservierung::aktiv(const QDate& belegdatum) const {
    const TDatenModulIni* ini = DatenModulIni();
    // The date must lie after the stock-taking: a document dated on that very day does not
    // reserve. Without loaded settings nothing reserves.
    return ini && ini->Belege.ArtikelReservierung && !core::switches().EditionSorvanta &&
           belegdatum > dm_.Mandant.InventurDatum && !regeln_.UmwandlungLaeuft;
}

ArtikelReservierung::Ergebnis ArtikelReservierung::buchen(const QString& artikel,
                                                          double aenderung) {
    if (artikel.isEmpty())
        return Ergebnis::NichtGefunden;
    db::Table& a = cursor_->wie(*dm_.TArtikel);
    if (!a.findKey({artikel}))
        return Ergebnis::NichtGefunden;
    try {
        a.edit();
        db::Field& r = feld(a, "Reserviert");
        const double ist = r.asFloat();
        // Rounding comes before the test for zero. With two decimals, 3 less 2.998 leaves 0.002,
        // which rounds to 0 and empties the field instead of keeping a tiny remainder.
        const double neu = RundeWert(dm_.Mandant.NachKommaMenge, ist + aenderung);
        if (neu > 0) {
            r.setValue(neu);
        } else {
            // The report expects the amount taken off as a positive number: 2 reserved and a
            // change of -5 are reported as 2 and 5, then the field is emptied.
            ReportArtikelBuchung(ArtikelMenge::ReservierungEdit, ist, std::abs(aenderung));
            r.clear();
        }
        speichern(a);
    } catch (const db::Aborted&) {
        // Passed on without a report here. Other exceptions are reported below and turned into
        // Aborted, so callers have one type to handle.
        throw;
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("Artikel.Reservierung"), artikel,
                          artikelReservierungFehlerText(e) +
                              QStringLiteral("|BelPosEdit: Fehler beim Buchen der Reservierung!"));
        throw db::Aborted();
    }
    return Ergebnis::Gebucht;
}

bool ArtikelReservierung::ReservierungPositionBuchen(const QString& artikel, double aenderung) {
    return buchen(artikel, aenderung) == Ergebnis::Gebucht;
}

double ArtikelReservierung::SetArtikelReservierungMenge(const BelPosStand& position) {
    if (position.ID2 == 0)
        return 1;
    // A set quantity given by the position rules takes precedence over the stored one, which is
    // then not read.
    if (regeln_.ReservierungSetMenge > 0)
        return regeln_.ReservierungSetMenge;
    db::Table& pos = cursor_->wie(*dm_.TBelegPositionen);
    pos.setRange({position.BelegGruppeID, position.BelegID, position.ID},
                 {position.BelegGruppeID, position.BelegID, position.ID});
    pos.first();
    // A set's own row shares group, document and ID with its elements and differs by its null ID2.
    // It has to come first in the range; otherwise the factor is 0 and the element's change comes
    // to nothing.
    if (pos.eof() || !feld(pos, "ID2").isNull()) {
        ui::showError(QStringLiteral(
            "Menge des Set-Artikels zur Artikel-Reservierung konnte nicht geladen werden!"));
        return 0;
    }
    return feld(pos, "Menge").asFloat();
}

double ArtikelReservierung::mengeMitMultiplikator(db::Table& position) const {
    return documents::GesamtMenge(documents::PositionFelder::mengenZeile(position),
                                  dm_.Mandant.NachKommaMenge, core::switches().EditionSorvanta);
}

void ArtikelReservierung::SetArtikelPositionenReservieren(const BelPosStand& alt,
                                                          const BelPosStand& neu) {
    if (!aktiv(feld(*dm_.TBelege, "Belegdatum").asDate()))
        return;
    // A changed type counts like a changed article, because the type decides whether the position
    // reserves at all.
    const bool andererArtikel =
        alt.ArtikelIDa != neu.ArtikelIDa || alt.ArtikelTyp != neu.ArtikelTyp;
    if (!andererArtikel && std::abs(alt.GesamtMenge - neu.GesamtMenge) <= kSchwelle)
        return;
    const double f = SetArtikelReservierungMenge(neu);
    // The old article is released in full and the new one reserved in full. Going from 4 of one
    // article to 6 of another in a set of 2 books -8 and +12.
    if (andererArtikel) {
        if (!alt.ArtikelIDa.isEmpty() && reserviertTyp(alt.ArtikelTyp) &&
            alt.GesamtMenge > kSchwelle)
            buchen(alt.ArtikelIDa, -alt.GesamtMenge * f);
        if (!neu.ArtikelIDa.isEmpty() && reserviertTyp(neu.ArtikelTyp) &&
            neu.GesamtMenge > kSchwelle)
            buchen(neu.ArtikelIDa, neu.GesamtMenge * f);
        return;
    }
    if (neu.ArtikelTyp < 2 || neu.ArtikelTyp > 5)
        return;
    const double o = alt.GesamtMenge, n = neu.GesamtMenge;
    double aenderung = 0;
    // A quantity of zero or less reserves nothing: 5 to 8 gives 3, 5 to 0 or below gives -5, and 0
    // to 3 gives 3.
    if (o > 0 && n > 0)
        aenderung = n - o;
    else if (o > 0)
        aenderung = -o;
    else if (n > kSchwelle)
        aenderung = n;
    else
        return;
    if (neu.ArtikelTyp != 5) {
        buchen(neu.ArtikelIDa, aenderung * f);
        return;
    }
    // A set reserves through its elements, each per set.
    db::Table& pos = cursor_->wie(*dm_.TBelegPositionen);
    pos.setRange({neu.BelegGruppeID, neu.BelegID, neu.ID},
                 {neu.BelegGruppeID, neu.BelegID, neu.ID});
    pos.first();
    if (pos.eof() || !feld(pos, "ID2").isNull()) {
        ui::showError(
            QStringLiteral("Set-Artikel für Änderung der Positionen zur Artikel-Reservierung "
                           "konnte nicht lokalisiert werden!"));
        return;
    }
    // The elements are read completely before the first booking, so that no booking can disturb
    // the walk over the positions.
    std::vector<std::pair<QString, double>> elemente;
    for (pos.next(); !pos.eof(); pos.next())
        if (!feld(pos, "ID2").isNull())
            elemente.emplace_back(feld(pos, "ArtikelIDa").asString(), mengeMitMultiplikator(pos));
    // The element quantities are per set: two more sets with elements of 1 and 4 book 2 and 8.
    for (const auto& [artikel, q] : elemente)
        buchen(artikel, q * aenderung);
}

// Adds to what mengen already holds, so one map can gather several documents, while the returned
// total covers this call alone. The set's row must come before its elements, because its quantity
// is carried along in setMenge.
double ArtikelReservierung::BelPosArtikelReservieren(db::Table& positionen,
                                                     const ArtikelTypen& typen, Mengen& mengen) {
    double summe = 0, setMenge = 1;
    for (positionen.first(); !positionen.eof(); positionen.next()) {
        const QString artikel = feld(positionen, "ArtikelIDa").asString();
        if (artikel.isEmpty())
            continue;
        int typ = feld(positionen, "ArtikelTyp").asInteger();
        const auto artikelTyp = typen.constFind(artikel);
        // An article missing from typen is reported and its position skipped; the remaining
        // positions still count.
        if (artikelTyp == typen.cend()) {
            ui::showError(
                QStringLiteral("Artikel ") + artikel + QStringLiteral(" nicht gefunden!\n") +
                documents::BelegGruppeName(feld(positionen, "BelegGruppeID").asInteger()) +
                QLatin1Char(' ') + feld(positionen, "BelegID").asString());
            continue;
        }
        // The article's type counts where the position's is out of date; a set stays a set.
        if (typ != 5)
            typ = *artikelTyp;
        if (typ == 5) {
            setMenge = feld(positionen, "Menge").asFloat();
            continue;
        }
        const double q = mengeMitMultiplikator(positionen);
        if (!reserviertTyp(typ) || q <= kSchwelle)
            continue;
        // A main position ends the set before it. After a set of 3 with an element of 2, which
        // counts 6, a main position of 4 counts 4 and not 12.
        if (feld(positionen, "ID2").isNull())
            setMenge = 1;
        mengen[artikel] += q * setMenge;
        summe += q * setMenge;
    }
    return summe;
}

}  // namespace vx::stock
