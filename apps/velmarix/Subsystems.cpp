#include "apps/velmarix/Subsystems.h"

#include "addresses/AddressRules.h"
#include "addresses/BankAccountRules.h"
#include "addresses/ContactPersonRules.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/ContactWindowsRegistration.h"
#include "articles/ArticleCalcFields.h"
#include "articles/ArticleNumberJob.h"
#include "articles/ArticlePositionFields.h"
#include "articles/ArticleRules.h"
#include "articles/ProductGroupRules.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/PricingRegistration.h"
#include "articles/pricing/SchemeRules.h"
#include "batch/forms/BatchRegistration.h"
#include "calendar/forms/AdressenIndexSuche.h"
#include "calendar/forms/CalendarRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/forms/DatenModulRegistration.h"
#include "core/jobs/ActionRegistry.h"
#include "document_editor/forms/EditorRegistration.h"
#include "documents/BelegTexte.h"
#include "documents/BelegeOnline.h"
#include "documents/DocumentModule.h"
#include "documents/forms/DocumentListRegistration.h"
#include "printforms/DruckRules.h"
#include "printforms/FormulareRules.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/forms/ShellRegistration.h"
#include "shell/search/ScanResult.h"

namespace vx::app {

namespace {

// The document rules the running program installed, for the editor window; nullptr outside.
documents::DocumentModule* installedDocuments = nullptr;
// The bank-account rules, for the address list's activation items; nullptr outside.
addresses::BankAccountRules* installedBank = nullptr;
// The address rules, for the editor's account numbers and association choice.
addresses::AddressRules* installedAddresses = nullptr;

}  // namespace

void registerSubsystems(ui::Catalogue& c) {
    core::registerDatenModulForms(c);
    shell::registerShell(c);
    batch::registerBatch(c);
    calendar::registerCalendar(c);
    articles::registerPricingForms(c);
    addresses::registerContactWindows(c);
    addresses::registerAddressList(
        c, calendar::adressenIndexSuche,
        [](QWidget* parent, QString& suchtext) {
            const calendar::TelefonTreffer t = calendar::telefonIndexSuche(parent, suchtext);
            return std::pair{t.TableNr, t.ID};
        },
        [](int art) { return installedBank && installedBank->BankverbindungAktivieren(art); });
    documents::registerDocumentList(c);
    beleg::registerDocumentEditor(c, [] { return installedDocuments; });
    TFormAdresse::Services editor;
    editor.kontoZiehen = [](bool debitor) {
        if (!installedAddresses)
            return -1;
        return debitor ? installedAddresses->DebitorenKontoZiehen()
                       : installedAddresses->KreditorenKontoZiehen();
    };
    editor.einkaufsverbaende = [] {
        return installedAddresses ? installedAddresses->Einkaufsverbaende()
                                  : QStringList{QStringLiteral("- keiner -")};
    };
    addresses::registerAddressEditor(c, std::move(editor));
    articles::registerArticleList(c);
}

namespace {

// The rules of every subsystem, taken away in the reverse order of their installation.
struct SubsystemRules {
    std::unique_ptr<addresses::AddressRules> addresses;
    std::unique_ptr<addresses::ContactPersonRules> contacts;
    std::unique_ptr<addresses::BankAccountRules> bank;
    std::unique_ptr<articles::ArticleRules> articles;
    std::unique_ptr<articles::ProductGroupRules> productGroups;
    std::unique_ptr<articles::SchemeRules> schemes;
    std::unique_ptr<articles::TArtikelCalcFields> articleFields;
    std::unique_ptr<articles::TArtikelBelegPositionenCalcFields> positionFields;
    std::unique_ptr<documents::DocumentModule> documents;
    std::unique_ptr<printforms::FormulareRules> formulare;
    std::unique_ptr<printforms::DruckRules> druck;
    std::unique_ptr<printforms::DocumentPrinting> printing;
    TDatenModul* dm = nullptr;
    ~SubsystemRules() {
        if (dm)
            dm->hooks().clientTablesOpened = nullptr;
        printing.reset();
        druck.reset();
        formulare.reset();
        installedDocuments = nullptr;
        documents.reset();
        positionFields.reset();
        articleFields.reset();
        if (articles)
            articles::removeArticleJobs(batch::ActionRegistry::instance());
        articles.reset();
        schemes.reset();
        productGroups.reset();
        installedBank = nullptr;
        installedAddresses = nullptr;
        bank.reset();
        contacts.reset();
        addresses.reset();
    }
};

}  // namespace

std::shared_ptr<void> installSubsystemRules(TDatenModul& dm) {
    auto rules = std::make_shared<SubsystemRules>();
    rules->addresses = std::make_unique<addresses::AddressRules>(dm);
    rules->addresses->install();
    installedAddresses = rules->addresses.get();
    rules->contacts = std::make_unique<addresses::ContactPersonRules>(dm);
    rules->contacts->install();
    rules->bank = std::make_unique<addresses::BankAccountRules>(dm);
    rules->bank->install();
    installedBank = rules->bank.get();
    rules->productGroups = std::make_unique<articles::ProductGroupRules>(dm);
    rules->productGroups->install();
    rules->schemes = std::make_unique<articles::SchemeRules>(dm);
    rules->schemes->install();
    rules->articles = std::make_unique<articles::ArticleRules>(dm);
    rules->articles->install();
    articles::registerArticleJobs(batch::ActionRegistry::instance(), *rules->articles);
    addresses::AddressRules* adressen = rules->addresses.get();
    rules->articleFields = std::make_unique<articles::TArtikelCalcFields>(
        dm, articles::ArticleCalcContext{
                [adressen](int id) { return adressen->AdresseText(id, false); }, {}, {}});
    rules->articleFields->install();
    rules->positionFields = std::make_unique<articles::TArtikelBelegPositionenCalcFields>(
        dm, articles::PositionTexte{documents::AktivStatusText, documents::BelegArtBuchstabe,
                                    [] { return TFormArtikel::Lagerkontrolle; }});
    rules->positionFields->install();
    rules->documents = std::make_unique<documents::DocumentModule>(dm);
    rules->documents->install();
    installedDocuments = rules->documents.get();
    adressen->hooks().einkaufsverbaendeLaden = [] {
        if (TFormAdresse* e = addresses::existingFormAdresse())
            e->EinkaufsverbaendeLaden();
    };
    // In quick edit every saved address becomes the remembered record.
    adressen->hooks().datensatzMerken = [&dm](int id) {
        if (TFormAdresse* e = addresses::existingFormAdresse(); e && e->quickEdit())
            shell::rememberedRecord() = {dm.Mandant.ID, 10, id, {}};
    };
    adressen->hooks().belegeOnlineMarkieren = [&dm](int id) {
        documents::BelegeOnlineMarkieren(dm, id);
    };
    rules->formulare = std::make_unique<printforms::FormulareRules>(*dm.TFormulare);
    rules->formulare->install();
    rules->druck = std::make_unique<printforms::DruckRules>(*dm.TDruck, *dm.TDruckPositionen);
    rules->druck->install();
    // The interpreter runs each print on the device of its slot; its ports come with the
    // subsystems that resolve values, conditions and the text layer.
    rules->printing = std::make_unique<printforms::DocumentPrinting>(
        dm, printforms::programDeviceSources(dm));
    rules->dm = &dm;
    printforms::installDefaultForms(dm);
    return rules;
}

}  // namespace vx::app
