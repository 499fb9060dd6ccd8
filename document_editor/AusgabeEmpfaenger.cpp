/*
 * Finds the fax number or mail address an output goes to, lets the user confirm or change it and
 * offers to store a changed one. LoadFaxEMailAdresse is the entry: it takes the channel from
 * ctx_.AusgabeArt and leaves the recipient, the chosen options and Weiter in the same context for
 * the print step that follows. Lookups use cursors of their own, so the screens' tables do not
 * move; saving goes through the shared tables, with their views taken off under a guard. A
 * recipient passes through EmpfaengerBereinigen before it is stored in the context or compared.
 */
#include "document_editor/AusgabeEmpfaenger.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/protocol/FieldProtocol.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QDate>

namespace vx::beleg {

using documents::feld;

namespace {

// The word for messages: every channel but fax speaks of a mail address, PDF included.
QString wort(int kanal) {
    return kanal == 1 ? QStringLiteral("Fax-Nummer") : QStringLiteral("eMail-Adresse");
}

// Addresses and contacts use the same field names, so one name serves both tables. With the prefix
// "Buchhaltung" it becomes "BuchhaltungFax" or "BuchhaltungEMail" at the address.
QString feldName(int kanal) {
    return kanal == 1 ? QStringLiteral("Fax") : QStringLiteral("EMail");
}

// A cursor of its own on `like`'s table, standing on the record with this ID; nullptr when
// there is none.
std::unique_ptr<db::Table> suchen(const db::Table* like, const QVariant& id) {
    if (!like || !like->isOpen() || id.isNull() || !id.isValid())
        return nullptr;
    std::unique_ptr<db::Table> own;
    db::Table& t = core::ownCursor(own, *like);
    if (!t.locate(QStringLiteral("ID"), {id}))
        return nullptr;
    // The returned pointer owns the cursor; `t` refers to the same table and ends with it.
    return own;
}

// `t` freed of the views its screen put on it and moved onto the record with this ID.
bool freiAuf(db::Table& t, int id) {
    // A master link, filter or range could hide the record from the locate, so all of them go
    // first. Callers create their ViewGuard before this call, while the view is still in place.
    t.setMasterSource(nullptr);
    t.setFilterRecord({});
    t.setFiltered(false);
    t.cancelRange();
    return t.locate(QStringLiteral("ID"), {id});
}

// Cancelling makes sense just for an open edit; a table back in Browse state has nothing to drop.
void verwerfen(db::Table& t) {
    if (t.state() != db::State::Browse)
        t.cancel();
}

}  // namespace

// Control characters and Unicode line breaks are removed without a space in their place, so a
// number pasted over two lines, "1234" and "56", becomes "123456".
QString EmpfaengerBereinigen(const QString& text, int kanal) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            continue;
        out += c;
    }
    // Trimming comes before the cut, so leading blanks do not use up the limit of 25 characters
    // for fax and 50 for the other channels.
    return out.trimmed().left(kanal == 1 ? 25 : 50);
}

// The text is put together from parts: each branch ends with "kann" or "kann sie", and the shared
// ending supplies the rest of the sentence. A changed branch must still fit that ending.
QString FaxPdfHilfeText(const FaxPdfAnfrage& a, bool feldLeer) {
    const QString wort =
        a.kanal == 1 ? QStringLiteral("Faxnummer") : QStringLiteral("eMail-Adresse");
    // Without an address there is no origin to name and nowhere to save, so a plain request to
    // confirm is enough.
    if (!a.adresseGegeben)
        return QStringLiteral("Bestätigen Sie die ") + wort + u'.';
    // For a fax number from the accounting field this reads "Die Faxnummer der Buchhaltung wurde
    // der Adresse entnommen".
    const QString herkunft =
        QStringLiteral("Die ") + wort +
        (a.ausBuchhaltung ? QStringLiteral(" der Buchhaltung") : QString()) +
        QStringLiteral(" wurde ") +
        (a.kontaktMitWert ? QStringLiteral("dem Ansprechpartner") : QStringLiteral("der Adresse")) +
        QStringLiteral(" entnommen");
    QString text;
    // Mail needs a recipient, so an empty field is worded as a duty there. For fax and PDF the
    // value is optional and goes to the clipboard.
    if (a.kanal == 3 && feldLeer)
        text = QStringLiteral("Sie müssen in das Feld eine ") + wort +
               QStringLiteral(" eintragen. Diese kann");
    else if (a.kanal == 3)
        text = herkunft + QStringLiteral(". Wenn Sie diese hier ändern, kann sie");
    else if (feldLeer)
        text = QStringLiteral("Wenn Sie in das Feld eine ") + wort +
               QStringLiteral(" eintragen, wird diese in die Zwischenablage kopiert und kann");
    else
        text = herkunft + QStringLiteral(
                              " und wird in die Zwischenablage kopiert. Wenn Sie "
                              "diese hier ändern, kann sie");
    // A number of the accounting contact is kept at the address only.
    return text + QStringLiteral(" auf Wunsch bei der Adresse ") +
           (a.kontaktGefunden && !a.ausBuchhaltung ? QStringLiteral("oder beim Ansprechpartner ")
                                                   : QString()) +
           QStringLiteral("gespeichert werden.");
}

// Channels other than fax and PDF get the default options, with none of the settings applied.
FaxPdfOptionen FaxPdfOptionenFuer(int kanal, const FaxPdfEinstellungen& e) {
    FaxPdfOptionen o;
    if (kanal != 1 && kanal != 2)
        return o;
    // One number holds two facts: -1 hides the option, 0 shows it unticked and 1 shows it ticked.
    // An empty caption falls back to the standard one.
    o.agb = {e.agb > -1, e.agb > 0,
             e.agbText.isEmpty() ? QStringLiteral("AGBs mitschicken") : e.agbText};
    o.dateiBeleg = {true, e.dateiBeleg > 0, QStringLiteral("Beleg")};
    for (size_t i = 0; i < 3; ++i) {
        // A free choice needs a caption as well as a value above -1. It starts ticked at exactly
        // 1, so a 2 would be shown but unticked.
        const bool sichtbar = !e.auswahlText[i].isEmpty() && e.auswahl[i] > -1;
        o.auswahl[i] = {sichtbar, sichtbar && e.auswahl[i] == 1, e.auswahlText[i]};
    }
    return o;
}

// Both conditions must hold: the right to the address module, and a program that is not running
// read-only.
bool DarfAdressenSchreiben() {
    return core::BenutzerRechte().ModulAdressen && !core::NurLesen();
}

// `modus` 1 asks the user and reports missing records, 2 asks just when no recipient was found,
// and other values never ask. `formular` goes in as the proposal and may come back as the user's
// choice.
void AusgabeEmpfaenger::LoadFaxEMailAdresse(int adresseId, int ansprechpartnerId, QString& formular,
                                            int modus, int formularTyp, bool dateiAblage,
                                            bool buchhaltung) {
    const int kanal = ctx_.AusgabeArt;
    const QString name = feldName(kanal);
    // A distribution entry becomes printable only when its address is found.
    ctx_.Weiter = !ctx_.VerteilerDruck;
    // Recipient and options are cleared before the search, so nothing of the previous output can
    // reach this one if the search finds nothing or is cancelled.
    ctx_.AusgabeEmpfaenger.clear();
    ctx_.AGBMitschicken = false;
    ctx_.ManualChoices = {};
    // Address lines are rebuilt for distribution entries alone; for any other output the context
    // keeps the lines it has.
    if (ctx_.VerteilerDruck) {
        ctx_.AdressZeilen.fill(QString());
        ctx_.AdressLandText.clear();
    }
    db::Table& beleg = *dm_.TBelege;

    // When the document goes to the address in EKVBID, that address's number is taken as found: no
    // dialog, no offer to save, and it may be empty. Distribution entries and calls without a
    // document skip this branch.
    if (!ohneBeleg && !ctx_.VerteilerDruck && feld(beleg, "EKVBID").asInteger() > 0 &&
        feld(beleg, "BelegAnEKVB").asBoolean()) {
        if (auto verband = suchen(dm_.TAdressen, feld(beleg, "EKVBID").value()))
            ctx_.AusgabeEmpfaenger = EmpfaengerBereinigen(feld(*verband, name).asString(), kanal);
    } else {
        std::unique_ptr<db::Table> kontakt;
        bool kontaktMitWert = false;
        // The contact's own value goes first; the address fills in below when the contact has
        // none.
        if (ansprechpartnerId > 0) {
            kontakt = suchen(dm_.TAnsprechpartner, ansprechpartnerId);
            if (kontakt) {
                ctx_.AusgabeEmpfaenger =
                    EmpfaengerBereinigen(feld(*kontakt, name).asString(), kanal);
                kontaktMitWert = !ctx_.AusgabeEmpfaenger.isEmpty();
            } else if (ctx_.VerteilerDruck && modus == 1) {
                // The message does not end the search: the address can still supply the recipient,
                // and the entry prints without a contact line.
                ui::showError(QStringLiteral("Ansprechpartner zu Verteiler-Adresse Nummer %1 nicht "
                                             "gefunden!")
                                  .arg(adresseId));
            }
        }
        bool ausBuchhaltung = false;
        // A distribution entry needs the address even when the contact already gave a value,
        // because the address lines come from it and Weiter is still false.
        if (ctx_.AusgabeEmpfaenger.isEmpty() || ctx_.VerteilerDruck) {
            std::unique_ptr<db::Table> adresse = suchen(dm_.TAdressen, adresseId);
            if (!adresse) {
                if (modus == 1)
                    ui::showError(
                        QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(adresseId));
            } else {
                if (ctx_.AusgabeEmpfaenger.isEmpty()) {
                    // The accounting field is used just when the caller asks for it and it is
                    // filled; otherwise the general field of the address applies.
                    const QString konto = EmpfaengerBereinigen(
                        feld(*adresse, "Buchhaltung" + name).asString(), kanal);
                    ausBuchhaltung = buchhaltung && !konto.isEmpty();
                    ctx_.AusgabeEmpfaenger =
                        ausBuchhaltung
                            ? konto
                            : EmpfaengerBereinigen(feld(*adresse, name).asString(), kanal);
                }
                if (ctx_.VerteilerDruck) {
                    adressZeilenFuellen(adresseId, kontakt.get());
                    ctx_.Weiter = true;
                }
            }
        }
        // Going through the whole list runs without a dialog per entry; a single chosen entry is
        // confirmed like a normal output.
        const bool ganzeListe = ctx_.VerteilerDruck && !ctx_.VerteilerEinzeln;
        if (kanal > 0 && (modus == 1 || (modus == 2 && ctx_.AusgabeEmpfaenger.isEmpty())) &&
            !ganzeListe) {
            FaxPdfAnfrage a;
            a.kanal = kanal;
            a.adresseText = dienste_.adresseText ? dienste_.adresseText(adresseId) : QString();
            a.ansprechpartner =
                kontakt ? core::JoinNameList(feld(*kontakt, "Name").asString()) : QString();
            a.empfaenger = ctx_.AusgabeEmpfaenger;
            // Without a proposed form the user must be able to pick one, even without the right to
            // edit print data.
            a.formularWahl = core::BenutzerRechte().DruckdatenBearbeiten || formular.isEmpty();
            a.formular = formular;
            a.formularTyp = formularTyp;
            a.kontaktGefunden = bool(kontakt);
            a.ausBuchhaltung = ausBuchhaltung;
            a.dateiAblage = dateiAblage;
            a.adresseGegeben = adresseId > 0;
            a.kontaktMitWert = kontaktMitWert;
            db::Table& formulare = *dm_.TFormulare;
            // A filter left on the shared table could hide the form and make it look missing.
            formulare.setFilterRecord({});
            formulare.setFiltered(false);
            const bool fehlt =
                !formular.isEmpty() && !formulare.locate(QStringLiteral("IDa"), {formular});
            // A missing form stops fax and PDF before the dialog. Mail still opens it, where
            // another form can come back in the answer.
            if (fehlt && kanal != 3) {
                ctx_.Weiter = false;
                core::ReportError(QStringLiteral("BelegFaxPDF"), QStringLiteral("LoadFaxEMail"),
                                  QStringLiteral("Formular \"") + formular +
                                      QStringLiteral("\" nicht gefunden!"));
            } else {
                // With no dialog installed the answer is empty, which counts as cancelled: nothing
                // is output.
                const std::optional<FaxPdfAntwort> antwort =
                    dienste_.dialog ? dienste_.dialog->zeigen(a) : std::nullopt;
                if (!antwort) {
                    ctx_.Weiter = false;
                } else {
                    // The archived files are exported if they were offered and the user left the
                    // document option ticked.
                    if (dateiAblage && antwort->beleg && dienste_.ablageExportieren)
                        dienste_.ablageExportieren();
                    // An empty form in the answer means no choice was made, and the proposal
                    // stays.
                    if (!antwort->formular.isEmpty())
                        formular = antwort->formular;
                    ctx_.AblageExportBeleg = antwort->beleg;
                    ctx_.AblageExportArtikel = antwort->artikel;
                    ctx_.AGBMitschicken = antwort->agb;
                    ctx_.ManualChoices = antwort->auswahl;
                    const QString neu = EmpfaengerBereinigen(antwort->empfaenger, kanal);
                    // Both sides have been cleaned the same way, so a blank typed after the number
                    // does not count as a change and brings up no question.
                    if (neu != ctx_.AusgabeEmpfaenger) {
                        ctx_.AusgabeEmpfaenger = neu;
                        // The contact's ID is passed on if its record was found, otherwise 0, so a
                        // save never aims at a missing contact.
                        if (adresseId > 0)
                            speichernAnbieten(adresseId, kontakt ? ansprechpartnerId : 0,
                                              bool(kontakt), buchhaltung);
                    }
                }
            }
        }
    }

    // Fax and PDF leave the recipient in the clipboard; mail and printer do not touch it. A
    // failure is told to the user but leaves Weiter as it is, and during a run through the whole
    // list it is not even shown.
    if (ctx_.Weiter && (kanal == 1 || kanal == 2) && !ctx_.AusgabeEmpfaenger.isEmpty()) {
        const bool ok =
            dienste_.zwischenablage && dienste_.zwischenablage->textSetzen(ctx_.AusgabeEmpfaenger);
        if (!ok && !(ctx_.VerteilerDruck && !ctx_.VerteilerEinzeln))
            ui::showError(QStringLiteral("Fehler beim Schreiben der ") + wort(kanal) +
                          QStringLiteral(" in die Zwischenablage!"));
    }
}

// Takes the address lines from the installed service and then fits the contact in. Without a
// contact, or in document groups 4, 5 and 9, the lines stay as the service gave them.
void AusgabeEmpfaenger::adressZeilenFuellen(int adresseId, db::Table* kontakt) {
    if (dienste_.adressZeilen)
        ctx_.AdressZeilen = dienste_.adressZeilen(adresseId, ctx_.AdressLandText);
    const int gruppe = feld(*dm_.TBelege, "GruppeID").asInteger();
    if (!kontakt || gruppe == 4 || gruppe == 5 || gruppe == 9)
        return;
    // The line grows from the client's lead text, the salutation and the name, each with its
    // blank: "zu Händen" and "Frau" give "zu Händen Frau " before the name. Empty parts add no
    // blank.
    QString zeile;
    const QString vor = dm_.TMandanten
                            ->lookup(QStringLiteral("ID"), {dm_.Mandant.ID},
                                     QStringLiteral("TextVorAnsprechpartner"))
                            .value(0)
                            .toString();
    if (!vor.isEmpty())
        zeile = vor + QLatin1Char(' ');
    const QString anredeId = feld(*kontakt, "AnredeIDa").asString();
    if (!anredeId.isEmpty()) {
        const QVariantList anrede =
            dm_.TAnreden->lookup(QStringLiteral("IDa"), {anredeId}, QStringLiteral("Anrede"));
        // A salutation key without a record is reported, and the line goes on with the name alone.
        if (anrede.isEmpty()) {
            core::ReportError(QStringLiteral("LoadFaxEMailAdresse"), QString(),
                              QStringLiteral("Ansprechpartner %1 (%2): Anrede \"%3\" nicht "
                                             "gefunden!")
                                  .arg(feld(*kontakt, "Name").asString(),
                                       feld(*kontakt, "ID").asString(), anredeId));
        } else if (!anrede.first().toString().isEmpty()) {
            zeile += anrede.first().toString() + QLatin1Char(' ');
        }
    }
    zeile += core::JoinNameList(feld(*kontakt, "Name").asString());
    std::array<QString, 6>& z = ctx_.AdressZeilen;
    // The contact goes into z[2] if that is free. Otherwise, with z[4] free, the text of z[3]
    // moves down to z[4] and the contact takes z[3]. With both taken the lines stay unchanged.
    if (z[2].isEmpty()) {
        z[2] = zeile;
    } else if (z[4].isEmpty()) {
        z[4] = z[3];
        z[3] = zeile;
    }
}

void AusgabeEmpfaenger::speichernAnbieten(int adresseId, int ansprechpartnerId,
                                          bool kontaktGefunden, bool buchhaltung) {
    // Only an employee who may change addresses is offered the save; the address and contact
    // rules refuse the others as well.
    if (!DarfAdressenSchreiben())
        return;
    const int kanal = ctx_.AusgabeArt;
    const QString wert =
        wort(kanal) + QStringLiteral(" \"") + ctx_.AusgabeEmpfaenger + QLatin1Char('"');
    using ui::DialogResult;
    if (kontaktGefunden) {
        // The standard results carry other captions here: Yes saves at the address, No at the
        // contact and Cancel nowhere. Results and captions pair up by position, so both lists must
        // keep the same order.
        const DialogResult r = ui::askWithButtons(
            wert + QStringLiteral(" speichern?"), ui::MessageKind::Confirmation,
            {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
            {QStringLiteral("bei &Adresse"), QStringLiteral("bei An&sprechpartner"),
             QStringLiteral("&nicht speichern")});
        if (r == DialogResult::Yes)
            FaxEMailBeiAdresseSpeichern(adresseId, QString());
        else if (r == DialogResult::No)
            beiAnsprechpartnerSpeichern(ansprechpartnerId);
    } else if (buchhaltung) {
        // Without a contact, the accounting output chooses between two fields of the address: Yes
        // writes the general one, No the one with the prefix "Buchhaltung".
        const DialogResult r = ui::askWithButtons(
            wert + QStringLiteral(" bei Adresse speichern?"), ui::MessageKind::Confirmation,
            {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
            {QStringLiteral("&Allgemein"), QStringLiteral("&Buchhaltung"),
             QStringLiteral("&nicht speichern")});
        if (r == DialogResult::Yes)
            FaxEMailBeiAdresseSpeichern(adresseId, QString());
        else if (r == DialogResult::No)
            FaxEMailBeiAdresseSpeichern(adresseId, QStringLiteral("Buchhaltung"));
    } else if (ui::askYesNo(wert + QStringLiteral(" bei Adresse speichern?"))) {
        FaxEMailBeiAdresseSpeichern(adresseId, QString());
    }
}

// `prefix` is put before the field name: empty writes "Fax" or "EMail", "Buchhaltung" the
// accounting field. The value comes from the context, so it must already hold the new recipient.
void AusgabeEmpfaenger::FaxEMailBeiAdresseSpeichern(int adresseId, const QString& prefix) {
    // Through the address table, so that its rules check the right and log the change in the
    // save's transaction.
    db::Table& t = *dm_.TAdressen;
    // Set up before freiAuf strips the view of the shared table, and alive until the function ends
    // on every path.
    const db::ViewGuard sicht(t);
    if (!freiAuf(t, adresseId))
        return;
    try {
        t.edit();
        feld(t, prefix + feldName(ctx_.AusgabeArt)).setValue(ctx_.AusgabeEmpfaenger);
        feld(t, "GeaendertBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
        feld(t, "GeaendertDatum").setValue(QDate::currentDate());
        t.post();
    } catch (const db::Aborted&) {
        // The rules refused and said why.
        verwerfen(t);
    } catch (const std::exception& e) {
        // The edit is dropped first, so the shared table is not left in edit state while the error
        // is reported.
        verwerfen(t);
        core::ReportError(QStringLiteral("LoadFaxEMailAdresse"), QStringLiteral("Adressen"),
                          QString::fromUtf8(e.what()));
    }
}

// Unlike the save at the address, this one writes the change log itself, so record and log need a
// transaction around them here.
void AusgabeEmpfaenger::beiAnsprechpartnerSpeichern(int ansprechpartnerId) {
    db::Table& t = *dm_.TAnsprechpartner;
    const db::ViewGuard sicht(t);
    if (!freiAuf(t, ansprechpartnerId))
        return;
    // A protocol set on this object goes before the data module's. With neither, the contact is
    // saved without a log.
    const core::FieldProtocol* log = protokoll ? protokoll : dm_.fieldProtocol();
    std::unique_ptr<db::Table> vergleich;
    try {
        t.edit();
        feld(t, feldName(ctx_.AusgabeArt)).setValue(ctx_.AusgabeEmpfaenger);
        feld(t, "GeaendertBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
        feld(t, "GeaendertDatum").setValue(QDate::currentDate());
        std::optional<core::PendingProtocol> eintraege;
        // The changes must be collected before the post: the second cursor still reads the stored
        // record then, and afterwards there would be no difference left to log.
        if (log)
            eintraege = log->ProtokollChanging(200, t, core::ownCursor(vergleich, t), false);
        // The change log describes only a save that happened: both in one transaction.
        db::Transaction txn(t.database());
        t.post();
        if (eintraege && !eintraege->empty())
            log->write(*eintraege);
        // The commit comes last: if the post or the log entry throws, it is not reached and
        // neither of them is made permanent.
        txn.commit();
    } catch (const db::Aborted&) {
        // A refusal by the table's rules drops the edit without a further message; other errors
        // are reported below.
        verwerfen(t);
    } catch (const std::exception& e) {
        verwerfen(t);
        core::ReportError(QStringLiteral("LoadFaxEMailAdresse"), QStringLiteral("Ansprechpartner"),
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace vx::beleg
