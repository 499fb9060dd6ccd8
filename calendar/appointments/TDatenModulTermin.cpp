/*
 * Sets up the cursors for appointments, appointment types and contact persons, and runs the steps
 * by which appointments and infos are created, completed, edited and moved. setDatabaseNames
 * chooses the folders whose tables openTables then opens. Creating and editing go through
 * TTermine: the operation asks whether its dialog may open, puts the row into append or edit
 * state, shows the dialog and cancels what the dialog left unsaved. TTermineShow is a second
 * cursor on the same table that one window at a time claims through BindTermineShow, and
 * TermineShowHolder also decides how much its calculated fields work out. Those calculations look
 * up addresses and document positions through private cursors, which closeTables drops.
 */
#include "calendar/appointments/TDatenModulTermin.h"

#include "calendar/appointments/TerminTexte.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/OwnCursor.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "shell/CommandLine.h"

#include <optional>

namespace vx::calendar {

namespace {

using db::Field;
using db::Table;

// Names under which the handlers are registered on the cursors. kCalcRule stands for a different
// handler on each of the two appointment cursors.
const QString kArtRule = QStringLiteral("calendar.terminArten");
const QString kCalcRule = QStringLiteral("calendar.termineFelder");

Field& feldVon(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

int angemeldet() {
    return core::toolsGlobals().CurrentUserID;
}

// Tells after a dialog whether the row is still unsaved. The operations below cancel such a row so
// that the cursor does not stay in Edit or Insert state for the next caller.
bool editing(const Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// The kind letter of a document group (" ATLRGPBSEI").
QChar gruppenBuchstabe(int gruppe) {
    // The group number is the position in the string: 1 gives A, 2 gives T, 10 gives I. Position 0
    // holds a blank, and numbers outside 0 to 10 give a blank too, so callers need no check of
    // their own.
    static const QString letters = QStringLiteral(" ATLRGPBSEI");
    return gruppe >= 0 && gruppe < letters.size() ? letters[gruppe] : u' ';
}

// The index the shared view is sorted by for a window, and the German phrase that completes the
// refusal message.
struct Holder {
    const char* index;
    const char* name;
};
// Holder n stands at position n - 1, so the order is part of the meaning: holder 3 is the entry
// with BelegIdx. Two holders may use the same index and still exclude each other, because the
// number is compared and not the index.
const Holder kHolder[] = {
    {"StatusIdx", "dem Hauptfenster"},   {"AdresseIdx", "den Adressen"},
    {"BelegIdx", "der Beleg-Übersicht"}, {"BelegPosIdx", "den Belegen"},
    {"BelegPosIdx", "der Produktion"},   {"AdresseIdx", "den Offenen Posten"},
};

QString folderOf(TDatenModul& dm, const char* table) {
    return core::catalogueFolder(QString::fromLatin1(table), core::schemaSwitches(),
                                 dm.tableFolders());
}

}  // namespace

// The view is freed only if it still carries this hold's number, so a hold that outlives its claim
// cannot release another holder's. The module is kept by reference and must live longer than the
// hold.
TermineShowHold::~TermineShowHold() {
    if (module_.TermineShowHolder == holder_)
        module_.TermineShowHolder = 0;
}

// The module registers itself last, when the cursors, their rules and their fields are all in
// place.
TDatenModulTermin::TDatenModulTermin(TDatenModul& dm) : dm_(dm), regeln_(dm) {
    db::Database& db = *dm.database();
    TTermine = std::make_unique<Table>(db, QStringLiteral("TTermine"));
    TTermineShow = std::make_unique<Table>(db, QStringLiteral("TTermineShow"));
    TTerminArten = std::make_unique<Table>(db, QStringLiteral("TTerminArten"));
    TTermineANS = std::make_unique<Table>(db, QStringLiteral("TTermineANS"));
    TTermine->setTableName(QStringLiteral("Termine"));
    TTermineShow->setTableName(QStringLiteral("Termine"));
    TTerminArten->setTableName(QStringLiteral("TerminArten"));
    TTermineANS->setTableName(QStringLiteral("Ansprechpartner"));
    DSTermine = std::make_unique<db::DataSource>(TTermine.get());
    DSTermine->setAutoEdit(false);
    DSTermineShow = std::make_unique<db::DataSource>(TTermineShow.get());
    DSTerminArten = std::make_unique<db::DataSource>(TTerminArten.get());
    // Every cursor that writes appointments keeps the same rules.
    regeln_.attach(*TTermine);
    regeln_.attach(*TTermineShow);
    // A new type starts with both print flags on and everything else off or 0.
    // ApplyTerminArtDefaults later copies the print flags, colour and signal from the type into an
    // appointment.
    TTerminArten->onNewRecord.add(kArtRule, db::RulePhase::Check, [](Table& t) {
        feldVon(t, "DruckAB").setValue(true);
        feldVon(t, "DruckTasche").setValue(true);
        for (const char* flag : {"Hervorheben", "Statistik", "Erledigen"})
            feldVon(t, flag).setValue(false);
        feldVon(t, "Farbe").setValue(0);
        feldVon(t, "Signal").setValue(0);
        core::SetAuditFields(t, false);
    });
    // Only a changed row is stamped here; a new one got its stamp in onNewRecord above.
    TTerminArten->beforePost.add(kArtRule, db::RulePhase::Stamp, [](Table& t) {
        if (t.state() == db::State::Edit)
            core::SetAuditFields(t, true);
    });
    addFields();
    dm_.installClientModule(core::ClientModuleSlot::Termin, this);
}

TDatenModulTermin::~TDatenModulTermin() {
    // The guard works on the employee table, which belongs to the data module, so it is released
    // first. The module then signs off before its tables close.
    benutzerFilter_.reset();
    dm_.installClientModule(core::ClientModuleSlot::Termin, nullptr);
    closeTables();
    // regeln_ is declared after the cursors and is therefore destroyed before them. Detaching here
    // keeps the cursors from holding rules of an object that is already gone.
    regeln_.detach(*TTermine);
    regeln_.detach(*TTermineShow);
}

// Both cursors share the display fields and the type lookup, but the date column is wider on the
// view, and each cursor gets its own calculation handler. Lookups into the employee or address
// table are left out when the data module has no such table, so code that reads those fields
// cannot count on them.
void TDatenModulTermin::addFields() {
    for (Table* t : {TTermine.get(), TTermineShow.get()}) {
        const bool show = t == TTermineShow.get();
        struct Calc {
            const char* name;
            int size;
            const char* label;
        };
        for (const Calc& c :
             {Calc{"DatumGrid", show ? 15 : 13, "Datum"}, Calc{"Kunde", 50, "Adresse"},
              Calc{"Link", 50, "Beleg"}, Calc{"Objekt", 50, "Objekt"},
              Calc{"Ansprechpartner", 45, "Ansprechpartner"}})
            t->addCalculatedField(QString::fromLatin1(c.name), db::FieldType::String, c.size)
                .setDisplayLabel(QString::fromLatin1(c.label));
        t->addLookupField(QStringLiteral("Art"), db::FieldType::String, 50,
                          {TTerminArten.get(), QStringLiteral("ArtIDa"), QStringLiteral("IDa"),
                           QStringLiteral("Bezeichnung")});
        if (dm_.TBenutzerLink) {
            t->addLookupField(QStringLiteral("BenutzerName"), db::FieldType::String, 40,
                              {dm_.TBenutzerLink, QStringLiteral("BenutzerID"),
                               QStringLiteral("ID"), QStringLiteral("Name")})
                .setDisplayLabel(QStringLiteral("Mitarbeiter"));
        }
        if (show) {
            if (dm_.TAdressenLink)
                t->addLookupField(QStringLiteral("Adresse"), db::FieldType::String, 45,
                                  {dm_.TAdressenLink, QStringLiteral("AdresseID"),
                                   QStringLiteral("ID"), QStringLiteral("Name1")})
                    .setDisplayLabel(QStringLiteral("Name"));
            t->onCalcFields.add(kCalcRule, db::RulePhase::Check,
                                [this](Table& r) { calcTermineShow(r); });
            // The view is complete at this point; the fields below exist on TTermine alone.
            continue;
        }
        if (dm_.TBenutzerLink) {
            for (const auto& [name, key] : {std::pair{"ErfasstBenutzerName", "ErfasstBenutzerID"},
                                            {"ErledigtBenutzerName", "ErledigtBenutzerID"}})
                t->addLookupField(QString::fromLatin1(name), db::FieldType::String, 30,
                                  {dm_.TBenutzerLink, QString::fromLatin1(key),
                                   QStringLiteral("ID"), QStringLiteral("Name")});
            t->addLookupField(QStringLiteral("BenutzerMandantID"), db::FieldType::Integer, 0,
                              {dm_.TBenutzerLink, QStringLiteral("BenutzerID"),
                               QStringLiteral("ID"), QStringLiteral("MandantID")});
        }
        t->addLookupField(QStringLiteral("ArtHighlight"), db::FieldType::Boolean, 0,
                          {TTerminArten.get(), QStringLiteral("ArtIDa"), QStringLiteral("IDa"),
                           QStringLiteral("Hervorheben")});
        t->onCalcFields.add(kCalcRule, db::RulePhase::Check, [this](Table& r) { calcTermine(r); });
    }
}

void TDatenModulTermin::setDatabaseNames(TDatenModul& dm) {
    // The types take the folder found for Termine, not one looked up under their own name, so
    // ArtIDa is resolved against the types stored beside the appointments.
    const QString folder = folderOf(dm, "Termine");
    for (Table* t : {TTermine.get(), TTermineShow.get(), TTerminArten.get()})
        core::pointAtFolder(*t, folder);
    core::pointAtFolder(*TTermineANS, folderOf(dm, "Ansprechpartner"));
}

void TDatenModulTermin::openTables(TDatenModul& dm) {
    // The lookup tables come first: the calculated fields of an appointment read the contact
    // persons and would give "unbekannt" while that table is closed. Tables already open are
    // skipped, so a repeated call does no harm.
    for (Table* t : {TTerminArten.get(), TTermineANS.get(), TTermine.get(), TTermineShow.get()})
        if (!t->isOpen())
            dm.OpenTableMitStatus(*t);
    // The view gets no index here; BindTermineShow chooses it for the window that claims the view.
    if (TTermine->indexName() != u"StatusIdx")
        TTermine->setIndexName(QStringLiteral("StatusIdx"));
}

void TDatenModulTermin::closeTables() {
    // The reverse of the opening order, so the appointments close before the tables their fields
    // look into.
    for (Table* t : {TTermineShow.get(), TTermine.get(), TTermineANS.get(), TTerminArten.get()})
        if (t->isOpen())
            t->close();
    // The private cursors were made from the tables of the client now being closed. With the
    // pointers empty, the next lookup starts from the tables open at that time.
    adressen_.reset();
    positionen_.reset();
    aenderung_.reset();
}

// Gives name and town, such as "Nordbau,  Kiel", or the name alone in terminal mode. Without an
// address table or a matching row it falls back to the number, "Adresse-Nr. 4711", so the column
// still identifies the address. The search runs on a private cursor and leaves the position of
// TAdressenLink alone.
QString TDatenModulTermin::kundeText(int adresse) {
    if (!dm_.TAdressenLink)
        return QStringLiteral("Adresse-Nr. ") + QString::number(adresse);
    Table& a = core::ownCursor(adressen_, *dm_.TAdressenLink);
    if (!a.findKey({adresse}))
        return QStringLiteral("Adresse-Nr. ") + QString::number(adresse);
    QString text = feldVon(a, "Name1").asString();
    if (!shell::startModes().TerminalModus)
        text += QStringLiteral(",  ") + feldVon(a, "Ort").asString();
    return text;
}

QString TDatenModulTermin::ansprechpartnerText(int id, bool mitAnrede) {
    Table& p = *TTermineANS;
    // The id can be searched only while no index is set, since another index would compare it with
    // a different field. With an index set the answer is "unbekannt", as for a missing row. The
    // search moves TTermineANS itself.
    if (!p.isOpen() || !p.indexName().isEmpty() || !p.findKey({id}))
        return QStringLiteral("unbekannt");
    if (!mitAnrede)
        return feldVon(p, "Name").asString();
    return feldVon(p, "AnredeIDa").asString() + u' ' + feldVon(p, "Name").asString();
}

// Fills the display fields of a row on TTermine. An address beats the "Lager" text, which appears
// only with EditionAuftrag on and a document group set; otherwise Kunde is not written.
void TDatenModulTermin::calcTermine(Table& t) {
    feldVon(t, "DatumGrid")
        .setValue(DatumGridTermine(feldVon(t, "Datum").asDate(),
                                   feldVon(t, "Kalenderwoche").asBoolean()));
    const int adresse = feldVon(t, "AdresseID").asInteger();
    const int gruppe = feldVon(t, "BelegGruppeID").asInteger();
    const int beleg = feldVon(t, "BelegID").asInteger();
    const int barcode = feldVon(t, "Barcode").asInteger();
    if (adresse > 0)
        feldVon(t, "Kunde").setValue(kundeText(adresse));
    else if (core::switches().EditionAuftrag && gruppe > 0)
        feldVon(t, "Kunde").setValue(QStringLiteral("Lager"));
    QString link, objekt;
    // The position text is looked up just for rows of the active client, whose positions dm_ has
    // at hand. Group 2, document 815 and the label "Fenster" give the link "T815 Fenster" and the
    // object "Fenster". If the position is not found, both stay empty, because the branch below is
    // not tried any more.
    if (feldVon(t, "MandantID").asInteger() == dm_.Mandant.ID && barcode > 0) {
        if (dm_.TBelegPosTermin && dm_.TBelegPosTermin->isOpen()) {
            Table& p = core::ownCursor(positionen_, *dm_.TBelegPosTermin);
            // The key of group, document and barcode fits only this index, so it is set before the
            // search.
            if (p.indexName() != u"BarcodeIdx")
                p.setIndexName(QStringLiteral("BarcodeIdx"));
            if (p.findKey({gruppe, beleg, barcode})) {
                objekt = feldVon(p, "Beschriftung").asString();
                link = gruppenBuchstabe(gruppe) + QString::number(beleg) + u' ' + objekt;
            }
        }
    } else if (gruppe > 0) {
        // A document without a position, or one of another client, is shown with its client
        // number: group 2, client 3, document 815 gives "T3-815". A null client leaves the prefix
        // out, while a stored 0 would show as "T0-815".
        link = gruppenBuchstabe(gruppe);
        if (!feldVon(t, "MandantID").isNull())
            link += QString::number(feldVon(t, "MandantID").asInteger()) + u'-';
        link += QString::number(beleg);
    }
    feldVon(t, "Link").setValue(link);
    feldVon(t, "Objekt").setValue(objekt);
    const int ansprechpartner = feldVon(t, "AnsprechpartnerID").asInteger();
    if (ansprechpartner > 0)
        feldVon(t, "Ansprechpartner").setValue(ansprechpartnerText(ansprechpartner, true));
}

void TDatenModulTermin::calcTermineShow(Table& t) {
    feldVon(t, "DatumGrid")
        .setValue(
            DatumGridShow(feldVon(t, "Datum").asDate(), feldVon(t, "Kalenderwoche").asBoolean()));
    // Customer, link and object cost lookups for every row and are worked out only while holder 1
    // has the view. Other holders get these three fields unset. Unlike calcTermine, this branch
    // neither compares nor prints the client, so the document above reads "T815".
    if (TermineShowHolder == 1) {
        const int adresse = feldVon(t, "AdresseID").asInteger();
        const int gruppe = feldVon(t, "BelegGruppeID").asInteger();
        const int beleg = feldVon(t, "BelegID").asInteger();
        const int barcode = feldVon(t, "Barcode").asInteger();
        if (adresse > 0)
            feldVon(t, "Kunde").setValue(kundeText(adresse));
        else if (core::switches().EditionAuftrag && gruppe > 0)
            feldVon(t, "Kunde").setValue(QStringLiteral("Lager"));
        QString link, objekt;
        if (barcode > 0) {
            if (dm_.TBelegPosTermin && dm_.TBelegPosTermin->isOpen()) {
                Table& p = core::ownCursor(positionen_, *dm_.TBelegPosTermin);
                if (p.indexName() != u"BarcodeIdx")
                    p.setIndexName(QStringLiteral("BarcodeIdx"));
                if (p.findKey({gruppe, beleg, barcode})) {
                    objekt = feldVon(p, "Beschriftung").asString();
                    link = gruppenBuchstabe(gruppe) + QString::number(beleg) + u' ' + objekt;
                }
            }
        } else if (gruppe > 0) {
            link = gruppenBuchstabe(gruppe) + QString::number(beleg);
        }
        feldVon(t, "Link").setValue(link);
        feldVon(t, "Objekt").setValue(objekt);
    }
    const int ansprechpartner = feldVon(t, "AnsprechpartnerID").asInteger();
    if (ansprechpartner > 0)
        feldVon(t, "Ansprechpartner").setValue(ansprechpartnerText(ansprechpartner, false));
}

// Both entries are tested before the guard is asked, so its message cannot appear for a window
// that could not be shown anyway. Callers ask this before they touch the row and have nothing to
// undo on a refusal.
bool TDatenModulTermin::PrepareDlgTermin() const {
    return fenster_.prepareDlgTermin && fenster_.showDlgTermin && fenster_.prepareDlgTermin();
}

bool TDatenModulTermin::PrepareDlgInfo() const {
    return fenster_.prepareDlgInfo && fenster_.showDlgInfo && fenster_.prepareDlgInfo();
}

bool TDatenModulTermin::FilterTerminBenutzer() {
    Table* b = dm_.TBenutzer;
    // A second call answers false and changes nothing, so the caller that got true is the one that
    // should call UnfilterTerminBenutzer.
    if (benutzerFilter_ || !b || !b->isOpen())
        return false;
    // The guard must exist before index and filter are changed, since it is what brings the
    // earlier view back.
    benutzerFilter_ = std::make_unique<db::ViewGuard>(*b);
    b->setIndexName(QStringLiteral("NameIdx"));
    b->setFilter(QStringLiteral("TerminBenutzer=1"));
    b->setFiltered(true);
    return true;
}

void TDatenModulTermin::UnfilterTerminBenutzer() {
    benutzerFilter_.reset();
}

// Writes the stored context into the row being inserted. Values of 0 or below are skipped, leaving
// what the row already has. The client number goes in only together with a document number. The
// context is not cleared here, so it applies again to the next new row until SetTerminKontext
// replaces it.
void TDatenModulTermin::applyKontext(Table& t) {
    const shell::TerminKontext& k = TerminKontext;
    if (k.gruppeId > 0)
        feldVon(t, "BelegGruppeID").setValue(k.gruppeId);
    if (k.belegId > 0) {
        feldVon(t, "BelegID").setValue(k.belegId);
        feldVon(t, "MandantID").setValue(dm_.Mandant.ID);
    }
    if (k.barcode > 0)
        feldVon(t, "Barcode").setValue(k.barcode);
    if (k.adresseId > 0)
        feldVon(t, "AdresseID").setValue(k.adresseId);
    if (k.ansprechpartnerId > 0)
        feldVon(t, "AnsprechpartnerID").setValue(k.ansprechpartnerId);
}

// On success TTerminArten stands on the type found, which is what ApplyTerminArtDefaults reads
// next.
bool TDatenModulTermin::findeTerminArt(const QString& ida) {
    Table& a = *TTerminArten;
    return a.isOpen() && !ida.isEmpty() && a.findKey({ida});
}

// Expects TTerminArten on the wanted type and TTermine in Edit or Insert state; neither is checked
// here.
void TDatenModulTermin::ApplyTerminArtDefaults() {
    Table& a = *TTerminArten;
    Table& t = *TTermine;
    for (const char* name : {"DruckAB", "DruckTasche", "Farbe", "Signal"})
        feldVon(t, name).setValue(feldVon(a, name).value());
}

void TDatenModulTermin::refreshShow() {
    if (TTermineShow->isOpen())
        TTermineShow->refresh();
}

// Fills a new row on TTermine and leaves the saving to the editor. A refused or missing editor
// ends the call before anything is appended.
bool TDatenModulTermin::NewTermin(int kind, const QDate& date) {
    if (!PrepareDlgTermin())
        return false;
    Table& t = *TTermine;
    t.append();
    feldVon(t, "BenutzerID").setValue(angemeldet());
    applyKontext(t);
    const QDateTime now = core::Clock::now();
    if (kind == 2) {
        // A contact records something that has taken place, so it is written with status E at once
        // and gets the current time without seconds: 14:37:52 becomes 14:37.
        feldVon(t, "TerminKontakt").setValue(QStringLiteral("K"));
        feldVon(t, "Status").setValue(QStringLiteral("E"));
        feldVon(t, "Zeit").setValue(QTime(now.time().hour(), now.time().minute()));
    } else if (kind == 3) {
        // Computed as a moment: ten minutes before midnight the reminder falls on tomorrow.
        const Erinnerung e = ErinnerungVoraus(now, 10);
        feldVon(t, "ErinnernZeit").setValue(e.zeit);
        feldVon(t, "ErinnernDatum").setValue(e.datum);
        regeln_.ErinnerungsFlag = true;
        core::IniFile ini;
        // The preset type comes from the user's own ini file. If it is empty or no longer exists,
        // the appointment simply starts without it.
        ini.load(core::GetUserIniName(angemeldet()));
        const QString art = ini.readString(QStringLiteral("Kalender"), QStringLiteral("ArtIDa"));
        if (findeTerminArt(art)) {
            feldVon(t, "ArtIDa").setValue(art);
            ApplyTerminArtDefaults();
        }
    }
    // Today or an earlier date leaves Datum as the new row already has it.
    if (date.isValid() && date > core::Clock::today())
        feldVon(t, "Datum").setValue(date);
    const bool ok = fenster_.showDlgTermin();
    if (editing(t))
        t.cancel();
    if (!ok)
        return false;
    // The ID is taken while TTermine is still on the saved row; the view is a separate cursor and
    // has to be refreshed before it can find that row.
    const QVariant id = feldVon(t, "ID").value();
    refreshShow();
    try {
        if (TTermineShow->isOpen())
            TTermineShow->locate(QStringLiteral("ID"), {id});
    } catch (const std::exception&) {
        // The view may not show the new row; it stays where it is.
    }
    return true;
}

// Unlike NewTermin, this fills recipient and type from the user's presets in the employee table,
// after the context has been applied.
bool TDatenModulTermin::NewInfo() {
    if (!PrepareDlgInfo())
        return false;
    Table& t = *TTermine;
    t.append();
    applyKontext(t);
    feldVon(t, "TerminKontakt").setValue(QStringLiteral("I"));
    feldVon(t, "Status").setValue(QStringLiteral("X"));
    if (dm_.TBenutzerLink) {
        // A local cursor, because moving TBenutzerLink would disturb the lookup fields that read
        // from it.
        std::unique_ptr<Table> own;
        Table& b = core::ownCursor(own, *dm_.TBenutzerLink);
        if (b.findKey({angemeldet()})) {
            // Both presets are read before the second findKey, which moves the same cursor from
            // the user to the recipient.
            const QString art = feldVon(b, "VorgabeTerminArtIDa").asString();
            const int empfaenger = feldVon(b, "VorgabeTerminBenutzerID").asInteger();
            if (!art.isEmpty())
                feldVon(t, "ArtIDa").setValue(art);
            // The recipient is entered only if that employee still exists.
            if (empfaenger > 0 && b.findKey({empfaenger}))
                feldVon(t, "BenutzerID").setValue(empfaenger);
        }
    }
    const bool ok = fenster_.showDlgInfo();
    if (editing(t))
        t.cancel();
    return ok;
}

bool TDatenModulTermin::CopyInfo(bool reply) {
    Table& t = *TTermine;
    // The author has to be read before DuplicateRecord, after which the current row is the copy.
    // With a closed or empty table the value stays invalid.
    const QVariant autor =
        t.isOpen() && !t.isEmpty() ? feldVon(t, "ErfasstBenutzerID").value() : QVariant();
    if (!PrepareDlgInfo())
        return false;
    if (!core::DuplicateRecord(t))
        return false;
    feldVon(t, "Status").setValue(QStringLiteral("X"));
    // An answer goes to whoever entered the original info; when forwarding, the recipient remains
    // as DuplicateRecord left it, for the dialog to change.
    if (reply)
        feldVon(t, "BenutzerID").setValue(autor);
    const bool ok = fenster_.showDlgInfo();
    if (editing(t))
        t.cancel();
    return ok;
}

// Puts the row into Edit state, lets the dialog fill it, then saves it as done and, on Yes, opens
// the editor on a follow-up. Cancel, a refusal by the form guard and an unavailable editor all
// cancel the edit and give false. A failure while saving is passed on as an exception after the
// row and any transaction have been undone.
bool TDatenModulTermin::CompleteTermin(Table& t, db::DataSource* source, const QString& prefix,
                                       const std::function<void()>& mitSpeichern) {
    if (!fenster_.dlgTerminErledigt || !t.isOpen() || t.isEmpty())
        return false;
    // Kept in a variable because TerminKontakt is overwritten below, and the follow-up still has
    // to know what the row was.
    const bool info = feldVon(t, "TerminKontakt").asString() == u"I";
    TerminErledigen e;
    e.caption =
        prefix + (info ? QStringLiteral("Info erledigen") : QStringLiteral("Termin erledigen"));
    e.dataset = &t;
    e.source = source;
    e.ansprechpartnerVerbergen = feldVon(t, "AdresseID").asInteger() <= 0;
    // The dialog works on fields bound to this row, so it must already be in Edit state. From here
    // on, each way out has to post or cancel.
    t.edit();
    const std::optional<ui::DialogResult> r = fenster_.dlgTerminErledigt(e);
    const bool neu = r == ui::DialogResult::Yes;
    if (!r || (*r != ui::DialogResult::Ok && !neu)) {
        t.cancel();
        return false;
    }
    // A follow-up needs the editor; while it is in use nothing is completed.
    if (neu && !PrepareDlgTermin()) {
        t.cancel();
        return false;
    }
    // The follow-up values are copied now: `t` may be TTermine itself, and then the append below
    // leaves the completed row.
    struct Merken {
        QString art;
        int mandant, gruppe, beleg, barcode, adresse;
        QVariant benutzer;
    } m{feldVon(t, "ArtIDa").asString(),         feldVon(t, "MandantID").asInteger(),
        feldVon(t, "BelegGruppeID").asInteger(), feldVon(t, "BelegID").asInteger(),
        feldVon(t, "Barcode").asInteger(),       feldVon(t, "AdresseID").asInteger(),
        feldVon(t, "BenutzerID").value()};
    // A completed info turns into a contact. CompleteRow refuses contacts, so it cannot be
    // reactivated there afterwards.
    if (info)
        feldVon(t, "TerminKontakt").setValue(QStringLiteral("K"));
    feldVon(t, "Status").setValue(QStringLiteral("E"));
    feldVon(t, "ErledigtBenutzerID").setValue(angemeldet());
    // A transaction is opened only when a second write belongs to the completion; a single post
    // needs none.
    std::optional<db::Transaction> txn;
    if (mitSpeichern)
        txn.emplace(t.database());
    try {
        // Runs before the post, so if it fails the appointment has not been written and the cancel
        // and rollback below undo the rest.
        if (mitSpeichern)
            mitSpeichern();
        t.post();
        if (txn)
            txn->commit();
    } catch (...) {
        if (editing(t))
            t.cancel();
        if (txn)
            txn->rollback();
        throw;
    }
    if (!neu)
        return true;
    // The follow-up is created on TTermine, whichever cursor was completed, because the editor
    // works on that one.
    Table& n = *TTermine;
    n.append();
    // A type that no longer exists is reported, but the editor still opens so that the user can
    // choose another.
    if (findeTerminArt(m.art))
        feldVon(n, "ArtIDa").setValue(m.art);
    else
        ui::showError(QStringLiteral("Termin-Art \"") + m.art +
                      QStringLiteral("\" nicht gefunden!"));
    if (m.mandant > 0)
        feldVon(n, "MandantID").setValue(m.mandant);
    if (m.gruppe > 0)
        feldVon(n, "BelegGruppeID").setValue(m.gruppe);
    if (m.beleg > 0)
        feldVon(n, "BelegID").setValue(m.beleg);
    if (m.barcode > 0)
        feldVon(n, "Barcode").setValue(m.barcode);
    if (m.adresse > 0)
        feldVon(n, "AdresseID").setValue(m.adresse);
    // The follow-up to an info keeps its recipient; for an appointment no employee is copied.
    if (info)
        feldVon(n, "BenutzerID").setValue(m.benutzer);
    const bool ok = fenster_.showDlgTermin();
    if (editing(n))
        n.cancel();
    if (ok && TermineShowHolder != 0)
        refreshShow();
    // The completion is already saved, so the answer is true even if the follow-up was cancelled.
    return true;
}

QString TDatenModulTermin::holderName(int holder) {
    // A number outside 1 to 6 has no entry and is shown as it is, for example "7", which also
    // keeps the array access in range.
    if (holder < 1 || holder > 6)
        return QString::number(holder);
    return QString::fromUtf8(kHolder[holder - 1].name);
}

std::unique_ptr<TermineShowHold> TDatenModulTermin::BindTermineShow(int holder) {
    // A claim is refused for any current holder, including the same number asking twice. The
    // caller gets nullptr and must not use the view.
    if (TermineShowHolder != 0) {
        ui::showError(QStringLiteral("FEHLER: Termine bereits mit ") +
                      holderName(TermineShowHolder) +
                      QStringLiteral(" verlinkt!\rWenden Sie sich an Ihren Softwarelieferanten!"));
        return nullptr;
    }
    if (holder >= 1 && holder <= 6 && TTermineShow->isOpen())
        TTermineShow->setIndexName(QString::fromLatin1(kHolder[holder - 1].index));
    TermineShowHolder = holder;
    // The claim lasts as long as this object: a caller that drops the result frees the view at
    // once.
    return std::make_unique<TermineShowHold>(*this, holder);
}

// The change is made through TTermine, so the view has to be read again to show it; this happens
// after a cancelled editor as well.
void TDatenModulTermin::EditShownTermin() {
    if (TTermineShow->isOpen())
        EditTermin(*TTermineShow);
    refreshShow();
}

// Uses `s` only to learn the ID and edits the row on TTermine. `s` is not refreshed here; a window
// with its own cursor does that itself.
void TDatenModulTermin::EditTermin(Table& s) {
    if (!s.isOpen() || s.isEmpty() || !PrepareDlgTermin())
        return;
    Table& t = *TTermine;
    const QVariant id = feldVon(s, "ID").value();
    // The ID is compared after locate as well, so the editor opens only when TTermine really
    // stands on the wanted row.
    if (t.locate(QStringLiteral("ID"), {id}) && feldVon(t, "ID").value() == id) {
        t.edit();
        fenster_.showDlgTermin();
        if (editing(t))
            t.cancel();
    }
}

void TDatenModulTermin::CompleteShownTermin() {
    if (TTermineShow->isOpen())
        CompleteRow(*TTermineShow, DSTermineShow.get());
}

void TDatenModulTermin::CompleteRow(Table& s, db::DataSource* source) {
    if (!s.isOpen() || s.isEmpty())
        return;
    if (feldVon(s, "TerminKontakt").asString() == u"K") {
        ui::showError(QStringLiteral("Kontakte können nicht gebucht werden!"));
        return;
    }
    // Only status O counts as open and leads to the completion dialog; any other status leads to
    // the question about reactivating.
    if (feldVon(s, "Status").asString() == u"O") {
        CompleteTermin(s, source, QString());
        return;
    }
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = QStringLiteral("Termin bereits erledigt!\rReaktivieren?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(r) != ui::DialogResult::Yes)
        return;
    s.edit();
    // Reactivating takes back both marks of a completion, the status and the employee who did it.
    feldVon(s, "Status").setValue(QStringLiteral("O"));
    feldVon(s, "ErledigtBenutzerID").clear();
    try {
        s.post();
    } catch (...) {
        if (editing(s))
            s.cancel();
        throw;
    }
}

// Walks through the appointments of one position and changes those that still carry `alt`. True
// means that nothing failed, not that a row moved: no match, or nothing but locked rows, gives
// true as well.
bool TDatenModulTermin::ReplaceTerminAdresse(int gruppe, int beleg, int barcode, int alt, int neu) {
    if (!TTermine->isOpen())
        return false;
    // A cursor of its own without the user's save rules: the move re-arms no reminder and asks
    // nothing, it only stamps the change.
    Table& t = core::ownCursor(aenderung_, *TTermine);
    t.setIndexName(QStringLiteral("BelegPosIdx"));
    QVariantList key{gruppe, beleg, barcode};
    // With TermineGlobal the client number leads the key: position 2, 815, 7 of client 3 becomes
    // 3, 2, 815, 7. Without it the key has just the three values. The same key at both ends limits
    // the range to this one position.
    if (core::switches().TermineGlobal)
        key.prepend(dm_.Mandant.ID);
    t.setRange(key, key);
    bool moved = false;
    db::Transaction txn(t.database());
    try {
        for (t.first(); !t.eof(); t.next()) {
            // Rows with another address were assigned differently and stay; this also makes a
            // repeated call harmless.
            if (feldVon(t, "AdresseID").asInteger() != alt)
                continue;
            try {
                t.edit();
            } catch (const db::DbError& e) {
                if (e.code() == db::ErrorCode::RecordLocked)
                    continue;  // held by another workstation: left as it is
                throw;
            }
            feldVon(t, "AdresseID").setValue(neu);
            core::SetAuditFields(t, true);
            t.post();
            moved = true;
        }
        // One commit for all rows, so an error on a later row takes back the earlier ones too.
        txn.commit();
    } catch (const std::exception& e) {
        if (editing(t))
            t.cancel();
        // The own transaction has to end before the inTransaction test below. If one is still open
        // then, it belongs to the caller.
        txn.rollback();
        t.cancelRange();
        // Reads the rows again, so the cursor does not keep addresses that the rollback took back.
        t.refresh();
        // Inside a larger step (a document's save) the failure undoes that step as a whole and
        // no box may show while it is open.
        if (t.database().inTransaction())
            throw;
        core::ReportError(QStringLiteral("ReplaceTerminAdresse"), QString::number(beleg),
                          QString::fromUtf8(e.what()));
        return false;
    }
    t.cancelRange();
    if (moved) {
        // A cursor in the middle of an edit is passed over, so that the refresh does not disturb
        // unsaved input; it shows the new address after a later refresh.
        for (Table* view : {TTermine.get(), TTermineShow.get()})
            if (view->isOpen() && !editing(*view))
                view->refresh();
    }
    return true;
}

}  // namespace vx::calendar
