/*
 * Runs one DPD capture at the scanner terminal, from the choice of sender to the printed labels.
 * CaptureDPDVersand appends a parcel to TDPDPakete and lets one of three helpers prefill it:
 * fromFile, fromSource or fromRemembered. The capture dialog then saves it, noteShipping records
 * it and the label is printed, over and over until the last parcel of the shipment. The helpers
 * write into the same pending parcel row, so they need that row appended first. Scope guards undo
 * the timer stop, the running flag, the loaded modules and an unsaved parcel on whichever path the
 * function leaves.
 */
#include "shipping/dpd/DpdTerminalVersand.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/tools/Clock.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdCapture.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <memory>

namespace vx::shipping::dpd {

namespace {

constexpr int kVersandArtDpd = 1;

// One capture at a time: a second one started meanwhile records nothing.
bool& captureRuns() {
    // Shared by all calls. It holds off a call that arrives while a dialog of the first one is
    // still open; it is no lock between threads.
    static bool runs = false;
    return runs;
}

QString dpdTerminalVersandText(db::Table& t, const QString& field) {
    return t.fieldByName(field).asString();
}

// Opens a second cursor on the same table, so that a locate here does not move the row the rest of
// the program stands on. The result is null when the given table is missing or closed, and callers
// have to test for that.
std::unique_ptr<db::Table> cursorOn(const db::Table* like) {
    if (!like || !like->isOpen())
        return nullptr;
    auto t = std::make_unique<db::Table>(like->database());
    t->setFolder(like->folder());
    t->setTableName(like->tableName());
    t->open();
    return t;
}

// The DPD country of a country key into the parcel; the mapping message when there is none.
void setCountry(TDatenModulDPD& dpd, const QString& landIDa) {
    db::Field& country = dpd.TDPDPakete.fieldByName("ISOAlpha2CountryCode");
    if (const auto code = DpdCountryOf(dpd, landIDa)) {
        country.setValue(*code);
        return;
    }
    ui::showError(CountryNotMappedText(landIDa));
    // Emptied so that a country set earlier does not stay in the parcel beside an address it does
    // not belong to.
    country.clear();
}

// Postcode and town of an address block's last line: up to the first blank, and the rest.
std::pair<QString, QString> plzOrt(const QString& zeile6) {
    const QString t = zeile6.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0)
        return {t, QString()};
    return {t.left(blank), t.mid(blank).trimmed()};
}

// The code becomes part of a file path, so the caller has to pass it through EmpfaengerDateiFehler
// first. That check lets no dot or slash through, which keeps the path inside the DPDINI folder.
void fromFile(TDatenModulDPD& dpd, TDatenModul& dm, const QString& code) {
    core::IniFile ini;
    ini.load(
        QDir(dm.programDir()).filePath(QStringLiteral("DPDINI/") + code + QStringLiteral(".ini")));
    const QString s = QStringLiteral("Versand");
    db::Table& p = dpd.TDPDPakete;
    const int adresse = ini.readInt(s, QStringLiteral("Adresse"), 0);
    if (adresse > 0)
        p.fieldByName("AdresseID").setValue(adresse);
    for (const char* f :
         {"Name1", "Name2", "Strasse", "Plz", "Ort", "Telefon", "Referenz1", "Referenz2"})
        p.fieldByName(QLatin1String(f)).setValue(ini.readString(s, QLatin1String(f)));
    // A file without a country falls back to the client's own.
    setCountry(dpd, ini.readString(s, QStringLiteral("Land"), dm.Mandant.LandIDa));
}

// Fills the parcel from the address block of the scanned row, whose lines are Zeile2 to Zeile6.
// The row `q` may be a document or an address; the link to a document comes from the current row
// of TBelege instead, and is made when `mitBeleg` is set and that table has a row.
void fromSource(TDatenModulDPD& dpd, TDatenModul& dm, DpdTerminalPort& terminal, db::Table& q,
                bool quelleIstBeleg, bool mitBeleg) {
    db::Table& p = dpd.TDPDPakete;
    if (mitBeleg && dm.TBelege && dm.TBelege->isOpen() && !dm.TBelege->isEmpty()) {
        db::Table& b = *dm.TBelege;
        p.fieldByName("BelegGruppeID").setValue(b.fieldByName("GruppeID").value());
        p.fieldByName("BelegID").setValue(b.fieldByName("ID").value());
        if (b.fieldByName("NeutralerVersand").asInteger() == 1)
            p.fieldByName("Absender").setValue(0);
    }
    p.fieldByName("MandantID").setValue(dm.Mandant.ID);
    p.fieldByName("AdresseID").setValue(q.fieldByName("AdresseID").value());
    // The two tables spell this field differently, and each name has to match its own table.
    if (!q.fieldByName("AnprechpartnerID").isNull())
        p.fieldByName("AnsprechpartnerID").setValue(q.fieldByName("AnprechpartnerID").value());
    // The number of the block line that holds the contact. With 3, Zeile3 is kept out of Name2 and
    // goes into ZuHaenden further down; with 0 ZuHaenden is not touched.
    const int kontaktZeile = q.fieldByName("AnsprechpartnerZeile").asInteger();
    p.fieldByName("Name1").setValue(dpdTerminalVersandText(q, QStringLiteral("Zeile2")));
    if (!dpdTerminalVersandText(q, QStringLiteral("Zeile3")).isEmpty() && kontaktZeile != 3)
        p.fieldByName("Name2").setValue(dpdTerminalVersandText(q, QStringLiteral("Zeile3")));
    // The street is in Zeile5, or in Zeile4 when the block is shorter and Zeile5 is empty.
    const QString strasse = dpdTerminalVersandText(q, QStringLiteral("Zeile5")).isEmpty()
                                ? dpdTerminalVersandText(q, QStringLiteral("Zeile4"))
                                : dpdTerminalVersandText(q, QStringLiteral("Zeile5"));
    p.fieldByName("Strasse").setValue(strasse);
    bool hausAnschrift = false;
    const int adresse = q.fieldByName("AdresseID").asInteger();
    const std::unique_ptr<db::Table> adressen = cursorOn(dm.TAdressen);
    // The order of the conditions matters: the user is asked last, once the street is known to be
    // a Postfach and the address has been found. The locate also leaves the cursor on the row from
    // which the house address is then copied.
    if (quelleIstBeleg && strasse.contains(QStringLiteral("Postfach")) && adressen &&
        adressen->locate(QStringLiteral("ID"), {adresse}) &&
        ui::askYesNo(QStringLiteral("Der Auftrag hat eine Postfach-Adresse!\rSoll die "
                                    "Haus-Anschrift verwendet werden?"))) {
        hausAnschrift = true;
        for (const char* f : {"Strasse", "Plz", "Ort"})
            p.fieldByName(QLatin1String(f))
                .setValue(adressen->fieldByName(QLatin1String(f)).value());
        setCountry(dpd, dpdTerminalVersandText(*adressen, QStringLiteral("LandIDa")));
    }
    // A house address has already brought its own postcode, town and country; Zeile6 still belongs
    // to the Postfach and would overwrite them.
    if (!hausAnschrift) {
        if (dpdTerminalVersandText(q, QStringLiteral("LandText")).isEmpty())
            setCountry(dpd, dm.Mandant.LandIDa);
        const auto [plz, ort] = plzOrt(dpdTerminalVersandText(q, QStringLiteral("Zeile6")));
        p.fieldByName("Plz").setValue(plz);
        p.fieldByName("Ort").setValue(ort);
    }
    if (kontaktZeile > 0)
        p.fieldByName("ZuHaenden")
            .setValue(
                dpdTerminalVersandText(q, QStringLiteral("Zeile") + QString::number(kontaktZeile)));
    // Order 12 with delivery note 34 gives "T12, L34", the delivery note alone "L34". With
    // neither, Referenz1 keeps what it has.
    const int auftrag = terminal.auftragId(), lieferschein = terminal.lieferscheinId();
    QString referenz;
    if (auftrag > 0)
        referenz = QStringLiteral("T") + QString::number(auftrag);
    if (lieferschein > 0)
        referenz += (referenz.isEmpty() ? QStringLiteral("L") : QStringLiteral(", L")) +
                    QString::number(lieferschein);
    if (!referenz.isEmpty())
        p.fieldByName("Referenz1").setValue(referenz);
}

// Fills the parcel from the numbers the terminal remembers. The contact comes first because it can
// supply the address: with contact 7 and no address, the AdresseID of contact 7 is used for the
// second half as well. With neither number the parcel stays as it is.
void fromRemembered(TDatenModulDPD& dpd, TDatenModul& dm, DpdTerminalPort& terminal) {
    db::Table& p = dpd.TDPDPakete;
    int adresse = terminal.adresseId();
    const int kontakt = terminal.ansprechpartnerId();
    if (adresse <= 0 && kontakt <= 0)
        return;
    if (kontakt > 0) {
        const std::unique_ptr<db::Table> k = cursorOn(dm.TAnsprechpartner);
        const QVariantList row =
            k ? k->lookup(QStringLiteral("ID"), {kontakt}, QStringLiteral("AdresseID"))
              : QVariantList();
        // A contact that belongs to another address is reported and left out, yet the remembered
        // address still fills the parcel below.
        if (row.isEmpty() || (adresse > 0 && row[0].toInt() != adresse)) {
            ui::showError(adresse > 0
                              ? QStringLiteral("Ansprechpartner zu AdresseNr. ") +
                                    QString::number(adresse) + QStringLiteral(" nicht gefunden!")
                              : QStringLiteral("Ansprechpartner nicht gefunden!"));
        } else {
            if (adresse <= 0)
                adresse = row[0].toInt();
            p.fieldByName("AdresseID").setValue(adresse);
            TakeCaptureContact(dpd, kontakt);
        }
    }
    if (adresse > 0) {
        const std::unique_ptr<db::Table> a = cursorOn(dm.TAdressen);
        if (!a || !a->locate(QStringLiteral("ID"), {adresse})) {
            terminal.showTimeMessage(QStringLiteral("Adresse Nummer ") + QString::number(adresse) +
                                     QStringLiteral(" nicht gefunden!"));
        } else {
            p.fieldByName("AdresseID").setValue(adresse);
            p.fieldByName("Name1").setValue(
                core::JoinNameList(dpdTerminalVersandText(*a, QStringLiteral("Name1"))));
            for (const char* f : {"Name2", "Strasse", "Plz", "Ort"})
                p.fieldByName(QLatin1String(f)).setValue(a->fieldByName(QLatin1String(f)).value());
            const QString land = dpdTerminalVersandText(*a, QStringLiteral("LandIDa"));
            setCountry(dpd, land.isEmpty() ? dm.Mandant.LandIDa : land);
        }
    }
    // The order number wins over the address number: "T12" for order 12, otherwise "AdrNr.345" for
    // address 345. The address may be the one found through the contact.
    const QString referenz =
        terminal.auftragId() > 0
            ? QString(QStringLiteral("T") + QString::number(terminal.auftragId()))
            : QString(QStringLiteral("AdrNr.") + QString::number(adresse));
    p.fieldByName("Referenz1").setValue(referenz);
}

// Adds the shipping row that points to the parcel through VersandID. It may run only after the
// capture dialog has saved the parcel, whose ID is read here.
void noteShipping(db::Table& versand, TDatenModulDPD& dpd, DpdTerminalPort& terminal) {
    db::Table& p = dpd.TDPDPakete;
    // Read once, so that Datum and ErfasstDatum agree even when midnight passes in between.
    const QDate today = core::Clock::today();
    versand.append();
    versand.fieldByName(QStringLiteral("Datum")).setValue(today);
    versand.fieldByName(QStringLiteral("VersandArtID")).setValue(kVersandArtDpd);
    versand.fieldByName(QStringLiteral("VersandID")).setValue(p.fieldByName("ID").value());
    versand.fieldByName(QStringLiteral("AdresseID")).setValue(p.fieldByName("AdresseID").value());
    if (terminal.auftragId() > 0)
        versand.fieldByName(QStringLiteral("AuftragID")).setValue(terminal.auftragId());
    if (terminal.lieferscheinId() > 0)
        versand.fieldByName(QStringLiteral("LieferscheinID")).setValue(terminal.lieferscheinId());
    versand.fieldByName(QStringLiteral("ErfasstBenutzerID"))
        .setValue(core::toolsGlobals().CurrentUserID);
    versand.fieldByName(QStringLiteral("ErfasstDatum")).setValue(today);
    versand.post();
}

}  // namespace

DpdTerminalDialoge& dpdTerminalDialoge() {
    static DpdTerminalDialoge dialoge;
    return dialoge;
}

// "kunde_7" passes; an empty code, "a.b" and "../x" are refused. The pattern is static, so it is
// compiled once.
std::optional<QString> EmpfaengerDateiFehler(const QString& code) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    if (valid.match(code).hasMatch())
        return std::nullopt;
    return QStringLiteral("Empfängerdatei \"") + code + QStringLiteral("\" ungültig!");
}

int CaptureDPDVersand(TDatenModul& dm, DpdTerminalPort& terminal, const DpdTerminalDialoge& d,
                      db::Table* quelle, bool quelleIstBeleg, const QString& empfaengerDatei,
                      bool mitBeleg) {
    // The timer is stopped before the first return, and the guard puts back the state found here.
    // A nested call finds the timer off and therefore leaves it off for the outer capture.
    const bool timer = terminal.timerAktiv();
    terminal.setTimerAktiv(false);
    const auto restart = qScopeGuard([&] { terminal.setTimerAktiv(timer); });
    // This test comes before the flag is set and before its guard exists. A refused nested call
    // therefore cannot clear the flag of the capture that is running.
    if (captureRuns() || !d.versender || !d.paket)
        return 0;
    captureRuns() = true;
    const auto done = qScopeGuard([] { captureRuns() = false; });
    core::OptionalModules modules(dm);
    TDatenModulDPD* dpd = CheckDMDPD(modules);
    if (!dpd)
        return 0;
    // Declared after `modules`, so it runs while that object still exists. It covers the returns
    // below too, including the one where the shipping module is not available.
    const auto freed = qScopeGuard([&] {
        modules.FreeDM(core::OptionalModule::Versand);
        modules.FreeDM(core::OptionalModule::DPD);
    });
    // The shipping rows of the client; without them nothing is captured.
    if (!modules.CheckDM(core::OptionalModule::Versand))
        return 0;
    db::Table* versand =
        modules.module(core::OptionalModule::Versand)->table(QStringLiteral("Versand"));
    if (!versand)
        return 0;
    const auto choice = d.versender(quelle != nullptr);
    if (!choice || !dpd->CheckRoutingValidity())
        return 0;
    // When there is a source but the user chose not to use it, no helper runs and the dialog opens
    // with just the sender filled in.
    const bool scanned = quelle && choice->second;
    if (scanned && !terminal.adressInfoPruefen(quelle->fieldByName("AdresseID").asInteger()))
        return 0;
    db::Table& p = dpd->TDPDPakete;
    // Guards run in reverse order, so an unsaved parcel is cancelled here before `freed` lets go
    // of the module that owns the table. After a saved parcel the table is in Browse and nothing
    // happens.
    const auto abandon = qScopeGuard([&p] {
        if (p.state() != db::State::Browse)
            p.cancel();
    });
    p.append();
    p.fieldByName("DPDMandantIDa").setValue(choice->first);
    // The recipient file takes precedence over a scanned source. A refused code shows its message,
    // and the capture goes on with an unfilled parcel.
    if (!empfaengerDatei.isEmpty()) {
        if (const auto fehler = EmpfaengerDateiFehler(empfaengerDatei))
            ui::showError(*fehler);
        else
            fromFile(*dpd, dm, empfaengerDatei);
    } else if (scanned) {
        fromSource(*dpd, dm, terminal, *quelle, quelleIstBeleg, mitBeleg);
    } else if (!quelle) {
        fromRemembered(*dpd, dm, terminal);
    }
    int captured = 0;
    bool allPrinted = false;
    // One turn for each parcel. With PaketAnzahl 3, parcels 1 and 2 each lead to a follow-up
    // parcel and another dialog, and parcel 3 ends the loop since 3 >= 3. A parcel counts as
    // captured once the dialog saved it, even if its label then fails to print.
    while (d.paket(*dpd)) {
        ++captured;
        noteShipping(*versand, *dpd, terminal);
        allPrinted = dpd->PrintEtikett();
        if (!allPrinted ||
            p.fieldByName("Paket").asInteger() >= p.fieldByName("PaketAnzahl").asInteger())
            break;
        if (!AppendFollowUpParcel(p)) {
            ui::showError(QStringLiteral("Fehler beim Kopieren der Versanddaten!"));
            allPrinted = false;
            break;
        }
        // Reset because another parcel is now pending: if the user cancels its dialog, the loop
        // ends with false and no mail goes out for a half-finished shipment.
        allPrinted = false;
    }
    // `p` still stands on the last parcel here, and its sender, address and document are what the
    // mail rules receive. Without a document both group and document are passed as -1.
    if (allPrinted && d.mail) {
        const int beleg = p.fieldByName("BelegID").asInteger();
        d.mail(beleg > 0 ? 2 : 3, p.fieldByName("DPDMandantIDa").asString(),
               p.fieldByName("AdresseID").asInteger(),
               p.fieldByName("AnsprechpartnerID").asInteger(),
               beleg > 0 ? p.fieldByName("BelegGruppeID").asInteger() : -1, beleg > 0 ? beleg : -1);
    }
    return captured;
}

}  // namespace vx::shipping::dpd
