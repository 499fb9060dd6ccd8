/*
 * Turns the receivables marked in the card debit view into a semicolon-separated list and, as a
 * whole run, has them booked and the list put in place. ExportKreditkarten fills a pending file
 * and the BankLauf beside it item by item, so totals and posten match the lines written. An item
 * that cannot be charged clears JobAktiv, which ends the loop and drops the file. KreditkartenLauf
 * books only while JobAktiv is still set and clears it when the booking does not stand.
 */
#include "accounting/banking/ExportKreditkarten.h"

#include "accounting/banking/BankChecks.h"
#include "accounting/banking/OffenerBetrag.h"
#include "accounting/export/ExportCents.h"
#include "accounting/export/ExportRun.h"
#include "accounting/export/SeparatedLine.h"
#include "addresses/BankAccountRules.h"
#include "accounting/export/ExportFields.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::banking {

namespace {

const exports::SeparatedLine kKartenZeile{QStringLiteral("\""), QStringLiteral(";"), true, false};

}  // namespace

QString KurzerBetrag(double betrag) {
    QString t = QString::number(core::RundeWert(2, betrag), 'f', 2);
    // The decimal point ends this loop, so whole amounts keep their own zeros: 100 goes from
    // "100.00" to "100." and then "100", while 99.9 goes from "99.90" to "99.9" and comes out as
    // "99,9".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

BankLauf ExportKreditkarten(TDatenModul& dm, addresses::BankAccountRules& rules,
                            exports::ExportRun& run) {
    BankLauf lauf;
    const QString ordner = dm.tableFolders().data + QStringLiteral("/DTAus");
    if (!exports::EnsureExportDirectory(ordner, QStringLiteral("KK-Export"))) {
        lauf.JobAktiv = false;
        return lauf;
    }
    // The run's accounting file is named from the same day.
    lauf.FibuDatei = core::Clock::today().toString(QStringLiteral("yyyyMMdd"));
    lauf.ExportDatei = ordner + QLatin1Char('/') + lauf.FibuDatei + QStringLiteral(".csv");
    // The name carries only the day, so a second run on the same day meets the first one's list. A
    // refusal stops the run before a pending file exists.
    if (!exports::MayReplaceExport(lauf.ExportDatei)) {
        lauf.JobAktiv = false;
        return lauf;
    }
    exports::PendingExportFile& file = run.add();
    if (!file.open(lauf.ExportDatei, exports::PendingExportFile::Mode::Replace, true)) {
        ui::showError(QLatin1Char('"') + lauf.ExportDatei + QStringLiteral("\"\rIO-Error ") +
                      file.errorString());
        lauf.JobAktiv = false;
        return lauf;
    }
    file.writeLine(kKartenZeile.line(
        {QStringLiteral("Adressnummer"), QStringLiteral("Debitorenkonto"), QStringLiteral("Name"),
         QStringLiteral("Inhaber"), QStringLiteral("Kartennummer"), QStringLiteral("CVC"),
         QStringLiteral("gültig bis"), QStringLiteral("Zweck"), QStringLiteral("Betrag")}));

    const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("IDIdx"));
    op->setRange({QStringLiteral("O")}, {QStringLiteral("O")});
    BankAdressenLeser leser(dm);
    for (op->first(); !op->eof() && lauf.JobAktiv; op->next()) {
        if (!ImEinzugMarkiert(*op, QLatin1Char('K')))
            continue;
        const int id = op->fieldByName("ID").asInteger();
        const double betrag = op->fieldByName("AbbuchenBetrag").asFloat();
        // Less than one cent to debit stops the whole run; such an item is not skipped like the
        // settled ones further down.
        if (betrag < 0.01) {
            ui::showError(QStringLiteral("Kein abzubuchender Betrag vorhanden!\rOP-Nummer: ") +
                          QString::number(id));
            lauf.JobAktiv = false;
            continue;
        }
        const int adresseId = op->fieldByName("AdresseID").asInteger();
        const BankAdresse* adr = leser.imLauf(adresseId);
        if (!adr) {
            AbortWithOPError(lauf, id, AdresseFehltText(adresseId), 2);
            continue;
        }
        const int bvId = op->fieldByName("BankverbindungID").asInteger();
        // Cards are kept only among the address's connections, whatever the client setting.
        const std::optional<BankKonto> karte = CheckEinzugBankverbindung(
            *adr,
            {bvId, true, QStringLiteral("für Kreditkartenzahlung "), QLatin1Char('O'), true, id},
            lauf);
        // The check may have stopped the run itself; a second message is then left out. Otherwise
        // the text depends on the item: with connection 0 the address has no card released, with
        // 17 the stored connection was not found there.
        if (!karte) {
            if (lauf.JobAktiv)
                AbortWithOPError(
                    lauf, id,
                    bvId < 1 ? QStringLiteral("Bei Adresse Nummer ") + QString::number(adresseId) +
                                   QStringLiteral(" ist keine Bankverbindung für "
                                                  "Kreditkarten-Abbuchung freigegeben!")
                             : QStringLiteral("Die zum Offenene Posten hinterlegte Bankverbindung "
                                              "wurde bei der Adresse nicht gefunden!"),
                    3);
            continue;
        }
        // A marked item with nothing left open is passed over without a message. This comes after
        // the address and card checks, so even a settled item stops the run when one of those
        // fails.
        if (NochOffenAmSatz(*op, records::OPArt::Forderung, dm.Mandant.NachKommaWaehrung) <= 0.0009)
            continue;
        // A card connection keeps its data in the bank fields: Bank holds the number, Blz the
        // check code, and KontoNr the value written under "gültig bis".
        const std::optional<QString> nummer = rules.cardText(karte->Bank);
        const std::optional<QString> cvc = rules.cardText(karte->Blz);
        if (!nummer || !cvc) {
            AbortWithOPError(lauf, id,
                             QStringLiteral("Die Kartendaten zu OP-Nummer ") + QString::number(id) +
                                 QStringLiteral(" können nicht gelesen werden!"),
                             98);
            continue;
        }
        const qint64 cents = exports::toCents(betrag);
        const QString adresse = QString::number(adresseId);
        const bool lossless = file.writeLine(kKartenZeile.line(
            {adresse, adresse, adr->Name1, karte->Empfaenger, *nummer, *cvc, karte->KontoNr,
             QStringLiteral("RE ") + op->fieldByName("BelegNummer").asString() +
                 QStringLiteral(", ") +
                 op->fieldByName("BelegDatum").asDate().toString(QStringLiteral("dd.MM.yyyy")),
             KurzerBetrag(betrag)}));
        // A replaced character does not stop the run: the line stays in the file and is counted,
        // and the report names only the item number.
        if (!lossless)
            core::ReportError(
                QStringLiteral("ExportKreditkarten"),
                QStringLiteral("OP-Nummer ") + QString::number(id),
                QStringLiteral("Zeichen ohne Windows-1252-Code als \"?\" geschrieben"), true);
        // The total adds up in whole cents, so no rounding drift builds up over many lines. posten
        // keeps the cents of each line for the booking step.
        lauf.SummeCent += cents;
        ++lauf.SatzAnzahl;
        ++lauf.PostenAnzahl;
        lauf.posten.push_back({id, cents});
    }
    if (!lauf.JobAktiv)
        run.discard();
    return lauf;
}

BankLauf KreditkartenLauf(TDatenModul& dm, addresses::BankAccountRules& rules,
                          const std::function<bool(const BankLauf&)>& buchen) {
    exports::ExportRun run;
    BankLauf lauf = ExportKreditkarten(dm, rules, run);
    if (!lauf.JobAktiv)
        return lauf;
    // The booking step gets the finished totals and posten; without one the lambda returns true
    // and the run counts as booked. Callers need to test only JobAktiv, whether the list or the
    // booking failed.
    if (!run.finish(*dm.database(), [&] { return !buchen || buchen(lauf); }).booked)
        lauf.JobAktiv = false;
    return lauf;
}

}  // namespace vx::accounting::banking
