#include "addresses/distribution/TDatenModulVerteiler.h"

#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/TableRules.h"
#include "core/schema/CreateActions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

namespace vx::addresses {

using db::Table;

namespace {

const QString kVerteilerRule = QStringLiteral("Verteiler");

db::Field& verteilerF(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

std::unique_ptr<Table> table(TDatenModul& dm, const char* name) {
    auto t = std::make_unique<Table>(*dm.database());
    t->setTableName(QString::fromLatin1(name));
    return t;
}

}  // namespace

TDatenModulVerteiler::TDatenModulVerteiler(TDatenModul& dm)
    : dm_(dm),
      verteiler_(table(dm, "Verteiler")),
      adressen_(table(dm, "VerteilerAdressen")),
      ansprechpartner_(table(dm, "Ansprechpartner")),
      dsVerteiler_(std::make_unique<db::DataSource>(verteiler_.get())),
      dsAdressen_(std::make_unique<db::DataSource>(adressen_.get())) {
    dsVerteiler_->setAutoEdit(false);
    dsAdressen_->setAutoEdit(false);
    adressen_->setIndexName(QStringLiteral("PositionIdx"));
    adressen_->setMasterFields(QStringLiteral("IDa"));
    adressen_->setMasterSource(dsVerteiler_.get());
    installRules();
}

TDatenModulVerteiler::~TDatenModulVerteiler() {
    CloseClientTables();
    adressen_->setMasterSource(nullptr);
    dsAdressen_.reset();
    dsVerteiler_.reset();
}

void TDatenModulVerteiler::installRules() {
    Table& v = *verteiler_;
    if (dm_.TBenutzerLink)
        for (const char* which : {"Erfasst", "Geaendert"})
            v.addLookupField(
                QString::fromLatin1(which) + QStringLiteral("BenutzerName"), db::FieldType::String,
                30,
                {dm_.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    core::TableRules(v).auditStamps().duplicateKeyMessage();
    // Lists and entries are client data: read-only employees change none.
    for (Table* t : {verteiler_.get(), adressen_.get()})
        for (auto* e : {&t->beforePost, &t->beforeDelete})
            e->add(kVerteilerRule + QStringLiteral(".Recht"), db::RulePhase::Check,
                   [this](Table&) { checkRecordRight(dm_, right_); });
    // The table object asks for what the file leaves optional.
    v.afterOpen.add(kVerteilerRule, db::RulePhase::After, [](Table& t) {
        verteilerF(t, "IDa").setDisplayLabel(QStringLiteral("Kennung"));
        verteilerF(t, "Bezeichnung").setRequired(true);
    });
    v.beforePost.add(kVerteilerRule, db::RulePhase::Check, [](Table& t) {
        verteilerF(t, "IDa").setValue(verteilerF(t, "IDa").asString().toUpper());
    });
    // A list whose key changes takes its entries along.
    v.beforePost.add(kVerteilerRule + QStringLiteral(".Kennung"), db::RulePhase::After,
                     [this](Table& t) {
                         if (t.state() != db::State::Edit)
                             return;
                         const QString alt = t.fieldOldValue(verteilerF(t, "IDa")).toString();
                         const QString neu = verteilerF(t, "IDa").asString();
                         if (alt.isEmpty() || alt == neu)
                             return;
                         Table e(*dm_.database());
                         e.setFolder(adressen_->folder());
                         e.setTableName(adressen_->tableName());
                         e.setIndexName(QStringLiteral("PositionIdx"));
                         e.open();
                         e.setRange({alt}, {alt});
                         while (e.first(), !e.eof()) {
                             e.edit();
                             verteilerF(e, "VerteilerIDa").setValue(neu);
                             e.post();
                         }
                     });
    v.beforeDelete.add(kVerteilerRule, db::RulePhase::After,
                       [this](Table&) { core::DeleteSubDataSet(*adressen_); });

    Table& a = *adressen_;
    a.addCalculatedField(QStringLiteral("Ansprechpartner"), db::FieldType::String, 45);
    a.onNewRecord.add(kVerteilerRule, db::RulePhase::Check, [this](Table& t) {
        verteilerF(t, "VerteilerIDa").setValue(verteilerF(*verteiler_, "IDa").value());
    });
    a.afterOpen.add(kVerteilerRule, db::RulePhase::After, [](Table& t) {
        verteilerF(t, "AdresseID").setDisplayLabel(QStringLiteral("Nummer"));
        verteilerF(t, "AdresseID").setRequired(true);
        verteilerF(t, "Bezeichnung").setRequired(true);
    });
    a.afterPost.add(kVerteilerRule, db::RulePhase::After,
                    [](Table& t) { core::InitPositionFromId(t, true); });
    a.onCalcFields.add(kVerteilerRule, db::RulePhase::Check, [this](Table& t) {
        verteilerF(t, "Ansprechpartner")
            .setValue(ansprechpartnerText(verteilerF(t, "AnsprechpartnerID").value()));
    });
}

void TDatenModulVerteiler::SetClientDatabase() {
    const auto switches = dm_.createActions()->context.switches;
    const auto folders = dm_.tableFolders();
    for (Table* t : {verteiler_.get(), adressen_.get(), ansprechpartner_.get()})
        core::pointAtFolder(*t, core::catalogueFolder(t->tableName(), switches, folders));
}

void TDatenModulVerteiler::OpenClientTables() {
    ansprechpartner_->open();
    adressen_->open();
    verteiler_->open();
}

void TDatenModulVerteiler::CloseClientTables() {
    for (Table* t : {verteiler_.get(), adressen_.get(), ansprechpartner_.get()})
        if (t->isOpen())
            t->close();
}

void TDatenModulVerteiler::VerteilerSpeichern() {
    Table& v = *verteiler_;
    if (v.state() != db::State::Edit && v.state() != db::State::Insert)
        return;
    db::Transaction tx(*dm_.database());
    v.post();
    tx.commit();
    adressen_->refresh();
}

void TDatenModulVerteiler::VerteilerLoeschen() {
    Table& v = *verteiler_;
    if (v.isEmpty())
        return;
    db::Transaction tx(*dm_.database());
    v.deleteRecord();
    tx.commit();
}

QString ansprechpartnerKurztext(Table& ansprechpartner, const QVariant& id) {
    if (id.isNull() || !ansprechpartner.isOpen())
        return {};
    const QVariantList v =
        ansprechpartner.lookup(QStringLiteral("ID"), {id}, QStringLiteral("AnredeIDa;Name"));
    if (v.isEmpty())
        return QStringLiteral("unbekannt");
    return v.value(0).toString() + u' ' + v.value(1).toString();
}

QString TDatenModulVerteiler::ansprechpartnerText(const QVariant& id) const {
    return ansprechpartnerKurztext(*ansprechpartner_, id);
}

QString verteilerAdresseText(TDatenModul& dm, const QVariant& id) {
    if (id.isNull() || !dm.TAdressenLink || !dm.TAdressenLink->isOpen())
        return {};
    const QVariantList v = dm.TAdressenLink->lookup(
        QStringLiteral("ID"), {id}, QStringLiteral("AnredeIDa;Name1;Name2;Strasse;Plz;Ort"));
    if (v.isEmpty())
        return QStringLiteral("unbekannt");
    return QStringList{v.value(0).toString(),
                       v.value(1).toString(),
                       v.value(2).toString(),
                       v.value(3).toString(),
                       QString(),
                       v.value(4).toString() + u' ' + v.value(5).toString()}
        .join(QStringLiteral("\r\n"));
}

QString TDatenModulVerteiler::adresseText(const QVariant& id) const {
    return verteilerAdresseText(dm_, id);
}

}  // namespace vx::addresses
