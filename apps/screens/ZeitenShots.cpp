/*
 * Registers the windows of time recording, order material, working time and some address forms,
 * mostly with factories that switch the edition, add missing sample rows and then build the
 * window. Zeiterfassung holds the switched settings and reopens the client when it comes and when
 * it goes; Anmeldung puts a working-time module on top of it. gehtNach and aufArbeitszeit bind
 * these objects to the window's destroyed signal, so a window keeps its edition for its whole
 * life. The factories share the one global data module, which is why the settings have to be
 * undone again.
 */
#include "apps/screens/ZeitenShots.h"

#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAnsprechpartner.h"

#include "apps/screens/SampleDatabase.h"
#include "apps/screens/Siebdruck.h"
#include "apps/velmarix/AuftragWiring.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/Form.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "production/orders/forms/TDlgMaterialMenge.h"
#include "production/orders/forms/TFormAuftragsTypen.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/clock/forms/TDlgAnmeldung.h"
#include "worktime/clock/forms/TFormPersonalZeiterfassung.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/entries/forms/TFormAuftragMaterial.h"
#include "worktime/entries/forms/TFormTageszettel.h"
#include "worktime/forms/TDlgArbeitszeitBuchen.h"
#include "worktime/forms/TFormAZRundung.h"
#include "worktime/forms/TFormAZZeiten.h"
#include "worktime/forms/TFormArbeitszeiten.h"
#include "worktime/forms/TFormBenutzerUrlaub.h"
#include "worktime/terminal/forms/TDlgEinstellungenZeit.h"

#include <QDate>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

namespace vx::screens {

namespace {

// Used both for the seeded rows and for the day the sheet opens on, so the two cannot drift apart.
const QDate kTag(2026, 4, 1);

// Client 1 opened again under the switches now in force, as a change of the settings does.
void mandantOeffnen() {
    // A successful locate leaves the cursor on client 1, and the field reads below rely on that.
    // Without a data module or that client nothing is reopened.
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TMandanten->locate(QStringLiteral("ID"), {1}))
        return;
    // The folder and the four flags are copied while the cursor still stands on the client's row,
    // before the tables are checked and the client is opened.
    core::MandantOrdnerDaten m;
    m.ID = 1;
    const auto flag = [dm](const char* f) {
        return dm->TMandanten->fieldByName(QString::fromLatin1(f)).asBoolean();
    };
    m.DatenVerzeichnis = dm->TMandanten->fieldByName(QStringLiteral("DatenVerzeichnis")).value();
    m.EigeneDatenbank = flag("EigeneDatenbank");
    m.EigeneAdressen = flag("EigeneAdressen");
    m.EigeneArtikel = flag("EigeneArtikel");
    m.EigeneMwStSaetze = flag("EigeneMwStSaetze");
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    dm->MandantOeffnen(m);
    dm->Mandant.ID = 1;
}

// An edition with order time recording while it lives; the client opens with it and without it
// again.
class Zeiterfassung : public QObject {
public:
    // modus may carry several settings split by line breaks. "Modus=4\nLeistungen=0", for example,
    // is passed on as those two lines followed by "Zeiterfassung=1". The settings must be in place
    // before the client is opened, since the opening is what makes them take effect.
    explicit Zeiterfassung(const QByteArray& modus)
        : ini_(std::make_unique<IniErsatz>(nullptr, "Modus=1", modus + "\nZeiterfassung=1")) {
        mandantOeffnen();
    }
    ~Zeiterfassung() override {
        // The settings are dropped by hand before reopening. Left to the member's own destruction,
        // they would still be in force while mandantOeffnen runs, because members go only after
        // the destructor's body.
        ini_.reset();
        mandantOeffnen();
    }
    // A cursor of its own on the table of `like`, kept as long as the edition.
    db::Table& cursor(const db::Table& like) {
        auto t = std::make_unique<db::Table>(like.database());
        // Folder and table name are set before open(), which needs them to find the table.
        t->setFolder(like.folder());
        t->setTableName(like.tableName());
        t->open();
        cursors_.push_back(std::move(t));
        return *cursors_.back();
    }
    db::Table& cursor(const QString& folder, const QString& table) {
        auto t = std::make_unique<db::Table>(*DatenModul()->database());
        t->setFolder(folder);
        t->setTableName(table);
        t->open();
        cursors_.push_back(std::move(t));
        return *cursors_.back();
    }

private:
    std::unique_ptr<IniErsatz> ini_;
    // Held by pointer, so a reference handed out by cursor() stays valid when the vector grows.
    std::vector<std::unique_ptr<db::Table>> cursors_;
};

// The edition goes once the window is gone entirely, which leaves the client's tables as it
// found them: the window's parts follow the tables until then.
void gehtNach(std::unique_ptr<Zeiterfassung> z, QObject& window) {
    // From here the edition has no owner but the connection: the window's destroyed signal is what
    // gets it deleted. Qt emits that signal before it deletes the window's children, so deleting
    // at once would be too early. deleteLater puts it off until control is back in the event loop,
    // when the children are gone as well.
    Zeiterfassung* edition = z.release();
    QObject::connect(&window, &QObject::destroyed, edition, [edition] { edition->deleteLater(); });
}

// Writes one complete row, from append to post. Fields that are not listed keep whatever append
// gave them.
void zeitenShotsAdd(db::Table& t, std::initializer_list<std::pair<const char*, QVariant>> values) {
    t.append();
    for (const auto& [field, value] : values)
        t.fieldByName(field).setValue(value);
    t.post();
}

// Order 1042 with its position 3 and cost centre 10, once.
void auftrag(Zeiterfassung& z, TDatenModul& dm) {
    // Looking up and writing go through separate cursors, so the data module's own cursors are not
    // moved by the search. Each of the three rows is checked by its key first, which makes
    // repeated calls harmless when several windows are built in one run.
    db::Table& belege = z.cursor(*dm.TBelege);
    if (!belege.findKey({2, 1042}))
        zeitenShotsAdd(belege, {{"GruppeID", 2},
                                {"ID", 1042},
                                {"ArtID", 2},
                                {"AdresseID", 1},
                                {"Zeile2", QStringLiteral("Jürgen Müller")},
                                {"Zeile6", QStringLiteral("70173 Stuttgart")},
                                {"Belegdatum", QDate(2026, 3, 30)},
                                {"Status", 3}});
    db::Table& positionen = z.cursor(*dm.TBelegPositionen);
    // The key is group, document, position and a second position number: 2, 1042, 3, 0, the same
    // values the new row gets.
    if (!positionen.findKey({2, 1042, 3, 0}))
        zeitenShotsAdd(positionen,
                       {{"BelegGruppeID", 2},
                        {"BelegID", 1042},
                        {"ID", 3},
                        {"ID2", 0},
                        {"Barcode", 77},
                        {"Bezeichnung", QStringLiteral("T-Shirts, Brustdruck zweifarbig")},
                        {"Menge", 250.0},
                        {"ProduktionsStufe", 2}});
    db::Table& kostenstellen = z.cursor(*dm.TKostenstellen);
    if (!kostenstellen.findKey({10}))
        zeitenShotsAdd(kostenstellen, {{"ID", 10},
                                       {"Bezeichnung", QStringLiteral("Siebdruck")},
                                       {"Satz", 45.0},
                                       {"ProduktionsStufe", 3}});
    // The rows were written through other cursors, so the data module's tables have to read again
    // to see them.
    dm.TBelegeLink->refresh();
    dm.TBelegPosSumme->refresh();
    dm.TKostenstellen->refresh();
}

// Two day-sheet rows and a scanned time of employee 1 on the sheet's day, and one material row.
void tag(Zeiterfassung& z, TDatenModul& dm, db::Table* material) {
    db::Table& zeiten = z.cursor(*dm.TZeiterfassung);
    // The first row stands for the whole set: if it is there, neither the other times nor the
    // material row are written again. The key is employee, day and start time.
    if (zeiten.findKey({1, kTag, QTime(0, 0, 0, 1)}))
        return;
    const auto zeile = [&zeiten](const QTime& von, const QTime& bis, int status) {
        zeitenShotsAdd(zeiten, {{"BenutzerID", 1},
                                {"DatumVon", kTag},
                                {"ZeitVon", von},
                                {"ZeitBis", bis},
                                {"Status", status},
                                {"MandantID", 1},
                                {"BelegGruppeID", 2},
                                {"BelegID", 1042},
                                {"BelegPosID", 3},
                                {"Barcode", 77},
                                {"KostenstelleID", 10}});
    };
    // Both day-sheet rows begin at midnight, and the start time is part of the key. One and two
    // milliseconds keep them apart, while the end times carry 1:30 and 0:45. The third row is an
    // ordinary span from 13:00 to 15:20.
    zeile(QTime(0, 0, 0, 1), QTime(1, 30), 188);
    zeile(QTime(0, 0, 0, 2), QTime(0, 45), 188);
    zeile(QTime(13, 0), QTime(15, 20), 0);
    // material may be null, in which case the times alone are written. The row goes through a
    // cursor of its own on the same table, so the caller has to refresh the table it passed in.
    if (material)
        zeitenShotsAdd(z.cursor(*material),
                       {{"MandantID", 1},
                        {"BenutzerID", 1},
                        {"Datum", kTag},
                        {"BelegMandantID", 1},
                        {"BelegGruppeID", 2},
                        {"BelegID", 1042},
                        {"BelegPosID", 3},
                        {"Barcode", 77},
                        {"ArtikelIDa", QStringLiteral("1000")},
                        {"Bezeichnung", QStringLiteral("Siebdruckfarbe schwarz")},
                        {"Menge", 1.5},
                        {"EinzelPreis", 18.4}});
    dm.TZeiterfassung->refresh();
}

// Builds the day sheet in the given mode and turned to the given page. Each early return destroys
// the edition, which opens the client without it again.
std::unique_ptr<QObject> tageszettel(int mode, int seite) {
    auto z = std::make_unique<Zeiterfassung>("Modus=4\nLeistungen=0");
    TDatenModul* dm = DatenModul();
    worktime::ZeiterfassungRegeln* regeln = app::installedZeiterfassung();
    if (!dm || !regeln || !dm->TZeiterfassung->isOpen())
        return nullptr;
    auftrag(*z, *dm);
    // Employee and day are static members of the form class, so they are set before the form is
    // constructed and keep their values after it is gone.
    worktime::TFormTageszettel::Mitarbeiter = 1;
    worktime::TFormTageszettel::Datum = kTag;
    // Modes other than 1 start from preset values: group 2, order 1042, position 3 and barcode 77,
    // matching the rows auftrag has just made sure of.
    if (mode != 1)
        regeln->vorgaben = {2, 1042, 3, 77, 1};
    auto form = std::make_unique<worktime::TFormTageszettel>(
        *regeln, mode, worktime::TageszettelPosition{1, 2, 1042, 77});
    // The sample rows can be written only now, because the material table comes from the form.
    // Both of the form's tables are refreshed afterwards, as the rows came in through other
    // cursors.
    tag(*z, *dm, form->materialTable());
    form->materialTable()->refresh();
    form->table()->refresh();
    if (mode == 1)
        form->LoadMitarbeiter(1);
    form->SetPage(seite);
    form->ShowAuftragInfo();
    // The rules object outlives this window, so the presets are cleared to keep them from reaching
    // the next one.
    regeln->vorgaben = {};
    gehtNach(std::move(z), *form);
    return form;
}

// Builds the material list of position 3 of order 1042. Also serves materialMenge, which needs the
// same list for its dialog.
std::unique_ptr<QObject> auftragMaterial() {
    auto z = std::make_unique<Zeiterfassung>("Modus=2");
    TDatenModul* dm = DatenModul();
    if (!dm)
        return nullptr;
    auftrag(*z, *dm);
    // The form works on this cursor, so it is taken from the edition, which lives until the window
    // is gone. findKey puts it on the position whose material is shown.
    db::Table& position = z->cursor(*dm->TBelegPositionen);
    if (!position.findKey({2, 1042, 3, 0}))
        return nullptr;
    // The order module's steps, as the program gives them.
    auto form = std::make_unique<worktime::TFormAuftragMaterial>(*dm, position,
                                                                 app::auftragMaterialDienste(*dm));
    // Rows are written only into an empty list, so building the window again does not double them.
    // They go through the form's own table, unlike the rows written by auftrag.
    if (db::Table* m = form->table(); m && m->isEmpty()) {
        zeitenShotsAdd(*m, {{"BelegGruppeID", 2},
                            {"BelegID", 1042},
                            {"Barcode", 77},
                            {"ArtikelIDa", QStringLiteral("1000")},
                            {"Bezeichnung", QStringLiteral("Schraube M6 × 20, verzinkt")},
                            {"Menge", 40.0},
                            {"EinkaufsPreis", 0.05}});
        zeitenShotsAdd(*m, {{"BelegGruppeID", 2},
                            {"BelegID", 1042},
                            {"Barcode", 77},
                            {"ArtikelIDa", QStringLiteral("1001")},
                            {"Bezeichnung", QStringLiteral("Dübel 8 mm, 100 Stück")},
                            {"Menge", 2.0},
                            {"EinkaufsPreis", 2.10}});
    }
    gehtNach(std::move(z), *form);
    return form;
}

// The new quantity of the order's first material line.
std::unique_ptr<QObject> materialMenge() {
    // The list is built for its table and for the edition tied to it; without both the dialog
    // would have nothing to work on.
    std::unique_ptr<QObject> liste = auftragMaterial();
    auto* material = dynamic_cast<worktime::TFormAuftragMaterial*>(liste.get());
    if (!material || !material->table() || material->table()->isEmpty())
        return nullptr;
    // The dialog takes the table itself, not a row, so the line to change has to be made current
    // first.
    material->table()->first();
    auto dlg = std::make_unique<production::TDlgMaterialMenge>(*material->table());
    dlg->EditMengeNeu->setText(QStringLiteral("35"));
    // The list and its edition go with the dialog.
    liste.release()->setParent(dlg.get());
    return dlg;
}

// The order types of the order edition with two types, one of them current.
std::unique_ptr<QObject> auftragsTypen() {
    auto z = std::make_unique<Zeiterfassung>("Modus=2");
    TDatenModul* dm = DatenModul();
    // The order module is asked for once the edition is in force. If there is none, returning
    // drops the edition and restores the client.
    production::TDatenModulAuftrag* a = dm ? production::DatenModulAuftrag(*dm) : nullptr;
    if (!a)
        return nullptr;
    db::Table& typen = *a->TAuftragsTypen;
    // Sample types are added only if the table has none. MASS gets an order number of its own,
    // 1001, and AEND is left without one.
    if (typen.isEmpty()) {
        zeitenShotsAdd(typen, {{"IDa", QStringLiteral("MASS")},
                               {"Bezeichnung", QStringLiteral("Maßanfertigung")},
                               {"Drucktext", QStringLiteral("Maßanfertigung")},
                               {"NummerAuftrag", 1001}});
        zeitenShotsAdd(typen, {{"IDa", QStringLiteral("AEND")},
                               {"Bezeichnung", QStringLiteral("Änderung")},
                               {"Drucktext", QStringLiteral("Änderungsauftrag")}});
    }
    // After the inserts the cursor is moved back to the start, so that the form opens with the
    // first type current.
    typen.first();
    auto form = std::make_unique<production::TFormAuftragsTypen>(*a, production::FormulareFilter{});
    form->setWindowTitle(QStringLiteral("Auftrags-Typen"));
    gehtNach(std::move(z), *form);
    return form;
}

// Employee sign-in on and a working-time module of its own with a few models, codes, rules,
// a contract and a year of absences of employee 1; both go with the window.
class Anmeldung : public QObject {
public:
    // The edition comes first, because the module opens its tables on the client as the edition
    // has set it up. Afterwards module() is either a module with open tables or null.
    Anmeldung() : edition_(std::make_unique<Zeiterfassung>("Modus=1\nAnAbMelden=1")) {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return;
        az_ = std::make_unique<worktime::TDatenModulArbeitszeit>(*dm);
        az_->SetDatabaseNames();
        az_->OpenTables();
        // The working-time models stand for the whole sample set: all sample rows are written if
        // that table is empty, and none if it holds a row. A module whose tables did not open is
        // dropped, so callers have just one thing to test.
        if (!az_->TAZZeiten.isOpen())
            az_.reset();
        else if (az_->TAZZeiten.isEmpty())
            beispiel(*az_);
    }
    // The module goes before the edition, since dropping the edition reopens the client under
    // other settings and the module's tables must not be open on it by then.
    ~Anmeldung() override {
        az_.reset();
        edition_.reset();
    }
    // Null if the data module is missing or the tables did not open. The object stays owned by
    // this class.
    worktime::TDatenModulArbeitszeit* module() const { return az_.get(); }

private:
    static void beispiel(worktime::TDatenModulArbeitszeit& az) {
        // Target times are in minutes per weekday, Monday first. VZ has 5 × 480 = 2400 minutes,
        // which is 40 hours; TZ has 5 × 240 = 1200, which is 20 hours; LAD has 5 × 420 + 300 =
        // 2400, again 40 hours with Saturday. Sunday is 0 throughout.
        const auto woche = [&az](const char* ida, const char* text, int tag, int samstag) {
            addSampleRow(az.TAZZeiten, {{"IDa", ida},
                                        {"Bezeichnung", QString::fromUtf8(text)},
                                        {"SollStunden1", tag},
                                        {"SollStunden2", tag},
                                        {"SollStunden3", tag},
                                        {"SollStunden4", tag},
                                        {"SollStunden5", tag},
                                        {"SollStunden6", samstag},
                                        {"SollStunden7", 0}});
        };
        woche("VZ", "Vollzeit 40 Stunden", 480, 0);
        woche("TZ", "Teilzeit 20 Stunden", 240, 0);
        woche("LAD", "Laden mit Samstag", 420, 300);
        // Colours as stored (green, dark red); the holiday code FT is shipped.
        const auto code = [&az](const char* ida, const char* text, int bgr, bool weiss,
                                bool allgemein) {
            addSampleRow(az.TAZMeldeCode, {{"IDa", ida},
                                           {"Bezeichnung", QString::fromUtf8(text)},
                                           {"Farbe", bgr},
                                           {"TextWeiss", weiss},
                                           {"Allgemein", allgemein}});
        };
        // Red is in the lowest byte, so 0x0000D0 is a dark red; read as RGB it would come out
        // blue.
        code("U", "Urlaub", 0x00A000, true, false);
        code("K", "Krankheit", 0x0000D0, true, false);
        // An unpaid absence, which the daily records show in red.
        code("UB", "Unbezahlt", 0xA0A0A0, false, false);
        db::Table& codes = az.TAZMeldeCode;
        // The table is read again so that locate can find the row just added. Verrechnung is set
        // afterwards because the helper above has no parameter for it and the other two codes do
        // without.
        codes.refresh();
        if (codes.locate(QStringLiteral("IDa"), {QStringLiteral("UB")})) {
            codes.edit();
            codes.fieldByName(QStringLiteral("Verrechnung")).setValue(3);
            codes.post();
        }
        // The samples follow the program's clock rather than the fixed day above, so the absences
        // fall into the year in which the rows are first written.
        const int jahr = core::Clock::today().year();
        // Two rounding rules that differ in their start date and in ZeitVonArt: 1 from January of
        // last year, 2 from January of this year.
        for (const auto& [ab, art] :
             {std::pair{QDate(jahr - 1, 1, 1), 1}, std::pair{QDate(jahr, 1, 1), 2}})
            addSampleRow(az.TAZRundung, {{"DatumAb", ab},
                                         {"ZeitVonArt", art},
                                         {"ZeitVonWertIG", 15},
                                         {"ZeitVonWertAG", 5},
                                         {"ZeitBisArt", 2},
                                         {"ZeitBisWertIG", 15},
                                         {"ZeitBisWertAG", 5},
                                         {"PauseVonArt", 1},
                                         {"PauseVonWert", 5},
                                         {"PauseBisArt", 2},
                                         {"PauseBisWert", 5}});
        // The contract names its working-time model by key, so VZ has to be among the models added
        // above.
        addSampleRow(az.TBenutzerAZ, {{"BenutzerID", 1},
                                      {"DatumAb", QDate(jahr, 1, 1)},
                                      {"Verdienst", 3200.0},
                                      {"JahresUrlaub", 30},
                                      {"ZeitenIDa", "VZ"}});
        // Employee 0 stands for everyone and gets entry kind "8", used here for public holidays; a
        // real employee gets "3". The halb flag is stored in ZeitBis, which holds no time in these
        // rows.
        const auto tag = [&az](int benutzer, const QDate& d, const char* c, int halb) {
            addSampleRow(az.TArbeitszeiten, {{"BenutzerID", benutzer},
                                             {"Datum", d},
                                             {"MeldeArt", benutzer ? "3" : "8"},
                                             {"ZeitVon", 2},
                                             {"ZeitBis", halb},
                                             {"MeldeCodeIDa", c}});
        };
        for (const QDate& d : {QDate(jahr, 1, 1), QDate(jahr, 5, 1), QDate(jahr, 10, 3),
                               QDate(jahr, 12, 25), QDate(jahr, 12, 26)})
            tag(0, d, "FT", 0);
        // Each entry is a month with its first and last day. Days 6 and 7 of the week are skipped,
        // so the number of rows depends on the year: in 2026, July 20 to 31 gives ten days, with
        // the 25th and 26th left out.
        for (const auto& [monat, von, bis] :
             {std::tuple{2, 9, 13}, std::tuple{7, 20, 31}, std::tuple{10, 12, 16}})
            for (int d = von; d <= bis; ++d)
                if (const QDate t(jahr, monat, d); t.dayOfWeek() < 6)
                    tag(1, t, "U", 0);
        // The one absence with the halb flag set.
        tag(1, QDate(jahr, 12, 23), "U", 1);
        for (int d = 14; d <= 16; ++d)
            if (const QDate t(jahr, 4, d); t.dayOfWeek() < 6)
                tag(1, t, "K", 0);
        // A week before Christmas, newest first in the daily records: three days of work from
        // Monday on, then an unpaid day.
        QDate montag(jahr, 12, 21);
        // Steps back to the Monday of that week, six days at most. In 2026 December 21 is itself a
        // Monday and stays; in 2027 it is a Tuesday and becomes the 20th.
        while (montag.dayOfWeek() != 1)
            montag = montag.addDays(-1);
        // Times are seconds since midnight. The first day runs from 7:50 (28200) to 16:40 (60000);
        // each further day starts 5 minutes later and ends 10 minutes earlier, so the third runs
        // from 8:00 to 16:20.
        for (int i = 0; i < 3; ++i)
            addSampleRow(az.TArbeitszeiten, {{"BenutzerID", 1},
                                             {"Datum", montag.addDays(i)},
                                             {"MeldeArt", "4"},
                                             {"ZeitVon", 7 * 3600 + 50 * 60 + i * 300},
                                             {"ZeitBis", 16 * 3600 + 40 * 60 - i * 600}});
        tag(1, montag.addDays(3), "UB", 0);
        // Covers the five tables written above, so that the module shows the new rows without
        // being reopened.
        for (db::Table* t :
             {&az.TAZZeiten, &az.TAZMeldeCode, &az.TAZRundung, &az.TBenutzerAZ, &az.TArbeitszeiten})
            t->refresh();
    }

    // Declared before the module, so that the module is also destroyed first if the constructor
    // fails halfway.
    std::unique_ptr<Zeiterfassung> edition_;
    std::unique_ptr<worktime::TDatenModulArbeitszeit> az_;
};

// The window `make` builds on the module, with the module and the switch going after it.
template <class Make>
std::unique_ptr<QObject> aufArbeitszeit(Make make) {
    // If the module is missing, leaving here destroys the sign-in object and with it the edition,
    // so the client is restored even though no window was made.
    auto anmeldung = std::make_unique<Anmeldung>();
    worktime::TDatenModulArbeitszeit* az = anmeldung->module();
    if (!az)
        return nullptr;
    // make gets a reference that is valid as long as the window, so the form may keep it.
    std::unique_ptr<ui::Form> form = make(*az);
    // The same hand-over as in gehtNach, here for module and edition together: deletion waits for
    // the event loop, after the window and its children are gone.
    Anmeldung* a = anmeldung.release();
    QObject::connect(form.get(), &QObject::destroyed, a, [a] { a->deleteLater(); });
    return form;
}

// Today's attendance of three employees, employee 1 signed in since 7:52 with his balances of
// yesterday; written once.
void heuteAngemeldet(worktime::TDatenModulArbeitszeit& az) {
    const QDate heute = core::Clock::today();
    db::Table& t = az.TArbeitszeiten;
    // Any range is lifted and the default index chosen, because findKey searches the current index
    // and its four values are meant for the key of employee, day, entry kind and start.
    t.cancelRange();
    t.setIndexName(QString());
    // 28330 seconds are 7:52:10, the sign-in of employee 1. If that row exists, today's set has
    // been written already; on another day the check fails and a new set is added.
    if (t.findKey({1, heute, QStringLiteral("4"), 28330}))
        return;
    // The balances are stored on a row of the day before, under entry kind "1", apart from today's
    // sign-in rows of kind "4".
    addSampleRow(t, {{"BenutzerID", 1},
                     {"Datum", heute.addDays(-1)},
                     {"MeldeArt", "1"},
                     {"GleitZeit", 125},
                     {"UeberStunden", 90},
                     {"Urlaub", 22.5},
                     {"UrlaubVorjahr", 2.0},
                     {"UrlaubGenommen", 7.5}});
    // bis is a QVariant so that it can be empty: a row without an end time is someone still signed
    // in.
    const auto satz = [&t, &heute](int benutzer, int von, QVariant bis) {
        addSampleRow(t, {{"BenutzerID", benutzer},
                         {"Datum", heute},
                         {"MeldeArt", "4"},
                         {"ZeitVon", von},
                         {"ZeitBis", bis}});
    };
    satz(1, 28330, QVariant());
    // Employee 2 worked from 7:00 to 12:00 and is signed in again since 12:30.
    satz(2, 25200, 43200);
    satz(2, 45000, QVariant());
    // Employee 3 worked from 7:30 to 10:30 and has no open row, so is signed out by now.
    satz(3, 27000, 37800);
    t.refresh();
}

}  // namespace

// Adds one catalogue entry per window or window state. The factories run later, when an entry is
// created, so nothing here touches the database yet.
void addZeitenShots(ui::Catalogue& c) {
    // The time clock signed in with the balances shown, who is signed in, the terminal settings.
    c.addWindow({QStringLiteral("TFormPersonalZeiterfassung"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) {
                     return aufArbeitszeit([](worktime::TDatenModulArbeitszeit& az) {
                         // Today's rows are written before the form is built, so it finds them
                         // when it first reads.
                         heuteAngemeldet(az);
                         auto f = std::make_unique<worktime::TFormPersonalZeiterfassung>(
                             az, 1, worktime::PersonalUhrDienste{});
                         // The click waits for the event loop, so it comes after the finished form
                         // has been returned. The button is the receiver, so the click is dropped
                         // if the form is destroyed first.
                         QTimer::singleShot(0, f->Button6, &QPushButton::click);
                         return std::unique_ptr<ui::Form>(std::move(f));
                     });
                 }});
    c.addWindow({QStringLiteral("TDlgAnmeldung"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     return aufArbeitszeit([](worktime::TDatenModulArbeitszeit& az) {
                         heuteAngemeldet(az);
                         auto f = std::make_unique<worktime::TDlgAnmeldung>(az);
                         // The grid is filled by an explicit call, after the rows for today are in
                         // place.
                         f->FillGrid();
                         return std::unique_ptr<ui::Form>(std::move(f));
                     });
                 }});
    // This dialog takes no module and is built without an edition, so nothing has to be undone
    // after it.
    c.addWindow(
        {QStringLiteral("TDlgEinstellungenZeit"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) { return std::make_unique<worktime::TDlgEinstellungenZeit>(); }});
    // One form class shown in three states: mode 1 on pages 0 and 1, and mode 2 on page 1.
    const struct {
        const char* name;
        int mode, seite;
    } blaetter[] = {{"TFormTageszettel", 1, 0},
                    {"TFormTageszettel_Material", 1, 1},
                    {"TFormTageszettel_Auftrag", 2, 1}};
    for (const auto& b : blaetter) {
        // Copied into locals and captured by value, because the factories run after this function
        // has returned and the array is gone.
        const int mode = b.mode, seite = b.seite;
        c.addWindow({QString::fromLatin1(b.name), 0, QStringLiteral("-"), QStringLiteral("-"),
                     [mode, seite](ui::WindowContext&) { return tageszettel(mode, seite); }});
    }
    c.addWindow({QStringLiteral("TFormAuftragMaterial"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) { return auftragMaterial(); }});
    c.addWindow({QStringLiteral("TDlgMaterialMenge"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return materialMenge(); }});
    c.addWindow({QStringLiteral("TFormAuftragsTypen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return auftragsTypen(); }});
    // The address editor and the contact persons of the order edition, with their measures.
    c.addWindow({QStringLiteral("TFormAdresse_Masse"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     // The return type is spelled out above because the paths return different
                     // types, nullptr and a pointer to the form, from which the compiler could not
                     // deduce one.
                     auto z = std::make_unique<Zeiterfassung>("Modus=2");
                     TDatenModul* dm = DatenModul();
                     if (!dm || !dm->TAdressen || !dm->TAdressen->isOpen())
                         return nullptr;
                     // Puts the cursor on an address before the form is built, so that it does not
                     // depend on where an earlier window left it.
                     dm->TAdressen->first();
                     auto form = std::make_unique<TFormAdresse>();
                     gehtNach(std::move(z), *form);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAnsprechpartner_Masse"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto z = std::make_unique<Zeiterfassung>("Modus=2");
                     if (!DatenModul())
                         return nullptr;
                     auto form = std::make_unique<TFormAnsprechpartner>();
                     // The edition is handed over last, once the form exists; until then an early
                     // return cleans it up.
                     gehtNach(std::move(z), *form);
                     return form;
                 }});
    // The employee form's working-time lists and the year of absences.
    c.addWindow({QStringLiteral("TFormAZZeiten"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     return aufArbeitszeit([](worktime::TDatenModulArbeitszeit& az) {
                         auto f = std::make_unique<worktime::TFormAZZeiten>(az);
                         f->setWindowTitle(QStringLiteral("Arbeitszeitmodelle"));
                         return std::unique_ptr<ui::Form>(std::move(f));
                     });
                 }});
    c.addWindow({QStringLiteral("TFormAZRundung"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     return aufArbeitszeit([](worktime::TDatenModulArbeitszeit& az) {
                         return std::unique_ptr<ui::Form>(
                             std::make_unique<worktime::TFormAZRundung>(az));
                     });
                 }});
    c.addWindow({QStringLiteral("TFormBenutzerUrlaub"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     // Employee 1 is the one for whom the sample contract and absences are
                     // written.
                     return aufArbeitszeit([](worktime::TDatenModulArbeitszeit& az) {
                         return std::unique_ptr<ui::Form>(
                             std::make_unique<worktime::TFormBenutzerUrlaub>(az, 1));
                     });
                 }});
    // The daily records of employee 1 with an unpaid day in red, and the booking dialog of a
    // monthly settlement.
    c.addWindow({QStringLiteral("TFormArbeitszeiten"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     return aufArbeitszeit([](worktime::TDatenModulArbeitszeit& az) {
                         // Index, filter and position are set before the form is built on the
                         // table. The filter keeps the employee's own records and leaves out the
                         // holidays, which are stored under employee 0. The module belongs to this
                         // window alone, so the filter does not reach the others.
                         db::Table& t = az.TArbeitszeiten;
                         t.setIndexName(QStringLiteral("BenutzerIdx"));
                         t.setFilter(QStringLiteral("BenutzerID=1"));
                         t.setFiltered(true);
                         t.first();
                         az.EingabeModus = 2;
                         auto f = std::make_unique<worktime::TFormArbeitszeiten>(az);
                         f->setWindowTitle(
                             QStringLiteral("Arbeitszeiten Mitarbeiter Administrator"));
                         return std::unique_ptr<ui::Form>(std::move(f));
                     });
                 }});
    c.addWindow({QStringLiteral("TDlgArbeitszeitBuchen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     // The dialog is given plain values instead of a module, so neither edition
                     // nor sample rows are needed.
                     return std::make_unique<worktime::TDlgArbeitszeitBuchen>(
                         QStringLiteral("1 - Administrator"), 550, 853);
                 }});
}

}  // namespace vx::screens
