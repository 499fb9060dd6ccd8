/*
 * Works out how an address stands financially and prints its account statement. For the payment
 * behaviour it turns open receivables and unbilled orders into whole smallest currency units, adds
 * them up and holds the sum against the credit limit. One converter serves both sums, so they
 * share its memory of failed currencies. ZahlungsmoralAnzeigen selects the client first, has
 * ZahlungsmoralBerechnen compute the values, and then prepares the open-item cursor for the
 * dialog. The statement routine checks its settings before it touches a cursor, then keeps ranges,
 * mode and dates in place until the print port returns. View guards put the shared cursors back.
 */
#include "accounting/views/AdressStand.h"

#include "accounting/records/OPCodes.h"
#include "accounting/records/OPZustand.h"
#include "articles/CurrencyConversion.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>
#include <QSet>
#include <cmath>

namespace vx::accounting::views {

namespace {

using db::Table;

// Keeps a limit that was never entered apart from an entered 0, since the limit rules treat the
// two differently.
std::optional<double> zahlOderLeer(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

const db::Field& standFeld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Sums run in whole units so that many small amounts do not pile up floating-point error. llround
// is needed after scaling because the product can fall just short: 19.99 * 100 gives 1998.999...,
// which a plain cast would cut to 1998 instead of 1999.
qint64 inCent(double betrag, int stellen) {
    return std::llround(core::RundeWert(stellen, betrag) * std::pow(10.0, stellen));
}

// Converts into the client currency within one computation: a currency that cannot be
// converted shows its box once and its amounts are left out.
class Umrechnung {
public:
    Umrechnung(Table* waehrungen, QString ziel, int stellen)
        : waehrungen_(waehrungen), ziel_(std::move(ziel)), stellen_(stellen) {}

    // An amount without a currency counts as being in the client currency, and without a currency
    // table amounts are taken over unconverted. An empty result means the currency could not be
    // converted, and the caller decides what that does to its sum.
    std::optional<qint64> cent(double betrag, const QString& waehrung) {
        if (waehrung.isEmpty() || waehrung == ziel_ || !waehrungen_)
            return inCent(betrag, stellen_);
        if (fehlerhaft_.contains(waehrung))
            return std::nullopt;
        const std::optional<double> v =
            articles::WaehrungUmrechnen(*waehrungen_, waehrung, ziel_, betrag, stellen_);
        if (!v) {
            // Remembered for the life of this object. Because receivables and orders use the same
            // object, a currency that fails among the receivables is skipped silently among the
            // orders.
            fehlerhaft_.insert(waehrung);
            return std::nullopt;
        }
        return inCent(*v, stellen_);
    }

private:
    Table* waehrungen_;
    QString ziel_;
    int stellen_;
    QSet<QString> fehlerhaft_;
};

// The open receivables of the address.
qint64 offenePosten(TDatenModul& dm, int adresseId, Umrechnung& um) {
    Table& op = *dm.TOPMahn;
    // The cursor is shared, so its index, range, filter and master link are handed back when the
    // sum is done. ZahlungsmoralAnzeigen sets up its own view on the same table afterwards.
    const db::ViewGuard view(op);
    op.setMasterSource(nullptr);
    op.setFiltered(false);
    op.setIndexName(QStringLiteral("AdresseIdx"));
    // Equal lower and upper bounds pin the range to one address and to kind "O", the receivables.
    op.setRange({QStringLiteral("O"), QStringLiteral("O"), adresseId},
                {QStringLiteral("O"), QStringLiteral("O"), adresseId});
    qint64 summe = 0;
    // An amount whose currency failed adds 0, so the total is then too low by that item rather
    // than missing altogether.
    for (op.first(); !op.eof(); op.next())
        summe +=
            um.cent(standFeld(op, "NochOffen").asFloat(), standFeld(op, "WaehrungIDa").asString())
                .value_or(0);
    return summe;
}

// The orders of the address less what was billed of them; nothing when the orders cannot be read.
std::optional<qint64> auftragsvolumen(TDatenModul& dm, int adresseId, Umrechnung& um) {
    core::BelegCopyView* kopie = dm.belegCopyView();
    if (!kopie || !dm.TBelegeLink)
        return std::nullopt;
    // The copy cursor is shared and has to be reserved before it is ranged. The reservation lives
    // to the end of the function, so it covers the whole loop below; if it is refused, the order
    // volume is reported as unreadable.
    const core::BelegCopyReservation reserviert(*kopie, *dm.TBelegeLink);
    if (!reserviert)
        return std::nullopt;
    Table& auftraege = kopie->TBelegeCopy();
    auftraege.setIndexName(QStringLiteral("StatusIdx"));
    // The documents taken over from an order, through a cursor of this computation.
    Table uebernommen(auftraege.database(), QStringLiteral("TBelegeUebernahme"));
    // Opens the same table as the order cursor. A second cursor is needed because ranging the
    // order cursor itself for the follow-up documents would lose the place in the outer loop.
    uebernommen.setFolder(auftraege.folder());
    uebernommen.setTableName(auftraege.tableName());
    uebernommen.open();
    uebernommen.setIndexName(QStringLiteral("UebernahmeIdx"));
    const auto netto = [&um](Table& b) {
        return um.cent(standFeld(b, "BetragNetto").asFloat(),
                       standFeld(b, "WaehrungIDa").asString());
    };
    qint64 summe = 0;
    // The status comes before the address in the index, so one range cannot span these separate
    // values for a single address; each status gets its own pass.
    for (const int status : {3, 4, 12}) {
        auftraege.setRange({2, status, adresseId}, {2, status, adresseId});
        for (auftraege.first(); !auftraege.eof(); auftraege.next()) {
            // An order in an unconvertible currency is left out entirely, together with what was
            // billed of it.
            const std::optional<qint64> auftrag = netto(auftraege);
            if (!auftrag)
                continue;
            // Kind and number together identify the order, and the follow-up documents are found
            // under that pair as their origin.
            const QVariantList von{standFeld(auftraege, "ArtID").asInteger(),
                                   standFeld(auftraege, "ID").asInteger()};
            uebernommen.setRange(von, von);
            qint64 berechnet = 0;
            bool gefunden = false;
            for (uebernommen.first(); !uebernommen.eof(); uebernommen.next()) {
                const int gruppe = standFeld(uebernommen, "GruppeID").asInteger();
                const int st = standFeld(uebernommen, "Status").asInteger();
                // Only groups 4 (invoice) and 5 (credit note) with a status from 8 to 19 count as
                // billing. Other documents taken over from the order, such as delivery notes,
                // leave it fully open.
                if ((gruppe != 4 && gruppe != 5) || st < 8 || st > 19)
                    continue;
                gefunden = true;
                const qint64 betrag = netto(uebernommen).value_or(0);
                // Invoices raise the billed amount and credit notes lower it. Invoices of 600.00
                // and a credit note of 100.00 give 50000 billed.
                berechnet += gruppe == 4 ? betrag : -betrag;
            }
            // An order of 1000.00 with 500.00 billed adds 50000. One billed for 1000.00 or more
            // adds nothing, so overbilling does not eat into the volume of other orders. With no
            // billing document found the order counts in full, even if its amount is negative.
            if (!gefunden || *auftrag > berechnet)
                summe += *auftrag - berechnet;
        }
    }
    return summe;
}

// Turns the smallest unit back into an amount, so 123456 with 2 decimals is formatted from
// 1234.56. The trailing blank matches the limit text built in KreditlimitBestimmen.
QString betragText(qint64 cent, int stellen, const QString& waehrung) {
    return core::FormatAmount(double(cent) / std::pow(10.0, stellen), stellen) + waehrung +
           QLatin1Char(' ');
}

}  // namespace

Kreditlimit KreditlimitBestimmen(std::optional<double> adresse, std::optional<double> mandant,
                                 int stellen, const QString& waehrung) {
    const auto text = [&](double wert) -> QString {
        return core::FormatAmount(wert, stellen) + waehrung + QLatin1Char(' ');
    };
    if (adresse) {
        // The test rounds to whole currency units, but the value returned does not: 0.4 rounds to
        // 0 and gives "keines " with -1, while 0.5 rounds to 1 and stays a limit of 0.5.
        if (std::round(*adresse) <= 0)
            return {QStringLiteral("keines "), -1};
        return {text(*adresse), *adresse};
    }
    // The client default skips the rounding test. If it is missing too, the limit is 0 rather than
    // -1, so it shows as an amount and is exceeded as soon as something is open.
    const double wert = mandant.value_or(0.0);
    return {text(wert), wert};
}

bool KreditlimitGilt(std::optional<double> adresse, std::optional<double> mandant) {
    // An own limit decides alone: an address with 0 gets no check even if the client has a
    // default. The client default counts as soon as it is set, whatever its amount.
    return adresse ? std::round(*adresse) >= 1 : mandant.has_value();
}

AdressStand::AdressStand(TDatenModul& dm, records::OPZustand& zustand, AdressStandPorts ports)
    : dm_(dm), zustand_(zustand), ports_(std::move(ports)) {}

// Relies on the caller having selected the client, because the limit, the decimals and the
// currency come from the current client record. It also expects the address, open-item and client
// tables to exist; ZahlungsmoralAnzeigen checks both before calling.
std::optional<ZahlungsmoralWerte> AdressStand::ZahlungsmoralBerechnen(int adresseId) {
    const QVariantList adresse =
        dm_.TAdressenLink->lookup(QStringLiteral("ID"), {adresseId}, QStringLiteral("Kreditlimit"));
    if (adresse.isEmpty()) {
        ui::showError(QStringLiteral("Adresse Nr. ") + QString::number(adresseId) +
                      QStringLiteral(" für Anzeige der Zahlungsmoral nicht gefunden!"));
        return std::nullopt;
    }
    ZahlungsmoralWerte w;
    w.AdresseID = adresseId;
    w.stellen = dm_.Mandant.NachKommaWaehrung;
    const QString waehrung = dm_.Mandant.WaehrungIDa;
    w.limit = KreditlimitBestimmen(
        zahlOderLeer(adresse.first()),
        zahlOderLeer(dm_.TMandanten->fieldByName(QStringLiteral("Kreditlimit")).value()), w.stellen,
        waehrung);
    // A currency that cannot be converted is told once and left out of both totals.
    Umrechnung um(dm_.TWaehrungen, waehrung, w.stellen);
    w.offenCent = offenePosten(dm_, adresseId, um);
    w.opText = betragText(w.offenCent, w.stellen, waehrung);
    if (const std::optional<qint64> auftrag = auftragsvolumen(dm_, adresseId, um)) {
        w.auftragCent = *auftrag;
        w.auftragText = betragText(w.auftragCent, w.stellen, waehrung);
    } else {
        // auftragCent stays 0 here, so the comparison below still runs, against the receivables
        // alone.
        w.auftragFehler = true;
        w.auftragText = QStringLiteral(" error ");
        ui::showError(QStringLiteral("Datenquelle für Aufträge konnte nicht geöffnet werden"));
    }
    // Compared in whole units, and reaching the limit exactly is still within it: with a limit of
    // 5000.00, receivables of 3000.00 and orders of 2000.00 stay normal, and one cent more turns
    // it red. The first test is needed for "keines ", which has to be red even with nothing open.
    w.limitRot = w.limit.wert < 0 || inCent(w.limit.wert, w.stellen) < w.offenCent + w.auftragCent;
    return w;
}

void AdressStand::ZahlungsmoralAnzeigen(int adresseId, bool nurMitKreditlimit) {
    if (adresseId < 1 || !dm_.TAdressenLink || !dm_.TOPMahn || !dm_.TMandanten ||
        !core::SetLastMandant(dm_, true))
        return;
    if (nurMitKreditlimit) {
        const QVariantList adresse = dm_.TAdressenLink->lookup(QStringLiteral("ID"), {adresseId},
                                                               QStringLiteral("Kreditlimit"));
        // A missing address is let through on purpose of the check order: ZahlungsmoralBerechnen
        // then shows the message that it was not found.
        if (!adresse.isEmpty() &&
            !KreditlimitGilt(
                zahlOderLeer(adresse.first()),
                zahlOderLeer(dm_.TMandanten->fieldByName(QStringLiteral("Kreditlimit")).value())))
            return;
    }
    if (ports_.mayOpenDialog && !ports_.mayOpenDialog())
        return;
    const std::optional<ZahlungsmoralWerte> werte = ZahlungsmoralBerechnen(adresseId);
    if (!werte)
        return;
    Table& op = *dm_.TOPMahn;
    // Taken after the computation, whose own guard on this table has already ended. This one lasts
    // until the dialog port returns, so the dialog sees the range and filter set below.
    const db::ViewGuard view(op);
    op.setMasterSource(nullptr);
    op.setIndexName(QStringLiteral("AdresseDatumIdx"));
    op.setRange({QStringLiteral("O"), adresseId}, {QStringLiteral("O"), adresseId});
    op.setFilter(QStringLiteral("Status<>'S'"));
    op.setFiltered(true);
    // The list opens at its last entry in index order.
    op.last();
    if (ports_.zeigen)
        ports_.zeigen(*werte);
}

void AdressStand::KontoauszugDrucken() {
    if (ports_.mayOpenRunner && !ports_.mayOpenRunner())
        return;
    Table* adressen = dm_.TAdressen;
    if (!adressen || !dm_.TBenutzerLink || !dm_.TMandanten || !dm_.TFormulare || !dm_.TDruck ||
        !dm_.TOPMahn || !dm_.TZahlungenMahn)
        return;
    // The current employee's record has to be the one the table stands on, so a failed search ends
    // the routine with a message.
    if (!dm_.TBenutzerLink->locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID})) {
        ui::showError(QStringLiteral("Aktueller Benutzer nicht gefunden!"));
        return;
    }
    // Has to come before the form and print settings are read, since they are taken from the
    // client record this selects.
    if (!core::SetLastMandant(dm_, true)) {
        ui::showError(QStringLiteral("Aktueller Mandant nicht gefunden!"));
        return;
    }
    const QChar quote = QLatin1Char('"');
    QString formular =
        dm_.TMandanten->fieldByName(QStringLiteral("FormularKontoauszug")).asString();
    if (formular.isEmpty()) {
        ui::showError(QStringLiteral(
            "In den Einstellungen ist kein Formular für den Kontoauszug definiert!"));
        return;
    }
    if (dm_.TFormulare->lookup(QStringLiteral("IDa"), {formular}, QStringLiteral("IDa"))
            .isEmpty()) {
        ui::showError(QStringLiteral("Formular  ") + quote + formular + quote +
                      QStringLiteral(" nicht gefunden!"));
        return;
    }
    QString druck = dm_.TMandanten->fieldByName(QStringLiteral("DruckKontoauszug")).asString();
    if (druck.isEmpty()) {
        ui::showError(
            QStringLiteral("In den Einstellungen ist kein Druck für den Kontoauszug definiert!"));
        return;
    }
    if (dm_.TDruck->lookup(QStringLiteral("IDa"), {druck}, QStringLiteral("IDa")).isEmpty()) {
        ui::showError(QStringLiteral("Druckdefinition  ") + quote + druck + quote +
                      QStringLiteral(" nicht gefunden!"));
        return;
    }
    const int adresseId = adressen->fieldByName(QStringLiteral("ID")).asInteger();
    // The kind comes from the current state and is not fixed to receivables, so the statement
    // follows the kind the open-item list is working with. Both ranges below use it.
    const QString art = records::code(zustand_.AktuelleOPArt);
    Table& op = *dm_.TOPMahn;
    Table& zahlungen = *dm_.TZahlungenMahn;
    const db::ViewGuard opView(op);
    op.setMasterSource(nullptr);
    op.setFiltered(false);
    op.setIndexName(QStringLiteral("AdresseIdx"));
    op.setRange({art, QStringLiteral("O"), adresseId}, {art, QStringLiteral("O"), adresseId});
    // Set up before the mode is switched on, so leaving by a cancelled print dialog also clears
    // the statement values and switches the mode off. On the way out it runs after the payment and
    // address views are restored and before the open-item view is.
    const auto modusAus = qScopeGuard([this] {
        kontoauszug_ = {};
        if (ports_.kontoauszugModus)
            ports_.kontoauszugModus(false);
    });
    if (ports_.kontoauszugModus)
        ports_.kontoauszugModus(true);
    const db::ViewGuard zahlungenView(zahlungen);
    zahlungen.setMasterSource(nullptr);
    zahlungen.setFiltered(false);
    zahlungen.setIndexName(QStringLiteral("AdresseOffenIdx"));
    zahlungen.setRange({art, adresseId, QStringLiteral("N")},
                       {art, adresseId, QStringLiteral("N")});
    // Without the right or the port there is no dialog, and the form and definition from the
    // client settings are printed. A choice left empty in the dialog keeps the setting as well.
    if (core::BenutzerRechte().DruckdatenBearbeiten && ports_.druckDialog) {
        const std::optional<printforms::DruckDialogWahl> wahl = ports_.druckDialog(
            QStringLiteral("Kontoauszug drucken"), formular, druck, [](Table&) { return true; });
        if (!wahl)
            return;
        if (!wahl->formular.isEmpty())
            formular = wahl->formular;
        if (!wahl->druck.isEmpty())
            druck = wahl->druck;
    }
    // The print addresses the statement from the address link table, items or none.
    std::optional<db::ViewGuard> linkView;
    if (Table* link = dm_.TAdressenLink) {
        // The guard sits in an optional outside this block because the table may be absent, and
        // the position has to hold until printing is over.
        linkView.emplace(*link);
        link->setFiltered(false);
        link->locate(QStringLiteral("ID"), {adresseId});
    }
    const QDate heute = core::Clock::today();
    zustand_.Stichtag = heute;
    // Must be filled before the print port is called, as the print reads it through kontoauszug().
    // Payment target and next dunning date both lie 7 days after the reference date: a statement
    // of 3 May carries 10 May for both.
    kontoauszug_ = {true, heute, heute.addDays(7), heute.addDays(7)};
    const QString name = adressen->fieldByName(QStringLiteral("Name1")).asString();
    if (ports_.drucken)
        ports_.drucken(
            {QStringLiteral("Kontoauszug: ") + core::DoubleAmpersands(name), formular, druck});
}

void AdressStand::ShowDPDPakete(int modus) {
    if (ports_.showDPDPakete)
        ports_.showDPDPakete(modus);
}

}  // namespace vx::accounting::views
