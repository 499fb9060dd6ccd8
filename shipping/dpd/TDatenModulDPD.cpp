/*
 * Runs the parcel and sender tables of DPD shipping together with the routing tables. The
 * constructor hangs rules on the parcel table that act at save time: the checks, then a number
 * drawn from the sender's range inside the save's transaction, then a commit after the write or a
 * rollback when the parcel is given up. paketSave_ and numberDrawn_ carry that state from one
 * event to the next. Calculated fields build the barcode from the parcel, its sender and the
 * country table, and the routing version and expiry read at construction feed the display and the
 * validity check.
 */
#include "shipping/dpd/TDatenModulDPD.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/SaveTransaction.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdNumberRange.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/DpdSenders.h"
#include "shipping/dpd/RoutingImport.h"

#include <QThread>

namespace vx::shipping::dpd {

namespace {

const QString kPaketRule = QStringLiteral("DPDPakete");

// The list holds pointers, so the returned reference survives the list's growth. The constructor
// binds its table members to these references, which requires the list to be constructed before
// them.
db::Table& own(std::vector<std::unique_ptr<db::Table>>& list, TDatenModul& dm, const char* name) {
    auto t = std::make_unique<db::Table>(*dm.database(), QStringLiteral("T") + QLatin1String(name));
    t->setTableName(QLatin1String(name));
    list.push_back(std::move(t));
    return *list.back();
}

// One try: the sender read afresh under its lock, drawn and stored; nothing while it is held or
// its save failed.
std::optional<NumberDraw> drawOnce(db::Table& senders, const QString& senderIDa) {
    try {
        senders.setIndexName(QString());
        // An unknown sender is a final answer with an error text; only a database error yields the
        // empty optional that stands for an unsuccessful try.
        if (!senders.findKey({senderIDa}))
            return NumberDraw{QString(), NumberLoadFailedText()};
        senders.edit();
        // Read after edit() on purpose: with values read earlier, another station could store its
        // draw in between and the same number could go out twice.
        SenderRange range{senders.fieldByName("PaketNummerVon").asString(),
                          senders.fieldByName("PaketNummerBis").asString(),
                          senders.fieldByName("PaketNummerNext").asString(),
                          senders.fieldByName("PaketNummerStart").asDate()};
        const NumberDraw draw = DrawPaketNummer(range, core::Clock::today());
        // Without a number nothing may be stored; cancel() ends the edit and the draw carries the
        // reason to the caller.
        if (draw.number.isEmpty()) {
            senders.cancel();
            return draw;
        }
        db::Field& next = senders.fieldByName("PaketNummerNext");
        if (range.next.isEmpty())
            next.clear();
        else
            next.setValue(range.next);
        // A next number set by hand before any pass began leaves the start open.
        db::Field& start = senders.fieldByName("PaketNummerStart");
        if (range.start.isValid())
            start.setValue(range.start);
        else
            start.clear();
        senders.post();
        return draw;
    } catch (const db::DbError&) {
        // The error can come from the search or from edit() itself, when no edit is open, so the
        // state is asked before cancelling.
        if (senders.state() != db::State::Browse)
            senders.cancel();
        return std::nullopt;
    }
}

}  // namespace

TDatenModulDPD::TDatenModulDPD(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::DPD),
      TDPDMandanten(*table(QStringLiteral("DPDMandanten"))),
      TDPDPakete(*table(QStringLiteral("DPDPakete"))),
      TCountry(own(routing_, dm, "DPDCountry")),
      TRoutes(own(routing_, dm, "DPDRoutes")),
      TService(own(routing_, dm, "DPDService")),
      TDepots(own(routing_, dm, "DPDDepots")),
      TDPDExpressPlz(own(routing_, dm, "DPDExpressPlz")),
      pause([] { QThread::msleep(100); }),
      dm_(dm) {
    TDPDPakete.onNewRecord.add(kPaketRule, db::RulePhase::Stamp,
                               [this](db::Table& t) { newPaket(t); });
    TDPDPakete.beforePost.add(kPaketRule, db::RulePhase::Check,
                              [this](db::Table& t) { beforePostPaket(t); });
    // Last before the write, after every refusal: the number is drawn in the save's transaction.
    TDPDPakete.beforePost.add(kPaketRule + u".number", db::RulePhase::After, [this](db::Table& t) {
        // A save refused after its draw keeps the draw's transaction for the next try.
        if (!paketSave_->active())
            numberDrawn_ = false;
        if (t.fieldByName("PaketNummer").asString().isEmpty())
            drawPaketNummer(t);
    });
    // A retried write draws again in a transaction of its own; the number given back by the
    // failed one is no longer the parcel's.
    paketSave_ = std::make_unique<core::SaveTransaction>(
        TDPDPakete, kPaketRule + u".save", [this](db::Table& t) {
            // The flag is cleared before the new draw, so a refused draw leaves it false;
            // drawPaketNummer sets it again on success. A number that was not drawn in this save
            // is left untouched.
            if (std::exchange(numberDrawn_, false)) {
                t.fieldByName("PaketNummer").clear();
                drawPaketNummer(t);
            }
        });
    TDPDPakete.onPostError.add(kPaketRule + u".number", db::ErrorPhase::Undo,
                               [this](db::Table& t, const db::DbError&, db::ErrorAction&) {
                                   // Only a number drawn for this save is taken back. The emptied
                                   // field makes the next try draw again.
                                   if (numberDrawn_)
                                       t.fieldByName("PaketNummer").clear();
                               });
    TDPDPakete.afterPost.add(kPaketRule, db::RulePhase::After, [this](db::Table&) {
        numberDrawn_ = false;
        // Makes the sender's advanced number and the parcel permanent together.
        paketSave_->commit();
    });
    // A parcel given up after a refused save gives its number back and frees the store.
    TDPDPakete.beforeCancel.add(kPaketRule + u".number", db::RulePhase::After, [this](db::Table&) {
        numberDrawn_ = false;
        paketSave_->rollback();
    });
    // StatusText stands for the whole group: if the table has it, the calculated fields were added
    // before and must not be added twice.
    if (!TDPDPakete.findField(QStringLiteral("StatusText"))) {
        TDPDPakete.addCalculatedField(QStringLiteral("StatusText"), db::FieldType::String, 20);
        for (const char* f : {"OSort", "DDepot", "DSort"})
            TDPDPakete.addCalculatedField(QLatin1String(f), db::FieldType::String, 4);
        TDPDPakete.addCalculatedField(QStringLiteral("TableVersion"), db::FieldType::String, 8);
        for (const char* f : {"Barcode", "BarcodeKlarschrift"})
            TDPDPakete.addCalculatedField(QLatin1String(f), db::FieldType::String, 28);
        TDPDPakete.addCalculatedField(QStringLiteral("PaketNummerX"), db::FieldType::String, 1);
    }
    TDPDPakete.onCalcFields.add(kPaketRule, db::RulePhase::Check,
                                [this](db::Table& t) { calcPaket(t); });
    InstallSenderRules(TDPDMandanten);
    for (db::TableCheckEvent* e :
         {&TDPDPakete.beforeInsert, &TDPDPakete.beforeEdit, &TDPDPakete.beforeDelete})
        e->add(kPaketRule, db::RulePhase::Check, [](db::Table&) { RefuseReadOnly(); });
    // Read-only employees change neither the exclusions nor the country mapping; the routing
    // import, which keeps the mapping, stays theirs to run as before.
    for (db::TableCheckEvent* e :
         {&TDPDExpressPlz.beforeInsert, &TDPDExpressPlz.beforeEdit, &TDPDExpressPlz.beforeDelete})
        e->add(kPaketRule, db::RulePhase::Check, [](db::Table&) { RefuseReadOnly(); });
    TCountry.beforePost.add(kPaketRule, db::RulePhase::Check, [](db::Table& t) {
        const db::Field& land = t.fieldByName("LandIDa");
        // Only a changed LandIDa is refused, so a post that leaves it alone passes for read-only
        // employees too.
        if (land.value().toString() != land.oldValue().toString())
            RefuseReadOnly();
    });
    printing = dpdPrintPorts();
    const RoutingVersion inUse = ReadDPDIni(dm.programDir());
    TabellenVersion = inUse.version;
    TabellenAblauf = inUse.expiration;
}

// Does nothing for employees with write access. Otherwise it shows the message and throws, which
// stops the insert, edit, delete or post whose rule called it.
void RefuseReadOnly() {
    if (!core::NurLesen())
        return;
    ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
    throw db::Aborted();
}

QString PaketStatusText(int status) {
    switch (status) {
        case -1:
            return QStringLiteral("importiert");
        case 0:
            return QStringLiteral("erfasst/storniert");
        case 1:
            return QStringLiteral("gedruckt");
    }
    return QStringLiteral("- undefiniert -");
}

void TDatenModulDPD::calcPaket(db::Table& t) {
    const db::Field& status = t.fieldByName("Status");
    // 2 is none of the known statuses; it is passed for a null field just to get the undefined
    // text.
    t.fieldByName("StatusText")
        .setValue(status.isNull() ? PaketStatusText(2) : PaketStatusText(status.asInteger()));
    // These four values come from the module's members, not from the record, so they reflect the
    // module's current routing and not what applied when the parcel was captured.
    t.fieldByName("OSort").setValue(RoutingOSort);
    t.fieldByName("DDepot").setValue(RoutingDDepot);
    t.fieldByName("DSort").setValue(RoutingDSort);
    t.fieldByName("TableVersion").setValue(TabellenVersion);
    // The parcel's own sender gives the depot, the routing data the country's number.
    const QString sender = t.fieldByName("DPDMandantIDa").asString();
    // Depot and country stay empty while their table is closed, and BarcodeOf is then called with
    // the empty text.
    QString depot;
    if (TDPDMandanten.isOpen())
        depot = TDPDMandanten
                    .lookup(QStringLiteral("IDa"), {sender}, QStringLiteral("GeoPostDepotNumber"))
                    .value(0)
                    .toString();
    QString country;
    const QString alpha2 = t.fieldByName("ISOAlpha2CountryCode").asString();
    if (TCountry.isOpen() && !alpha2.isEmpty())
        country = TCountry
                      .lookup(QStringLiteral("ISOAlpha2CountryCode"), {alpha2},
                              QStringLiteral("ISONumCountryCode"))
                      .value(0)
                      .toString();
    const ParcelBarcode b =
        BarcodeOf(t.fieldByName("Plz").asString(), depot, t.fieldByName("PaketNummer").asString(),
                  t.fieldByName("ServiceCode").asString(), country);
    t.fieldByName("Barcode").setValue(b.barcode);
    t.fieldByName("BarcodeKlarschrift").setValue(b.plainText);
    t.fieldByName("PaketNummerX").setValue(QString(b.parcelCheck));
}

// The parcel table is only referenced here and lives on after this body. The handlers that use
// paketSave_ must therefore go before it is destroyed, or a later post or cancel would reach a
// dead object.
TDatenModulDPD::~TDatenModulDPD() {
    TDPDPakete.beforePost.remove(kPaketRule + u".number");
    TDPDPakete.onPostError.remove(kPaketRule + u".number");
    TDPDPakete.afterPost.remove(kPaketRule);
    TDPDPakete.beforeCancel.remove(kPaketRule + u".number");
    paketSave_.reset();
    for (const auto& t : routing_)
        t->close();
}

// The base call does not cover the tables in routing_, so each is pointed at the folder the
// catalogue gives for its name.
void TDatenModulDPD::SetDatabaseNames() {
    TDatenModulOptional::SetDatabaseNames();
    const core::schema::TableFolders folders = dm_.tableFolders();
    const core::schema::SwitchSet sw = core::schemaSwitches();
    for (const auto& t : routing_)
        core::pointAtFolder(*t, core::catalogueFolder(t->tableName(), sw, folders));
}

void TDatenModulDPD::OpenTables() {
    TDatenModulOptional::OpenTables();
    // A routing table that does not exist yet is passed over instead of failing the start.
    // TDPDExpressPlz is not opened here, though it is placed and closed with the others.
    for (db::Table* t : {&TCountry, &TRoutes, &TService, &TDepots}) {
        if (dm_.database()->tableExists(t->folder(), t->tableName()))
            t->open();
    }
}

void TDatenModulDPD::CloseTables() {
    TDatenModulOptional::CloseTables();
    for (const auto& t : routing_)
        t->close();
}

NumberDraw TDatenModulDPD::drawNumber(const QString& senderIDa) {
    // A table object of its own keeps the search and edit of the draw away from the record and
    // state of TDPDMandanten, which calcPaket and newPaket use. Opening it lies outside the
    // retries, so an error there goes straight to the caller.
    db::Table senders(*dm_.database());
    senders.setFolder(TDPDMandanten.folder());
    senders.setTableName(TDPDMandanten.tableName());
    senders.open();
    return DrawWithRetries([&] { return drawOnce(senders, senderIDa); }, pause);
}

// Draws without a parcel and without opening the save's transaction. The caller gets an empty text
// after the error was shown.
QString TDatenModulDPD::NextPaketNummer(const QString& senderIDa) {
    const NumberDraw draw = drawNumber(senderIDa);
    if (!draw.error.isEmpty())
        ui::showError(draw.error);
    return draw.number;
}

void TDatenModulDPD::drawPaketNummer(db::Table& t) {
    // Begun before the draw, so that the sender's advanced number is undone as well if the parcel
    // is not written.
    paketSave_->begin();
    const NumberDraw draw = drawNumber(t.fieldByName("DPDMandantIDa").asString());
    if (draw.number.isEmpty()) {
        // No box while the store is held for the save.
        paketSave_->rollback();
        ui::showError(draw.error);
        throw db::Aborted();
    }
    t.fieldByName("PaketNummer").setValue(draw.number);
    // Set only once the field holds the drawn number; the retry and error rules rely on it to tell
    // a fresh number from an older one.
    numberDrawn_ = true;
}

bool TDatenModulDPD::CheckRoutingValidity() {
    // routingCheck is changed by the call: after a stored pass later calls return true without a
    // box. A warning or notice still lets the capture go on.
    const ValidityOutcome outcome =
        dpd::CheckRoutingValidity(TabellenAblauf, routingCheck, core::Clock::today());
    using Kind = ValidityOutcome::Kind;
    if (outcome.kind == Kind::Error)
        ui::showError(outcome.text);
    else if (outcome.kind == Kind::Warning)
        ui::showWarning(outcome.text);
    else if (outcome.kind == Kind::Info)
        ui::showInformation(outcome.text);
    return outcome.ok;
}

void TDatenModulDPD::newPaket(db::Table& t) {
    // The sender proposed is the current record of the sender table; with the table closed or
    // empty the field is left unset.
    if (TDPDMandanten.isOpen() && !TDPDMandanten.isEmpty())
        t.fieldByName("DPDMandantIDa").setValue(TDPDMandanten.fieldByName("IDa").value());
    t.fieldByName("Status").setValue(0);
    t.fieldByName("Datum").setValue(core::Clock::today());
    t.fieldByName("PaketAnzahl").setValue(1);
    t.fieldByName("Paket").setValue(1);
    t.fieldByName("Absender").setValue(1);
    t.fieldByName("ErfasstBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
}

void TDatenModulDPD::beforePostPaket(db::Table& t) {
    db::Field& gewicht = t.fieldByName("Gewicht");
    // A missing weight stays missing instead of being stored as a number.
    if (!gewicht.isNull())
        gewicht.setValue(core::RundeWert(2, gewicht.asFloat()));
    // A new parcel already got its user as ErfasstBenutzerID in newPaket, so this field is filled
    // only when an existing one is changed.
    if (t.state() == db::State::Edit)
        t.fieldByName("GeaendertBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
}

TDatenModulDPD* CheckDMDPD(core::OptionalModules& modules) {
    using core::OptionalModule;
    // The factory must be known before CheckDM asks for the module. The result is null when that
    // check fails or the module is of another type, and the module stays with `modules`, so
    // callers must test the pointer and not delete it.
    modules.registerModule(OptionalModule::DPD,
                           [](TDatenModul& dm) { return std::make_unique<TDatenModulDPD>(dm); });
    if (!modules.CheckDM(OptionalModule::DPD))
        return nullptr;
    return dynamic_cast<TDatenModulDPD*>(modules.module(OptionalModule::DPD));
}

}  // namespace vx::shipping::dpd
