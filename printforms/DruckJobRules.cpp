/*
 * Gives the print and mail job log its readable side: fixed code tables turn status, channel and
 * error numbers into German texts, and DruckJobRules ties them to the job table. After install(),
 * a new record gets its defaults, a save derives the status group and mail flag from Status, and
 * calcFields fills the display columns from the stored numbers and the hooks. The handlers hang
 * under one rule name, by which the destructor takes them off again, so the table has to outlive
 * the rules object.
 */
#include "printforms/DruckJobRules.h"

#include "core/settings/ShellExecuteError.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDateTime>
#include <array>

namespace vx::printforms {

namespace {

const QString kDruckJobRulesRule = QStringLiteral("printforms.druckjob");
constexpr int kBelegTabelle = 30;
constexpr int kBelegPositionTabelle = 31;

int druckJobRulesNumber(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

// Tells a blank field from a stored 0, which druckJobRulesNumber reads alike. ErrorCode needs the
// difference, because 0 is itself a code that gets looked up.
bool empty(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).isNull();
}

void set(db::Table& t, const char* name, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(name)).setValue(value);
}

// The document group of a job: the group names and letters know 0 to 10 only.
bool gruppeBekannt(int gruppe) {
    return gruppe >= 0 && gruppe <= 10;
}

// The trailing space lets the group name follow directly. Numbers 4 to 8 become Auftragsbeleg 1 to
// 5, so 6 gives "Auftragsbeleg 3 "; numbers outside 2 to 10, such as the 0 of a new job, give no
// prefix.
QString formularPraefix(int formularId) {
    switch (formularId) {
        case 2:
            return QStringLiteral("Sammeltasche ");
        case 3:
            return QStringLiteral("Einzeltasche ");
        case 9:
            return QStringLiteral("alle Einzeltaschen ");
        case 10:
            return QStringLiteral("alle Taschen ");
        default:
            break;
    }
    if (formularId >= 4 && formularId <= 8)
        return QStringLiteral("Auftragsbeleg %1 ").arg(formularId - 3);
    return {};
}

}  // namespace

QString DruckJobStatusText(int status) {
    // The status is the index into this list, so the unused 3 and 6 keep empty entries; dropping
    // one would shift the texts after it.
    static const std::array<const char*, 12> texts = {"gedruckt",
                                                      "vor Druckjob",
                                                      "später manuell",
                                                      "",
                                                      "warten auf Versendung",
                                                      "gesendet, warten auf Rückmeldung",
                                                      "",
                                                      "erfolgreich versendet",
                                                      "Sendefehler",
                                                      "Sendefehler bestätigt",
                                                      "Druckjob gescheitert",
                                                      "storniert manuell"};
    // Both ends are checked before the cast to size_t, which would turn -1 into a huge index.
    if (status < 0 || status >= int(texts.size()))
        return {};
    return QString::fromUtf8(texts[size_t(status)]);
}

// Only 1, 5, 8 and 9 are singled out; the waiting status 4 and the failed print job 10 share group
// 1 with finished jobs.
int DruckJobStatusGruppe(int status) {
    if (status == 1 || status == 5)
        return 2;
    if (status == 8 || status == 9)
        return 3;
    return 1;
}

QString DruckJobArt(const QVariant& druckArt) {
    // A missing value has to be caught before toInt(), which would make it 0 and show it as
    // "Druck".
    if (druckArt.isNull() || !druckArt.isValid())
        return QStringLiteral("undef.");
    switch (druckArt.toInt()) {
        case 0:
            return QStringLiteral("Druck");
        case 1:
            return QStringLiteral("Fax");
        case 2:
            return QStringLiteral("PDF");
        case 3:
            return QStringLiteral("eMail");
        case 9:
            return QStringLiteral("Versand");
        default:
            return QStringLiteral("- ? -");
    }
}

QString DruckJobFehlerText(int code) {
    switch (code) {
        case 51:
            return QStringLiteral("Keine eMail-Adresse");
        case 52:
            return QStringLiteral("Fehler beim Versand");
        case 53:
            return QStringLiteral("Fehler bei Adress-Lokalisation");
        case 61:
            return QStringLiteral("CFG-Datei fehlt");
        case 62:
            return QStringLiteral("LOG-Datei für Ergebnis fehlt");
        default:
            break;
    }
    // Codes 0 to 31 are looked up as ShellExecute errors; one the lookup has no text for gives an
    // empty string, like the unlisted codes from 32 up.
    if (code >= 0 && code < 32)
        return core::shellExecuteErrorText(code, {}).value_or(QString());
    return {};
}

DruckJobRules::DruckJobRules(db::Table& jobs, DruckJobHooks hooks)
    : table_(jobs), hooks_(std::move(hooks)) {}

// The calculation handler holds this object's address and would run on a dead object if it stayed.
// The calculated columns remain in the table.
DruckJobRules::~DruckJobRules() {
    for (auto* e : {&table_.onNewRecord, &table_.beforePost, &table_.onCalcFields})
        e->remove(kDruckJobRulesRule);
}

void DruckJobRules::install() {
    db::Table& t = table_;
    t.onNewRecord.add(kDruckJobRulesRule, db::RulePhase::Check, [](db::Table& r) {
        const core::ToolsGlobals& g = core::toolsGlobals();
        // One reading of the clock serves both fields, so a job made at midnight cannot pair the
        // old date with the new time.
        const QDateTime now = QDateTime::currentDateTime();
        set(r, "MandantID", g.CurrentMandantID);
        set(r, "BenutzerID", g.CurrentUserID);
        set(r, "Datum", now.date());
        set(r, "Zeit", now.time());
        set(r, "FormularID", 0);
        set(r, "Status", 0);
    });
    // Both fields follow from Status alone and overwrite what the record held: status 5 stores
    // group 2 and Mail 1, status 0 stores group 1 and Mail 0.
    t.beforePost.add(kDruckJobRulesRule, db::RulePhase::Check, [](db::Table& r) {
        const int status = druckJobRulesNumber(r, "Status");
        set(r, "StatusGruppe", DruckJobStatusGruppe(status));
        set(r, "Mail", status > 0 ? 1 : 0);
    });
    t.onCalcFields.add(kDruckJobRulesRule, db::RulePhase::Check,
                       [this](db::Table& r) { calcFields(r); });
    // Columns that exist are skipped, so a table that already has them gets no second set.
    for (const auto& [name, size] : {std::pair{"Job", 7},
                                     {"Ausfuehrung", 70},
                                     {"Ereignis", 200},
                                     {"ErrorText", 70},
                                     {"StatusText", 40},
                                     {"Beleg", 12}})
        if (!t.findField(QString::fromLatin1(name)))
            t.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, size);
}

void DruckJobRules::calcFields(db::Table& t) const {
    const QString job = DruckJobArt(t.fieldByName(QStringLiteral("DruckArt")).value());
    set(t, "Job", job);

    QString ausfuehrung = t.fieldByName(QStringLiteral("Datum")).displayText() +
                          QStringLiteral(" - ") +
                          t.fieldByName(QStringLiteral("Zeit")).displayText();
    // A missing hook and an unknown employee look the same: the text ends after the time, without
    // a dangling hyphen.
    const QString name =
        hooks_.benutzerName ? hooks_.benutzerName(druckJobRulesNumber(t, "BenutzerID")) : QString();
    if (!name.isEmpty())
        ausfuehrung += QStringLiteral(" - ") + name;
    set(t, "Ausfuehrung", ausfuehrung);

    // The linked record shapes two columns. A document (30) can fill Beleg with its group letter,
    // a hyphen and LinkID; a position (31) shares the document wording in Ereignis but leaves
    // Beleg empty.
    const int tabelle = druckJobRulesNumber(t, "LinkTable");
    const int gruppe = druckJobRulesNumber(t, "LinkGruppeID");
    QString ereignis;
    // A mail event takes precedence over the linked record. Without its hook the text stays empty;
    // it does not fall back to the document's name.
    if (!empty(t, "MailEreignisID")) {
        if (hooks_.kuvertixAktionText)
            ereignis = hooks_.kuvertixAktionText(druckJobRulesNumber(t, "MailEreignisID"),
                                                 druckJobRulesNumber(t, "MailEreignisID2"));
    } else if (tabelle == kBelegTabelle || tabelle == kBelegPositionTabelle) {
        // An unknown group leaves just the prefix, so BelegGruppeName is not asked for a number
        // outside 0 to 10.
        ereignis = formularPraefix(druckJobRulesNumber(t, "FormularID")) +
                   (gruppeBekannt(gruppe) ? documents::BelegGruppeName(gruppe) : QString());
    } else if (hooks_.datensatzArtName) {
        ereignis = hooks_.datensatzArtName(tabelle);
    }
    set(t, "Ereignis", QString(job + QStringLiteral(" - ") + ereignis));

    set(t, "ErrorText",
        empty(t, "ErrorCode") ? QString()
                              : DruckJobFehlerText(druckJobRulesNumber(t, "ErrorCode")));
    set(t, "StatusText", DruckJobStatusText(druckJobRulesNumber(t, "Status")));
    set(t, "Beleg",
        tabelle == kBelegTabelle && gruppeBekannt(gruppe)
            ? documents::BelegArtBuchstabe(gruppe) + u'-' +
                  t.fieldByName(QStringLiteral("LinkID")).asString()
            : QString());
}

}  // namespace vx::printforms
