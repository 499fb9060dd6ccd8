/*
 * Books the quantities of a document position by position into the article row, the batches, the
 * place stock and the month statistics. The public calls all end in one loop, which works out each
 * position's quantity and sends it to the targets that its article type, the action and the mode
 * allow. A normal booking writes everything, the mode Mengen leaves out the statistics, and the
 * mode Statistik writes nothing else. Given a sink, the statistics are collected in memory and no
 * table is written. A locked article ends the loop with an exception, and what was written by then
 * is left to the caller's transaction.
 */
#include "stock/booking/MengenBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/MonatsSenke.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/SchrittCursor.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QThread>
#include <cmath>
#include <optional>

namespace vx::stock {

using core::RundeWert;
using documents::feld;

namespace {

// The last attempt throws before pausing, so the default pause of 10 ms makes 19 waits, about 190
// ms, before the booking gives up on an article.
constexpr int kSperrVersuche = 20;

// An article a re-booking run could not lock: the run ends with what it wrote for its caller to
// roll back.
struct ArtikelGesperrt {
    QString bericht;
};

// Keeps a missing value apart from zero: a position without a price leaves the purchase prices
// alone, while a price of 0 takes part in the average.
std::optional<double> wert(db::Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

// Takes `ab` off the quantity in `name`; what would fall to zero or below empties it.
void abziehen(db::Table& artikel, const char* name, ArtikelMenge art, double ab, int nachkomma) {
    db::Field& f = feld(artikel, name);
    const double ist = f.asFloat();
    if (ist > ab) {
        f.setValue(RundeWert(nachkomma, ist - ab));
        return;
    }
    // Equal quantities come here too: taking 5 from 5 goes through the report and leaves the field
    // null, not 0.
    ReportArtikelBuchung(art, ist, ab);
    f.clear();
}

// Unlike abziehen this has no lower limit, and callers pass a negative quantity to subtract. Stock
// may therefore go below zero, while reservations and orders are emptied instead.
void zugeben(db::Table& artikel, const char* name, double menge, int nachkomma) {
    db::Field& f = feld(artikel, name);
    f.setValue(RundeWert(nachkomma, f.asFloat() + menge));
}

// The actions that move goods physically. The place booking and the month statistics both ask
// here, so a new action of that kind has to be added in one place; the remaining actions change
// reservations or orders only.
bool platzAktion(int aktion) {
    return aktion == 1 || aktion == 2 || aktion == 3 || aktion == 4 || aktion == 9 || aktion == 10;
}

// While a run writes place rows, the warehouse module knows it.
class BuchungLaeuftSetzen {
public:
    explicit BuchungLaeuftSetzen(TDatenModulLager* m) : m_(m) {
        if (m_)
            m_->BuchungLaeuft = true;
    }
    // The destructor clears the flag on every way out of the loop, early returns and exceptions
    // included.
    ~BuchungLaeuftSetzen() {
        if (m_)
            m_->BuchungLaeuft = false;
    }
    BuchungLaeuftSetzen(const BuchungLaeuftSetzen&) = delete;
    BuchungLaeuftSetzen& operator=(const BuchungLaeuftSetzen&) = delete;

private:
    TDatenModulLager* m_;
};

}  // namespace

// What the loop needs of one position, read before anything is written.
struct MengenBuchung::Position {
    int gruppe = 0, beleg = 0, id = 0, barcode = 0, typ = 0;
    // Set for an element of a set, empty for a main position. It decides whether the set's factor
    // applies and which statistics columns are used.
    std::optional<int> id2;
    QString artikel;
    double q = 0, geliefert = 0;
    // Tells a null Geliefert from a zero one; actions 13 and 14 depend on the difference.
    bool mitGeliefert = false;
    std::optional<double> preis;
    // Month and year of the document's date, so a re-booking lands in the month of the document
    // and not in the current one.
    int jahr = 0, monat = 0;

    QString detail() const {
        return QStringLiteral("%1-%2-%3").arg(gruppe).arg(beleg).arg(barcode);
    }
};

// The settings of one pass over a document, fixed before the loop starts.
struct MengenBuchung::Lauf {
    MengenModus modus = MengenModus::Normal;
    NeuBuchungsLauf* job = nullptr;
    bool altbestand = false;
    // Off for actions 7 and 8 even with the switch on, because ordered quantities are kept in the
    // article and not at a place.
    bool multi = false;
    // Set in the mode Statistik only. Where it is set, the cursors are read-only and the table of
    // the month statistics is not opened.
    MonatsSenke* senke = nullptr;
    bool normal() const { return modus == MengenModus::Normal; }
};

MengenBuchung::MengenBuchung(TDatenModul& dm, SchrittCursor& cursor,
                             std::function<TDatenModulLager*()> lagerModul)
    : dm_(dm),
      cursor_(cursor),
      lagerModul_(std::move(lagerModul)),
      pause_([] { QThread::msleep(10); }),
      lose_(dm, cursor),
      plaetze_(dm, cursor) {}

// Asks for goods in (3) in multi-warehouse mode only; in other cases the answer is yes without
// reading a position. The first answer other than Yes ends the questions, and nothing has been
// written by then.
bool MengenBuchung::fragen(const documents::BelegDaten& b, int aktion) {
    if (aktion != 3 || !core::switches().System.MultiLager)
        return true;
    db::Table& pos = cursor_.wie(*dm_.TBelegPositionen);
    pos.setRange({b.GruppeID, b.ID}, {b.GruppeID, b.ID});
    for (pos.first(); !pos.eof(); pos.next()) {
        const QString artikel = feld(pos, "ArtikelIDa").asString();
        if (artikel.isEmpty() || !feld(pos, "ZuLagerArtikelID").isNull())
            continue;
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.text = QStringLiteral(
                     "Der Position %1 mit Artikel Nummer %2 ist kein Lagerplatz "
                     "zugewiesen!\rBeleg dennoch buchen?")
                     .arg(feld(pos, "ID").asInteger())
                     .arg(artikel);
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) != ui::DialogResult::Yes)
            return false;
    }
    return true;
}

// A locked article does not come back through `fehler` here: without a run it leaves as the
// exception DatensatzGesperrt, which carries the question for the user.
bool MengenBuchung::buchen(const documents::BelegDaten& b, int aktion, QString& fehler) {
    const MengenErgebnis e = buchen(b, aktion);
    fehler = e.text;
    return e.ok();
}

MengenErgebnis MengenBuchung::buchen(const documents::BelegDaten& b, int aktion) {
    return lauf(b, aktion, NeuBuchung{MengenModus::Normal, nullptr, false});
}

MengenErgebnis MengenBuchung::buchen(const documents::BelegDaten& b, int aktion,
                                     const NeuBuchung& neu) {
    return lauf(b, aktion, neu);
}

MengenErgebnis MengenBuchung::lauf(const documents::BelegDaten& b, int aktion,
                                   const NeuBuchung& neu) {
    // Only the exception of a re-booking run is turned into a result. DatensatzGesperrt and
    // database errors pass through to the step.
    try {
        return positionen(b, aktion, neu);
    } catch (const ArtikelGesperrt& g) {
        if (neu.lauf)
            neu.lauf->AddLine(g.bericht);
        return {MengenErgebnis::Art::Gesperrt, g.bericht};
    }
}

MengenErgebnis MengenBuchung::positionen(const documents::BelegDaten& b, int aktion,
                                         const NeuBuchung& neu) {
    using Art = MengenErgebnis::Art;
    if (aktion < 1 || aktion > 14)
        return {};
    Lauf l;
    l.modus = neu.modus;
    l.job = neu.lauf;
    l.altbestand = neu.InventurAltbestandUebernehmen;
    // A sink handed in with another mode is ignored; otherwise the modes that write quantities
    // would get the read-only cursors.
    l.senke = neu.modus == MengenModus::Statistik ? neu.senke : nullptr;
    const bool bestellt = aktion == 7 || aktion == 8;
    l.multi = core::switches().System.MultiLager && !bestellt;
    const QString kontext =
        l.normal() ? QStringLiteral("MengeBuchen") : QStringLiteral("MengeBuchen.Neu");
    // A run into a sink reads only: its cursors need no re-reading before their searches, and
    // the document is the record the run stands on.
    db::Table& beleg = l.senke && neu.beleg ? *neu.beleg
                       : l.senke            ? cursor_.suche(*dm_.TBelege)
                                            : cursor_.wie(*dm_.TBelege);
    if (!(l.senke && neu.beleg) &&
        !(l.senke ? beleg.findKey({b.GruppeID, b.ID})
                  : beleg.locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID})))
        return {Art::Verweigert, {}};
    // In multi-warehouse mode the document is refused when the warehouse module cannot be had,
    // before any row is written.
    TDatenModulLager* modul = nullptr;
    if (l.multi) {
        modul = lagerModul_ ? lagerModul_() : nullptr;
        if (!modul)
            return {Art::Verweigert, {}};
    }
    const BuchungLaeuftSetzen laeuft(modul);
    const QDate datum = feld(beleg, "Belegdatum").asDate();
    const QDate inventur = dm_.Mandant.InventurDatum;
    // The day of the stock-taking itself counts as before it: with a stock-taking on 31.12. a
    // document of 31.12. is not booked, one of 01.01. is. Orders are exempt because they are not
    // counted stock, and the statistics go by the document's month whatever was counted. Without
    // two valid dates the check does not apply.
    if (!bestellt && l.modus != MengenModus::Statistik && inventur.isValid() && datum.isValid() &&
        datum <= inventur) {
        const QString text = QStringLiteral(
                                 "Das Datum des Beleges (%1-%2, %3) liegt vor der letzten "
                                 "Inventur (%4).\rEs werden keine Mengen gebucht!")
                                 .arg(b.ArtID)
                                 .arg(b.ID)
                                 .arg(datum.toString(QStringLiteral("dd.MM.yyyy")),
                                      inventur.toString(QStringLiteral("dd.MM.yyyy")));
        if (l.job)
            l.job->AddLine(text);
        else
            ui::showInformation(text);
        return {};
    }
    LosBeleg losBeleg{b.GruppeID, feld(beleg, "AdresseID").asInteger(), datum};
    // Reversals name the booking they take back with the negated group.
    const int platzGruppe = aktion == 1 || aktion == 4 || aktion == 10 ? -b.GruppeID : b.GruppeID;

    const bool sorvanta = core::switches().EditionSorvanta;
    const int nkMenge = dm_.Mandant.NachKommaMenge;
    // For these actions a normal booking brings the position's article type up to date. Reversals
    // such as 1, 4 and 10 are left out on purpose of the result: they decide by the type stored in
    // the position, so they take back what was booked even if the article has changed its type
    // since.
    const bool typNachziehen = aktion == 2 || aktion == 3 || aktion == 5 || aktion == 7 ||
                               aktion == 8 || aktion == 9 || aktion == 11;
    const QVariantList belegKey{b.GruppeID, b.ID};
    db::Table& pos = l.senke ? cursor_.bereich(*dm_.TBelegPositionen, belegKey, belegKey)
                             : cursor_.wie(*dm_.TBelegPositionen);
    db::Table& artikel = l.senke ? cursor_.suche(*dm_.TArtikel) : cursor_.wie(*dm_.TArtikel);
    // A sink takes the month statistics: their table is not read.
    db::Table* umsatz = l.senke ? nullptr : &cursor_.wie(*dm_.TArtikelUmsatz);
    if (!l.senke)
        pos.setRange(belegKey, belegKey);
    bool sperre = false;
    // Check and lock come before the first quantity is written, so a missing place row or a second
    // booking stops the document while its stock is still untouched. Re-booking runs do neither.
    if (l.multi && l.normal()) {
        if (!plaetze_.pruefen(pos, sperre))
            return {Art::Verweigert, {}};
        // The check has left the cursor at the end; the detail text needs the first position.
        pos.first();
        const QString detail = pos.eof() ? QString()
                                         : QStringLiteral("%1-%2-%3")
                                               .arg(b.GruppeID)
                                               .arg(b.ID)
                                               .arg(feld(pos, "Barcode").asInteger());
        if (sperre && !plaetze_.sperren(platzGruppe, b.ID, detail))
            return {Art::Verweigert, {}};
    }
    bool bewegt = false;
    // Lives across the rounds of the loop: a set leaves its quantity here for the elements that
    // follow it. This relies on the range delivering a set before its elements.
    double faktor = 1;
    for (pos.first(); !pos.eof(); pos.next()) {
        Position p;
        p.gruppe = b.GruppeID;
        p.beleg = b.ID;
        p.id = feld(pos, "ID").asInteger();
        if (!feld(pos, "ID2").isNull())
            p.id2 = feld(pos, "ID2").asInteger();
        p.barcode = feld(pos, "Barcode").asInteger();
        p.artikel = feld(pos, "ArtikelIDa").asString();
        p.typ = feld(pos, "ArtikelTyp").asInteger();
        p.mitGeliefert = !feld(pos, "Geliefert").isNull();
        p.geliefert = feld(pos, "Geliefert").asFloat();
        p.preis = wert(pos, "EinzelPreis");
        p.jahr = datum.year();
        p.monat = datum.month();

        // A missing article costs only its own position; the rest of the document is still booked.
        if (!artikelDa(artikel, p.artikel, l)) {
            if (l.job)
                l.job->AddLine(QStringLiteral("%1 - Artikel nicht gefunden (%2-%3-%4)")
                                   .arg(p.artikel)
                                   .arg(feld(pos, "BelegGruppeID").asInteger())
                                   .arg(feld(pos, "BelegID").asInteger())
                                   .arg(p.id));
            else
                core::ReportError(kontext, p.artikel,
                                  QStringLiteral("Artikel \"%1\" nicht gefunden!").arg(p.artikel));
            continue;
        }
        // A sink's run may have found the article before, and not stand on it.
        const int artikelTyp = l.senke ? p.typ : feld(artikel, "ArtikelTyp").asInteger();
        // A set keeps its type 5 whatever the article says, since the factor for its elements
        // hangs on it.
        if (l.normal() && typNachziehen && p.typ != 5 && artikelTyp != p.typ) {
            pos.edit();
            feld(pos, "ArtikelTyp").setValue(artikelTyp);
            speichern(pos);
            p.typ = artikelTyp;
        }

        // A set books its elements, each times the set's quantity, and not itself.
        const double gesamt =
            documents::GesamtMenge(documents::PositionFelder::zeile(pos), nkMenge, sorvanta);
        // The next main position ends the set before it, so its factor cannot reach an article
        // that stands alone.
        if (!p.id2)
            faktor = 1;
        // With 5 sets of which 2 are delivered, the factor is 3 for actions 11 and 12, 2 for 9 and
        // 10, and 5 otherwise. An element with quantity 4 then books 12, 8 or 20, provided it has
        // no delivered quantity of its own.
        if (p.typ == 5) {
            const double menge = aktion == 11 || aktion == 12  ? gesamt - p.geliefert
                                 : aktion == 9 || aktion == 10 ? p.geliefert
                                                               : gesamt;
            faktor = RundeWert(nkMenge, menge);
            continue;
        }
        // In this edition a document of group 3 books what is still open, whatever the action, and
        // without the set's factor.
        if (sorvanta && b.GruppeID == 3)
            p.q = gesamt - p.geliefert;
        else if (aktion == 11 || aktion == 12)
            p.q = (gesamt - p.geliefert) * faktor;
        else if ((aktion == 9 || aktion == 10) && !p.id2)
            p.q = p.geliefert;
        else
            p.q = gesamt * faktor;
        p.q = RundeWert(nkMenge, p.q);

        const bool lager = ArtikelTypBuchtLager(p.typ);
        const bool bewegen = l.modus != MengenModus::Statistik;
        if (bewegen && p.typ == 9 && !bestellt) {
            // The call stands before `|| bewegt` because the operator stops at the first true: the
            // other way round, no batch would be booked after the first movement. The statistics
            // call below follows the same order.
            bewegt = lose_.buchen(pos, losBeleg, aktion, p.q, !l.normal(), kontext) || bewegt;
        } else if (bewegen) {
            // Goods in and its reversal let article types below 5 through even if they keep no
            // stock, because bewegen still has purchase prices to set for them.
            const bool buchen = lager || bestellt || ((aktion == 3 || aktion == 4) && p.typ < 5);
            if (buchen && std::abs(p.q) > 0.0009) {
                const TDatenModulIni* ini = DatenModulIni();
                const bool reservierung = ini && ini->Belege.ArtikelReservierung;
                // In multi-warehouse mode the article is written only for its other fields.
                bool artikelSchreiben = !l.multi;
                // Here the places hold the stock, so the article is locked only if something else
                // in it changes: the reservation for 1 and 2, the purchase prices for 3 and 4.
                // Actions 9 and 10 change nothing but stock and leave the article alone, which
                // spares a needless lock.
                if (l.multi) {
                    if (aktion == 1 || aktion == 2)
                        artikelSchreiben =
                            (l.normal() && !sorvanta && p.geliefert > 0.0009) || reservierung;
                    else if (aktion == 3 || aktion == 4)
                        artikelSchreiben = p.preis && (aktion == 4 || l.normal());
                    else
                        artikelSchreiben = aktion != 9 && aktion != 10;
                }
                if (artikelSchreiben) {
                    // These three belong together: sperren puts the row into edit, bewegen only
                    // sets fields, and speichern writes them.
                    sperren(artikel, p, l);
                    this->bewegen(artikel, p, aktion, l);
                    speichern(artikel);
                }
                // The places are booked after the article because the average price is worked out
                // from the place stock as it was before this position. On failure the document is
                // refused at once, with the marker in row 0 still set.
                if (l.multi && lager && platzAktion(aktion) &&
                    !plaetze_.buchen(pos, aktion, platzGruppe, p.q, l.job))
                    return {Art::Verweigert, {}};
                bewegt = true;
            }
        }
        if (lager && l.modus != MengenModus::Mengen)
            bewegt = monatsMenge(umsatz, p, aktion, l) || bewegt;
    }
    if (sperre)
        plaetze_.freigeben();
    // The module's own table may be open on screen or in use; it is read again so that it shows
    // the new stock.
    if (modul && modul->TLagerArtikel.isOpen())
        modul->TLagerArtikel.refresh();
    return {bewegt ? Art::Gebucht : Art::NichtsBewegt, {}};
}

// With a sink, hits and misses are both remembered. On a remembered article the cursor is not
// moved, so the caller must not read fields from `artikel` afterwards.
bool MengenBuchung::artikelDa(db::Table& artikel, const QString& ida, const Lauf& l) {
    if (ida.isEmpty())
        return false;
    if (!l.senke)
        return artikel.findKey({ida});
    // The run holds the articles: what it found once stays so.
    auto& bekannt = l.senke->artikel();
    const auto it = bekannt.constFind(ida);
    if (it != bekannt.constEnd())
        return *it;
    const bool da = artikel.findKey({ida});
    bekannt.insert(ida, da);
    return da;
}

// Returns with the article in edit, or throws. Only a record lock is worth another attempt; other
// errors go straight on.
void MengenBuchung::sperren(db::Table& artikel, const Position& p, const Lauf& l) {
    for (int versuch = 1;; ++versuch) {
        try {
            artikel.edit();
            return;
        } catch (const db::DbError& e) {
            if (e.code() != db::ErrorCode::RecordLocked)
                throw;
        }
        if (versuch == kSperrVersuche) {
            const QString bericht = QStringLiteral(
                                        "Artikel %1 konnte nicht gelockt werden|Buchung "
                                        "vom Mitarbeiter abgebrochen")
                                        .arg(p.artikel);
            // A run has no one to ask, so it gets the bare report and ends. A normal booking sends
            // question, context and report along, so that the step can offer another try.
            if (l.job)
                throw ArtikelGesperrt{bericht};
            throw documents::DatensatzGesperrt{
                QStringLiteral("Der Artikel-Datensatz konnte nicht gesperrt werden. Möglicherweise "
                               "wird dieser gerade von einem Mitarbeiter bearbeitet.\rErneut "
                               "versuchen (dringend empfohlen)?"),
                QStringLiteral("MengeBuchen"), p.detail(), bericht};
        }
        pause_();
    }
}

// Expects the article in edit and leaves the writing to the caller. Odd and even actions are
// mostly opposites, but which of the two adds differs: 1 gives stock back, while 3 brings it in.
void MengenBuchung::bewegen(db::Table& artikel, const Position& p, int aktion, const Lauf& l) {
    const int nkMenge = dm_.Mandant.NachKommaMenge, nkPreis = dm_.Mandant.NachKommaPreis;
    const bool keineEK = dm_.Mandant.KeineEinkaufspreise;
    const TDatenModulIni* ini = DatenModulIni();
    const bool reservierung = ini && ini->Belege.ArtikelReservierung;
    const double q = p.q, g = p.geliefert;
    // A re-booking after a stock-taking that took over today's stock: the uncounted article
    // changes its stock-taking value, with the opposite sign.
    const bool altbestand = l.modus == MengenModus::Mengen && l.altbestand &&
                            feld(artikel, "InventurBestandNeu").isNull();
    switch (aktion) {
        case 1:
        case 2:
        case 9:
        case 10:
            // In multi-warehouse mode the places carry the stock.
            if (!l.multi) {
                // For an uncounted article, action 2 with 4 pieces raises InventurBestand by 4
                // instead of lowering Bestand by 4: today's stock already contains the issue, so
                // the value at the stock-taking must have been higher. Reversals go to Bestand
                // even then.
                if (altbestand && (aktion == 2 || aktion == 9))
                    zugeben(artikel, "InventurBestand", aktion == 2 ? q : -q, nkMenge);
                else
                    zugeben(artikel, "Bestand", aktion == 1 || aktion == 9 ? q : -q, nkMenge);
            }
            // Actions 9 and 10 end here; goods coming back do not touch the reservation.
            if (aktion > 2)
                break;
            // The delivered quantity was reserved by the order; the issue releases it.
            if (l.normal() && !core::switches().EditionSorvanta && g > 0.0009) {
                if (aktion == 1)
                    zugeben(artikel, "Reserviert", g, nkMenge);
                else
                    abziehen(artikel, "Reserviert", ArtikelMenge::Reservierung, g, nkMenge);
            }
            if (reservierung) {
                if (aktion == 1)
                    zugeben(artikel, "Reserviert", q, nkMenge);
                else
                    abziehen(artikel, "Reserviert", ArtikelMenge::Reservierung, q, nkMenge);
            }
            break;
        case 3:
        case 4:
            // Without stock there is nothing to weigh, so the average simply takes the latest
            // price. The reversal leaves both prices as they are.
            if (!ArtikelTypBuchtLager(p.typ)) {
                if (aktion == 3 && l.normal() && p.preis) {
                    feld(artikel, "EKDurchschnitt").setValue(*p.preis);
                    if (!keineEK)
                        feld(artikel, "EKLetzter").setValue(*p.preis);
                }
                break;
            }
            if (p.preis && (aktion == 4 || l.normal())) {
                // The stock is read before Bestand changes further down; the formulas need the
                // quantity without this position. A re-booked goods in skips the prices, since
                // they were set when it was first booked.
                const double s =
                    l.multi ? plaetze_.bestand(p.artikel) : feld(artikel, "Bestand").asFloat();
                const double preis = *p.preis;
                db::Field& schnitt = feld(artikel, "EKDurchschnitt");
                if (aktion == 3) {
                    if (!keineEK)
                        feld(artikel, "EKLetzter").setValue(preis);
                    // An empty or negative stock gives no usable weight, so the new price becomes
                    // the average. Otherwise 10 pieces at 2.00 and 5 more at 3.50 give (20 +
                    // 17.50) / 15 = 2.50. The test on s + q keeps a negative quantity from leading
                    // to a division by zero.
                    if (s < 0.001)
                        schnitt.setValue(preis);
                    else if (s + q > 0.0009)
                        schnitt.setValue(
                            RundeWert(nkPreis, (s * schnitt.asFloat() + preis * q) / (s + q)));
                } else {
                    // The same sum backwards: 15 pieces at 2.50 less 5 at 3.50 give (37.50 -
                    // 17.50) / 10 = 2.00. If nothing remains, the average is set to 0 only where
                    // it equals the last price. That comparison has to come before EKLetzter is
                    // overwritten below.
                    if (s - q > 0.0009)
                        schnitt.setValue(
                            RundeWert(nkPreis, (s * schnitt.asFloat() - preis * q) / (s - q)));
                    else if (schnitt.asFloat() == feld(artikel, "EKLetzter").asFloat())
                        schnitt.setValue(0.0);
                    if (!keineEK)
                        feld(artikel, "EKLetzter").setValue(schnitt.asFloat());
                }
            }
            if (l.multi)
                break;
            if (altbestand && aktion == 3)
                zugeben(artikel, "InventurBestand", -q, nkMenge);
            else
                zugeben(artikel, "Bestand", aktion == 3 ? q : -q, nkMenge);
            break;
        case 5:
            zugeben(artikel, "Reserviert", q, nkMenge);
            break;
        case 6:
            abziehen(artikel, "Reserviert", ArtikelMenge::Reservierung, q, nkMenge);
            break;
        case 7:
            zugeben(artikel, "Bestellt", q, nkMenge);
            break;
        case 8:
            abziehen(artikel, "Bestellt", ArtikelMenge::Bestellung, q, nkMenge);
            break;
        case 11:
        case 12:
            // With 10 ordered and 12 delivered the open quantity is -2. There is nothing left to
            // reserve or release, so the reservation stays.
            if (q <= 0.0009)
                break;
            if (aktion == 11)
                zugeben(artikel, "Reserviert", q, nkMenge);
            else
                abziehen(artikel, "Reserviert", ArtikelMenge::Reservierung, q, nkMenge);
            break;
        case 13:
        case 14:
            // These two book the delivered quantity and not q. A null Geliefert is skipped, while
            // a zero goes on.
            if (!p.mitGeliefert)
                break;
            if (aktion == 13)
                zugeben(artikel, "Reserviert", g, nkMenge);
            else
                abziehen(artikel, "Reserviert", ArtikelMenge::Reservierung, g, nkMenge);
            break;
        default:
            break;
    }
}

// Adds one position to its month, either in the table or in the sink. `umsatz` is null when there
// is a sink, so each access to it has to stay behind that test.
bool MengenBuchung::monatsMenge(db::Table* umsatz, const Position& p, int aktion, const Lauf& l) {
    if (!platzAktion(aktion) || std::abs(p.q) <= 0.0009)
        return false;
    const MonatsSenke::Schluessel schluessel{dm_.Mandant.ID, p.artikel, p.jahr, p.monat};
    try {
        if (!l.senke)
            monatsSatz(*umsatz, dm_.Mandant.ID, p.artikel, p.jahr, p.monat);
        // Lets the cases below name a column without caring where it is kept. The table's fields
        // are set directly, so monatsSatz must have left the row ready for writing.
        const auto plus = [&](const char* name, double menge) {
            if (l.senke) {
                l.senke->zugeben(schluessel, QLatin1String(name), menge);
                return;
            }
            db::Field& f = feld(*umsatz, name);
            f.setValue(f.asFloat() + menge);
        };
        const bool haupt = !p.id2;
        // A missing price counts as 0: the quantity is still booked, with no amount.
        const double wert = RundeWert(dm_.Mandant.NachKommaPreis, p.preis.value_or(0) * p.q);
        switch (aktion) {
            case 1:
            case 2:
                // An issue of 3 adds 3 and its reversal takes 3 off. Elements of sets go to a
                // column of their own, so that the set's contents stay apart from direct sales.
                plus(haupt ? "LMenge" : "LMengeBG", aktion == 2 ? p.q : -p.q);
                break;
            case 3:
            case 4:
                plus("LMengeEK", aktion == 3 ? p.q : -p.q);
                plus("LBetragEK", aktion == 3 ? wert : -wert);
                break;
            // Only 9 and 10 arrive here, because platzAktion has turned away the rest.
            default:
                plus(haupt ? "LMengeGS" : "LMengeGSBG", aktion == 9 ? p.q : -p.q);
                break;
        }
        if (l.senke)
            return true;
        // The last position is noted by normal bookings only; a run over old documents would put
        // an old one in its place.
        if (l.normal())
            letztePosition(*umsatz, p.gruppe, p.beleg, p.id, p.id2);
        speichern(*umsatz);
    } catch (...) {
        // The statistics are what the job is for: it stops.
        if (l.job)
            l.job->anhalten();
        throw;
    }
    return true;
}

}  // namespace vx::stock
