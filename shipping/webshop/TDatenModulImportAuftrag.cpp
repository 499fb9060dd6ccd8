/*
 * Provides the two import tables as a linked pair, orders above and their positions below, for
 * display. The constructor wires data sources, link and the calculated total once; OpenTables then
 * opens the tables and sets labels and number formats. The module is created on demand through
 * CheckDMImportAuftrag and released through FreeDMImportAuftrag.
 */
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::shipping::webshop {

namespace {

const QString kImportRegel = QStringLiteral("DatenModulImportAuftrag");

struct FieldLabel {
    const char* field;
    const char* label;
};

// Each name must exist in the table, as setLabels looks it up. Some of them, such as Geburtstag
// and AdresseID, are not filled by OrderFileReader.
constexpr FieldLabel kAuftragLabels[] = {
    {"BestellDatum", "Datum"},
    {"AnredeIDa", "Anrede"},
    {"Name1", "Name-1"},
    {"Name2", "Name-2"},
    {"Strasse", "Straße"},
    {"LandIDa", "Land"},
    {"TelefonMobil", "Telefon mobil"},
    {"Geburtstag", "geboren am"},
    {"KundenID", "Kunden-Nr."},
    {"ZahlBedIDa", "Zahlung"},
    {"AdresseID", "Adress-Nr."},
};

constexpr FieldLabel kPositionLabels[] = {
    {"IDa", "Nummer"},
    {"ArtikelBezeichnung", "Bezeichnung"},
};

void setLabels(db::Table& t, const FieldLabel* begin, const FieldLabel* end) {
    for (const FieldLabel* l = begin; l != end; ++l)
        t.fieldByName(l->field).setDisplayLabel(QString::fromUtf8(l->label));
}

}  // namespace

// Two decimals give "#,###,##0.00"; zero or fewer give no decimal point at all.
QString DecimalsFormat(int decimals) {
    if (decimals <= 0)
        return QStringLiteral("#,###,##0");
    return QStringLiteral("#,###,##0.") + QString(decimals, QLatin1Char('0'));
}

// Owns the data sources that the DS references are bound to, so it must be created before them and
// outlive their use.
struct TDatenModulImportAuftrag::Sources {
    db::DataSource auftraege, positionen;
};

TDatenModulImportAuftrag::TDatenModulImportAuftrag(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::ImportAuftrag),
      sources_(std::make_unique<Sources>()),
      TImportAuftraege(*table(QStringLiteral("ImportAuftraege"))),
      TImportPositionen(*table(QStringLiteral("ImportPositionen"))),
      DSImportAuftraege(sources_->auftraege),
      DSImportPositionen(sources_->positionen),
      dm_(dm) {
    DSImportAuftraege.setDataSet(&TImportAuftraege);
    DSImportPositionen.setDataSet(&TImportPositionen);
    // Every change goes through the import and the take-over, never through a typing control.
    DSImportAuftraege.setAutoEdit(false);
    DSImportPositionen.setAutoEdit(false);
    // The positions follow the current order: the link passes that order's ID to the index chosen
    // here, matching the AuftragID that OrderFileReader::store writes.
    TImportPositionen.setIndexName(QStringLiteral("AuftragIdx"));
    TImportPositionen.setMasterSource(&DSImportAuftraege);
    TImportPositionen.setMasterFields(QStringLiteral("ID"));
    TImportPositionen.addCalculatedField(QStringLiteral("Gesamtpreis"), db::FieldType::Float);
    // Gesamtpreis is worked out from quantity and unit price instead of being stored. The decimals
    // are read from dm_ at each calculation, so they are not fixed when the module is built.
    TImportPositionen.onCalcFields.add(kImportRegel, db::RulePhase::Check, [this](db::Table& t) {
        const double menge = t.fieldByName("Menge").asFloat();
        const double preis = t.fieldByName("Einzelpreis").asFloat();
        t.fieldByName("Gesamtpreis")
            .setValue(core::RundeWert(dm_.Mandant.NachKommaPreis, menge * preis));
    });
    // No folder survives from before the client is known.
    for (db::Table* t : {&TImportAuftraege, &TImportPositionen})
        t->setFolder(QString());
}

TDatenModulImportAuftrag::~TDatenModulImportAuftrag() {
    // The link is undone first, so that closing the orders no longer acts on the positions.
    TImportPositionen.setMasterSource(nullptr);
    CloseTables();
}

void TDatenModulImportAuftrag::SetDatabaseNames() {
    TDatenModulOptional::SetDatabaseNames();
}

// Labels and formats are set after opening, once the fields can be looked up. The decimals are
// read here, so a changed setting reaches the display formats only at the next opening.
void TDatenModulImportAuftrag::OpenTables() {
    TImportAuftraege.open();
    TImportPositionen.open();
    setLabels(TImportAuftraege, std::begin(kAuftragLabels), std::end(kAuftragLabels));
    setLabels(TImportPositionen, std::begin(kPositionLabels), std::end(kPositionLabels));
    TImportPositionen.fieldByName("Menge").setDisplayFormat(
        DecimalsFormat(dm_.Mandant.NachKommaMenge));
    for (const char* name : {"Einzelpreis", "Gesamtpreis"})
        TImportPositionen.fieldByName(name).setDisplayFormat(
            DecimalsFormat(dm_.Mandant.NachKommaPreis));
}

// Closes in the reverse of the opening order, positions before the orders they depend on.
void TDatenModulImportAuftrag::CloseTables() {
    TImportPositionen.close();
    TImportAuftraege.close();
}

// Registers the factory before asking for the module, since CheckDM could not create it otherwise.
// Returns null when the module is not available; the object belongs to modules, not to the caller.
TDatenModulImportAuftrag* CheckDMImportAuftrag(core::OptionalModules& modules) {
    using core::OptionalModule;
    modules.registerModule(OptionalModule::ImportAuftrag, [](TDatenModul& dm) {
        return std::make_unique<TDatenModulImportAuftrag>(dm);
    });
    if (!modules.CheckDM(OptionalModule::ImportAuftrag))
        return nullptr;
    return dynamic_cast<TDatenModulImportAuftrag*>(modules.module(OptionalModule::ImportAuftrag));
}

// Pointers obtained from CheckDMImportAuftrag, and readers built on that module, must not be used
// after this.
void FreeDMImportAuftrag(core::OptionalModules& modules) {
    modules.FreeDM(core::OptionalModule::ImportAuftrag);
}

}  // namespace vx::shipping::webshop
