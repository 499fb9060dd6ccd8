/*
 * Prepares and guards the form records: it fills new ones, checks and tidies them on saving,
 * computes the grid columns and decides which records the filtered table shows. beforeInsert notes
 * type and output of the current record and newRecord uses them, so the two depend on running in
 * that order. The caller's selection steers both the filter and the defaults of a new form. The
 * two help functions at the end stand apart from the class and only read the form table.
 */
#include "printforms/FormulareRules.h"

#include "core/employees/EmployeeRights.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "core/records/TableRules.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/Formulartyp.h"

namespace vx::printforms {

using db::Table;

namespace {

const QString kRule = QStringLiteral("printforms.formulare");

int number(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

FormularKeys keysOf(Table& t) {
    FormularKeys k;
    k.aktiv = number(t, "Aktiv");
    k.dateiAusgabe = number(t, "DateiAusgabe");
    k.typId = number(t, "TypID");
    k.tabellenNummer = number(t, "TabellenNummer");
    k.mandantId = number(t, "MandantID");
    return k;
}

// Export forms keep their separator and quote choices within 1 .. 4.
void clampChoice(Table& t, const char* name) {
    db::Field& f = t.fieldByName(QString::fromLatin1(name));
    // A blank choice stays blank; a 7 or a -1 becomes 1.
    if (f.isNull())
        return;
    const double v = f.asFloat();
    if (v < 0 || v > 4)
        f.setAsInteger(1);
}

void firstCharacterOnly(Table& t, const char* name) {
    db::Field& f = t.fieldByName(QString::fromLatin1(name));
    const QString text = f.asString();
    // ";x" is cut to ";", while an empty or one-character text is not written at all.
    if (text.size() > 1)
        f.setValue(text.left(1));
}

// Form texts name files the engine writes and deletes: only the form module's right changes them.
void requireFormRight() {
    if (core::BenutzerRechte().ModulFormulare)
        return;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    throw db::Aborted();
}

}  // namespace

FormulareRules::FormulareRules(Table& formulare, FormulareHooks hooks)
    : table_(formulare), hooks_(std::move(hooks)) {}

// The handlers that point at this object go with it; the shared stamps may stay.
FormulareRules::~FormulareRules() {
    Table& t = table_;
    for (auto* e :
         {&t.onNewRecord, &t.beforeInsert, &t.beforePost, &t.beforeDelete, &t.onCalcFields})
        e->remove(kRule);
    // The link check is registered under the shared rule name, so the loop above misses it, yet
    // its function holds this object and the hooks.
    t.beforeDelete.remove(QString::fromLatin1(core::rule::Links));
    // The filter function holds this object too.
    t.setFilterRecord({});
    if (protocol_)
        core::TableRules(t).removeChangeProtocol();
}

void FormulareRules::install() {
    Table& t = table_;
    core::TableRules(t).auditStamps().duplicateKeyMessage().linkCheck(
        core::RecordKind::Formular,
        [this](int kind, Table& r) { return hooks_.checkLinks && hooks_.checkLinks(kind, r); });
    if (protocol_)
        core::TableRules(t).changeProtocol(core::RecordKind::Formular, *protocol_);
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.beforeInsert.add(kRule, db::RulePhase::Check, [this](Table& r) { beforeInsert(r); });
    t.beforePost.add(kRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    t.beforeDelete.add(kRule, db::RulePhase::Check, [](Table&) { requireFormRight(); });
    t.onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
    // This only supplies the filter function; it does not switch filtering on.
    t.setFilterRecord([this](Table& r) { return filterRecord(r); });
    // The longest type name has 29 characters: a column of 15 would cut it.
    for (const auto& [name, size] :
         {std::pair{"Typ", 30}, {"Tabelle", 30}, {"BezeichnungGrid", 135}, {"AktivGrid", 1}}) {
        if (!t.findField(QString::fromLatin1(name)))
            t.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, size);
    }
}

// Clearing the selection also changes what newRecord does: without a chosen type it goes back to
// the type of the last record. The designer's filter keeps its settings.
void FormulareRules::ResetFormulareFilter() {
    auswahl_ = {};
    table_.setFiltered(false);
}

void FormulareRules::beforeInsert(Table& t) {
    // The fields still show the record the cursor stood on; once the new record is begun they
    // would no longer hold its values. With no record, both notes are 0, and newRecord falls back
    // to its fixed defaults.
    const bool onRecord = t.isOpen() && !t.isEmpty();
    letzterTyp_ = onRecord ? number(t, "TypID") : 0;
    letzteDateiAusgabe_ = onRecord ? number(t, "DateiAusgabe") : 0;
}

void FormulareRules::newRecord(Table& t) {
    const FormularVorgabe v = neueFormularVorgabe(auswahl_, letzterTyp_, letzteDateiAusgabe_);
    t.fieldByName(QStringLiteral("TypID")).setAsInteger(v.typId);
    // Left blank instead of set to 0, because calcFields and beforePost tell a blank table number
    // from a stored one.
    if (v.tabellenNummer > 0)
        t.fieldByName(QStringLiteral("TabellenNummer")).setAsInteger(v.tabellenNummer);
    t.fieldByName(QStringLiteral("DateiAusgabe")).setAsInteger(v.dateiAusgabe);
    for (const char* name : {"Ausrichtung", "DirectPrint", "EtikettenVerteilung"})
        t.fieldByName(QString::fromLatin1(name)).setAsInteger(0);
    t.fieldByName(QStringLiteral("Aktiv")).setAsInteger(1);
    // The ten fields start with their own number as text, "1" to "10".
    for (int i = 1; i <= 10; ++i)
        t.fieldByName(QStringLiteral("TabText%1").arg(i)).setValue(QString::number(i));
}

void FormulareRules::beforePost(Table& t) {
    requireFormRight();
    const db::Field& abstand = t.fieldByName(QStringLiteral("ZeilenAbstand"));
    // A blank factor passes; 0.05 is refused.
    if (!abstand.isNull() && abstand.asFloat() < 0.1) {
        ui::showError(QStringLiteral("Der Faktor für den Zeilenabstand ist zu klein!"));
        // Has to come before the throw, which skips the rest of the save: the switch is shared,
        // and stamping that was off for this save would otherwise stay off for later ones.
        core::auditSwitch().StampEdits = true;
        throw db::Aborted();
    }
    // A form of type 24 is stored without a table number, whatever was entered.
    db::Field& tabelle = t.fieldByName(QStringLiteral("TabellenNummer"));
    if (!tabelle.isNull() && number(t, "TypID") == 24)
        tabelle.clear();
    // Only forms with file output are tidied here; in other forms these four fields keep what was
    // entered, such as a TabText1 of several characters.
    if (number(t, "DateiAusgabe") == 1) {
        clampChoice(t, "PosDruckenBis");
        clampChoice(t, "PosZusammenhalten");
        firstCharacterOnly(t, "TabText1");
        firstCharacterOnly(t, "TabText2");
    }
}

void FormulareRules::calcFields(Table& t) {
    const int typ = number(t, "TypID");
    t.fieldByName(QStringLiteral("Typ")).setValue(FormulartypName(typ));
    const db::Field& tabelle = t.fieldByName(QStringLiteral("TabellenNummer"));
    // The hook is asked only for a table number that is set, since a blank one would reach it as
    // 0.
    const QString name = !tabelle.isNull() && hooks_.datensatzArtName
                             ? hooks_.datensatzArtName(tabelle.asInteger(), true)
                             : QString();
    t.fieldByName(QStringLiteral("Tabelle")).setValue(name);
    t.fieldByName(QStringLiteral("BezeichnungGrid"))
        .setValue(QString(t.fieldByName(QStringLiteral("IDa")).asString() + QStringLiteral(" - ") +
                          t.fieldByName(QStringLiteral("Bezeichnung")).asString()));
    t.fieldByName(QStringLiteral("AktivGrid"))
        .setValue(number(t, "Aktiv") == 1 ? QStringLiteral("X") : QString());
}

// The designer's visibility and the current client are read anew for each record tested, so the
// same table serves both lists without another install().
bool FormulareRules::filterRecord(Table& t) {
    const int client = core::toolsGlobals().CurrentMandantID;
    if (hooks_.designerVisible && hooks_.designerVisible())
        return acceptForDesigner(designer_, keysOf(t), client);
    return acceptForAuswahl(auswahl_, keysOf(t), client);
}

void FormularHilfe(Table& formulare, const QString& key,
                   const std::function<void(const QString& text)>& showHelp) {
    // With no form at all the key does not matter: a user with the form module's right is told how
    // to create the first one, others only that there is none.
    if (!formulare.isOpen() || formulare.isEmpty()) {
        ui::showInformation(
            core::BenutzerRechte().ModulFormulare
                ? QStringLiteral("Drücken Sie [F5], um das erste Formular für diese Funktion zu "
                                 "definieren.")
                : QStringLiteral("Für diese Funktion ist kein Formular vorhanden!"));
        return;
    }
    if (!showHelp)
        return;
    // IDa is fetched along with the help text to tell an unknown key from a form without help: the
    // first gives the error, the second calls showHelp with an empty text.
    const QVariantList help =
        key.isEmpty() ? QVariantList{}
                      : formulare.lookup(QStringLiteral("IDa"), {key}, QStringLiteral("IDa;Hilfe"));
    if (help.isEmpty() || help.value(0).isNull()) {
        ui::showError(QStringLiteral("Formular \"") + key + QStringLiteral("\" nicht gefunden!"));
        return;
    }
    showHelp(help.value(1).toString());
}

// Tells whether FormularHilfe would have something to show. An empty form table counts as yes,
// because its message appears then; an empty or unknown key and a blank help text count as no.
bool FormularHilfeDa(Table& formulare, const QString& key) {
    if (!formulare.isOpen() || formulare.isEmpty())
        return true;
    return !key.isEmpty() &&
           !formulare.lookup(QStringLiteral("IDa"), {key}, QStringLiteral("Hilfe"))
                .value(0)
                .toString()
                .isEmpty();
}

}  // namespace vx::printforms
