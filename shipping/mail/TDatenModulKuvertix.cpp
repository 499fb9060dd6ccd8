/*
 * Turns shipping and document events into mail print jobs, steered by a rule table with the key
 * ID, ID2 and IDa. KuvertixModul builds the data module on demand and passes events to
 * RunKuvertixEvent, which fills a Lauf from the matching rule or, for event 0, from the user's
 * remembered form. Uebergabe then finds the recipient, checks the form, stores the job, prints it
 * and records the outcome in the same row. The table's handlers guard rule editing: beforeInsert
 * leaves the chosen key in neu_ and newRule uses it up. geprueft_ and vorhanden_ let events end
 * early when no rules exist.
 */
#include "shipping/mail/TDatenModulKuvertix.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TableCheckList.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/AuditStamp.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/TextTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/mail/KuvertixTexte.h"

namespace vx::shipping::mail {

namespace {

// Serves both as the name under which the handlers are registered and as the table name handed to
// the missing-table check.
const QString kKuvertixRegel = QStringLiteral("Kuvertix");

// A caption taken from data shows its ampersands as themselves.
QString kuvertixTitel(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

int regelZahl(db::Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name)).asInteger();
}

// A print job whose write failed is given up, and the failure reported.
void kuvertixJobVerwerfen(db::Table& jobs) {
    // Only an open append or edit needs cancelling; in Browse there is nothing to undo.
    if (jobs.state() != db::State::Browse)
        jobs.cancel();
}

// The pending row is given up before the report, so the job table is usable again for the next
// job.
void kuvertixJobFehler(db::Table& jobs, const std::exception& e) {
    kuvertixJobVerwerfen(jobs);
    core::ReportError(QStringLiteral("Kuvertix"), QStringLiteral("TDruckJob"),
                      QString::fromUtf8(e.what()));
}

}  // namespace

// Turns the input for a new rule into its key, or into a message with no rule. For carrier events
// ID2 is the carrier and IDa the sender: (3, 1, " A7 ") gives 3/1/"A7", and (3, 2, "") gives
// 3/2/"X". For the other event the client number goes into ID2 and IDa is "X": (1, 0, "12") gives
// 1/12/"X".
KuvertixNeuErgebnis KuvertixNeuPruefen(int ereignis, int modul, const QString& mandant) {
    const QString text = mandant.trimmed();
    if (KuvertixEreignisMitModul(ereignis)) {
        if (modul != 1 && modul != 2)
            return {std::nullopt, QStringLiteral("Wählen Sie ein Modul aus!")};
        // A DPD rule is keyed by the sender; UPS has one for all.
        if (modul == 1 && text.isEmpty())
            return {std::nullopt, QStringLiteral("Geben Sie einen Mandanten an!")};
        return {NeueKuvertixRegel{ereignis, modul, text.isEmpty() ? QStringLiteral("X") : text},
                {}};
    }
    bool ok = false;
    const int nummer = text.toInt(&ok);
    // A typed 0 is refused just like text that is no number.
    if (!ok || nummer == 0)
        return {std::nullopt, QStringLiteral("Geben Sie einen Mandanten an!")};
    return {NeueKuvertixRegel{ereignis, nummer, QStringLiteral("X")}, {}};
}

// The state of one run of an event.
struct TDatenModulKuvertix::Lauf {
    int ereignis = 0, id2 = 0;
    MailAnlass anlass;
    // The shared current address and contact of the output, and the job's address.
    int adresse = 0, kontakt = 0, jobAdresse = 0;
    // -1 in all three leaves the job without a document; linkTable 30 goes together with a
    // document's group and ID.
    int linkTable = -1, linkGruppe = -1, linkId = -1;
    int formularArt = 1;
    QString formular, bezeichnung;
    // The rule's action: 1 sends at once, 2 prepares, 3 asks the user. It stays 0 for event 0,
    // which has no rule.
    int aktion = 0;
    // The status the job gets after a successful print: 4 to send now, 2 to keep it for later
    // sending.
    int status = 0;
};

TDatenModulKuvertix::TDatenModulKuvertix(TDatenModul& dm, KuvertixDienste dienste)
    : table_(std::make_unique<db::Table>(*dm.database(), QStringLiteral("TKuvertix"))),
      TKuvertix(*table_),
      dm_(dm),
      dienste_(std::move(dienste)) {
    TKuvertix.setTableName(QStringLiteral("Kuvertix"));
    TKuvertix.addCalculatedField(QStringLiteral("A"), db::FieldType::String, 1);
    TKuvertix.addCalculatedField(QStringLiteral("Ereignis"), db::FieldType::String, 200);
    TKuvertix.addCalculatedField(QStringLiteral("ErfasstBenutzerName"), db::FieldType::String, 40);
    TKuvertix.addCalculatedField(QStringLiteral("GeaendertBenutzerName"), db::FieldType::String,
                                 40);
    // The handlers capture this, so the module must stay at one address while its table lives;
    // KuvertixModul holds it in a unique_ptr for its whole life.
    TKuvertix.onCalcFields.add(kKuvertixRegel, db::RulePhase::Check,
                               [this](db::Table& t) { calcRule(t); });
    TKuvertix.beforeInsert.add(kKuvertixRegel, db::RulePhase::Check,
                               [this](db::Table& t) { beforeInsert(t); });
    TKuvertix.onNewRecord.add(kKuvertixRegel, db::RulePhase::Stamp,
                              [this](db::Table& t) { newRule(t); });
    TKuvertix.beforePost.add(kKuvertixRegel, db::RulePhase::Check,
                             [this](db::Table& t) { beforePost(t); });
}

TDatenModulKuvertix::~TDatenModulKuvertix() {
    TKuvertix.close();
}

// Opens the rule table; the first call also sets its folder and creates it when missing. Events
// call it quietly: without rules it returns false and leaves the table closed, and vorhanden_
// spares later events the database access. The setup calls it with quiet false and gets the table
// open even when it is empty.
bool TDatenModulKuvertix::OpenKuvertixRules(bool quiet) {
    if (!geprueft_) {
        const core::schema::SwitchSet sw = core::schemaSwitches();
        // The folder must be set first, because the existence test below and the later open both
        // go by it.
        core::pointAtFolder(TKuvertix,
                            core::catalogueFolder(TKuvertix.tableName(), sw, dm_.tableFolders()));
        bool neu = false;
        if (!dm_.database()->tableExists(TKuvertix.folder(), TKuvertix.tableName())) {
            int answer = core::AnswerYesToAll;
            neu = core::createMissingTables(*dm_.database(), {core::CheckItem{kKuvertixRegel}},
                                            dm_.tableFolders(), sw, answer) > 0;
        }
        geprueft_ = true;
        // A table created just now is taken as having no rules, so an event stops here without
        // opening it.
        if (neu && quiet)
            return false;
        TKuvertix.open();
        vorhanden_ = !TKuvertix.isEmpty();
        if (quiet && !vorhanden_) {
            TKuvertix.close();
            return false;
        }
        return true;
    }
    // No rules were found earlier, so this normally ends at once. If the table is open
    // nevertheless, as during setup, the event still consults it.
    if (quiet && !vorhanden_)
        return TKuvertix.isOpen();
    if (!TKuvertix.isOpen())
        TKuvertix.open();
    return true;
}

// Forgets the check as well, so the next open looks for the table and its rows afresh.
void TDatenModulKuvertix::CloseKuvertixRules() {
    TKuvertix.close();
    geprueft_ = false;
    vorhanden_ = false;
}

// Must run after the setup, which may have added the first rule or deleted the last one; without
// it events would go by the old vorhanden_. The table stays open when there are rules and is
// closed otherwise.
void TDatenModulKuvertix::nachEinrichtung() {
    vorhanden_ = TKuvertix.isOpen() && !TKuvertix.isEmpty();
    if (!vorhanden_)
        TKuvertix.close();
}

void TDatenModulKuvertix::calcRule(db::Table& t) const {
    const int ereignis = regelZahl(t, "ID");
    t.fieldByName("A").setValue(regelZahl(t, "Aktiv") == 1 ? QStringLiteral("X") : QString());
    t.fieldByName("Ereignis")
        .setValue(
            KuvertixEreignisText(ereignis, regelZahl(t, "ID2"), t.fieldByName("IDa").asString()));
    // A missing or closed user table, a null ID or an empty lookup result each give an empty name,
    // so the calculation does not depend on the users being loaded.
    const auto name = [this](const QVariant& id) {
        if (!dm_.TBenutzer || !dm_.TBenutzer->isOpen() || id.isNull())
            return QString();
        return dm_.TBenutzer->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name"))
            .value(0)
            .toString();
    };
    t.fieldByName("ErfasstBenutzerName").setValue(name(t.fieldByName("ErfasstBenutzerID").value()));
    t.fieldByName("GeaendertBenutzerName")
        .setValue(name(t.fieldByName("GeaendertBenutzerID").value()));
}

void TDatenModulKuvertix::beforeInsert(db::Table&) {
    // Drops a key left by an insert that ended before newRule could use it.
    neu_.reset();
    // A rule is keyed by its event: only the new-rule dialog gives one.
    const std::optional<NeueKuvertixRegel> regel =
        neueRegelWaehlen ? neueRegelWaehlen() : std::nullopt;
    // The exception stops the insert before a row exists. No dialog, a cancelled dialog and an
    // event that already has a rule all end here.
    if (!regel || !NeueRegelAnnehmen(*regel))
        throw db::Aborted();
    neu_ = regel;
}

// Decides whether a new row may be inserted. The scan uses a second table object, so the cursor of
// TKuvertix stays where it is while its own insert is pending. Switching an inactive rule back on
// also returns false, since the existing row then serves and no new one is wanted.
bool TDatenModulKuvertix::NeueRegelAnnehmen(const NeueKuvertixRegel& regel) {
    db::Table other(*dm_.database());
    other.setFolder(TKuvertix.folder());
    other.setTableName(TKuvertix.tableName());
    other.open();
    for (other.first(); !other.eof(); other.next()) {
        if (regelZahl(other, "ID") != regel.ereignis || regelZahl(other, "ID2") != regel.id2)
            continue;
        if (regelZahl(other, "Aktiv") == 1) {
            ui::showInformation(
                QStringLiteral("Der Kuvertixer für dieses Ereignis ist bereits eingetragen!"));
            return false;
        }
        if (ui::askYesNo(QStringLiteral("Der Kuvertixer für dieses Ereignis ist bereits "
                                        "eingetragen aber inaktiv!\rMöchten Sie diesen jetzt "
                                        "aktivieren?"))) {
            other.edit();
            other.fieldByName("Aktiv").setValue(1);
            core::SetAuditFields(other, true);
            other.post();
            // The row was changed through the other table object; TKuvertix shows the change only
            // after rereading.
            TKuvertix.refresh();
        }
        return false;
    }
    return true;
}

// Fills the new row with the key that beforeInsert left in neu_, then clears it so that one key
// serves one row. The defaults are an active rule that sends at once to the recipient. No form is
// preset, so beforePost insists on a choice.
void TDatenModulKuvertix::newRule(db::Table& t) {
    const NeueKuvertixRegel r = neu_.value_or(NeueKuvertixRegel{});
    t.fieldByName("ID").setValue(r.ereignis);
    t.fieldByName("ID2").setValue(r.id2);
    t.fieldByName("IDa").setValue(r.ida.isEmpty() ? QStringLiteral("X") : r.ida);
    t.fieldByName("Aktiv").setValue(1);
    t.fieldByName("Aktion").setValue(1);
    t.fieldByName("AnEmpfaenger").setValue(1);
    t.fieldByName("AnAuftraggeber").setValue(0);
    core::SetAuditFields(t, false);
    neu_.reset();
}

void TDatenModulKuvertix::beforePost(db::Table& t) {
    // Does not return: after the message and the optional focus change it throws, so the first
    // failed check ends the post and the user sees one message at a time.
    const auto refuse = [this](const QString& text, const QString& feld) {
        ui::showError(text);
        if (fokus)
            fokus(feld);
        throw db::Aborted();
    };
    if (t.fieldByName("FormularIDa").asString().trimmed().isEmpty())
        refuse(QStringLiteral("Sie müssen ein Formular auswählen!"), QStringLiteral("FormularIDa"));
    // Action 3 shows this name in the headline of its question, so only that action requires it.
    if (regelZahl(t, "Aktion") == 3 && t.fieldByName("Bezeichnung").asString().trimmed().isEmpty())
        refuse(QStringLiteral("Geben Sie eine Bezeichnung für den Frage-Dialog ein!"),
               QStringLiteral("Bezeichnung"));
    if (regelZahl(t, "AnEmpfaenger") != 1 && regelZahl(t, "AnAuftraggeber") != 1)
        refuse(QStringLiteral("Wählen Sie von Empfänger und Auftraggeber zumindest einen aus!"),
               QStringLiteral("AnEmpfaenger"));
    // An inserted row already got its audit fields in newRule; here only changes are stamped.
    if (t.state() == db::State::Edit)
        core::SetAuditFields(t, true);
}

// Without a valid ID or an open address table the result is an invalid QVariant. Its toInt() is 0,
// so the KeineKuvertix tests then let the run go on, while Uebergabe tells the case apart with
// isValid().
QVariant TDatenModulKuvertix::adressFeld(int adresseId, const QString& feld) const {
    if (adresseId <= 0 || !dm_.TAdressen || !dm_.TAdressen->isOpen())
        return {};
    return dm_.TAdressen->lookup(QStringLiteral("ID"), {adresseId}, feld).value(0);
}

// Finds the rule by its full key and copies action, form and name into the run. An inactive rule
// counts as none and leaves the run untouched.
bool TDatenModulKuvertix::regelAktiv(int ereignis, int id2, const QString& ida, Lauf& lauf) {
    if (!TKuvertix.isOpen())
        return false;
    const QVariantList r = TKuvertix.lookup(QStringLiteral("ID;ID2;IDa"), {ereignis, id2, ida},
                                            QStringLiteral("Aktiv;Aktion;FormularIDa;Bezeichnung"));
    // The size is tested before any value is read, as a lookup without a match need not deliver
    // all four.
    if (r.size() < 4 || r.at(0).toInt() != 1)
        return false;
    lauf.aktion = r.at(1).toInt();
    lauf.formular = r.at(2).toString();
    lauf.bezeichnung = r.at(3).toString();
    return true;
}

// Event 0 is a direct mail and is finished inside its own block; events above 0 need an active
// rule whose form exists. Every return before Uebergabe leaves no job row behind.
void TDatenModulKuvertix::RunKuvertixEvent(int ereignis, int id2, const QString& ida,
                                           const MailAnlass& anlass) {
    if (ereignis > 0 && !OpenKuvertixRules(true))
        return;
    Lauf lauf;
    lauf.ereignis = ereignis;
    lauf.id2 = id2;
    lauf.anlass = anlass;
    if (ereignis > 0 && !regelAktiv(ereignis, id2, ida, lauf))
        return;
    if (ereignis == 0) {
        const QString ini = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
        const QString key = KuvertixFormularSchluessel(id2, anlass.BelegGruppeID);
        core::IniFile datei;
        datei.load(ini);
        // The loaded name is kept beside the run's copy, since the user may pick another form and
        // only a change is written back.
        const QString gemerkt = datei.readString(QStringLiteral("Formular"), key);
        lauf.formular = gemerkt;
        if (KuvertixArtMitBeleg(id2)) {
            lauf.linkTable = 30;
            lauf.linkGruppe = anlass.BelegGruppeID;
            lauf.linkId = anlass.BelegID;
            lauf.formularArt = 1;
        } else {
            lauf.formularArt = 8;
        }
        lauf.status = 4;
        // The caller's address and contact stay for the run.
        lauf.adresse = anlass.AdresseID;
        lauf.kontakt = anlass.AnsprechpartnerID;
        lauf.jobAdresse = anlass.AdresseID;
        // For a direct mail the user may override the flag of the address; for rule events
        // aktionEntscheiden stops the run without asking.
        if (adressFeld(lauf.jobAdresse, QStringLiteral("KeineKuvertix")).toInt() == 1 &&
            !ui::askYesNo(QStringLiteral("In der Adresse ist \"keine Kuvertix\" gesetzt!\rDennoch "
                                         "ausführen?")))
            return;
        // A cancelled or failed run does not change the remembered form. A job stored as failed
        // for want of an e-mail address counts as success here, so its form is remembered.
        if (Uebergabe(lauf) && lauf.formular != gemerkt)
            core::IniFile::update(ini, {{QStringLiteral("Formular"), key, lauf.formular}});
        return;
    }

    // Tested ahead of aktionEntscheiden, so the user is not asked about a mail whose form does not
    // exist.
    if (!dienste_.formularText || !dienste_.formularText(lauf.formular)) {
        core::ReportError(QStringLiteral("Kuvertix"), QString(),
                          QStringLiteral("Formular \"") + lauf.formular +
                              QStringLiteral("\" für Kuvertix nicht gefunden!"));
        return;
    }
    lauf.formularArt = KuvertixFormularArt(ereignis);
    // When the rule does not include the recipient, address and link keep their starting values of
    // 0 and -1.
    const bool anEmpfaenger = TKuvertix
                                  .lookup(QStringLiteral("ID;ID2;IDa"), {ereignis, id2, ida},
                                          QStringLiteral("AnEmpfaenger"))
                                  .value(0)
                                  .toInt() == 1;
    if (anEmpfaenger) {
        // A document counts only with an ID above 0; both 0 and -1 mean there is none to link.
        const bool mitBeleg = (ereignis == 2 || ereignis == 6) && anlass.BelegID > 0;
        if (id2 == 1 && ereignis == 3) {
            // Sender lines left out of the label: the recipient must not learn who sent it.
            if (anlass.Absender == 0 || anlass.AdresseID <= 0)
                return;
            lauf.adresse = anlass.AdresseID;
            lauf.kontakt = anlass.AnsprechpartnerID;
        } else if (mitBeleg && (ereignis == 6 || id2 == 1)) {
            // Event 6 gets its link for either carrier, event 2 only for DPD (id2 1).
            lauf.linkTable = 30;
            lauf.linkGruppe = anlass.BelegGruppeID;
            lauf.linkId = anlass.BelegID;
            if (ereignis == 2 && anlass.NeutralerVersand == 1)
                return;
            lauf.adresse = anlass.AdresseID;
            lauf.kontakt = anlass.AnsprechpartnerID;
        }
    }
    if (aktionEntscheiden(lauf))
        Uebergabe(lauf);
}

// Translates the rule's action into the status for the job; false ends the run before a job is
// stored.
bool TDatenModulKuvertix::aktionEntscheiden(Lauf& lauf) {
    // The flag of the address outranks the action. With address 0 it reads as 0 and the run goes
    // on.
    if (adressFeld(lauf.adresse, QStringLiteral("KeineKuvertix")).toInt() == 1)
        return false;
    switch (lauf.aktion) {
        case 1:
            lauf.status = 4;
            return true;
        case 2:
            lauf.status = 2;
            return true;
        case 3: {
            if (!dienste_.auswahl)
                return false;
            const std::optional<int> wahl = dienste_.auswahl(
                QStringLiteral("Kuvertix: ") + kuvertixTitel(lauf.bezeichnung),
                {QStringLiteral("&Senden"), QStringLiteral("&Vorbereiten"),
                 QStringLiteral("&Keine eMail")},
                {QStringLiteral("Die eMail erstellen und sofort senden."),
                 QStringLiteral("Die eMail für eine spätere Versendung vorbereiten."),
                 QStringLiteral("Keine eMail senden.")});
            // A closed dialog gives nullopt, which equals neither 0 nor 1 and so ends like the
            // third button.
            if (wahl == 0)
                lauf.status = 4;
            else if (wahl == 1)
                lauf.status = 2;
            else
                return false;
            return true;
        }
    }
    // An action outside 1 to 3 mails nothing.
    return false;
}

// Carries a run through to its job. True means the mail was printed, or the job was stored as
// failed because the address was not valid. False covers a cancelled recipient dialog, an unusable
// form, a failed write and a failed print.
bool TDatenModulKuvertix::Uebergabe(Lauf& lauf) {
    if (lauf.adresse > 0)
        lauf.jobAdresse = lauf.adresse;
    // Only an address looked up for this run is mailed; none left from an earlier output.
    QString email;
    // The recipient is asked for when an address is known, when no form is chosen yet, or when
    // action 3 involves the user anyway. In other cases the e-mail stays empty.
    if (lauf.adresse > 0 || lauf.formular.isEmpty() || (lauf.ereignis > 0 && lauf.aktion == 3)) {
        EmpfaengerFrage frage;
        frage.adresseId = lauf.adresse;
        frage.ansprechpartnerId = lauf.kontakt;
        frage.formularArt = lauf.formularArt;
        // Event 0 gives 1, a rule with action 3 gives 2 and other rules give 0, so actions 1 and 2
        // run without the dialog.
        frage.modus = lauf.ereignis == 0 ? 1 : lauf.aktion == 3 ? 2 : 0;
        frage.belegGruppeId = lauf.linkTable == 30 ? lauf.linkGruppe : -1;
        frage.belegId = lauf.linkTable == 30 ? lauf.linkId : -1;
        // An absent service gives an empty address and the run goes on; nullopt is kept for the
        // user's cancel, which ends it.
        std::optional<QString> gefunden =
            dienste_.empfaenger ? dienste_.empfaenger(frage, lauf.formular) : QString();
        if (!gefunden)
            return false;
        email = gefunden->trimmed();
    }
    // The text is read only after the recipient lookup, which may have replaced lauf.formular.
    const std::optional<QString> text =
        dienste_.formularText ? dienste_.formularText(lauf.formular) : std::nullopt;
    if (lauf.formular.isEmpty() || !text) {
        ui::showError(QStringLiteral("Formular \"") + lauf.formular +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    const KuvertixEndungen endungen = KuvertixFormularEndungen(*text);
    // The mail extension is required and the control extension optional: "{WX eml;ctl}" and "{WX
    // eml}" both pass, while a form without such a line has an empty mail extension and is refused
    // before any job is stored.
    if (!KuvertixEndungGueltig(endungen.mail) ||
        (!endungen.steuer.isEmpty() && !KuvertixEndungGueltig(endungen.steuer))) {
        ui::showError(QStringLiteral("Das Formular \"") + lauf.formular +
                      QStringLiteral("\" ist nicht für Kuvertix geeignet!"));
        return false;
    }

    db::Table& jobs = *dm_.TDruckJob;
    const bool gueltig = core::IsValidEmail(email);
    int jobId = 0;
    try {
        // The row is posted before printing because the print needs the job's ID, which is read
        // after the post.
        jobs.append();
        jobs.fieldByName("LinkTable").setValue(lauf.linkTable);
        jobs.fieldByName("LinkID").setValue(lauf.linkId);
        jobs.fieldByName("LinkIDa").setValue(QStringLiteral("X"));
        jobs.fieldByName("LinkGruppeID").setValue(lauf.linkGruppe);
        jobs.fieldByName("LinkBarcode").setValue(-1);
        jobs.fieldByName("MailEreignisID").setValue(lauf.ereignis);
        jobs.fieldByName("MailEreignisID2").setValue(lauf.id2);
        jobs.fieldByName("FormularID").setValue(1);
        jobs.fieldByName("FormularIDa").setValue(lauf.formular);
        jobs.fieldByName("DruckArt").setValue(3);
        if (lauf.jobAdresse > 0)
            jobs.fieldByName("AdresseID").setValue(lauf.jobAdresse);
        // A job without a plausible address is not printed: it stays as failed for the list.
        jobs.fieldByName("Status").setValue(gueltig ? 1 : 10);
        // Error 51 marks a job without a valid address; a failed print gets 50 further down.
        if (!gueltig)
            jobs.fieldByName("ErrorCode").setValue(51);
        jobs.post();
        jobId = jobs.fieldByName("ID").asInteger();
    } catch (const db::Aborted&) {
        // Aborted is a deliberate refusal by a handler, so the row is dropped without an error
        // report.
        kuvertixJobVerwerfen(jobs);
        return false;
    } catch (const std::exception& e) {
        kuvertixJobFehler(jobs, e);
        return false;
    }
    if (!gueltig) {
        const QVariant adresse = adressFeld(lauf.jobAdresse, QStringLiteral("EMail"));
        // An address marked NOMAIL has no e-mail on purpose and gets no keyword. Without an
        // address record the value is invalid and there is nothing to tag.
        if (adresse.isValid() && !KuvertixKeineMail(adresse.toString()) && dienste_.stichwort)
            dienste_.stichwort(lauf.jobAdresse, QStringLiteral("Kuvertix: Keine eMail-Adresse"));
        return true;
    }

    // Captures the locals by reference, so laufZeigen must run it before returning and must not
    // keep it.
    const auto druck = [&] {
        return dienste_.drucken && dienste_.drucken(lauf.formular, jobId, email, lauf.anlass);
    };
    bool ok = false;
    if (dienste_.laufSichtbar && dienste_.laufSichtbar()) {
        ok = druck();
    } else {
        const QString titel = QStringLiteral("Kuvertix: ") +
                              kuvertixTitel(lauf.ereignis == 0 ? GetKuvertixAktionText(0, lauf.id2)
                                                               : lauf.bezeichnung);
        ok = dienste_.laufZeigen ? dienste_.laufZeigen(titel, druck) : druck();
    }
    try {
        // The table may have moved during the print, so the job is found again by its ID; if the
        // row is gone, nothing is written.
        if (jobs.locate(QStringLiteral("ID"), {jobId})) {
            jobs.edit();
            if (ok)
                jobs.fieldByName("Status").setValue(lauf.status);
            else
                jobs.fieldByName("ErrorCode").setValue(50);
            jobs.post();
        }
    } catch (const std::exception& e) {
        kuvertixJobFehler(jobs, e);
        return false;
    }
    // Only a job to be sent at once needs the companion program now; a prepared one (status 2)
    // waits. A failed start does not change the result, as the mail is already printed.
    if (ok && autoStart && lauf.status == 4)
        StartKuvertix(dienste_, dm_.programDir());
    return ok;
}

}  // namespace vx::shipping::mail

namespace vx::shipping::mail {

// Builds the module on first use and keeps it until freigeben. The data module and services are
// taken only then: if dm() later returns another data module, the kept one still works on the
// first, so freigeben has to come before that one is destroyed.
TDatenModulKuvertix* KuvertixModul::modul() {
    TDatenModul* d = dm ? dm() : nullptr;
    if (!d)
        return nullptr;
    if (!modul_) {
        modul_ = std::make_unique<TDatenModulKuvertix>(*d, dienste ? dienste() : KuvertixDienste{});
    }
    // Read afresh on each call, so a changed setting takes effect without rebuilding the module.
    modul_->autoStart = autoStart && autoStart();
    return modul_.get();
}

// Without a callback the feature counts as switched off.
bool KuvertixModul::featureAktiv() const {
    return aktiv && aktiv();
}

void KuvertixModul::CheckDMKuvertix(int ereignis, int id2, const QString& ida,
                                    const MailAnlass& anlass) {
    // Tested before modul(), so a switched-off feature neither builds the module nor touches the
    // rule table.
    if (!featureAktiv())
        return;
    if (TDatenModulKuvertix* m = modul())
        m->RunKuvertixEvent(ereignis, id2, ida, anlass);
}

void KuvertixModul::KuvertixKonfiguration() {
    TDatenModulKuvertix* m = featureAktiv() ? modul() : nullptr;
    if (!m || !einrichtung)
        return;
    // The order matters: the dialog needs the open table, even an empty one, and nachEinrichtung
    // must see the rules as the dialog left them.
    m->OpenKuvertixRules(false);
    einrichtung(*m);
    m->nachEinrichtung();
}

// Destroying the module also closes its table; the next event builds a new one and repeats the
// table check.
void KuvertixModul::freigeben() {
    modul_.reset();
}

}  // namespace vx::shipping::mail
