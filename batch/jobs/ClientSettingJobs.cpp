/*
 * Carries changed client settings over into stored records: duplicate keys, credit amounts, bank
 * data and the invoice copy flag. The jobs share one pattern: guard the views, open them up, take
 * a snapshot of the records, then edit and post one at a time, with Counter1 counting the records
 * written. No transaction spans a run, so records posted before a failure or an abort stay
 * changed. Most address jobs use the data module's second address cursor through startAddressWalk.
 * The jobs differ in how they treat a failed record: some log or show it and go on, while the two
 * bank data jobs mark the run as failed.
 */
#include "batch/jobs/ClientSettingJobs.h"

#include "batch/jobs/ClientSettingJobHooks.h"
#include "batch/jobs/JobSupport.h"
#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QLocale>
#include <array>
#include <exception>

namespace vx::batch {

using jobs::cancelPending;
using jobs::failureText;
using jobs::showAllRecords;

namespace {

constexpr int kCreditNoteGroup = 5;
constexpr int kErrorBankToList = 47;
constexpr int kErrorBankToAddress = 48;

// The bank fields of an address and the fields of a listed account that hold the same data.
constexpr std::array<const char*, 6> kAddressBankFields = {"KontoInhaber", "Bank", "Blz",
                                                           "KontoNr",      "BIC",  "IBAN"};
// Paired with the list above by position: the holder at index 0 is KontoInhaber in the address and
// Empfaenger in the list. Both must keep the same order and length, or data lands in the wrong
// field.
constexpr std::array<const char*, 6> kListBankFields = {"Empfaenger", "Bank", "Blz",
                                                        "KontoNr",    "BIC",  "IBAN"};

using BankData = std::array<QString, 6>;

QString text(db::Table& t, const char* field) {
    return t.fieldByName(QString::fromLatin1(field)).asString();
}

BankData bankData(db::Table& t, const std::array<const char*, 6>& fields) {
    BankData data;
    for (size_t i = 0; i < fields.size(); ++i)
        data[i] = text(t, fields[i]);
    return data;
}

// The caller must already have put the record into edit or append state, and posts it afterwards.
void setBankData(db::Table& t, const std::array<const char*, 6>& fields, const BankData& data) {
    for (size_t i = 0; i < fields.size(); ++i)
        t.fieldByName(QString::fromLatin1(fields[i])).setValue(data[i]);
}

int addressId(db::Table& adressen) {
    return adressen.fieldByName(QStringLiteral("ID")).asInteger();
}

QString addressFailure(db::Table& adressen, const std::exception& e) {
    return QStringLiteral("Adresse Nr. ") + QString::number(addressId(adressen)) +
           QStringLiteral(": ") + failureText(e);
}

// Starts a walk over every address of the data module's second address cursor.
void startAddressWalk(JobContext& job, db::Table& adressen) {
    job.state().ConfirmAbort = true;
    job.state().ShowRest = true;
    // The view is opened up before the count is taken, so the progress maximum covers all
    // addresses. Callers guard the view beforehand, since nothing here restores it.
    showAllRecords(adressen);
    job.SetMaximum(int(adressen.recordCount()));
}

// Whether the address already lists an account with exactly these data; `bank` is ranged on
// the address.
bool listsAccount(db::Table& bank, const BankData& data) {
    // Moves the cursor of the bank table. All six fields must be equal as text, so an account that
    // differs only in a blank counts as another one.
    for (bank.first(); !bank.eof(); bank.next()) {
        if (bankData(bank, kListBankFields) == data)
            return true;
    }
    return false;
}

// Switches the automatic restriction of the payments off for a scope, then back on and applied.
class PaymentRestrictionOff {
public:
    // Keeps a reference to the hooks, which must outlive this object. Hooks that are not installed
    // are simply left out.
    explicit PaymentRestrictionOff(const ClientSettingJobHooks& hooks) : hooks_(hooks) {
        if (hooks_.setZahlungenFilterAktiv)
            hooks_.setZahlungenFilterAktiv(false);
    }
    ~PaymentRestrictionOff() {
        try {
            // The restriction is switched on before it is applied, because applying it has an
            // effect only while it is on. No exception may leave a destructor, or the program
            // would terminate.
            if (hooks_.setZahlungenFilterAktiv)
                hooks_.setZahlungenFilterAktiv(true);
            if (hooks_.zahlungenZumOPFiltern)
                hooks_.zahlungenZumOPFiltern();
        } catch (...) {
            // Runs while unwinding too; the job's own failure is the one reported.
        }
    }
    // A copy would switch the restriction back on a second time, possibly while the job is still
    // running.
    PaymentRestrictionOff(const PaymentRestrictionOff&) = delete;
    PaymentRestrictionOff& operator=(const PaymentRestrictionOff&) = delete;

private:
    const ClientSettingJobHooks& hooks_;
};

bool creditsWithoutDiscount(TDatenModul& dm) {
    const QVariantList v = dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID},
                                                 QStringLiteral("GutschriftOhneSkonto"));
    // A client that is not found gives an empty list and counts as having the setting off.
    return !v.isEmpty() && v.first().toBool();
}

int amountDecimals() {
    const core::ClientSettings* settings = core::clientSettings();
    // Falls back to two decimals while no client settings are loaded.
    return settings ? settings->Mandant.NachKommaWaehrung : 2;
}

QString percentText(double percent) {
    // German notation without trailing zeros: 2.5 becomes "2,5" and 3.0 becomes "3".
    return QLocale(QLocale::German, QLocale::Germany)
        .toString(percent, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

void AdressenDoppeltIndex(JobContext& job, TDatenModul& dm, const ClientSettingJobHooks& hooks) {
    db::Table& adressen = *dm.TAdressenLink;
    db::ViewGuard view(adressen);
    db::ControlsGuard controls(adressen);
    startAddressWalk(job, adressen);
    // Checked once before the walk, so a missing address module gives one log line and a failed
    // job instead of an error for each address.
    if (!hooks.doppeltSchluessel) {
        job.AddLine(QStringLiteral("Die Adressverwaltung ist nicht geladen."));
        job.state().JobOk = false;
        return;
    }
    const QString field = QStringLiteral("DoppeltIndex");
    for (db::SnapshotWalk walk(adressen); job.jobOk() && walk.next();) {
        job.Step();
        try {
            const QString key = hooks.doppeltSchluessel(adressen);
            // Addresses whose key is already right are not written, so Counter1 shows the real
            // changes and a second run has little to do.
            if (key == adressen.fieldByName(field).asString())
                continue;
            adressen.edit();
            adressen.fieldByName(field).setValue(key);
            adressen.post();
            ++job.state().Counter1;
        } catch (const std::exception& e) {
            // The pending edit is dropped before the message is built, and the walk goes on with
            // the next address.
            cancelPending(adressen);
            job.AddLine(addressFailure(adressen, e));
        }
    }
}

void GutschriftenAnpassen(JobContext& job, TDatenModul& dm, const ClientSettingJobHooks& hooks) {
    job.state().ConfirmAbort = true;
    const bool ohneSkonto = creditsWithoutDiscount(dm);
    const int decimals = amountDecimals();
    // Created before the view guards and so destroyed after them: the restriction is applied again
    // only once the payments have their old view back.
    PaymentRestrictionOff restriction(hooks);

    db::Table& zahlungen = *dm.TZahlungen;
    db::Table& belege = *dm.TBelegeLink;
    db::Table& bedingungen = *dm.TZahlungsbedingungen;
    db::ViewGuard paymentsView(zahlungen), documentsView(belege), termsView(bedingungen);
    db::ControlsGuard c1(zahlungen), c2(belege), c3(bedingungen);
    // Detached from the open item and freed from its range, the table can show the payments of all
    // items before the new range is set.
    zahlungen.setMasterSource(nullptr);
    zahlungen.cancelRange();
    zahlungen.setIndexName(QStringLiteral("GuthabenIdx"));
    const QVariantList open{QStringLiteral("O"), QStringLiteral("N")};
    // The same values as lower and upper bound select exactly the payments with this pair in the
    // index.
    zahlungen.setRange(open, open);
    // The documents and payment terms are searched with locate below, which must not miss a record
    // because of a filter or range.
    showAllRecords(belege);
    showAllRecords(bedingungen);
    job.SetMaximum(int(zahlungen.recordCount()));

    for (db::SnapshotWalk walk(zahlungen); job.jobOk() && walk.next();) {
        job.Step();
        const int belegId = zahlungen.fieldByName(QStringLiteral("BelegID")).asInteger();
        // A payment without a document has no credit note to compute from and is passed over
        // silently.
        if (belegId == 0)
            continue;
        const double betrag = zahlungen.fieldByName(QStringLiteral("Betrag")).asFloat();
        const double frei = zahlungen.fieldByName(QStringLiteral("BetragFrei")).asFloat();
        // A credit that has been drawn on stays as it is.
        if (betrag - frei >= 0.01)
            continue;
        const QString nummer = QString::number(belegId);
        // Document numbers are looked up together with their group, as the number alone does not
        // say which kind of document is meant.
        if (!belege.locate(QStringLiteral("GruppeID;ID"), {kCreditNoteGroup, belegId})) {
            ui::showError(QStringLiteral("Gutschrift Nr. ") + nummer +
                          QStringLiteral(" nicht gefunden!"));
            continue;
        }
        const double brutto = belege.fieldByName(QStringLiteral("BetragBrutto")).asFloat();
        QString bemerkung = QStringLiteral("GS ") + nummer + QLatin1Char(' ') +
                            belege.fieldByName(QStringLiteral("Belegdatum"))
                                .asDate()
                                .toString(QStringLiteral("dd.MM.yyyy"));
        // Starts from the document's gross amount and not from the stored payment. A repeated run
        // therefore never deducts the discount twice, and with the setting off the full amount
        // comes back.
        double neu = brutto;
        if (ohneSkonto) {
            const QString ida =
                belege.fieldByName(QStringLiteral("ZahlungsbedingungIDa")).asString();
            if (!ida.isEmpty()) {
                if (!bedingungen.locate(QStringLiteral("IDa"), {ida})) {
                    ui::showError(QStringLiteral("Fehler beim Laden der Zahlungsbedingung \"") +
                                  ida + QStringLiteral("\" zur Gutschrift Nr. ") + nummer +
                                  QStringLiteral("!"));
                    // Without its payment terms the right amount is unknown, so the credit is left
                    // unchanged and the walk goes on.
                    continue;
                }
                const double prozent =
                    bedingungen.fieldByName(QStringLiteral("SkontoProzent")).asFloat();
                if (prozent >= 0.001) {
                    // With a gross amount of 99.99, 3 percent and two decimals, 99.99 * 97 / 100 =
                    // 96.9903 becomes 96.99, and the remark ends in " -3%". Percentages below
                    // 0.001 count as no discount.
                    neu = core::RundeWert(decimals, brutto * (100.0 - prozent) / 100.0);
                    bemerkung += QStringLiteral(" -") + percentText(prozent) + QLatin1Char('%');
                }
            }
        }
        try {
            zahlungen.edit();
            zahlungen.fieldByName(QStringLiteral("Bemerkung")).setValue(bemerkung);
            zahlungen.fieldByName(QStringLiteral("Betrag")).setValue(neu);
            // Both fields get the same value, which is right only because credits already drawn on
            // were sorted out above. It also lets a later run adjust this credit again.
            zahlungen.fieldByName(QStringLiteral("BetragFrei")).setValue(neu);
            zahlungen.post();
            ++job.state().Counter1;
        } catch (const std::exception&) {
            // A failed credit is reported and the run continues; JobOk is not cleared here.
            cancelPending(zahlungen);
            ui::showError(QStringLiteral("Fehler beim Ändern der Gutschrift Nr. ") + nummer +
                          QStringLiteral("!"));
        }
    }
}

void BankdatenInListe(JobContext& job, TDatenModul& dm) {
    db::Table& adressen = *dm.TAdressenLink;
    db::Table& bank = *dm.TBankverbindungen;
    // Stands before the view guards, so the views are restored while the table is still open for
    // the job.
    jobs::OpenForJob bankOpen(bank);
    db::ViewGuard addressView(adressen), bankView(bank);
    db::ControlsGuard c1(adressen), c2(bank);
    // Incomplete bank data of an address is copied as it stands.
    jobs::RestoreOnExit<db::TableCheckEvent> saveCheck(bank.beforePost, {});
    startAddressWalk(job, adressen);
    bank.setMasterSource(nullptr);
    bank.setFiltered(false);
    bank.setIndexName(QStringLiteral("AdresseIdx"));

    for (db::SnapshotWalk walk(adressen); job.jobOk() && walk.next();) {
        job.Step();
        const BankData data = bankData(adressen, kAddressBankFields);
        // An address with no bank data at all would only add an empty account; one filled field is
        // enough to copy the set.
        if (std::all_of(data.begin(), data.end(), [](const QString& s) { return s.isEmpty(); }))
            continue;
        const int id = addressId(adressen);
        try {
            // Limits the table to this address's accounts, which listsAccount relies on. The range
            // is set anew for each address.
            bank.setRange({id}, {id});
            // Switching the setting on a second time must not list every account twice.
            if (listsAccount(bank, data))
                continue;
            bank.append();
            bank.fieldByName(QStringLiteral("AdresseID")).setValue(id);
            setBankData(bank, kListBankFields, data);
            bank.post();
            ++job.state().Counter1;
        } catch (const std::exception& e) {
            // Drops the half-filled new row. Clearing JobOk then ends the walk, while accounts
            // already added stay.
            cancelPending(bank);
            ui::showError(failureText(e) + core::ErrorNumberText(kErrorBankToList));
            job.state().JobOk = false;
        }
    }
}

void BankdatenInAdresse(JobContext& job, TDatenModul& dm) {
    db::Table& adressen = *dm.TAdressenLink;
    db::Table& bank = *dm.TBankverbindungen;
    jobs::OpenForJob bankOpen(bank);
    db::ViewGuard addressView(adressen), bankView(bank);
    db::ControlsGuard c1(adressen), c2(bank);
    startAddressWalk(job, adressen);
    showAllRecords(bank);
    bank.setIndexName(QStringLiteral("AdresseIdx"));

    for (db::SnapshotWalk walk(adressen); job.jobOk() && walk.next();) {
        job.Step();
        const int id = addressId(adressen);
        try {
            // An empty table has no current record whose AdresseID could be read.
            if (bank.isEmpty())
                continue;
            // Lands on the nearest following row when the address has no account: with accounts
            // for addresses 3 and 7, a search for 5 stops at 7, and the comparison below rejects
            // it. If an address has several accounts, the first one in index order is taken.
            bank.findNearest({id});
            if (bank.fieldByName(QStringLiteral("AdresseID")).asInteger() != id)
                continue;
            const BankData data = bankData(bank, kListBankFields);
            adressen.edit();
            // Replaces all six fields, so an empty field in the list also clears its counterpart
            // in the address.
            setBankData(adressen, kAddressBankFields, data);
            adressen.post();
            ++job.state().Counter1;
        } catch (const std::exception& e) {
            cancelPending(adressen);
            ui::showError(failureText(e) + core::ErrorNumberText(kErrorBankToAddress));
            job.state().JobOk = false;
        }
    }
}

void RechnungsKopieAnpassen(JobContext& job, TDatenModul& dm) {
    // The cast accepts any number, so the value is compared with the two known choices before
    // anything is opened.
    const auto wahl = RechnungskopieWahl(job.state().JobVariante);
    if (wahl != RechnungskopieWahl::HakenEntfernen && wahl != RechnungskopieWahl::AuswahlUmkehren) {
        // Without a choice nothing may change, and the caller must not report a success.
        job.state().JobOk = false;
        return;
    }
    db::Table& adressen = *dm.TAdressenLink;
    db::ViewGuard view(adressen);
    db::ControlsGuard controls(adressen);
    startAddressWalk(job, adressen);
    const QString field = QStringLiteral("RechnungsKopie");
    for (db::SnapshotWalk walk(adressen); job.jobOk() && walk.next();) {
        job.Step();
        try {
            const bool gesetzt = adressen.fieldByName(field).asBoolean();
            // Inverting writes every address, and a second run would turn the flags back. Removing
            // the flag gives false throughout, so addresses without it are skipped by the
            // comparison below and repeating the run changes nothing more.
            const bool neu = wahl == RechnungskopieWahl::AuswahlUmkehren ? !gesetzt : false;
            if (neu == gesetzt)
                continue;
            adressen.edit();
            adressen.fieldByName(field).setAsBoolean(neu);
            adressen.post();
            ++job.state().Counter1;
        } catch (const std::exception& e) {
            cancelPending(adressen);
            job.AddLine(addressFailure(adressen, e));
        }
    }
}

}  // namespace vx::batch
