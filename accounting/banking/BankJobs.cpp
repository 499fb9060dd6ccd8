/*
 * Checks the marked open items of a debit or transfer run, has the bank file written and books a
 * payment for each line of it. One EinzugLauf carries the request, the results and the error text
 * between the jobs, and a local BankLauf carries the stop flag and its code. The booking step is
 * handed as a callback to the file writer, so its false return rolls the whole run back. The
 * accounting file is built first, completed inside that callback and moved into place after the
 * run has ended. The job registration binds these functions to action codes and to whichever run
 * is set when a job starts.
 */
#include "accounting/banking/BankJobs.h"

#include "accounting/banking/BankJobsDatev.h"
#include "accounting/banking/EinzugNachlauf.h"
#include "accounting/banking/ExportKreditkarten.h"
#include "accounting/banking/GuthabenLauf.h"
#include "accounting/banking/OffenerBetrag.h"
#include "accounting/banking/RatenzahlerMarkieren.h"
#include "accounting/export/PendingExportFile.h"
#include "core/tools/ErrorReport.h"

#include "accounting/export/ExportCents.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <set>

namespace vx::accounting::banking {

namespace {

// Reads a null connection as 0, which the check and the booking both treat as no connection named.
int verbindungsNummer(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? 0 : f.asInteger();
}

// The view the list shows in the debit view: the kind's items of the debit letter.
std::unique_ptr<db::Table> einzugsAnsicht(TDatenModul& dm, const EinzugLauf& e) {
    std::unique_ptr<db::Table> op = printforms::ownCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("BankeinzugIdx"));
    // The same key pair as start and end narrows the index to exactly one combination, for example
    // 'O' with 'B'. The key order must match the index: item kind first, debit letter second.
    const QVariantList schluessel{QString(e.auftrag.OPArt), QString(e.einzugArt)};
    op->setRange(schluessel, schluessel);
    return op;
}

// An instalment collected: the automatic instalment payer's last instalment is today's.
void rateGezogen(db::Table& adressen, int adresseId, const QDate& heute) {
    // The locate has to come first, because the field reads after it apply to the record it found.
    // An address already dated today is left alone, so several instalments of one address in a run
    // write it once.
    if (!adressen.locate(QStringLiteral("ID"), {adresseId}) ||
        !adressen.fieldByName("Ratenzahler").asBoolean() ||
        !adressen.fieldByName("RateAutomatisch").asBoolean() ||
        adressen.fieldByName("RateLetzte").asDate() == heute)
        return;
    adressen.edit();
    adressen.fieldByName("RateLetzte").setValue(heute);
    adressen.post();
}

QString geaendertText(int id) {
    return QStringLiteral("Der Offene Posten Nummer ") + QString::number(id) +
           QStringLiteral(" wurde während des Laufs geändert!");
}

}  // namespace

// Walks the view and ends in one of three ways: passed, stopped at an item with a code in
// fehlerZiel, or cancelled, which leaves geprueft false and fehlerZiel 0. A view without marked
// items passes too, with markiert at 0.
void EinzugPruefen(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    // Results of an earlier check are cleared first, since the same run object can be checked
    // again; fortsetzPosition is input and stays.
    e.markiert = e.fehlerZiel = e.fehlerOPID = e.fehlerAdresseID = e.fehlerPosition = 0;
    e.geprueft = false;
    e.gelaufen = true;
    const std::unique_ptr<db::Table> op = einzugsAnsicht(dm, e);
    const bool karte = e.einzugArt == u'K';
    const QChar art = e.auftrag.OPArt;
    job.SetMaximum(op->recordCount());
    op->first();
    // position counts the items of the view before the cursor, marked or not, so the skipped ones
    // are included. It must move in step with op->next(), or a later resume would start at the
    // wrong item.
    int position = 0;
    for (; position < e.fortsetzPosition && !op->eof(); ++position)
        op->next();
    job.SetPosition(position);
    BankAdressenLeser leser(dm);
    // This run writes nothing; it only gives the check functions a place to store their stop code.
    BankLauf l;
    // No connection reads as 0, so the start value -1 keeps the first item from being taken as a
    // repeat of a checked one.
    int letzteAdresse = 0, letzteVerbindung = -1;
    // The cursor advances only in the loop header. Each failure below leaves by break, so the
    // cursor and position still point at the failing item when its fields are read after the loop.
    for (; !op->eof() && l.JobAktiv && job.jobOk(); op->next(), ++position) {
        job.Step();
        if (!op->fieldByName("Abbuchen").asBoolean())
            continue;
        // Counted before the checks, so the failing item and items covered by an earlier check are
        // included.
        ++e.markiert;
        const int id = op->fieldByName("ID").asInteger();
        const int adresseId = op->fieldByName("AdresseID").asInteger();
        const int verbindung = verbindungsNummer(*op, "BankverbindungID");
        const auto stop = [&](const QString& text, int ziel) {
            AbortWithOPError(l, id, text, ziel);
        };
        // A card item must name its card; there is no fallback to the address's own account as
        // there is for debits.
        if (karte && verbindung <= 0) {
            stop(QStringLiteral("Für Kreditkarten-Einzug muß im Offenen Posten die "
                                "Karteninformation hinterlegt sein!"),
                 10);
            break;
        }
        // One check covers the items of one address through one connection (or none).
        if (adresseId == letzteAdresse && verbindung == letzteVerbindung)
            continue;
        const std::optional<BankAdresse> a = leser.lesen(adresseId);
        if (!a) {
            stop(QStringLiteral("Adresse Nummer ") + QString::number(adresseId) +
                     QStringLiteral(" nicht gefunden!"),
                 2);
            break;
        }
        // The debit procedure of the address matters only for a debit without a named connection.
        // An item naming connection 12 skips this test, as do transfers ('V') and card runs.
        if (!karte && art == u'O' && verbindung <= 0 && a->LastschriftArt < 1) {
            stop(QStringLiteral("Bei der Adresse Nummer ") + QString::number(adresseId) +
                     QStringLiteral(" ist kein Lastschriften-Verfahren ausgewählt!"),
                 4);
            break;
        }
        // The phrase ends with a blank because the message continues directly after it: "Die zu
        // OP-Nummer 4711 hinterlegte Bankverbindung ...".
        const EinzugAnfrage anfrage{
            verbindung,
            karte,
            QStringLiteral("zu OP-Nummer ") + QString::number(id) + QLatin1Char(' '),
            art,
            dm.Mandant.MultiBank,
            id};
        if (!CheckEinzugBankverbindung(*a, anfrage, l)) {
            // An incomplete card has already stopped the run with code 98; going on would replace
            // that code with 10 or 3.
            if (!l.JobAktiv)
                break;
            // For a named connection the check has shown its own message, so only code 10 is
            // stored. Without one, the message depends on whether addresses keep several
            // connections, and the code is 3.
            if (verbindung > 0)
                l.stop(10);
            else
                stop(dm.Mandant.MultiBank
                         ? QString(QStringLiteral("Bei Adresse Nummer ") +
                                   QString::number(adresseId) +
                                   QStringLiteral(" ist keine Bankverbindung für ") +
                                   (art == u'O' ? QStringLiteral("Lastschrift")
                                                : QStringLiteral("Überweisung")) +
                                   QStringLiteral(" freigegeben!"))
                         : QString(QStringLiteral("Die Bankverbindung bei Adresse Nummer ") +
                                   QString::number(adresseId) +
                                   QStringLiteral(" ist nicht vorhanden oder unvollständig!")),
                     3);
            break;
        }
        // Remembered only after a passed check, and only for the directly preceding pair. With
        // address/connection 5/0, 5/0, 5/12, 5/0 the second item is skipped, while the third and
        // fourth are checked.
        letzteAdresse = adresseId;
        letzteVerbindung = verbindung;
    }
    job.state().Counter1 = e.markiert;
    if (!l.JobAktiv) {
        e.fehlerZiel = l.Fehlercode;
        e.fehlerOPID = op->fieldByName("ID").asInteger();
        e.fehlerAdresseID = op->fieldByName("AdresseID").asInteger();
        // Fed back as fortsetzPosition, this resumes at the failing item itself: if the fifth item
        // fails, position is 4, four items are skipped and the fifth is checked again.
        e.fehlerPosition = position;
        job.state().JobOk = false;
        return;
    }
    // The loop also ends when the job is cancelled, and then the remaining items were not looked
    // at.
    e.geprueft = job.jobOk();
}

// Expects l.posten to hold the lines written to the file, in cents. Each pass books one payment,
// one allocation and the item's new paid amounts; a false return at any point relies on the
// caller's transaction to undo the earlier passes.
bool EinzugBuchen(batch::JobContext& job, TDatenModul& dm, const BankLauf& l, EinzugLauf& e) {
    e.gebucht = 0;
    e.gebuchtCent = 0;
    e.uebergangen.clear();
    const QChar art = e.auftrag.OPArt;
    // The kind 'V' is tested first, so a transfer is booked as DTA whatever the debit letter says.
    const QString zahlungsArt = art == u'V'           ? QStringLiteral("DTA")
                                : e.einzugArt == u'K' ? QStringLiteral("KK")
                                                      : QStringLiteral("BEZ");
    // Read once, so payments, allocations and instalment dates agree even if the run passes
    // midnight.
    const QDate heute = core::Clock::today();
    const int benutzer = core::toolsGlobals().CurrentUserID;
    try {
        const std::unique_ptr<db::Table> op = records::regelCursor(*dm.TOffenePosten);
        const std::unique_ptr<db::Table> z = records::regelCursor(*dm.TZahlungen);
        const std::unique_ptr<db::Table> b = records::regelCursor(*dm.TZahlungBuchungen);
        const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
        std::set<int> geschrieben;
        // Amounts are compared in whole cents, which avoids false differences between
        // floating-point values. An id listed twice fails on its second turn, because the first
        // has cleared the mark.
        for (const BankLauf::Posten& p : l.posten) {
            if (!job.jobOk()) {
                e.fehler = QStringLiteral("Fehler beim Buchen der Zahlungseingänge!");
                return false;
            }
            job.Step();
            geschrieben.insert(p.id);
            // The item must still be what the file was written from.
            if (!op->locate(QStringLiteral("ID"), {p.id}) ||
                !op->fieldByName("Abbuchen").asBoolean() ||
                exports::toCents(op->fieldByName("AbbuchenBetrag").asFloat()) != p.cents) {
                e.fehler = geaendertText(p.id);
                return false;
            }
            // Taken before the item is edited, since both fields are cleared below.
            const double betrag = op->fieldByName("AbbuchenBetrag").asFloat();
            const double skonto = op->fieldByName("AbbuchenBetragSkonto").asFloat();
            const int verbindung = verbindungsNummer(*op, "BankverbindungID");
            z->append();
            z->fieldByName("OPArt").setValue(QString(art));
            z->fieldByName("AdresseID").setValue(op->fieldByName("AdresseID").value());
            z->fieldByName("DebKredKonto").setValue(op->fieldByName("DebKredKonto").value());
            z->fieldByName("Datum").setValue(heute);
            z->fieldByName("WaehrungIDa").setValue(op->fieldByName("WaehrungIDa").value());
            z->fieldByName("Betrag").setValue(betrag);
            z->fieldByName("BetragFrei").setValue(0.0);
            z->fieldByName("ZahlungsArtIDa").setValue(zahlungsArt);
            z->fieldByName("KontoID").setValue(e.auftrag.firmenBank.ID);
            z->fieldByName("BenutzerID").setValue(benutzer);
            if (verbindung > 0)
                z->fieldByName("BankverbindungID").setValue(verbindung);
            // The payment must be posted before the allocation is filled, which takes over the
            // payment's ID.
            z->post();
            b->append();
            b->fieldByName("ZahlungID").setValue(z->fieldByName("ID").value());
            b->fieldByName("OffenePostenID").setValue(p.id);
            b->fieldByName("Datum").setValue(heute);
            b->fieldByName("Betrag").setValue(betrag);
            b->fieldByName("BetragSkonto").setValue(skonto);
            b->fieldByName("BenutzerID").setValue(benutzer);
            b->post();
            // Payment and discount are added to separate totals: with 20.00 paid so far, a
            // collection of 98.00 and a discount of 2.00, BisherBezahlt becomes 118.00 and
            // BisherBezahltSkonto grows by 2.00.
            op->edit();
            op->fieldByName("BisherBezahlt")
                .setValue(op->fieldByName("BisherBezahlt").asFloat() + betrag);
            op->fieldByName("BisherBezahltSkonto")
                .setValue(op->fieldByName("BisherBezahltSkonto").asFloat() + skonto);
            op->fieldByName("Abbuchen").setValue(false);
            op->fieldByName("AbbuchenBetrag").clear();
            op->fieldByName("AbbuchenBetragSkonto").clear();
            op->post();
            if (op->fieldByName("AlsRateWerten").asBoolean())
                rateGezogen(*adressen, op->fieldByName("AdresseID").asInteger(), heute);
            ++e.gebucht;
            // Equals the booked amount, because the item was compared with p.cents above.
            e.gebuchtCent += p.cents;
        }
        // Marked items the file passed over because nothing is left open lose their mark.
        const std::unique_ptr<db::Table> rest = records::regelCursor(*dm.TOffenePosten);
        rest->setIndexName(QStringLiteral("BankeinzugIdx"));
        const QVariantList schluessel{QString(art), QString(e.einzugArt)};
        rest->setRange(schluessel, schluessel);
        for (rest->first(); !rest->eof(); rest->next()) {
            const int id = rest->fieldByName("ID").asInteger();
            if (!rest->fieldByName("Abbuchen").asBoolean() || geschrieben.count(id) ||
                NochOffenAmSatz(*rest, records::OPArt(art.toLatin1()),
                                dm.Mandant.NachKommaWaehrung) > 0.0009)
                continue;
            // Reached only by marked items without a file line and with no more than 0.0009 left
            // open; the tolerance absorbs rounding noise, while an item with 0.01 open keeps its
            // mark.
            rest->edit();
            rest->fieldByName("Abbuchen").setValue(false);
            rest->fieldByName("AbbuchenBetrag").clear();
            rest->fieldByName("AbbuchenBetragSkonto").clear();
            rest->post();
            e.uebergangen << QStringLiteral("OP-Nummer ") + QString::number(id) +
                                 QStringLiteral(": nichts mehr offen, Markierung entfernt");
        }
    } catch (const std::exception& ex) {
        // Exceptions end here as a false return with a text, so the caller sees the same failure
        // path as for a changed item.
        e.fehler = QStringLiteral("Fehler beim Buchen der Zahlungseingänge!\r") +
                   QString::fromUtf8(ex.what());
        return false;
    }
    return GebuchtWieDatei(l, e, QStringLiteral("Zahlungseingänge"), QStringLiteral("Eingezogene"));
}

// Compares the count first, then the sum, since equal counts can hide a different amount. Both are
// integers, so the test is exact: 10000 cents in the file against 9998 booked fails and shows
// "(10000 / 9998)".
bool GebuchtWieDatei(const BankLauf& l, EinzugLauf& e, const QString& zahlungen,
                     const QString& betragArt) {
    if (e.gebucht != l.PostenAnzahl) {
        e.fehler = QStringLiteral("Es wurden ") + QString::number(l.PostenAnzahl) +
                   QStringLiteral(" Buchungssätze erzeugt, aber ") + QString::number(e.gebucht) +
                   u' ' + zahlungen + QStringLiteral(" gebucht!");
        return false;
    }
    if (e.gebuchtCent != l.SummeCent) {
        e.fehler = QStringLiteral("Der ") + betragArt +
                   QStringLiteral(" Betrag entspricht nicht dem gebuchten Betrag!\r(") +
                   QString::number(l.SummeCent) + QStringLiteral(" / ") +
                   QString::number(e.gebuchtCent) + QLatin1Char(')');
        return false;
    }
    return true;
}

namespace {

const QString kDatevFehler = QStringLiteral("Fehler beim Erzeugen der Buchungsdatei!");

// The accounting file of the run as a pending file beside its bank file's name, complete before
// the run's bookings are committed; false (with `e.fehler`) rolls the run back.
bool datevSchreiben(const DatevOPZeilen& z, const BankLauf& l,
                    std::unique_ptr<exports::PendingExportFile>& datei, EinzugLauf& e) {
    // The accounting lines were built before the bank file, so both must cover the same items in
    // the same order; {7, 9} against {9, 7} is refused. This happens before a file is created,
    // leaving datei null.
    std::vector<int> geschrieben;
    for (const BankLauf::Posten& p : l.posten)
        geschrieben.push_back(p.id);
    if (geschrieben != z.posten) {
        e.fehler = kDatevFehler;
        return false;
    }
    datei = std::make_unique<exports::PendingExportFile>();
    const QString ziel = z.ordner + l.FibuDatei + z.extension;
    // After the first failed write, ok stays false and the remaining lines are skipped.
    bool ok = datei->open(ziel, exports::PendingExportFile::Mode::Replace);
    for (const QString& zeile : z.zeilen)
        ok = ok && datei->writeLine(zeile);
    if (ok && datei->complete())
        return true;
    // The error text is fetched before discard and reset. The reset also tells the caller that
    // there is no pending file left to place or discard.
    e.fehler = QLatin1Char('"') + ziel + QStringLiteral("\"\rIO-Error ") + datei->errorString() +
               QStringLiteral("\rAnlage der Datev-Datei fehlgeschlagen!");
    datei->discard();
    datei.reset();
    return false;
}

}  // namespace

// Leaves fertig true only when the file writer reports the run still active at its end. On failure
// JobOk is false and fehler holds the text, or is empty if the user was already told.
void EinzugAusfuehren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    e.fertig = false;
    e.fehler.clear();
    // The accounting lines are built before the transaction, where a line's error may be shown.
    DatevOPZeilen datev;
    if (e.schritte == 4) {
        datev = DatevOPZeilenBauen(dm, e);
        if (!datev.gebaut) {
            e.fehler = kDatevFehler;
            job.state().JobOk = false;
            return;
        }
    }
    // Lives outside the callback, because the file is completed inside the transaction but placed
    // or discarded only once its outcome is known.
    std::unique_ptr<exports::PendingExportFile> datevDatei;
    // Runs once the bank file's lines are known. The accounting file comes before the bookings, so
    // a failed write ends the run before any payment is posted.
    const auto buchen = [&](const BankLauf& l) {
        if (e.schritte == 4) {
            job.SetStepHeadline(3, 4, QStringLiteral("DATEV-Datei erzeugen"));
            if (datev.aktiv && !datevSchreiben(datev, l, datevDatei, e))
                return false;
        }
        // Booking is the last step in either layout, 3 of 3 or 4 of 4.
        job.SetStepHeadline(e.schritte, e.schritte, QStringLiteral("Zahlungseingänge buchen"));
        job.SetMaximum(int(l.posten.size()));
        job.SetPosition(0);
        return EinzugBuchen(job, dm, l, e);
    };
    if (e.einzugArt == u'K') {
        if (!e.kartenRegeln) {
            e.fehler = QStringLiteral("Die Kartendaten können nicht gelesen werden!");
            job.state().JobOk = false;
            return;
        }
        e.lauf = KreditkartenLauf(dm, *e.kartenRegeln, buchen);
    } else {
        e.auftrag.EinzugArt = e.einzugArt;
        e.lauf = DTAusLauf(dm, e.auftrag, buchen);
    }
    e.fertig = e.lauf.JobAktiv;
    // A failed move is only reported and fertig stays true: the bookings stand by then, and the
    // message names the pending path where the finished file can be found.
    if (datevDatei) {
        if (!e.fertig)
            datevDatei->discard();
        else if (!datevDatei->place())
            core::ReportError(
                QStringLiteral("ExportDatevOP"), datevDatei->pendingPath(),
                QStringLiteral("Die Datei \"") + datevDatei->pendingPath() +
                    QStringLiteral("\" konnte nicht nach \"") + datevDatei->targetPath() +
                    QStringLiteral("\" umbenannt werden!\r") + datevDatei->errorString());
    }
    // The notes about removed marks are logged only for a completed run, since a rollback restores
    // those marks.
    if (e.fertig)
        for (const QString& zeile : e.uebergangen)
            job.AddLine(zeile);
    else
        job.state().JobOk = false;
}

bool BankJobs::registrieren(batch::ActionRegistry& registry) {
    // The returned job looks up laufend when it starts, not when it is registered. It holds this
    // object's address, so the object must outlive the registrations or they must be removed
    // first.
    const auto mitLauf = [this](void (*schritt)(batch::JobContext&, TDatenModul&, EinzugLauf&)) {
        return [this, schritt](batch::JobContext& job) {
            if (!laufend) {
                job.state().JobOk = false;
                return;
            }
            // Fetched anew for each job; without a provider it is null, and a card run then ends
            // with an error while other runs go on.
            laufend->kartenRegeln = kartenRegeln ? kartenRegeln() : nullptr;
            schritt(job, dm_, *laufend);
        };
    };
    // Each result is stored before the final conjunction, so one refused code does not keep the
    // others from being registered. After a false return the accepted ones remain until entfernen
    // is called.
    const bool pruefen =
        registry.add(kAktionEinzugPruefen, batch::actionOwner(kAktionEinzugPruefen),
                     mitLauf(&EinzugPruefen)) == batch::ActionRegistry::Refusal::None;
    const bool datei =
        registry.add(kAktionEinzugDatei, batch::actionOwner(kAktionEinzugDatei),
                     mitLauf(&EinzugAusfuehren)) == batch::ActionRegistry::Refusal::None;
    const bool raten =
        registry.add(kAktionRatenzahler, batch::actionOwner(kAktionRatenzahler),
                     mitLauf(&RatenzahlerMarkieren)) == batch::ActionRegistry::Refusal::None;
    const bool stornieren =
        registry.add(kAktionEinzugStornieren, batch::actionOwner(kAktionEinzugStornieren),
                     mitLauf(&EinzugStornieren)) == batch::ActionRegistry::Refusal::None;
    const bool erneuern =
        registry.add(kAktionEinzugErneuern, batch::actionOwner(kAktionEinzugErneuern),
                     mitLauf(&EinzugErneuern)) == batch::ActionRegistry::Refusal::None;
    bool guthaben = true;
    // The add call stands left of the && so that it runs even after an earlier refusal.
    for (const auto& [code, schritt] : {std::pair{kAktionGuthabenPruefen, &GuthabenPruefen},
                                        std::pair{kAktionGuthabenDatei, &GuthabenAusfuehren},
                                        std::pair{kAktionGuthabenSchritt, &GuthabenSchritt}})
        guthaben = registry.add(code, batch::actionOwner(code), mitLauf(schritt)) ==
                       batch::ActionRegistry::Refusal::None &&
                   guthaben;
    return pruefen && datei && raten && stornieren && erneuern && guthaben;
}

// Must name the same codes as registrieren; a code left out here would keep a job pointing at its
// BankJobs object.
void BankJobs::entfernen(batch::ActionRegistry& registry) {
    registry.remove(kAktionEinzugPruefen);
    registry.remove(kAktionEinzugDatei);
    registry.remove(kAktionRatenzahler);
    registry.remove(kAktionEinzugStornieren);
    registry.remove(kAktionEinzugErneuern);
    for (int code : {kAktionGuthabenPruefen, kAktionGuthabenDatei, kAktionGuthabenSchritt})
        registry.remove(code);
}

}  // namespace vx::accounting::banking
