/*
 * Counts a year's turnover again from documents or open items, keeps it in memory per address and
 * month, and then replaces or corrects the stored records. Both counting functions return a map
 * from address to twelve months. The job rewrites the year from that map, while the single check
 * compares one customer's entry and asks before it writes. A callback tells the counters whether
 * to go on, so a stopped job gets back a partly filled map, which has to be thrown away. A failed
 * currency conversion travels as an exception, and the job changes no stored record before its
 * count is complete.
 */
#include "stock/jobs/UmsatzPruefung.h"

#include "accounting/records/RegelCursor.h"
#include "articles/CurrencyConversion.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsJournal.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <QDate>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vx::stock {

using core::RundeWert;
using documents::feld;

namespace {

// A year's twelve months of one address, and which of them a document booked into.
struct Monate {
    std::array<double, 12> wert{};
    // Keeps a month whose bookings cancel out apart from a month without documents: 50 and -50 in
    // March leave 0 in `wert` but true here.
    std::array<bool, 12> belegt{};
    // `monat` must be 1 to 12, because the index is not checked and 0 would wrap to a huge one.
    // Both counters take it from a date that already lies inside the year.
    void buchen(int monat, double betrag) {
        wert[size_t(monat - 1)] += betrag;
        belegt[size_t(monat - 1)] = true;
    }
    // The sum is not rounded here; the caller rounds it before comparing.
    double summe() const {
        double s = 0;
        for (const double v : wert)
            s += v;
        return s;
    }
};

// Opens a second table object on the same folder and name, so the index, range and position set
// for the count are not set on the data module's own table object.
std::unique_ptr<db::Table> umsatzPruefungEigenerCursor(TDatenModul& dm, const db::Table& like) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

// A document that went through the journal counts only while it holds its turnover booked;
// one booked before the journal existed counts by its status alone.
bool umsatzGebucht(documents::BuchungsJournal& journal, int gruppe, int id) {
    // A document the journal knows with a balance of 0 is left out even if its status says booked.
    return !journal.vorhanden(gruppe, id) ||
           journal.saldo(gruppe, id, documents::BuchungsJournal::Umsatz) > 0;
}

// A document's turnover as its booking books it: net less the deduction, in the client's
// currency, rounded. Throws when its currency cannot be converted.
double belegBetrag(TDatenModul& dm, db::Table& belege, int nachkomma) {
    // Net 100 with a deduction of 10 gives 90, which is then converted.
    const double netto =
        feld(belege, "BetragNetto").asFloat() - feld(belege, "AbschlagNetto").asFloat();
    QString fehler;
    const std::optional<double> betrag =
        articles::WaehrungUmrechnen(*dm.TWaehrungen, feld(belege, "WaehrungIDa").asString(),
                                    dm.Mandant.WaehrungIDa, netto, nachkomma, fehler);
    // The conversion's error text becomes the exception's message. It goes out as UTF-8, and the
    // callers read it back with fromUtf8.
    if (!betrag)
        throw std::runtime_error(fehler.toStdString());
    return RundeWert(nachkomma, *betrag);
}

// The booked invoices (adding) and credit notes (taking off) of `jahr` by address and month;
// `adresse` set: only that address's. `schritt` steps the progress (false: stop).
std::map<int, Monate> kundenUmsaetze(TDatenModul& dm, int jahr, std::optional<int> adresse,
                                     int nachkomma, const std::function<bool(int)>& schritt) {
    std::map<int, Monate> out;
    documents::BuchungsJournal journal(dm);
    const auto belege = umsatzPruefungEigenerCursor(dm, *dm.TBelege);
    // Both ends belong to the range, so 1 January and 31 December count.
    const QDate von(jahr, 1, 1), bis(jahr, 12, 31);
    for (const int gruppe : {4, 5}) {
        // The index has to fit the order of the range's key parts: group, address, date for one
        // customer, but group, date for all of them.
        if (adresse) {
            belege->setIndexName(QStringLiteral("AdresseIdx"));
            belege->setRange({gruppe, *adresse, von}, {gruppe, *adresse, bis});
        } else {
            belege->setIndexName(QStringLiteral("DatumIdx"));
            belege->setRange({gruppe, von}, {gruppe, bis});
        }
        for (belege->first(); !belege->eof(); belege->next()) {
            // Asked before the filters, so skipped documents move the progress too. On a stop the
            // map holds only what was counted so far, and the caller must check the job before
            // using it.
            if (!schritt(gruppe))
                return out;
            const int status = feld(*belege, "Status").asInteger();
            // An invoice (group 4) counts at status 8 to 19, a credit note (group 5) already from
            // 5. At status 7 an invoice is passed over and a credit note is taken.
            const bool gebucht =
                gruppe == 4 ? status > 7 && status < 20 : status > 4 && status < 20;
            const int id = feld(*belege, "ID").asInteger();
            const int an = feld(*belege, "AdresseID").asInteger();
            // Documents without a real address (-1) are left out. The job skips stored records
            // with -1 as well, so the two totals cover the same addresses.
            if (!gebucht || an == -1 || !umsatzGebucht(journal, gruppe, id))
                continue;
            const double betrag = belegBetrag(dm, *belege, nachkomma);
            const int monat = feld(*belege, "Belegdatum").asDate().month();
            // Indexing the map creates the address on its first document. An address whose
            // invoices and credits cancel out therefore still has an entry, unlike one without
            // documents.
            out[an].buchen(monat, gruppe == 4 ? betrag : -betrag);
        }
    }
    return out;
}

// The incoming invoices (adding) and supplier credits (taking off) of `jahr` from the open
// items, cancelled ones left out.
std::map<int, Monate> lieferantenUmsaetze(TDatenModul& dm, int jahr, int nachkomma,
                                          const std::function<bool(int)>& schritt) {
    std::map<int, Monate> out;
    const auto op = umsatzPruefungEigenerCursor(dm, *dm.TOffenePosten);
    op->setIndexName(QStringLiteral("BelegIdx"));
    // The range fixes only the first part of the key, so it spans all years and the year is
    // checked in the loop.
    op->setRange({QStringLiteral("V")}, {QStringLiteral("V")});
    for (op->first(); !op->eof(); op->next()) {
        const QDate datum = feld(*op, "BelegDatum").asDate();
        // An empty date is passed over here as well, since an invalid QDate has the year 0.
        if (datum.year() != jahr)
            continue;
        // Stands after the year check, so only items of the wanted year move the progress or
        // notice a stop.
        if (!schritt(0))
            return out;
        const int an = feld(*op, "AdresseID").asInteger();
        if (feld(*op, "Status").asString() == u"S" || an == -1)
            continue;
        // The item's net is spread over Netto1 to Netto5. The parts are added up first, so
        // conversion and rounding happen once per item.
        double netto = 0;
        for (int i = 1; i <= 5; ++i)
            netto += feld(*op, QStringLiteral("Netto%1").arg(i)).asFloat();
        QString fehler;
        const std::optional<double> betrag =
            articles::WaehrungUmrechnen(*dm.TWaehrungen, feld(*op, "WaehrungIDa").asString(),
                                        dm.Mandant.WaehrungIDa, netto, nachkomma, fehler);
        if (!betrag)
            throw std::runtime_error(fehler.toStdString());
        const double wert = RundeWert(nachkomma, *betrag);
        out[an].buchen(datum.month(), feld(*op, "Gutschrift").asBoolean() ? -wert : wert);
    }
    return out;
}

// `leereLeer`: every month, one below a cent emptied; else the months a document booked into.
void monateSchreiben(db::Table& umsatz, const Monate& m, int nachkomma, bool leereLeer) {
    for (size_t i = 0; i < 12; ++i) {
        db::Field& f = feld(umsatz, QStringLiteral("Monat%1").arg(i + 1));
        // Rounds the month's total again, because adding doubles can leave tiny remainders.
        const double v = RundeWert(nachkomma, m.wert[i]);
        // With `leereLeer` a month of 0.004 is emptied. Without it, a month whose documents cancel
        // out is stored as 0 and a month without documents is not set at all.
        if (leereLeer && std::abs(v) < 0.01)
            f.clear();
        else if (leereLeer || m.belegt[i])
            f.setValue(v);
    }
}

// A failed post would leave the table in the middle of its edit or append. The record is dropped
// first, then the error goes on to the caller.
void umsatzPruefungSpeichernOderVerwerfen(db::Table& t) {
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

}  // namespace

UmsatzPruefung::UmsatzPruefung(TDatenModul& dm) : dm_(dm) {}

// Works in three phases: add up the stored year, count it anew, then swap the records. An error or
// a stop before the third phase ends the job with nothing written.
void UmsatzPruefung::CheckUmsatzBuchung(batch::JobContext& job, bool kunden) {
    const int jahr = job.state().JobYear;
    // The first key part of the turnover records: 1 for customers, 2 for suppliers.
    const int code = kunden ? 1 : 2;
    const int nachkomma = articles::WaehrungNachkomma(*dm_.TWaehrungen, dm_.Mandant.WaehrungIDa);
    core::BookingLockGuard sperre(dm_.bookingLock(), kSperreAdressUmsaetze);
    // Without the lock the job ends before it has read any turnover.
    if (!sperre) {
        job.state().JobOk = false;
        return;
    }
    // The common way out for errors and for a stop by the user. A stop passes an empty text, so no
    // error is reported, but both leave the closing line in the log and JobOk false.
    const auto abbruch = [&job](const QString& routine, const QString& detail,
                                const QString& text) {
        if (!text.isEmpty())
            core::ReportError(routine, detail, text);
        job.AddLine(QStringLiteral("Abbruch nach Fehler!"));
        job.state().JobOk = false;
    };

    job.SetHeadline(QStringLiteral("Umsatzbuchung prüfen"));
    job.SetStepHeadline(1, 3, QStringLiteral("Gebuchte Umsätze zurücksetzen"));
    const auto umsatz = accounting::records::regelCursor(*dm_.TUmsatz);
    umsatz->setIndexName(QStringLiteral("UmsatzIdx"));
    umsatz->setRange({code, jahr}, {code, jahr});
    job.SetMaximum(int(umsatz->recordCount()));
    double vorher = 0;
    std::vector<int> alte;
    for (umsatz->first(); !umsatz->eof() && job.jobOk(); umsatz->next()) {
        job.Step();
        const int an = feld(*umsatz, "AdresseID").asInteger();
        // Records with address -1 are neither added up nor noted for deletion, so they stay as
        // they are.
        if (an == -1)
            continue;
        vorher += feld(*umsatz, "Summe").asFloat();
        // Only the addresses are noted here; the deletes wait for the transaction at the end.
        alte.push_back(an);
    }
    // The later findKey passes code, address, year, a different order from this range's code,
    // year. The range and its index have to be given up first.
    umsatz->cancelRange();
    umsatz->setIndexName(QString());
    if (!job.jobOk()) {
        abbruch({}, {}, {});
        return;
    }

    std::map<int, Monate> neu;
    try {
        int gruppe = -1;
        // Called by the counters with the document group. A new group changes the headline: 4
        // becomes step 2 of 3 and 5 becomes step 3 of 3, while the suppliers' count passes 0 and
        // gets a plain headline. The result tells the counter whether to go on.
        const auto schritt = [&](int g) {
            if (g != gruppe) {
                gruppe = g;
                if (g == 4 || g == 5)
                    job.SetStepHeadline(g - 2, 3,
                                        g == 4 ? QStringLiteral("Rechnungen buchen")
                                               : QStringLiteral("Gutschriften buchen"));
                else
                    job.SetHeadline(QStringLiteral("Eingangsrechnungen buchen"));
                job.SetPosition(0);
            }
            job.Step();
            return job.jobOk();
        };
        neu = kunden ? kundenUmsaetze(dm_, jahr, std::nullopt, nachkomma, schritt)
                     : lieferantenUmsaetze(dm_, jahr, nachkomma, schritt);
    } catch (const std::exception& e) {
        abbruch(QStringLiteral("Umsatz.NeuBuchen"), QString::number(code),
                QString::fromUtf8(e.what()));
        return;
    }
    // A stop during the count comes back as a normal return with a partial map. Writing that map
    // would delete turnover that was simply not counted yet.
    if (!job.jobOk()) {
        abbruch({}, {}, {});
        return;
    }

    // The year's records go and come back in one transaction.
    double nachher = 0;
    // Remembers the address being worked on, so that an error names the record, such as
    // 1-4711-2024 for code, address and year.
    int adresse = 0;
    try {
        // Declared before the transaction and so destroyed after it. Both are gone before the
        // catch block runs, which means its error report appears with no transaction object left.
        ui::MessagesAfterwards danach;
        db::Transaction tx(*dm_.database());
        // All old records go first. An address that no longer has documents thus ends up without a
        // record.
        for (const int an : alte) {
            adresse = an;
            if (umsatz->findKey({code, an, jahr}))
                umsatz->deleteRecord();
        }
        for (const auto& [an, monate] : neu) {
            adresse = an;
            umsatz->append();
            feld(*umsatz, "Code").setValue(code);
            feld(*umsatz, "AdresseID").setValue(an);
            feld(*umsatz, "Jahr").setValue(jahr);
            monateSchreiben(*umsatz, monate, nachkomma, false);
            umsatzPruefungSpeichernOderVerwerfen(*umsatz);
            // Adds the months rounded one by one, as they were stored, so the new total can be
            // compared with the stored sums.
            for (const double m : monate.wert)
                nachher += RundeWert(nachkomma, m);
        }
        tx.commit();
    } catch (const std::exception& e) {
        abbruch(QStringLiteral("Umsatz.NeuBuchen"),
                QStringLiteral("%1-%2-%3").arg(code).arg(adresse).arg(jahr),
                QString::fromUtf8(e.what()));
        return;
    }
    // Given back before the message, so that an open dialog does not keep the lock.
    sperre.release(0);
    // Compares only the totals over all addresses. 10 too much at one address and 10 too little at
    // another show as no difference.
    if (std::abs(nachher - vorher) < 0.01)
        ui::showInformation(
            QStringLiteral("Umsätze neu gebucht, keine Summen-Differenz gefunden!"));
    else
        ui::showInformation(QStringLiteral("Differenz gefunden!\rVorher : ") +
                            core::FormatNumber(vorher, nachkomma) + QStringLiteral("\rNachher : ") +
                            core::FormatNumber(nachher, nachkomma));
}

// Handles one customer in four cases: nothing found and nothing stored, a stored value without
// documents, a matching value, and a wrong or missing one. The last case and the value without
// documents ask before anything changes.
void UmsatzPruefung::CheckAdresseUmsatz(int adresseId, int jahr, int art) {
    if (art == 2) {
        ui::showError(QStringLiteral("Lieferantenumsatz noch nicht fertig!"));
        return;
    }
    const int nachkomma = articles::WaehrungNachkomma(*dm_.TWaehrungen, dm_.Mandant.WaehrungIDa);
    const auto zahl = [nachkomma](double v) { return core::FormatNumber(v, nachkomma); };
    std::map<int, Monate> gefunden;
    try {
        // The callback agrees to every step, so the map is complete whenever no exception comes.
        gefunden = kundenUmsaetze(dm_, jahr, adresseId, nachkomma, [](int) { return true; });
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CheckAdresseUmsatz"), QString::number(adresseId),
                          QString::fromUtf8(e.what()));
        return;
    }
    const auto umsatz = accounting::records::regelCursor(*dm_.TUmsatz);
    const bool vorhanden = umsatz->findKey({1, adresseId, jahr});
    const double ist = vorhanden ? feld(*umsatz, "Summe").asFloat() : 0;
    const QString jahrText = QString::number(jahr);
    const auto it = gefunden.find(adresseId);
    // No entry means that no document counted. Documents that cancel out do have an entry and go
    // on below with a target of 0.
    if (it == gefunden.end()) {
        if (!vorhanden) {
            ui::showInformation(
                QStringLiteral("Keine gebuchten Rechnungen oder Gutschriften für das Jahr ") +
                jahrText + QStringLiteral(" gefunden!"));
            return;
        }
        if (ui::askYesNo(QStringLiteral("Obwohl kein Beleg gefunden wurde, ist für das Jahr ") +
                         jahrText + QStringLiteral(" ein Umsatz von ") + zahl(ist) +
                         QStringLiteral(" hinterlegt.\rUmsatz löschen?")))
            umsatz->deleteRecord();
        return;
    }
    const double soll = RundeWert(nachkomma, it->second.summe());
    // 100.00 against 100.01 is a deviation, while half a cent passes. A missing record does not
    // pass even with a target of 0.
    if (vorhanden && std::abs(ist - soll) <= 0.009) {
        ui::showInformation(QStringLiteral("Umsatz ") + jahrText + QStringLiteral(" geprüft."));
        return;
    }
    QString frage;
    if (vorhanden)
        frage = QStringLiteral("Abweichung im Umsatz: Soll = ") + zahl(soll) +
                QStringLiteral("  Ist = ") + zahl(ist) + QStringLiteral("\rNeuen Wert speichern?");
    else
        frage = QStringLiteral("Die Prüfung hat einen Umsatz von ") + zahl(soll) +
                QStringLiteral(
                    " ergeben, der aber bei der Adresse nicht hinterlegt ist.\rUmsatz "
                    "speicher?");
    if (!ui::askYesNo(frage))
        return;
    if (vorhanden) {
        // An existing record keeps its key and only its months are written. A new one needs code,
        // address and year first.
        umsatz->edit();
    } else {
        umsatz->append();
        feld(*umsatz, "Code").setValue(1);
        feld(*umsatz, "AdresseID").setValue(adresseId);
        feld(*umsatz, "Jahr").setValue(jahr);
    }
    // Passes true because the record may hold months that no document backs: an old 50 in March is
    // emptied when March has no documents.
    monateSchreiben(*umsatz, it->second, nachkomma, true);
    umsatzPruefungSpeichernOderVerwerfen(*umsatz);
}

bool registerUmsatzJobs(batch::ActionRegistry& registry, UmsatzPruefung& jobs) {
    bool ok = true;
    for (const int code : {kAktionKundenUmsaetze, kAktionLieferantenUmsaetze})
        ok = registry.add(code, batch::actionOwner(code),
                          [&jobs, code](batch::JobContext& job) {
                              // `jobs` is held by reference and must live as long as the
                              // registration; the code is copied per job.
                              jobs.CheckUmsatzBuchung(job, code == kAktionKundenUmsaetze);
                          }) == batch::ActionRegistry::Refusal::None &&
             ok;
    return ok;
}

// Has to run before the UmsatzPruefung object goes away, since the registered functions refer to
// it.
void removeUmsatzJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionKundenUmsaetze);
    registry.remove(kAktionLieferantenUmsaetze);
}

}  // namespace vx::stock
