/*
 * Sets up the nine working-time table views, couples seven of them to data sources and keeps an
 * attached form in step with the current record. The constructor leaves the views without a
 * folder, so SetDatabaseNames has to run before OpenTables. From then on, data source signals
 * reach the form through the callbacks in `formular`, which are looked up at each signal, so a
 * form can come and go while the module lives. Calculated fields turn the stored codes and numbers
 * into the texts shown.
 */
#include "worktime/TDatenModulArbeitszeit.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "worktime/FlexitimeLimits.h"
#include "worktime/ModelChecks.h"
#include "worktime/TableValues.h"
#include "worktime/WorktimeTexts.h"

#include <algorithm>

namespace vx::worktime {

using namespace detail;

namespace {

// The object name is separate from the table name because several views share one table:
// TArbeitszeiten, TAZLink and TAZAllgemein all read "Arbeitszeiten", each with its own position
// and index.
std::unique_ptr<db::Table> viewOn(TDatenModul& dm, const char* table, const char* object) {
    auto t = std::make_unique<db::Table>(*dm.database(), QString::fromLatin1(object));
    t->setTableName(QString::fromLatin1(table));
    return t;
}

}  // namespace

namespace detail {

// Day 7 becomes index 0 while 1 to 6 stay as they are, so the name list has to begin with Sunday.
QString weekdayName(int isoDay) {
    return core::WeekdayNames().at(isoDay % 7);
}

// Gives the caller a second, already open view of the same table, so that walking it does not move
// the view `like`. Only the folder and table name are taken over; the index name is cleared, and
// the master link and installed rules are not copied.
std::unique_ptr<db::Table> ownCursor(TDatenModul& dm, const db::Table& like) {
    auto t =
        std::make_unique<db::Table>(*dm.database(), like.objectName() + QStringLiteral("Lauf"));
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->setIndexName(QString());
    t->open();
    return t;
}

}  // namespace detail

// The data sources are declared after the tables and are therefore destroyed first, while the
// tables they point to still exist.
struct TDatenModulArbeitszeit::Tabellen {
    std::unique_ptr<db::Table> arbeitszeiten, benutzerAZ, zeiten, rundung, meldeCode, grenzen,
        zuschlag, link, allgemein;
    db::DataSource dsArbeitszeiten, dsBenutzerAZ, dsZeiten, dsRundung, dsMeldeCode, dsGrenzen,
        dsZuschlag;
};

// Each initializer stores a view in `own_` and binds the public reference to it in one step, which
// works only because `own_` is declared before the references. `dm_` is declared last and not yet
// set at that point, so the initializers pass the parameter `dm` instead.
TDatenModulArbeitszeit::TDatenModulArbeitszeit(TDatenModul& dm)
    : own_(std::make_unique<Tabellen>()),
      TArbeitszeiten(*(own_->arbeitszeiten = viewOn(dm, "Arbeitszeiten", "TArbeitszeiten"))),
      TBenutzerAZ(*(own_->benutzerAZ = viewOn(dm, "BenutzerAZ", "TBenutzerAZ"))),
      TAZZeiten(*(own_->zeiten = viewOn(dm, "AZZeiten", "TAZZeiten"))),
      TAZRundung(*(own_->rundung = viewOn(dm, "AZRundung", "TAZRundung"))),
      TAZMeldeCode(*(own_->meldeCode = viewOn(dm, "AZMeldeCode", "TAZMeldeCode"))),
      TAZGrenzen(*(own_->grenzen = viewOn(dm, "AZGrenzen", "TAZGrenzen"))),
      TAZZuschlag(*(own_->zuschlag = viewOn(dm, "AZZuschlag", "TAZZuschlag"))),
      TAZLink(*(own_->link = viewOn(dm, "Arbeitszeiten", "TAZLink"))),
      TAZAllgemein(*(own_->allgemein = viewOn(dm, "Arbeitszeiten", "TAZAllgemein"))),
      DSArbeitszeiten(own_->dsArbeitszeiten),
      DSBenutzerAZ(own_->dsBenutzerAZ),
      DSAZZeiten(own_->dsZeiten),
      DSAZRundung(own_->dsRundung),
      DSAZMeldeCode(own_->dsMeldeCode),
      DSAZGrenzen(own_->dsGrenzen),
      DSAZZuschlag(own_->dsZuschlag),
      dm_(dm) {
    // TAZLink and TAZAllgemein are left out: they have no data source, so no control can be bound
    // to them through this module.
    const std::pair<db::DataSource*, db::Table*> sources[] = {
        {&DSArbeitszeiten, &TArbeitszeiten}, {&DSBenutzerAZ, &TBenutzerAZ},
        {&DSAZZeiten, &TAZZeiten},           {&DSAZRundung, &TAZRundung},
        {&DSAZMeldeCode, &TAZMeldeCode},     {&DSAZGrenzen, &TAZGrenzen},
        {&DSAZZuschlag, &TAZZuschlag}};
    for (const auto& [source, t] : sources) {
        source->setDataSet(t);
        source->setAutoEdit(false);
    }
    TArbeitszeiten.setIndexName(QStringLiteral("BenutzerIdx"));
    TBenutzerAZ.setIndexName(QStringLiteral("BenutzerIdx"));
    TAZRundung.setIndexName(QStringLiteral("DatumIdx"));
    TAZLink.setIndexName(QStringLiteral("BenutzerIdx"));
    TAZAllgemein.setIndexName(QString());
    installRules();
    installTexts();
    installShownFields();
    coupleForm();
    // No view opens before the folders are set.
    for (db::Table* t : {&TArbeitszeiten, &TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode,
                         &TAZGrenzen, &TAZZuschlag, &TAZLink, &TAZAllgemein})
        t->setFolder(QString());
    NeuBerechnenAb = QDate();
    LetzteAbrechnung = QDate();
}

TDatenModulArbeitszeit::~TDatenModulArbeitszeit() {
    // Closing moves the views: no form hears of it any more.
    formular = {};
    CloseTables();
    // CloseTables covers just the seven views that OpenTables opens; these two have to be closed
    // separately.
    TAZLink.close();
    TAZAllgemein.close();
}

void TDatenModulArbeitszeit::SetDatabaseNames() {
    // The tables lie beside the employee table; the program folder is used when there is no
    // employee table.
    const QString folder = dm_.TBenutzer ? dm_.TBenutzer->folder() : dm_.programDir();
    for (db::Table* t : {&TArbeitszeiten, &TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode,
                         &TAZGrenzen, &TAZZuschlag, &TAZLink, &TAZAllgemein})
        if (t->folder() != folder) {
            // A view is closed before it changes folder and is not reopened here, so OpenTables
            // has to follow. Views already in the right folder stay open.
            t->close();
            t->setFolder(folder);
        }
}

void TDatenModulArbeitszeit::OpenTables() {
    // The contracts shown are those of the employee the employee list stands on.
    if (dm_.TBenutzer && !TBenutzerAZ.masterSource()) {
        // Linked once, on the first opening with an employee table present; later calls find the
        // master source set and skip this.
        TBenutzerAZ.setMasterSource(dm_.dataSource(dm_.TBenutzer));
        TBenutzerAZ.setMasterFields(QStringLiteral("ID"));
    }
    // The codes open before TArbeitszeiten, whose calculated "Zeit" looks up a code text only
    // while TAZMeldeCode is open. The count of views here has to match openSteps().
    for (db::Table* t : {&TAZRundung, &TAZMeldeCode, &TAZZeiten, &TAZGrenzen, &TAZZuschlag,
                         &TBenutzerAZ, &TArbeitszeiten})
        dm_.OpenTableMitStatus(*t);
}

void TDatenModulArbeitszeit::CloseTables() {
    for (db::Table* t : {&TAZRundung, &TAZMeldeCode, &TAZZeiten, &TAZGrenzen, &TAZZuschlag,
                         &TBenutzerAZ, &TArbeitszeiten})
        t->close();
}

// Keeps the earliest date: with 10 March pending, 5 March replaces it and 20 March changes
// nothing. An invalid date clears it.
void TDatenModulArbeitszeit::SetRecalcFrom(const QDate& date) {
    if (!date.isValid())
        NeuBerechnenAb = QDate();
    else if (!NeuBerechnenAb.isValid() || date < NeuBerechnenAb)
        NeuBerechnenAb = date;
    if (formExists() && formular.recalcImage)
        formular.recalcImage(NeuBerechnenAb.isValid() ? 59 : 23);
}

// The clock is read once, so the returned number and StempelZeitpunkt describe the same moment.
// 08:30:15 gives 28800 + 1800 + 15 = 30615.
int TDatenModulArbeitszeit::CurrentSecondOfDay() {
    StempelZeitpunkt = core::Clock::now().time();
    return StempelZeitpunkt.hour() * 3600 + StempelZeitpunkt.minute() * 60 +
           StempelZeitpunkt.second();
}

void TDatenModulArbeitszeit::coupleForm() {
    QObject::connect(&DSArbeitszeiten, &db::DataSource::stateChanged, &DSArbeitszeiten, [this] {
        if (formExists() && formular.editState)
            formular.editState(TArbeitszeiten.state() == db::State::Edit ||
                               TArbeitszeiten.state() == db::State::Insert);
    });
    // A null field means that the whole record may have changed, so everything is refreshed;
    // otherwise only a change of "Datum" or "MeldeArt" matters.
    QObject::connect(
        &DSArbeitszeiten, &db::DataSource::dataChanged, &DSArbeitszeiten, [this](db::Field* f) {
            db::Table& t = TArbeitszeiten;
            if (!formExists() || !t.isOpen() || t.state() == db::State::Inactive)
                return;
            const QString name = f ? f->fieldName() : QString();
            if ((!f || name == u"Datum") && formular.showDate)
                formular.showDate(t.fieldByName("Datum").asDate());
            if (f && name != u"MeldeArt")
                return;
            const QString kind = str(t, "MeldeArt");
            if (formular.adaptToKind)
                formular.adaptToKind(kind, kind == QLatin1String("1"));
            // While a record is being edited or inserted, the break boxes and booking direction
            // keep what the user chose; they are set from the record only when browsing.
            if (t.state() != db::State::Browse)
                return;
            // For kind "2" the two time fields hold flags instead of times: 1 ticks the box, any
            // other value or none clears it.
            if (kind == QLatin1String("2") && formular.setBreakBoxes)
                formular.setBreakBoxes(opt(t, "ZeitVon") == 1, opt(t, "ZeitBis") == 1);
            // Kinds are text, so the range compares characters: "3" and "5" to "8" pass, "4" does
            // not.
            const bool direction = kind == QLatin1String("3") ||
                                   (kind >= QLatin1String("5") && kind <= QLatin1String("8"));
            if (direction && formular.showBookingDirection)
                formular.showBookingDirection();
        });
}

void TDatenModulArbeitszeit::installShownFields() {
    using db::FieldType;
    db::Table& a = TArbeitszeiten;
    a.addCalculatedField(QStringLiteral("Wochentag"), FieldType::String, 10);
    a.addCalculatedField(QStringLiteral("WochentagKurz"), FieldType::String, 2);
    a.addCalculatedField(QStringLiteral("Art"), FieldType::String, 17);
    a.addCalculatedField(QStringLiteral("Zeit"), FieldType::String, 25);
    a.addCalculatedField(QStringLiteral("StatusText"), FieldType::String, 13);
    a.addCalculatedField(QStringLiteral("GleitZeitText"), FieldType::String, 8);
    a.addCalculatedField(QStringLiteral("UeberStundenText"), FieldType::String, 8);
    a.onCalcFields.add(kRegel, db::RulePhase::Check, [this](db::Table& t) {
        // A record without a valid date, such as a freshly inserted one, gets empty weekday texts.
        const QDate d = t.fieldByName("Datum").asDate();
        const QString day = d.isValid() ? weekdayName(core::IsoWeekday(d)) : QString();
        t.fieldByName("Wochentag").setAsString(day);
        t.fieldByName("WochentagKurz").setAsString(day.left(2));
        const QString kind = str(t, "MeldeArt");
        t.fieldByName("Art").setAsString(KindText(kind));
        QString codeText;
        // Only kind "8" refers to a code. A closed code table or an unknown code leaves the text
        // empty.
        if (kind == QLatin1String("8") && TAZMeldeCode.isOpen()) {
            const QVariantList found = TAZMeldeCode.lookup(
                QStringLiteral("IDa"), {str(t, "MeldeCodeIDa")}, QStringLiteral("Bezeichnung"));
            codeText = found.isEmpty() ? QString() : found.first().toString();
        }
        t.fieldByName("Zeit").setAsString(
            RecordZeitText(kind, opt(t, "ZeitVon"), opt(t, "ZeitBis"), codeText));
        t.fieldByName("StatusText").setAsString(StatusText(opt(t, "Status")));
        t.fieldByName("GleitZeitText").setAsString(BalanceText(opt(t, "GleitZeit")));
        t.fieldByName("UeberStundenText").setAsString(BalanceText(opt(t, "UeberStunden")));
    });
    TAZMeldeCode.addCalculatedField(QStringLiteral("VerrechnungText"), FieldType::String, 1);
    TAZMeldeCode.onCalcFields.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        static const char* const letters[] = {"U", "B", "N", "F", "G", "Ü"};
        // The values count from 1 and the array from 0: 5 reads letters[4], "G". Values outside 1
        // to 6, such as 0, show nothing. The last letter is not ASCII, hence fromUtf8.
        const int v = c.fieldByName("Verrechnung").asInteger();
        c.fieldByName("VerrechnungText")
            .setAsString(v >= 1 && v <= 6 ? QString::fromUtf8(letters[v - 1]) : QString());
    });
}

}  // namespace vx::worktime
