/*
 * Resolves a print type to a form and a print definition and runs the print engine with them, once
 * or once per matching distribution entry. PrintBeleg works on the record TBelege stands on, and
 * for each output it loads the recipient, runs a check form where one is set up, shows the dialog
 * once and hands over to ausgeben, which writes the print job and starts the engine. The steps
 * share the OutputContext: AusgabeArt is the channel, Weiter decides whether to go on and
 * AusgabeOK tells how the last run ended. The recipient must be loaded before the job is written,
 * because jobAnlegen judges a mail job by it.
 */
#include "document_editor/AusgabeDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/TextTools.h"
#include "document_editor/AusgabeEmpfaenger.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <array>

namespace vx::beleg {

using documents::feld;

namespace {

// The contact forms by channel, with their quotes, and what an output on them did.
constexpr std::array<const char*, 4> kKontaktFormen = {"\"Post\"", "\"Fax\"", "\"PDF\"",
                                                       "\"eMail\""};
// Each text starts with the bracket that closes "(jene mit Kontakt-Form " in the closing message
// of PrintBeleg, so the two must be changed together.
constexpr std::array<const char*, 4> kErledigt = {") ausgedruckt", ") angefaxt",
                                                  ") als PDF extrahiert", ") angemailt"};

// The name goes by channel and not by contact form: channels 2 and 3 both select form 3, yet read
// "PDF" and "eMail". Outside 0 to 3 the text is empty instead of an access past the array.
QString kontaktFormName(int kanal) {
    return kanal >= 0 && kanal < 4 ? QString::fromLatin1(kKontaktFormen[size_t(kanal)]) : QString();
}

// A caption taken from data shows its ampersands as themselves.
QString alsTitel(QString text) {
    // Qt captions take a single ampersand as the mark of a shortcut letter, so "A & B" becomes "A
    // && B".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A client without a record or with an empty field gives an empty string, which PrintBeleg then
// reports as a form or definition that is not set up.
QString mandantFeld(TDatenModul& dm, const QString& name) {
    return dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID}, name).value(0).toString();
}

}  // namespace

QVariant AuftragsTypFeld(TDatenModul& dm, const QString& name) {
    db::Table& beleg = *dm.TBelege;
    // The lookup needs a current document; without one the result is the same invalid value as for
    // a document with no order type.
    if (!beleg.isOpen() || beleg.eof())
        return {};
    const QString typ = feld(beleg, "AuftragsTypIDa").asString();
    if (typ.isEmpty())
        return {};
    // The order types belong to the order module, whose data module this program does not
    // keep: a cursor of its own for the lookup.
    try {
        db::Table typen(*dm.database());
        // The folder comes from the document table, so the order types are read from the same data
        // folder as the document.
        typen.setFolder(beleg.folder());
        typen.setTableName(QStringLiteral("AuftragsTypen"));
        typen.open();
        return typen.lookup(QStringLiteral("IDa"), {typ}, name).value(0);
    } catch (const std::exception&) {
        // A table that cannot be opened counts as a field without a value, so an installation
        // without order types raises no error here.
        return {};
    }
}

// Everything above 1 ends at form 3, so PDF and mail serve the same distribution entries; zero and
// negative channels count as printer.
int KontaktFormFuerKanal(int kanal) {
    return kanal <= 0 ? 1 : kanal == 1 ? 2 : 3;
}

// An absent getter reads as empty fields. Form and definition may come back empty even for a known
// type, so the caller has to check both; nullopt is kept for a type outside 1 to 8.
std::optional<DruckTypQuelle> DruckTypQuelleVon(
    int drucktyp, int artId, const QString& alternativDruck,
    const std::function<QVariant(const QString&)>& mandant,
    const std::function<QVariant(const QString&)>& auftragsTyp) {
    const auto m = [&](const QString& name) {
        return mandant ? mandant(name).toString() : QString();
    };
    const auto a = [&](const QString& name) {
        return auftragsTyp ? auftragsTyp(name).toString() : QString();
    };
    DruckTypQuelle q;
    switch (drucktyp) {
        case 1: {
            // A contract's negative kind names no field.
            const QString art = artId > 0 ? QString::number(artId) : QString();
            // For kind 2 the client's fields "Formular2" and "Druck2" are read.
            q.titel = alsTitel(documents::BelegArtIDName(artId));
            q.formular = art.isEmpty() ? QString() : m(QStringLiteral("Formular") + art);
            // The alternative definition goes before the client's field, even for a kind that
            // names no field. The form has no such substitute.
            q.druck = !alternativDruck.isEmpty() ? alternativDruck
                      : art.isEmpty()            ? QString()
                                                 : m(QStringLiteral("Druck") + art);
            return q;
        }
        // The two bag types take no notice of alternativDruck. Their last member marks them as
        // bags, which PrintBeleg passes on as ctx_.TaschenDruck.
        case 2:
            return DruckTypQuelle{QStringLiteral("Gesamttasche"), m(QStringLiteral("FormularAT")),
                                  m(QStringLiteral("DruckAT")), true};
        case 3:
            return DruckTypQuelle{QStringLiteral("Einzeltasche"), m(QStringLiteral("FormularATE")),
                                  m(QStringLiteral("DruckATE")), true};
        default:
            break;
    }
    static const std::array<const char*, 5> kTitel = {
        "Bestätigung", "Tasche", "Korrekturbestätigung", "Korrekturtasche", "Etikett"};
    // This test must stay ahead of the array access below, which has just five titles for the
    // types 4 to 8.
    if (drucktyp < 4 || drucktyp > 8)
        return std::nullopt;
    // Type 5 gives n = 2: the fields "Formular2" and "Druck2" of the order type, and kTitel[1],
    // "Tasche", in the title.
    const int n = drucktyp - 3;
    q.titel = alsTitel(a(QStringLiteral("Bezeichnung"))) + QStringLiteral(" - ") +
              QString::fromUtf8(kTitel[size_t(n - 1)]);
    q.formular = a(QStringLiteral("Formular%1").arg(n));
    q.druck = a(QStringLiteral("Druck%1").arg(n));
    // Types 5 and 7 are the ones titled "Tasche" and "Korrekturtasche".
    q.tasche = drucktyp == 5 || drucktyp == 7;
    return q;
}

// Returns the check form, or an empty string, and overwrites `formular` when the definition has an
// alternative for the channel. It works on a cursor of its own, so index and range do not disturb
// the shared TDruckPositionen.
QString AusgabeDruck::pruefFormular(const QString& druck, QString& formular) {
    std::unique_ptr<db::Table> own;
    db::Table& eintraege = core::ownCursor(own, *dm_.TDruckPositionen);
    eintraege.setIndexName(QStringLiteral("DruckIdx"));
    eintraege.setRange({druck}, {druck});
    QString pruef;
    eintraege.first();
    // Just the first entry in index order can supply the check form, and its form record must
    // carry DateiAusgabe 1.
    if (!eintraege.eof()) {
        const QString erstes = feld(eintraege, "FormularIDa").asString();
        const QVariantList datei =
            dm_.TFormulare->lookup(QStringLiteral("IDa"), {erstes}, QStringLiteral("DateiAusgabe"));
        if (!erstes.isEmpty() && datei.value(0).toInt() == 1)
            pruef = erstes;
    }
    // Alternative forms are stored under a number counted down from 10: fax (1) looks for 9, PDF
    // (2) for 8 and mail (3) for 7.
    const int slot = 10 - ctx_.AusgabeArt;
    for (; !eintraege.eof(); eintraege.next()) {
        if (feld(eintraege, "Drucker").asInteger() != slot)
            continue;
        const QString alternativ = feld(eintraege, "FormularIDa").asString();
        // The first entry with the channel's number decides. If it names no form, the search ends
        // and the caller's form stays.
        if (alternativ.isEmpty())
            break;
        // An alternative that does not exist is reported, but the output goes on with the form the
        // caller passed in.
        if (dm_.TFormulare->lookup(QStringLiteral("IDa"), {alternativ}, QStringLiteral("IDa"))
                .isEmpty())
            core::ReportError(QStringLiteral("BelegFaxPDF"), QStringLiteral("AltForm"),
                              QStringLiteral("Alternatives Formular \"") + alternativ +
                                  QStringLiteral("\" des Drucks \"") +
                                  feld(eintraege, "Bezeichnung").asString() +
                                  QStringLiteral("\" nicht gefunden!"));
        else
            formular = alternativ;
        break;
    }
    return pruef;
}

bool AusgabeDruck::PrintBeleg(int drucktyp) {
    db::Table& beleg = *dm_.TBelege;
    // Both flags are reset before the first return, so a refused output does not leave the values
    // of the previous one behind.
    ctx_.Weiter = true;
    ctx_.TaschenDruck = false;
    // A contract is never output; without an engine nothing prints.
    if (!motor || !beleg.isOpen() || beleg.eof() || feld(beleg, "ID").isNull() ||
        feld(beleg, "GruppeID").asInteger() < 1)
        return false;
    const int gruppe = feld(beleg, "GruppeID").asInteger();
    // The channel the call started with. It selects the distribution entries and words the
    // messages, and the loop puts it back into the context after each distribution output.
    const int listenKanal = ctx_.AusgabeArt;
    const std::optional<DruckTypQuelle> q = DruckTypQuelleVon(
        drucktyp, feld(beleg, "ArtID").asInteger(), ctx_.AlternativDruck,
        [this](const QString& name) { return QVariant(mandantFeld(dm_, name)); }, auftragsTyp);
    if (!q) {
        ui::showError(QStringLiteral("Unbekannter Drucktyp %1").arg(drucktyp));
        return false;
    }
    ctx_.TaschenDruck = q->tasche;
    if (q->formular.isEmpty()) {
        ui::showError(QStringLiteral("Kein Formular für \"") + q->titel +
                      QStringLiteral("\" definiert!"));
        return false;
    }
    if (q->druck.isEmpty()) {
        ui::showError(QStringLiteral("Kein Druck für \"") + q->titel +
                      QStringLiteral("\" definiert!"));
        if (druckFehlt)
            druckFehlt(QString());
        return false;
    }
    db::Table& formulare = *dm_.TFormulare;
    // The locate checks that the form exists and also moves the shared table onto it; the
    // definition below is treated the same way.
    if (!formulare.locate(QStringLiteral("IDa"), {q->formular})) {
        ui::showError(QStringLiteral("Formular  \"") + q->formular +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    if (!dm_.TDruck->locate(QStringLiteral("IDa"), {q->druck})) {
        ui::showError(QStringLiteral("Druckdefinition  \"") + q->druck +
                      QStringLiteral("\" nicht gefunden!"));
        if (druckFehlt)
            druckFehlt(q->druck);
        return false;
    }
    QString formular = q->formular;
    // Printer output (channel 0) has neither a check form nor an alternative. `formular` may
    // change here, while q keeps the form that was set up.
    const QString pruef = ctx_.AusgabeArt > 0 ? pruefFormular(q->druck, formular) : QString();

    // The distribution entries of the channel's contact form.
    db::Table* verteiler = verteilerEintraege;
    int eintraege = 0;
    const int kontaktForm = KontaktFormFuerKanal(listenKanal);
    // Stays on the current entry if it already fits, so the loop must call next() before asking
    // again. It dereferences `verteiler` and may not be called without a table.
    const auto passend = [&] {
        while (!verteiler->eof() && feld(*verteiler, "KontaktForm").asInteger() != kontaktForm)
            verteiler->next();
        return !verteiler->eof();
    };
    if (ctx_.VerteilerDruck && ctx_.VerteilerEinzeln) {
        // One output for the entry the caller stands on, whatever its contact form.
        if (!verteiler || verteiler->isEmpty() || verteiler->eof())
            return false;
        eintraege = 1;
    } else if (ctx_.VerteilerDruck) {
        if (verteiler) {
            verteiler->setIndexName(QStringLiteral("BelegIdx"));
            verteiler->setRange({gruppe, feld(beleg, "ID").value()},
                                {gruppe, feld(beleg, "ID").value()});
            // Counts the document's entries of every contact form, not just the fitting ones: with
            // 5 entries, 3 of them fitting, the closing message can read "3 von 5".
            eintraege = int(verteiler->recordCount());
            verteiler->first();
        }
        if (!verteiler || !passend()) {
            ui::showInformation(QStringLiteral("Keine Verteiler-Adressen hat die Kontakt-Form ") +
                                kontaktFormName(listenKanal) + QLatin1Char('!'));
            return false;
        }
    }

    bool ergebnis = false, dialogFaellig = true;
    int gezaehlt = 0;
    // The print dialog may choose another form and definition for this call's outputs.
    DruckTypQuelle lauf = *q;
    // The body runs at least once. Without the distribution list, or with a single entry, the
    // condition ends the loop after that one output.
    do {
        int adresse = 0;
        // A fresh copy for each output, because LoadFaxEMailAdresse may replace the form for the
        // recipient at hand.
        QString form = formular;
        // Distribution outputs load the recipient on the printer channel too, since the same call
        // fills the address lines of the entry.
        if (ctx_.VerteilerDruck) {
            adresse = feld(*verteiler, "AdresseID").asInteger();
            empfaenger_.LoadFaxEMailAdresse(adresse,
                                            feld(*verteiler, "AnsprechpartnerID").asInteger(), form,
                                            1, 0, false, false);
        } else if (ctx_.AusgabeArt > 0) {
            // Archived files are offered for PDF alone, and the last argument asks for the
            // accounting number in document groups 4 and 5.
            const bool ablage = ctx_.AusgabeArt == 2 && dateiAblage && dateiAblage();
            adresse = feld(beleg, "AdresseID").asInteger();
            empfaenger_.LoadFaxEMailAdresse(adresse, feld(beleg, "AnprechpartnerID").asInteger(),
                                            form, 1, 0, ablage, gruppe == 4 || gruppe == 5);
        }
        // The check form runs ahead of the real one and without a print job. It can hold the
        // output back through ctx_.Weiter.
        if (ctx_.Weiter && ctx_.AusgabeArt > 0 && !pruef.isEmpty()) {
            if (!formulare.locate(QStringLiteral("IDa"), {pruef})) {
                ctx_.Weiter = false;
                core::ReportError(
                    QStringLiteral("BelegFaxPDF"), QStringLiteral("CheckFormLoad"),
                    QStringLiteral("Formular \"") + pruef + QStringLiteral("\" nicht gefunden!"));
            } else {
                motor->RunDruckDefinition(pruef, q->druck, ctx_);
            }
            // The check moved TFormulare onto its own form, so the table goes back to the form
            // that is to be printed.
            if (ctx_.Weiter && !formulare.locate(QStringLiteral("IDa"), {form})) {
                ctx_.Weiter = false;
                core::ReportError(
                    QStringLiteral("BelegFaxPDF"), QStringLiteral("PDF/Fax-FormLoad"),
                    QStringLiteral("Formular \"") + form + QStringLiteral("\" nicht gefunden!"));
            }
        }
        if (ctx_.Weiter && ctx_.MitDruckDialog && dialogFaellig) {
            const QString vorgeschlagen = form;
            ctx_.Weiter = motor->druckDialog(
                gruppe == 2
                    ? QStringLiteral("Auftragsbestätigung drucken")
                    : alsTitel(documents::BelegGruppeName(gruppe)) + QStringLiteral(" drucken"),
                form, lauf.druck);
            // A form chosen in the dialog becomes the one for the remaining distribution entries,
            // which are output without asking again; lauf.druck carries the chosen definition
            // along in the same way.
            if (form != vorgeschlagen)
                formular = form;
            dialogFaellig = false;
        }
        // ausgeben returns false for a mail address that is not plausible. Weiter stays true then,
        // so the list moves on to its next entry without counting this one.
        if (ctx_.Weiter && ausgeben(lauf, drucktyp, form, adresse)) {
            ++gezaehlt;
        }
        ergebnis = ctx_.Weiter && ctx_.AusgabeOK;
        if (ctx_.VerteilerDruck) {
            if (!ctx_.VerteilerEinzeln) {
                // Step off the finished entry first; passend() would otherwise stay on it and the
                // loop would not end.
                verteiler->next();
                passend();
            }
            ctx_.AusgabeArt = listenKanal;
        }
    } while (ctx_.VerteilerDruck && !ctx_.VerteilerEinzeln && ctx_.Weiter && !verteiler->eof());

    if (ctx_.VerteilerDruck && !ctx_.VerteilerEinzeln && ctx_.AusgabeOK)
        ui::showInformation(QStringLiteral("%1 von %2 Verteiler-Adressen (jene mit Kontakt-Form ")
                                .arg(gezaehlt)
                                .arg(eintraege) +
                            kontaktFormName(listenKanal) +
                            QString::fromLatin1(kErledigt[size_t(qBound(0, listenKanal, 3))]) +
                            QLatin1Char('.'));
    return ergebnis;
}

// The job is written before the mail address is tested, so a refused hand-off leaves a record too.
// A run that fails still returns true and stops the caller through ctx_.Weiter.
bool AusgabeDruck::ausgeben(const DruckTypQuelle& q, int drucktyp, const QString& formular,
                            int adresse) {
    db::Table& jobs = *dm_.TDruckJob;
    const bool kuvertix = ctx_.AusgabeArt == 3;
    const QVariant job = jobAnlegen(drucktyp, formular, adresse);
    ctx_.AusgabeOK = false;
    // The mail hand-off needs a plausible address: the job stays as failed and nothing prints.
    if (kuvertix && !core::IsValidEmail(ctx_.AusgabeEmpfaenger))
        return false;
    // Set just for outputs that reach the engine. The ID is invalid when the job could not be
    // saved; the document prints all the same.
    ctx_.LetzteDruckJobID = job;
    if (kuvertix)
        ctx_.KuvertixDateiAusgabe = true;
    // If the batch runner is already showing, the definition runs inside it directly; otherwise
    // the runner is opened around the same call, so two are not stacked.
    const auto lauf = [&] { return motor->RunDruckDefinition(formular, q.druck, ctx_); };
    const bool ok =
        motor->laufSichtbar()
            ? lauf()
            : motor->laufZeigen(q.titel + QLatin1Char(' ') + feld(*dm_.TBelege, "ID").asString(), 1,
                                lauf);
    ctx_.AusgabeOK = ok;
    if (!ok)
        ctx_.Weiter = false;
    // The job is looked up again by its ID, since the engine ran in between and the table need not
    // stand on it any more.
    if (job.isValid() && jobs.locate(QStringLiteral("ID"), {job})) {
        jobs.edit();
        // Status 1 moves on to 4 after a good run; any other value, such as one written during the
        // run, is left alone.
        if (ok && feld(jobs, "Status").asInteger() == 1)
            feld(jobs, "Status").setValue(4);
        if (!ok)
            feld(jobs, "ErrorCode").setValue(50);
        jobs.post();
    }
    return true;
}

// Sets the same error code as a failed run in ausgeben and leaves the status untouched. An invalid
// or vanished job is passed over silently.
void AusgabeDruck::jobGescheitert(const QVariant& job) {
    db::Table& jobs = *dm_.TDruckJob;
    if (!job.isValid() || !jobs.locate(QStringLiteral("ID"), {job}))
        return;
    jobs.edit();
    feld(jobs, "ErrorCode").setValue(50);
    jobs.post();
}

QVariant AusgabeDruck::jobAnlegen(int drucktyp, const QString& formular, int adresse) {
    db::Table& beleg = *dm_.TBelege;
    db::Table& jobs = *dm_.TDruckJob;
    try {
        jobs.append();
        feld(jobs, "LinkTable").setValue(30);
        feld(jobs, "LinkID").setValue(feld(beleg, "ID").value());
        feld(jobs, "LinkIDa").setValue(QStringLiteral("X"));
        feld(jobs, "LinkGruppeID").setValue(feld(beleg, "GruppeID").value());
        feld(jobs, "LinkBarcode").setValue(-1);
        feld(jobs, "DruckArt").setValue(ctx_.AusgabeArt);
        // FormularID takes the number of the print type, while FormularIDa takes the key of the
        // form.
        feld(jobs, "FormularID").setValue(drucktyp);
        feld(jobs, "FormularIDa").setValue(formular);
        // Printing without the distribution list passes 0, and the job then stays without an
        // address.
        if (adresse > 0)
            feld(jobs, "AdresseID").setValue(adresse);
        if (ctx_.AusgabeArt == 3) {
            const bool gueltig = core::IsValidEmail(ctx_.AusgabeEmpfaenger);
            // A plausible address gives status 1; any other gives status 10 with error code 51,
            // and ausgeben stops on the same test.
            feld(jobs, "Status").setValue(gueltig ? 1 : 10);
            if (!gueltig)
                feld(jobs, "ErrorCode").setValue(51);
        }
        jobs.post();
        // The ID is read after the post, when the record has been saved.
        return feld(jobs, "ID").value();
    } catch (const std::exception& e) {
        // A record left half entered would block the table for the next job, so it is dropped
        // before the error is reported.
        if (jobs.state() != db::State::Browse)
            jobs.cancel();
        core::ReportError(QStringLiteral("PrintBeleg"), QStringLiteral("TDruckJob"),
                          QString::fromUtf8(e.what()) +
                              QStringLiteral("|Die Tabelle DruckJob.DB muss repariert werden!"));
        return {};
    }
}

}  // namespace vx::beleg
