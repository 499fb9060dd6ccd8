/*
 * Outputs the current document of `TBelege` and, after a save, can book it as well. `BelegDrucken`
 * runs a chain of checks and questions that can each end the call, then fills the shared `ctx_`
 * and takes one of three routes: order bags, the prints of an order type or the plain document.
 * `ctx_.Weiter` is the common go-on flag: once a step clears it, the later prints are left out. A
 * successful output can raise the document's status to 2, and `PrintAfterSave` reads that status
 * when it decides about booking.
 */
#include "document_editor/AusgabeBeleg.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "document_editor/AusgabeDruck.h"
#include "document_editor/AusgabeWahl.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <array>

namespace vx::beleg {

using documents::feld;

namespace {

// Reads one field of the record with this ID. A null or closed table and an unknown ID all give an
// invalid `QVariant`, which callers turn into 0, false or an empty text, so they need no check of
// their own.
QVariant wertVon(db::Table* t, const QVariant& id, const QString& name) {
    if (!t || !t->isOpen())
        return {};
    return t->lookup(QStringLiteral("ID"), {id}, name).value(0);
}

QString mandantText(TDatenModul& dm, const QString& name) {
    return wertVon(dm.TMandanten, dm.Mandant.ID, name).toString();
}

// Clears the distribution switch and closes the entries the call opened, however it ends.
class VerteilerGuard {
public:
    VerteilerGuard(OutputContext& ctx, std::function<void()>& schliessen)
        : ctx_(ctx), schliessen_(schliessen) {}
    // Runs on every way out of the block, exceptions included. The entries are closed only if
    // `geoeffnet()` was called, so a run that got no table closes nothing, while the switch is
    // cleared in either case.
    ~VerteilerGuard() {
        if (offen_ && schliessen_)
            schliessen_();
        ctx_.VerteilerDruck = false;
    }
    void geoeffnet() { offen_ = true; }

private:
    OutputContext& ctx_;
    std::function<void()>& schliessen_;
    bool offen_ = false;
};

}  // namespace

// The status at which booking a document of this kind stops; kind 4, for example, ends at 8. The
// table is indexed by the kind itself, so entry 0 is just a filler. An unknown kind gives 0, which
// leaves the loop in `PrintAfterSave` nothing to do for a status of 0 or more.
int EndStatusVon(int artId) {
    static constexpr std::array<int, 14> kEnde = {0, 3, 3, 4, 8, 9, 9, 8, 8, 1, 3, 1, 7, 3};
    return artId >= 1 && artId <= 13 ? kEnde[size_t(artId)] : 0;
}

// Asks for confirmation when the recipient prefers another contact form than the one belonging to
// `kanal`; true means the output may go on. Groups 3, 4 and 5 are never asked about.
bool BelegAusgabe::kontaktFormBestaetigt(int kanal) {
    db::Table& b = *dm_.TBelege;
    const int gruppe = feld(b, "GruppeID").asInteger();
    if (gruppe == 3 || gruppe == 4 || gruppe == 5)
        return true;
    const QVariant kontakt = feld(b, "AnprechpartnerID").value();
    int form = 0;
    QString name, anrede;
    // Without a contact person the address itself supplies the preference. With one, it is read
    // only while the appointments switch is on and the table exists; otherwise `form` stays 0 and
    // no question follows.
    if (kontakt.toInt() <= 0) {
        const QVariant adresse = feld(b, "AdresseID").value();
        form = wertVon(dm_.TAdressen, adresse, QStringLiteral("KontaktForm")).toInt();
        name =
            core::JoinNameList(wertVon(dm_.TAdressen, adresse, QStringLiteral("Name1")).toString());
        anrede = wertVon(dm_.TAdressen, adresse, QStringLiteral("AnredeIDa")).toString();
    } else if (core::switches().System.Termine && dm_.TAnsprechpartner) {
        form = wertVon(dm_.TAnsprechpartner, kontakt, QStringLiteral("KontaktForm")).toInt();
        name = core::JoinNameList(
            wertVon(dm_.TAnsprechpartner, kontakt, QStringLiteral("Name")).toString());
        anrede = wertVon(dm_.TAnsprechpartner, kontakt, QStringLiteral("AnredeIDa")).toString();
    }
    if (form <= 0 || form == KontaktFormFuerKanal(kanal))
        return true;
    static const std::array<const char*, 4> kFormen = {"", "Post", "Fax", "eMail"};
    QString empfaenger = name;
    if (!anrede.isEmpty()) {
        const QVariantList text =
            dm_.TAnreden->lookup(QStringLiteral("IDa"), {anrede}, QStringLiteral("Anrede"));
        // A salutation key without a record is shown as it is, so the question still names the
        // recipient.
        empfaenger = (text.isEmpty() ? anrede : text.first().toString()) + QLatin1Char(' ') + name;
    }
    // `form` indexes an array of four names, so a value above 3 must not reach it and is shown as
    // an empty text.
    return ui::askYesNo(empfaenger + QStringLiteral(" bevorzugt die Kontakt-Form ") +
                        QString::fromLatin1(form <= 3 ? kFormen[size_t(form)] : "") +
                        QStringLiteral("!\rDennoch ausgeben?"));
}

// Returns true only when the document's output succeeded. `automatisch` leaves out the questions
// about the missing total and the distribution list and the display of the print choice, but the
// contact form and the missing order number are still asked about.
bool BelegAusgabe::BelegDrucken(int kanal, bool automatisch) {
    db::Table& b = *dm_.TBelege;
    if (!druck_.motor || !b.isOpen() || b.eof() || feld(b, "GruppeID").isNull())
        return false;
    if (!core::SetLastMandant(dm_, false))
        return false;
    if (!kontaktFormBestaetigt(kanal))
        return false;
    const TDatenModulIni* ini = DatenModulIni();
    // Channel 3 depends on a directory flag in the settings; settings that are not loaded count as
    // not ready.
    if (kanal == 3 && (!ini || !ini->KuvertixVerzeichnisOK))
        return false;
    const int gruppe = feld(b, "GruppeID").asInteger();
    if (!automatisch && (gruppe == 4 || gruppe == 5) && !feld(b, "Summendruck").asBoolean() &&
        !ui::askYesNo(QStringLiteral("Sind Sie sicher, dass Sie die ") +
                      documents::BelegGruppeName(gruppe) +
                      QStringLiteral(" ohne Summe drucken wollen?")))
        return false;
    if (adressInfoPruefen && !adressInfoPruefen(feld(b, "AdresseID").asInteger(), gruppe))
        return false;
    if (core::switches().System.AufTypen && (gruppe == 2 || gruppe == 10)) {
        const db::Field* nummer = b.findField(QStringLiteral("AuftragsTypNummer"));
        if (nummer && nummer->asBoolean() && feld(b, "Status").asInteger() < 3 &&
            feld(b, "Auftragsnummer").isNull() &&
            !ui::askYesNo(QStringLiteral("Der Beleg ist noch nicht gebucht und hat daher noch "
                                         "keine Auftragsnummer!\rDennoch jetzt drucken?")))
            return false;
    }
    ctx_.AusgabeArt = kanal;
    // A print choice that is still on screen belongs to an earlier call, so a second output must
    // not start over it.
    if (druckWahl && druckWahl->sichtbar())
        return false;

    // The invoice copies of the recipient: the purchasing association, else the address. A
    // missing one is only logged; the output goes on without copies.
    const bool verband = feld(b, "EKVBID").asInteger() > 0 && feld(b, "BelegAnEKVB").asBoolean();
    // The association takes the place of the address only if it is set and the document goes to
    // it: with `EKVBID` 12 and `BelegAnEKVB` true, the copy settings come from address 12.
    const QVariant kopieVon = verband ? feld(b, "EKVBID").value() : feld(b, "AdresseID").value();
    bool kopie = false;
    QString optionen;
    if (dm_.TAdressen->lookup(QStringLiteral("ID"), {kopieVon}, QStringLiteral("ID")).isEmpty()) {
        core::ReportError(
            QStringLiteral("BelegDrucken"),
            feld(b, "GruppeID").asString() + QLatin1Char('-') + feld(b, "ID").asString(),
            (verband ? QStringLiteral("Fehler beim Laden von Rechnungs-Kopie für EKVB ")
                     : QStringLiteral("Fehler beim Laden von Rechnungs-Kopie für "
                                      "Adresse ")) +
                kopieVon.toString(),
            true);
    } else {
        kopie = wertVon(dm_.TAdressen, kopieVon, QStringLiteral("RechnungsKopie")).toBool();
        optionen = wertVon(dm_.TAdressen, kopieVon, QStringLiteral("DruckOptionen")).toString();
    }
    if (rechnungsKopie)
        rechnungsKopie(kopie, optionen);
    // The print forms see every address.
    dm_.TAdressen->setFiltered(false);
    dm_.TAdressen->cancelRange();
    // Has to be set anew for each output, because a cancelled run leaves the flag false.
    ctx_.Weiter = true;

    const int anzahl = feld(b, "VerteilerAnzahl").asInteger();
    // The operands run from left to right, so the user is asked only when the switch is on, the
    // call is not automatic, the channel is not 2 and the list has at least one address.
    ctx_.VerteilerDruck =
        core::switches().System.Verteiler && !automatisch && kanal != 2 && anzahl > 0 &&
        ui::askYesNo(QStringLiteral("Der Beleg hat einen Verteiler mit %1 Adressen. Soll dieser "
                                    "für die Ausgabe verwendet werden?")
                         .arg(anzahl));
    bool ergebnis = false;
    {
        // The block ends before `gedrucktSetzen`, so the entries are already closed when that
        // method asks its question or posts the document.
        VerteilerGuard guard(ctx_, verteilerSchliessen);
        if (ctx_.VerteilerDruck) {
            db::Table* eintraege = verteilerOeffnen ? verteilerOeffnen() : nullptr;
            // If the user wanted the list but it cannot be opened, nothing is printed at all,
            // rather than a single copy for the main recipient.
            ctx_.Weiter = eintraege != nullptr;
            if (eintraege)
                guard.geoeffnet();
            druck_.verteilerEintraege = eintraege;
        }
        if (ctx_.Weiter) {
            // The dialog is offered only for channel 0, to users who may edit print data, and not
            // while the engine shows a run.
            ctx_.MitDruckDialog = kanal == 0 && core::BenutzerRechte().DruckdatenBearbeiten &&
                                  !druck_.motor->laufSichtbar();
            const bool liste = ctx_.VerteilerDruck;
            // Bags need group 2 on channel 0 without a distribution list, and either the edition
            // switch or one complete pair of print definition and form. A client with `DruckAT`
            // but no `FormularAT` does not qualify through that pair.
            const bool taschen = kanal == 0 && !liste && gruppe == 2 &&
                                 (core::switches().EditionSorvanta ||
                                  (!mandantText(dm_, QStringLiteral("DruckAT")).isEmpty() &&
                                   !mandantText(dm_, QStringLiteral("FormularAT")).isEmpty()) ||
                                  (!mandantText(dm_, QStringLiteral("DruckATE")).isEmpty() &&
                                   !mandantText(dm_, QStringLiteral("FormularATE")).isEmpty()));
            // Both order routes report success through `ergebnis`. Their return value only says
            // whether the run could go on and is not used here.
            if (taschen)
                auftragsTaschen(automatisch, ergebnis);
            else if (kanal == 0 && !liste && core::switches().EditionAuftrag &&
                     (gruppe == 2 || gruppe == 10))
                auftragsTypDrucke(automatisch, ergebnis);
            else
                ergebnis = druck_.PrintBeleg(1) && ctx_.Weiter;
        }
        druck_.verteilerEintraege = nullptr;
    }
    if (ergebnis)
        gedrucktSetzen(kanal);
    return ergebnis;
}

void BelegAusgabe::gedrucktSetzen(int kanal) {
    db::Table& b = *dm_.TBelege;
    // A document already at 2 or higher keeps its status, so a reprint never sets a booked one
    // back.
    if (feld(b, "Status").asInteger() >= 2)
        return;
    if (kanal == 2) {
        const TDatenModulIni* ini = DatenModulIni();
        const int modus = ini ? ini->Belege.PDFSetztGedruckt : 1;
        // For channel 2 the setting decides: 1 marks the document silently, 2 asks first, and
        // other values leave the status alone. Without loaded settings 1 applies.
        if (modus != 1 &&
            (modus != 2 || !ui::askYesNo(QStringLiteral("Beleg auf \"gedruckt\" setzen?"))))
            return;
    }
    b.edit();
    try {
        feld(b, "Status").setValue(2);
        b.post();
    } catch (...) {
        // A failed post can leave the table in edit state. The change is dropped before the
        // exception goes on, so that later steps do not meet a half-edited document.
        if (b.state() != db::State::Browse)
            b.cancel();
        throw;
    }
}

// Prints the document and its bags as ticked in the choice: entry 0 is the document, 1 the overall
// bag, 2 the single bags. In an automatic run the ticks set by `vorbereiten` hold without being
// shown.
bool BelegAusgabe::auftragsTaschen(bool automatisch, bool& ergebnis) {
    if (!druckWahl || !druckWahl->vorbereiten(1) || (!automatisch && !druckWahl->zeigen()))
        return false;
    const std::array<bool, 6> wahl = druckWahl->angehakt();
    if (wahl[0]) {
        ergebnis = druck_.PrintBeleg(1) && ctx_.Weiter;
        if (!ctx_.Weiter)
            return false;
    }
    const bool gesamt = wahl[1], einzeln = wahl[2];
    if (!gesamt && !einzeln)
        return true;
    const QString druckAT = mandantText(dm_, QStringLiteral("DruckAT"));
    const QString druckATE = mandantText(dm_, QStringLiteral("DruckATE"));
    const QString formAT = mandantText(dm_, QStringLiteral("FormularAT"));
    const QString formATE = mandantText(dm_, QStringLiteral("FormularATE"));
    const auto fehler = [](const char* text) {
        ui::showError(QString::fromUtf8(text));
        return false;
    };
    // With both bags ticked the run uses the definition for single bags, so the one for the
    // overall bag is required only when that bag is printed alone. The forms are required for each
    // ticked bag.
    if (gesamt && !einzeln && druckAT.isEmpty())
        return fehler("Kein Druck für Gesamttasche definiert!");
    if (einzeln && druckATE.isEmpty())
        return fehler("Kein Druck für Einzeltaschen definiert!");
    if (gesamt && formAT.isEmpty())
        return fehler("Kein Formular für Gesamttasche definiert!");
    if (einzeln && formATE.isEmpty())
        return fehler("Kein Formular für Einzeltaschen definiert!");
    db::Table& formulare = *dm_.TFormulare;
    ctx_.Weiter = true;
    QString formular;
    if (gesamt) {
        if (!formulare.locate(QStringLiteral("IDa"), {formAT})) {
            ui::showError(QStringLiteral("Formular \"") + formAT +
                          QStringLiteral("\" für Gesamttasche nicht gefunden!"));
            ctx_.Weiter = false;
        }
        formular = formAT;
    }
    if (ctx_.Weiter && einzeln) {
        if (!formulare.locate(QStringLiteral("IDa"), {formATE})) {
            ui::showError(QStringLiteral("Formular \"") + formATE +
                          QStringLiteral("\" für Einzeltasche nicht gefunden!"));
            ctx_.Weiter = false;
        }
        // Replaces the overall bag's form when both are ticked; by then both forms have been
        // looked up.
        formular = formATE;
    }
    if (!ctx_.Weiter)
        return false;
    const QString druck = einzeln ? druckATE : druckAT;
    if (!dm_.TDruck->locate(QStringLiteral("IDa"), {druck}))
        return fehler(qPrintable(QStringLiteral("Druckdefinition  \"") + druck +
                                 QStringLiteral("\" nicht gefunden!")));
    ctx_.TaschenDruck = true;
    DruckMotor& motor = *druck_.motor;
    // Both bags print their own forms: the dialog offers no form to choose.
    QString dialogFormular = gesamt && einzeln ? QString() : formular;
    QString laufDruck = druck;
    // Without the dialog the flag is true at once. The dialog works on `dialogFormular` and
    // `laufDruck`, separate copies, so the preset form survives when it hands back an empty one.
    ctx_.Weiter =
        !ctx_.MitDruckDialog ||
        motor.druckDialog(QStringLiteral("Auftrags-Tasche drucken"), dialogFormular, laufDruck);
    if (!ctx_.Weiter)
        return false;
    if (!dialogFormular.isEmpty())
        formular = dialogFormular;
    // The action is 7 for the overall bag, 8 for single bags and 9 for both; the job's form id
    // follows as 2, 9 or 10. Action 9 stores no form name, since two forms are involved.
    const int aktion = gesamt && einzeln ? 9 : gesamt ? 7 : 8;
    const int formularId = aktion == 7 ? 2 : aktion == 8 ? 9 : 10;
    // The job is created before printing, so that a failed run has a record to mark with
    // `jobGescheitert`.
    const QVariant job = druck_.jobAnlegen(formularId, aktion == 9 ? QString() : formular, 0);
    ctx_.LetzteDruckJobID = job;
    const bool ok = motor.taschenDrucken(
        QStringLiteral("Auftrags-Taschen ") + feld(*dm_.TBelege, "ID").asString(), aktion, formular,
        laufDruck, ctx_);
    if (!ok)
        ctx_.Weiter = false;
    // A document that was already printed keeps its success. If it came out and the bags then
    // fail, `ergebnis` stays true and the document can still be marked as printed, while the
    // return value is false.
    if (!ergebnis)
        ergebnis = ctx_.Weiter;
    if (!ctx_.Weiter)
        druck_.jobGescheitert(job);
    return ctx_.Weiter;
}

// Prints up to six ticked outputs in a fixed order. Only the first one writes `ergebnis`, so
// ticking just the others does not lead to the document being marked as printed.
bool BelegAusgabe::auftragsTypDrucke(bool automatisch, bool& ergebnis) {
    const QString typ = feld(*dm_.TBelege, "AuftragsTypIDa").asString();
    const auto typFeld = [this](const char* name) {
        return druck_.auftragsTyp ? druck_.auftragsTyp(QString::fromLatin1(name)).toString()
                                  : QString();
    };
    // The document names a type, but its record supplies no key: the forms could not be chosen, so
    // the run stops before the choice is shown.
    if (!typ.isEmpty() && typFeld("IDa").isEmpty()) {
        ui::showError(QStringLiteral("Auftrags-Typ \"") + typ +
                      QStringLiteral("\" nicht gefunden!"));
        ctx_.Weiter = false;
        return false;
    }
    if (!druckWahl || !druckWahl->vorbereiten(2) || (!automatisch && !druckWahl->zeigen()))
        return false;
    const std::array<bool, 6> wahl = druckWahl->angehakt();
    const bool mitTyp = !typ.isEmpty();
    db::Table& positionen = *dm_.TBelegPositionen;
    // Prints once for each position by moving the cursor of the positions table, and stops as soon
    // as `ctx_.Weiter` is cleared.
    const auto jePosition = [&](int drucktyp) {
        for (positionen.first(); ctx_.Weiter && !positionen.eof(); positionen.next())
            druck_.PrintBeleg(drucktyp);
    };
    // A type with its own `Formular1` prints as kind 4, otherwise the standard kind 1 is used. The
    // third tick works alike with `Formular2` and the kinds 5 and 3.
    if (wahl[0] && ctx_.Weiter)
        ergebnis =
            druck_.PrintBeleg(mitTyp && !typFeld("Formular1").isEmpty() ? 4 : 1) && ctx_.Weiter;
    if (wahl[1] && ctx_.Weiter)
        druck_.PrintBeleg(2);
    if (wahl[2] && ctx_.Weiter)
        jePosition(mitTyp && !typFeld("Formular2").isEmpty() ? 5 : 3);
    if (wahl[3] && ctx_.Weiter)
        druck_.PrintBeleg(6);
    if (wahl[4] && ctx_.Weiter)
        druck_.PrintBeleg(7);
    if (wahl[5] && ctx_.Weiter)
        jePosition(8);
    return ctx_.Weiter;
}

// `wahl` 2 prints, 3 books and 4 does both. `option` counts from 1 and the channels from 0, so
// option 1 prints on channel 0.
void BelegAusgabe::PrintAfterSave(int wahl, int option) {
    db::Table& b = *dm_.TBelege;
    if (!b.isOpen() || b.eof())
        return;
    const int gruppe = feld(b, "GruppeID").asInteger();
    const QVariant id = feld(b, "ID").value();
    const bool auftrag = gruppe == 2;
    const bool drucken = wahl == 2 || wahl == 4;
    // Printing and booking may move or close the table. Group and ID are compared before going on,
    // so that no other document is booked or printed by mistake.
    const auto derselbe = [&] {
        return b.isOpen() && !b.eof() && feld(b, "GruppeID").asInteger() == gruppe &&
               feld(b, "ID").value() == id;
    };
    if (drucken && !auftrag)
        BelegDrucken(option - 1, true);
    // With 4, a document other than an order is booked only if its status is above 1 after
    // printing, so a new one whose output was cancelled stays unbooked. Orders are not printed yet
    // at this point and pass without that test.
    if (belegBuchen &&
        (wahl == 3 || (wahl == 4 && (feld(b, "Status").asInteger() > 1 || auftrag)))) {
        // Booked step by step up to the kind's final status; a step that changes nothing ends.
        const int ende = EndStatusVon(feld(b, "ArtID").asInteger());
        // Kind 3 ends at 4: from status 2 the loop books to 3, then to 4, and stops. If the second
        // call left the status at 3, the comparison below would end the loop instead of repeating
        // the call forever.
        for (int status = feld(b, "Status").asInteger(); derselbe() && status < ende;) {
            belegBuchen(true);
            if (!derselbe())
                break;
            const int neu = feld(b, "Status").asInteger();
            if (neu == status)
                break;
            status = neu;
        }
    }
    // Orders are booked first, so that they carry their order number when printed.
    if (drucken && auftrag && derselbe())
        BelegDrucken(option - 1, true);
}

}  // namespace vx::beleg
