#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/ShopPictureWiring.h"

#include "accounting/DebitorenKonto.h"
#include "accounting/FibuDienste.h"
#include "accounting/banking/BankJobs.h"
#include "accounting/dunning/AdresseMahnstopp.h"
#include "accounting/dunning/MahnJobs.h"
#include "accounting/dunning/MahnLauf.h"
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/dunning/forms/MahnungenAnbindung.h"
#include "accounting/export/ExportFields.h"
#include "accounting/fibu/FibuAdresse.h"
#include "accounting/fibu/FibuErledigung.h"
#include "accounting/fibu/FibuJobs.h"
#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/EinzugStart.h"
#include "accounting/openitems/OffenePostenEreignisse.h"
#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/openitems/forms/AblageAnbindung.h"
#include "accounting/openitems/forms/EinzugAnbindung.h"
#include "accounting/openitems/forms/OffenePostenDetails.h"
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/OffenerPostenRegistrierung.h"
#include "accounting/openitems/forms/StatusFarbenAnbindung.h"
#include "accounting/payables/forms/EingangsRechnungenFenster.h"
#include "accounting/payments/forms/BankenRegistration.h"
#include "accounting/payments/forms/GutschriftVerrechnung.h"
#include "accounting/payments/forms/TDlgTeilzahlung.h"
#include "accounting/payments/forms/VerrechnungAnbinden.h"
#include "accounting/payments/forms/VerrechnungStornoAnbinden.h"
#include "accounting/payments/forms/ZahlungenAnbindung.h"
#include "accounting/pool/TDatenModulDebKtoPool.h"
#include "accounting/pool/forms/DebKtoPoolFenster.h"
#include "accounting/records/KasseJob.h"
#include "accounting/records/KasseRegeln.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/forms/KasseRegistration.h"
#include "accounting/reports/FinanzReportJobs.h"
#include "accounting/reports/forms/ReportBefehle.h"
#include "accounting/views/AdressStand.h"
#include "accounting/views/forms/AdressStandRegistration.h"
#include "accounting/views/forms/MandantFarbe.h"
#include "accounting/views/forms/ZahlungAssistentRegistration.h"
#include "addresses/AddressRules.h"
#include "addresses/BankAccountRules.h"
#include "addresses/ContactPersonRules.h"
#include "addresses/DuplicateKey.h"
#include "addresses/ExtraAddressRules.h"
#include "addresses/belege/forms/BelegePage.h"
#include "addresses/commands/forms/ListCommandsRegistration.h"
#include "addresses/contracts/forms/VertraegePage.h"
#include "addresses/dialling/forms/ProgramDialler.h"
#include "addresses/discounts/DiscountRules.h"
#include "addresses/discounts/forms/DiscountRegistration.h"
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/VerteilerJobs.h"
#include "addresses/distribution/forms/VerteilerBefehl.h"
#include "addresses/filter/forms/FilterRegistration.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/AddressPrintItems.h"
#include "addresses/forms/ContactWindowsRegistration.h"
#include "addresses/forms/EingangsRechnungenBefehl.h"
#include "addresses/forms/OffenePostenKontoBefehl.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/InfoRules.h"
#include "addresses/infos/forms/InfoRegistration.h"
#include "addresses/keywords/KeywordJobs.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/keywords/forms/KeywordRegistration.h"
#include "addresses/mailmerge/forms/SteuerdateiBefehl.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/MarkMode.h"
#include "addresses/remembered/RememberedAddress.h"
#include "addresses/remembered/forms/RememberedItems.h"
#include "addresses/remembered/forms/RememberedRegistration.h"
#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/forms/LeistungenPage.h"
#include "addresses/services/forms/LeistungenRegistration.h"
#include "apps/velmarix/AdressStandWiring.h"
#include "apps/velmarix/ArtikelAusPositionWiring.h"
#include "apps/velmarix/AuftragWiring.h"
#include "apps/velmarix/BelegListeTelefonWiring.h"
#include "apps/velmarix/BelegListenDruckWiring.h"
#include "apps/velmarix/BirthdayWiring.h"
#include "apps/velmarix/DpdMailWiring.h"
#include "apps/velmarix/DpdPrintWiring.h"
#include "apps/velmarix/DunningWiring.h"
#include "apps/velmarix/FileIndicatorWiring.h"
#include "apps/velmarix/FormDesignerWiring.h"
#include "apps/velmarix/KnowledgeWiring.h"
#include "apps/velmarix/KuvertixWiring.h"
#include "apps/velmarix/OffenePostenBefehle.h"
#include "apps/velmarix/PayablesArchiveWiring.h"
#include "apps/velmarix/ProcessWiring.h"
#include "apps/velmarix/RememberPort.h"
#include "apps/velmarix/TaskWiring.h"
#include "apps/velmarix/TerminAssembly.h"
#include "apps/velmarix/ThemeRecordWiring.h"
#include "articles/ArticleCalcFields.h"
#include "articles/ArticleNumberJob.h"
#include "articles/ArticleNumberRules.h"
#include "articles/ArticlePositionFields.h"
#include "articles/ArticleRules.h"
#include "articles/ProductGroupRules.h"
#include "articles/SetElements.h"
#include "articles/batches/BatchRules.h"
#include "articles/exports/PositionenExport.h"
#include "articles/exports/ShopJobs.h"
#include "articles/exports/StichwortUmsatzJob.h"
#include "articles/forms/ArticleEditorRegistration.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/ArticleNumberRegistration.h"
#include "articles/forms/PricingRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/languages/LanguageRules.h"
#include "articles/languages/forms/LanguageRegistration.h"
#include "articles/list/forms/ArticleListCommands.h"
#include "articles/list/forms/ArticleListParts.h"
#include "articles/mass/ArtikelMassenfunktionen.h"
#include "articles/mass/forms/InventurBefehle.h"
#include "articles/mass/forms/MassRegistration.h"
#include "articles/mass/forms/PreisListenBefehle.h"
#include "articles/pages/forms/PositionenSeiteRegistration.h"
#include "articles/pricing/SchemeRules.h"
#include "articles/sets/SetJobs.h"
#include "articles/sets/SetRules.h"
#include "articles/stocktaking/forms/StockTakingRegistration.h"
#include "articles/suppliers/SupplierRules.h"
#include "batch/forms/BatchRegistration.h"
#include "batch/jobs/AddressReferences.h"
#include "batch/jobs/AusgangsbuchBuchen.h"
#include "batch/jobs/BelegFelderJob.h"
#include "batch/jobs/BirthdayJobs.h"
#include "batch/jobs/ClientSettingJobHooks.h"
#include "batch/jobs/ListPrintJob.h"
#include "batch/jobs/MarkJobs.h"
#include "batch/jobs/PrintingJobs.h"
#include "batch/reports/forms/ReportsRegistration.h"
#include "batch/statistics/forms/StatisticsRegistration.h"
#include "calendar/appointments/forms/TDlgKalender.h"
#include "calendar/archive/ArchiveJobs.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/archive/forms/TFormFileLink.h"
#include "calendar/forms/AdressenIndexSuche.h"
#include "calendar/forms/ArtikelIndexSuche.h"
#include "calendar/forms/CalendarRegistration.h"
#include "calendar/forms/IndexSucheLauf.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangFelder.h"
#include "calendar/processes/forms/ProcessWindows.h"
#include "calendar/projects/forms/TFormProjekte.h"
#include "calendar/tasks/TaskCalcFields.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/forms/DatenModulRegistration.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "core/schema/Catalogue.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "document_editor/AdressInfoHaken.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/AuflagePreise.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/dispatch/forms/VersandRegistration.h"
#include "document_editor/forms/AdressUebersichtBefehle.h"
#include "document_editor/forms/BelegZuAdresse.h"
#include "document_editor/forms/BuchungsDialogeFenster.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/LeistungsEditorFenster.h"
#include "document_editor/forms/RechnungsEditorFenster.h"
#include "document_editor/forms/TDlgBelegGruppe.h"
#include "document_editor/forms/TDlgRechnungInGutschrift.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/UebernahmeDialogeFenster.h"
#include "document_editor/forms/VertragsEditorFenster.h"
#include "document_editor/forms/WizardRegistration.h"
#include "document_editor/surcharges/forms/TFormBelegZusatz.h"
#include "document_editor/zusatzadressen/forms/TFormZusatzadressen.h"
#include "documents/BelegEditorSeam.h"
#include "documents/BelegListe.h"
#include "documents/BelegSummen.h"
#include "documents/BelegTexte.h"
#include "documents/BelegeOnline.h"
#include "documents/DocumentModule.h"
#include "documents/PositionRegeln.h"
#include "documents/PositionenOhneBeleg.h"
#include "documents/UebernahmeJournal.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/DruckLaeufe.h"
#include "documents/commands/GruppenDruck.h"
#include "documents/commands/GutschriftAusRechnung.h"
#include "documents/commands/LieferscheinRechnungen.h"
#include "documents/commands/forms/ListenJobsRegistrierung.h"
#include "documents/contracts/Vertragsjob.h"
#include "documents/contracts/forms/VertragslaufRegistrierung.h"
#include "documents/forms/BelegBuchenBefehle.h"
#include "documents/forms/BelegListeBefehleRegistrierung.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/ScannerFilter.h"
#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/DruckJobRules.h"
#include "printforms/DruckRules.h"
#include "printforms/FormulareRules.h"
#include "printforms/KuvertixJobs.h"
#include "printforms/exchange/FormularTBS.h"
#include "printforms/forms/BelegDruckDialog.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/PrintFormsRegistration.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/ProgramVerteilerDruck.h"
#include "printforms/forms/TDlgDokument.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/BelegDruck.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/HeldPrintJob.h"
#include "printforms/printing/LabelJob.h"
#include "printforms/printing/PrintJobs.h"
#include "printforms/printing/RunnerProgress.h"
#include "printforms/values/AddressLines.h"
#include "production/orders/AenderungWizard.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "production/orders/TDatenModulKalkulation.h"
#include "production/orders/forms/TFormAenderungWizard.h"
#include "production/orders/forms/TFormKalkulation.h"
#include "production/precalc/PositionCalcCopy.h"
#include "production/precalc/TDatenModulSorvanta.h"
#include "production/precalc/forms/TFormKalkVorgabe.h"
#include "production/precalc/forms/TFormKalkulationSorvanta.h"
#include "production/workshop/forms/WorkshopRegistration.h"
#include "shell/CommandLine.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/Session.h"
#include "shell/forms/ShellRegistration.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/konfig/forms/TFormArbeitsplatz.h"
#include "shell/lists/forms/TDlgCheckList.h"
#include "shell/search/ExtraFields.h"
#include "shell/search/ScanResult.h"
#include "shell/service/forms/ServiceBefehle.h"
#include "shell/tasks/TaskLinks.h"
#include "shell/tasks/forms/TasksRegistration.h"
#include "shipping/dpd/DpdCapture.h"
#include "shipping/dpd/DpdTerminalVersand.h"
#include "shipping/dpd/RoutingJobs.h"
#include "shipping/dpd/forms/DpdFenster.h"
#include "shipping/mail/KuvertixTexte.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "shipping/mail/forms/KuvertixRegistration.h"
#include "shipping/ups/UpsBelegeBuchen.h"
#include "shipping/ups/forms/UpsRegistration.h"
#include "shipping/webshop/forms/WebShopExport.h"
#include "shipping/webshop/forms/WebShopRegistration.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/booking/LagerBuchungen.h"
#include "stock/forms/ArtikelLagerRegistration.h"
#include "stock/forms/InventarFenster.h"
#include "stock/forms/LagerFenster.h"
#include "stock/forms/TDlgArtikelPreise.h"
#include "stock/forms/TDlgAuftragArtikel.h"
#include "stock/forms/TDlgInventurBuchen.h"
#include "stock/inventory/InventarIndexNeu.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/jobs/BestandsNeuBuchung.h"
#include "stock/jobs/InventurJobs.h"
#include "stock/jobs/ReservierungsPruefung.h"
#include "stock/jobs/UmsatzNeuBuchung.h"
#include "stock/jobs/UmsatzPruefung.h"
#include "stock/maintenance/BelegBaugruppen.h"
#include "stock/maintenance/MatchcodeBelege.h"
#include "stock/maintenance/RechnungsNummern.h"
#include "stock/warehouse/LagerInfo.h"
#include "stock/warehouse/TDatenModulLager.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/entries/forms/ZeitenFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <optional>

namespace vx::app {

namespace {

// The document rules the running program installed, for the editor window; nullptr outside.
documents::DocumentModule* installedDocuments = nullptr;
accounting::records::OPRegeln* installedOpenItems = nullptr;
accounting::openitems::ZahlungenListe* installedZahlungen = nullptr;
// The debit view's jobs of the runner; nullptr while no client is open.
accounting::banking::BankJobs* installedBankJobs = nullptr;
accounting::reports::FinanzReportJobs* installedReportJobs = nullptr;
// The article rules, for the article editor, and the number schemes' rules; nullptr outside.
articles::ArticleRules* installedArticles = nullptr;
articles::ArticleNumberRules* installedNumbers = nullptr;
// The set and accessory rules, for the element windows; nullptr outside.
articles::SetRules* installedSets = nullptr;
// The language-text rules, for the translation windows; nullptr outside.
articles::LanguageRules* installedLanguages = nullptr;
// The supplier and batch rules, for their windows; nullptr outside.
articles::SupplierRules* installedSuppliers = nullptr;
articles::BatchRules* installedBatches = nullptr;
articles::ArtikelMassenfunktionen* installedMass = nullptr;
// The positions export, whose save dialog the article list prepares.
articles::PositionenExport* installedPositionenExport = nullptr;
// The editor's output, for the document list's print commands and its group print, and the
// print engine it runs on.
documents::DruckDienst* installedDruck = nullptr;
beleg::DruckMotor* installedMotor = nullptr;
printforms::DruckRules* installedDruckRules = nullptr;
printforms::DruckJobRules* installedDruckJobs = nullptr;
// The form rules, for the designer's list filter.
printforms::FormulareRules* installedFormulare = nullptr;
// The print engine, for the lists, labels and exports of the address windows.
printforms::DocumentPrinting* installedPrinting = nullptr;
// The items of the inventory window while it is shown, for the forms of table 110.
db::Table* shownInventar = nullptr;
// The mail hand-off of the open client, for the rules window and the document list's mail.
shipping::mail::KuvertixModul* installedKuvertix = nullptr;
printforms::FormularTBS* formularTBSInstance = nullptr;
// The print jobs, for the status reports of the main window.
printforms::PrintJobs* installedPrintJobs = nullptr;
// The options dialog's choices for job 40, from the document list's registration.
std::function<documents::LfrInRechWahl()> lfrInRechWahl;
// The bank-account rules, for the address list's activation items; nullptr outside.
addresses::BankAccountRules* installedBank = nullptr;
// The address rules, for the editor's account numbers and association choice.
addresses::AddressRules* installedAddresses = nullptr;
addresses::ContactPersonRules* installedContacts = nullptr;
// The keyword rules, for the keyword page of the address list; nullptr outside.
addresses::KeywordRules* installedKeywords = nullptr;
addresses::SteuerdateiBefehl* installedSteuerdatei = nullptr;
// The keyword-by-turnover job, which takes the period the article list asked for.
articles::StichwortUmsatzJob* installedStichwortUmsatz = nullptr;
// The shop's state jobs of the open client, which the shop export books through.
articles::ShopJobs* installedShopJobs = nullptr;
stock::UmsatzPruefung* installedUmsatzPruefung = nullptr;

// The keyword remembered in the address list: its number (0 none) and text.
std::pair<int, QString> gemerktesStichwort() {
    if (!installedKeywords)
        return {0, QString()};
    return {installedKeywords->GemerktesStichwortID(), installedKeywords->GemerktesStichwort()};
}
// The distribution's jobs and outputs, for the distribution window; nullptr outside.
addresses::VerteilerJobs* installedVerteilerJobs = nullptr;
addresses::VerteilerDruck* installedVerteilerDruck = nullptr;
// The note rules and the check before actions on an address, and the discount rules.
addresses::InfoRules* installedInfos = nullptr;
addresses::LeistungRegeln* installedServices = nullptr;
addresses::LeistungsRechnungEditor* installedServiceEditor = nullptr;
addresses::AdressInfoPruefung* installedInfoCheck = nullptr;
accounting::dunning::MahnLauf* installedMahnLauf = nullptr;
addresses::DiscountRules* installedDiscounts = nullptr;
accounting::openitems::OffenePostenEreignisse* installedOPEreignisse = nullptr;
accounting::views::AdressStand* installedStand = nullptr;
worktime::ZeiterfassungRegeln* installedZeiten = nullptr;

// The main window once it has read the workstation values; nullptr before.
TVelmarixMainForm* loadedMainForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TVelmarixMainForm*>(w);
            main && main->fensterPositionen().Geladen)
            return main;
    return nullptr;
}

// The main window's group "aktiven Druckjob beenden" follows the job the engine holds open.
void showHeldJobMenu(bool held) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TVelmarixMainForm*>(w))
            main->ShowOpenPrintJob(held);
}

// Dialling with the main window's dial settings; its workstation settings confirm them.
addresses::ProgramDialler& programDialler() {
    static addresses::ProgramDialler dialler(
        []() -> shell::DialSettings* {
            TVelmarixMainForm* main = loadedMainForm();
            return main ? &main->dialSettings() : nullptr;
        },
        [] {
            TVelmarixMainForm* main = loadedMainForm();
            return main && shell::RunArbeitsplatz(main->fensterPositionen(), main->dialSettings(),
                                                  true, main);
        });
    return dialler;
}

// The workstation values the main window read at its start and writes back at the end;
// nullptr while it has not read them.
core::FensterPositionen* fensterWerte() {
    TVelmarixMainForm* main = loadedMainForm();
    return main ? &main->fensterPositionen() : nullptr;
}

// Where this workstation's user keeps his marks: the registry value the main window keeps.
bool markierungenLokal() {
    if (const core::FensterPositionen* p = fensterWerte())
        return p->MarkLokal;
    return os::userRegistry()->value(QStringLiteral("MarkLokal"), false).toBool();
}

// A move of the marks changes it; the main window writes it back when the program ends.
void markierungenLokalSetzen(bool lokal) {
    if (core::FensterPositionen* p = fensterWerte())
        p->MarkLokal = lokal;
    else
        os::userRegistry()->setValue(QStringLiteral("MarkLokal"), lokal);
}

// The label dialog family over the running print engine; nothing before it exists.
addresses::AddressPrinting programAddressPrinting() {
    return printforms::addressPrinting([]() -> std::optional<printforms::EtikettenDruckHooks> {
        TDatenModul* dm = DatenModul();
        if (!dm || !installedPrinting)
            return std::nullopt;
        return printforms::programEtikettenHooks(*dm, *installedPrinting);
    });
}

// The article list's print dialogs: those of the address list, with the label dialog proposing
// an article's own label form.
articles::ArticlePrinting programArticlePrinting() {
    const addresses::AddressPrinting a = programAddressPrinting();
    articles::ArticlePrinting p;
    p.liste = a.liste;
    p.exportieren = a.exportieren;
    p.formular = a.formular;
    auto collection = std::make_shared<std::unique_ptr<printforms::EtikettenDrucken>>();
    p.etiketten = [collection](const QString& purpose, int table, const QString& vorgabe) {
        TDatenModul* dm = DatenModul();
        if (!dm || !installedPrinting)
            return false;
        auto family = std::make_unique<printforms::EtikettenDrucken>(
            printforms::programEtikettenHooks(*dm, *installedPrinting));
        family->setPresetForm(vorgabe);
        const bool printed = family->EtikettenBogenDrucken(purpose, table);
        if (family->collecting())
            *collection = std::move(family);
        return printed;
    };
    p.umsatz = [](const QString& purpose, int table, bool export_, const QDate& from,
                  const QDate& to, const std::function<void()>& beforeRun) {
        TDatenModul* dm = DatenModul();
        if (!dm || !installedPrinting)
            return false;
        // The position sums run over the articles, apart from the documents, for the run only.
        std::optional<db::ViewGuard> summen;
        const auto prepare = [dm, &summen, &beforeRun] {
            if (db::Table* t = dm->TBelegPosSumme; t && t->isOpen()) {
                summen.emplace(*t);
                t->setMasterSource(nullptr);
                t->setIndexName(QStringLiteral("ArtikelIdx"));
            }
            if (beforeRun)
                beforeRun();
        };
        printforms::EtikettenDrucken family(
            printforms::programEtikettenHooks(*dm, *installedPrinting));
        return family.ArtikelUmsatzDrucken(purpose, table, export_ ? 2 : 0, from, to, prepare,
                                           batch::runner());
    };
    p.formularVorhanden = [](const QString& key) {
        TDatenModul* dm = DatenModul();
        return dm && dm->TFormulare && dm->TFormulare->isOpen() &&
               !dm->TFormulare->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("IDa"))
                    .isEmpty();
    };
    p.sammelt = [collection] { return *collection && (*collection)->collecting(); };
    p.etikettSammeln = [collection] {
        if (*collection)
            (*collection)->PrintLabels();
    };
    p.sammlungBeenden = [collection](bool drucken) {
        if (std::unique_ptr<printforms::EtikettenDrucken> family = std::move(*collection))
            family->EndCollection(drucken);
    };
    return p;
}

// The marks' table for the forms of table 19, while the mark module exists.
db::Table* markTable(const QString& component) {
    addresses::MarkMode* mode = addresses::markMode();
    if (!mode || !mode->module() || component.compare(u"TMark", Qt::CaseInsensitive) != 0)
        return nullptr;
    return &mode->module()->TMark();
}

// The tables of the distribution window that is open, for the distribution forms.
db::Table* verteilerTable(const QString& component) {
    addresses::TDatenModulBelegVerteiler* m =
        installedVerteilerJobs ? installedVerteilerJobs->module() : nullptr;
    if (!m)
        return nullptr;
    const std::pair<const char*, db::Table*> tables[] = {
        {"TBelegVerteiler", &m->TBelegVerteiler()},
        {"TBelegVerteilerPos", &m->TBelegVerteilerPos()},
        {"TBelegVerteilerPosM", &m->TBelegVerteilerPosM()},
        {"TBelegVerteilerANS", &m->TBelegVerteilerANS()}};
    for (const auto& [name, table] : tables)
        if (component.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

// The items of the inventory window that is open, for the inventory forms.
db::Table* inventarTable(const QString& component) {
    return shownInventar && component.compare(u"TInventar", Qt::CaseInsensitive) == 0
               ? shownInventar
               : nullptr;
}

// A contract of the address list in the editor of the run, in contract mode while it shows.
void vertragImEditor(int startkey) {
    TFormBeleg* ed = beleg::formBeleg();
    if (!ed)
        return;
    beleg::belegModusSetzen(2);
    const auto zurueck = qScopeGuard([] { beleg::belegModusSetzen(1); });
    if (startkey == documents::BelegEditorSeam::Neu)
        ed->VorgemerkteTaste(Qt::Key_F2);
    else if (startkey == documents::BelegEditorSeam::Bearbeiten)
        ed->VorgemerkteTaste(Qt::Key_F8);
    ui::runModal(*ed);
}

// The contracts page of the address list: the editor of the run and the contract run.
void vertraegeAnbinden(TFormAdressen& f) {
    addresses::VertraegePage* p = addresses::attachVertraegePage(f);
    p->vertragsEditor = vertragImEditor;
    p->vertraegeAusfuehren = [&f] {
        documents::vertraegeFuerAdresseAusfuehren(
            &f, {[] { return installedDocuments; }, beleg::belegModusSetzen});
    };
    p->applyState();
}

// The document list and editor for the address list's documents page.
addresses::BelegZugang belegZugang() {
    addresses::BelegZugang z;
    z.darfOeffnen = [] { return ui::mayOpenForm(beleg::formBeleg(), true); };
    z.gruppeZeigen = [](int gruppe, bool alleWennGleich) {
        TFormBelege* liste = documents::formBelege();
        if (!liste)
            return;
        if (liste->GetCheckedGruppe() != gruppe)
            liste->SwitchToBelegGruppe(gruppe);
        else if (alleWennGleich)
            liste->PressAnzeigeAlle();
    };
    z.imEditorZeigen = [](QWidget* nahe) {
        if (TFormBeleg* ed = beleg::formBeleg()) {
            ui::placeFormNear(ed, nahe);
            ui::runModal(*ed);
        }
    };
    z.zurListeWechseln = [] {
        if (TFormBelege* liste = documents::formBelege())
            liste->ListeBenutzt = true;
    };
    return z;
}

void attachMarks(TFormAdressen& f, TDatenModul& dm) {
    addresses::MarkMode* mode = addresses::attachMarkMode(f, dm, markierungenLokal());
    mode->setLokalGeaendert(markierungenLokalSetzen);
    mode->setPrinting(programAddressPrinting());
}

}  // namespace

InstalledArticleRules installedArticleRules() {
    return {installedSets, installedLanguages, installedSuppliers, installedBatches};
}

addresses::KeywordRules* installedKeywordRules() {
    return installedKeywords;
}

shipping::mail::KuvertixModul* installedKuvertixModul() {
    return installedKuvertix;
}

void attachArticleParts(TFormArtikel& f) {
    const articles::ArticleListParts parts = articles::attachArticleListParts(
        f,
        {installedSets, installedArticles ? &installedArticles->elements() : nullptr,
         installedSuppliers},
        batch::runner(), programArticlePrinting());
    if (articles::ArticleListCommands* befehle = parts.befehle) {
        befehle->gemerktesStichwort = gemerktesStichwort;
        // The period dialog is kept with the list from its first use.
        befehle->zeitraumWaehlen = [](const QString& stichwort, QWidget* parent) {
            auto* dlg = parent->findChild<TDlgBelegeExport*>(QString(), Qt::FindDirectChildrenOnly);
            if (!dlg)
                dlg = new TDlgBelegeExport(parent);
            if (!ui::mayOpenForm(dlg, false))
                return false;
            dlg->SetMode(3, 0, stichwort);
            if (ui::runModal(*dlg) != ui::DialogResult::Ok || !installedStichwortUmsatz)
                return false;
            installedStichwortUmsatz->Zeitraum = {dlg->DatumVon, dlg->DatumBis, dlg->Mindestumsatz};
            return true;
        };
        befehle->applyPresence();
    }
}

InstalledAddressParts installedAddressParts() {
    return {installedInfos, installedInfoCheck, installedDiscounts, installedServices};
}

namespace {

// The check of the document totals: the start date from the dunning-date dialog, the group
// dialog, the totals routine of the documents in check mode (a booked document's totals are
// never rewritten), and the main window's session controls.
void registerBelegSummenPruefung(ui::Catalogue& c) {
    shell::BelegSummenDienste d;
    d.startDatum = [](QWidget* parent) -> std::optional<QDate> {
        const auto w = MahnungDatumWaehlen(7, core::Clock::today(), parent);
        return w ? std::optional(w->first) : std::nullopt;
    };
    d.gruppeGewaehlt = [](QWidget*) { return BelegGruppeWaehlen() > 0; };
    d.summenPruefen = []() -> QString {
        if (!installedDocuments)
            return {};
        documents::BelegSummen& summen = installedDocuments->summen();
        summen.KalkBelegSumme(false, false, false);
        return summen.SummenFehler;
    };
    d.sitzungsSteuerung = [](bool an) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<TVelmarixMainForm*>(w))
                main->EnableSessionControls(an);
    };
    d.listeAuffrischen = [] {
        if (TFormBelege* liste = documents::formBelege())
            liste->ComboBoxIndexChange();
    };
    shell::registerBelegSummenPruefung(
        c, [] { return DatenModul(); }, std::move(d));
}

}  // namespace

InstalledRules installedRules() {
    return {installedAddresses,  installedArticles,  installedDocuments,
            installedPrinting,   installedContacts,  installedFormulare,
            installedDruckRules, installedDruckJobs, installedOpenItems};
}

printforms::FormularTBS* installedFormularTBS() {
    return formularTBSInstance;
}

accounting::openitems::OffenePostenEreignisse* installedOffenePostenEreignisse() {
    return installedOPEreignisse;
}

accounting::views::AdressStand* installedAdressStand() {
    return installedStand;
}

worktime::ZeiterfassungRegeln* installedZeiterfassung() {
    return installedZeiten;
}

InstalledVerteiler installedVerteiler() {
    return {installedVerteilerJobs, installedVerteilerDruck};
}

namespace {

// The credit note a credit came from, in the document editor.
void gutschriftAnzeigen(int belegId) {
    constexpr int kGutschriften = 5;
    TDatenModul* dm = DatenModul();
    TFormBeleg* editor = dm ? beleg::formBeleg() : nullptr;
    if (!editor || !dm->TBelege || !dm->TBelegeLink || !ui::mayOpenForm(editor, false))
        return;
    if (TFormBelege* liste = documents::formBelege())
        liste->SwitchToBelegGruppe(kGutschriften);
    if (!dm->TBelegeLink->locate(QStringLiteral("GruppeID;ID"), {kGutschriften, belegId})) {
        ui::showError(QStringLiteral("Zugehörige Gutschrift nicht gefunden!"));
        return;
    }
    dm->TBelege->gotoCurrent(*dm->TBelegeLink);
    ui::runModal(*editor);
}

}  // namespace

namespace {

// The cash book's prints: its list from the window, the print dialog before a month is booked.
accounting::records::Kassenbuch::Ports kassenbuchPorts() {
    using accounting::records::Kassenbuch;
    constexpr int kKasse = 47, kListe = 3;
    const auto hooks = [] {
        return printforms::programEtikettenHooks(*DatenModul(), *installedPrinting);
    };
    Kassenbuch::Ports p;
    p.drucken = [hooks] {
        if (installedPrinting && DatenModul())
            printforms::EtikettenDrucken(hooks()).ListeDrucken(QStringLiteral("LiKasse"), kKasse,
                                                               kListe);
    };
    auto dialog = std::make_shared<std::unique_ptr<printforms::EtikettenDrucken>>();
    p.druckDialog = [hooks, dialog]() -> std::optional<Kassenbuch::DruckWahl> {
        if (!installedPrinting || !DatenModul())
            return std::nullopt;
        *dialog = std::make_unique<printforms::EtikettenDrucken>(hooks());
        if (!(*dialog)->open(QStringLiteral("LiKasse"), kListe, kKasse, 0))
            return std::nullopt;
        const TDlgEtiketten* d = (*dialog)->dialog();
        if (!d || d->printRequested() != 1)
            return std::nullopt;
        return Kassenbuch::DruckWahl{d->chosenForm(), d->chosenSlot()};
    };
    p.druckDialogFreigeben = [dialog] {
        if (std::unique_ptr<printforms::EtikettenDrucken> family = std::move(*dialog))
            family->FreeDlgEtiketten();
    };
    p.engine = []() -> printforms::EngineState* {
        return installedPrinting ? &installedPrinting->engine() : nullptr;
    };
    return p;
}

}  // namespace

namespace {

// One account is a run's; among several the client's bank list chooses.
std::optional<accounting::banking::BankKonto> firmenBankWaehlen(
    QWidget& control, const std::vector<accounting::banking::BankKonto>& konten) {
    if (konten.size() == 1)
        return konten.front();
    const std::optional<QString> id =
        ui::catalogue().pick(QStringLiteral("MandantBankWaehlen"), {&control, true, {}});
    for (const accounting::banking::BankKonto& k : konten)
        if (id && k.ID == id->toInt())
            return k;
    return std::nullopt;
}

// "Erstellen" of the credits window: the transfer run through the program's bank jobs.
void guthabenUeberweisen(QWidget& neben, QChar art) {
    TDatenModul* dm = DatenModul();
    if (!dm || !installedBankJobs)
        return;
    accounting::openitems::GuthabenDTAusClick(
        {*dm, batch::runner(), *installedBankJobs, accounting::records::OPArt(art.toLatin1()),
         QLatin1Char('B'), accounting::openitems::Laufdatum::heute(), 0,
         [&neben](const std::vector<accounting::banking::BankKonto>& konten) {
             return firmenBankWaehlen(neben, konten);
         }});
}

}  // namespace

namespace {

// The overview's "Gehe zu ...": the main lists move to the record of the chosen link.
void gotoArchiveLink(const core::RecordContext& l, QWidget* origin) {
    TDatenModul* dm = DatenModul();
    auto* main = qobject_cast<::TVelmarixMainForm*>(origin);
    if (!dm || !main)
        return;
    shell::tasks::TaskLink t{l.mandantId, l.kind,         l.linkId,
                             l.linkIda,   l.linkGruppeId, l.linkBarcode};
    shell::tasks::LinkClients clients;
    clients.active = dm->Mandant.ID;
    clients.address =
        dm->Mandant.AdressMandantID > 0 ? dm->Mandant.AdressMandantID : dm->Mandant.ID;
    clients.article =
        dm->Mandant.ArtikelMandantID > 0 ? dm->Mandant.ArtikelMandantID : dm->Mandant.ID;
    const shell::tasks::LinkStep step = shell::tasks::ResolveArchiveLink(t, clients);
    if (step.kind == shell::tasks::LinkStep::Error) {
        ui::showError(step.text);
        return;
    }
    if (step.kind != shell::tasks::LinkStep::Jump || step.key.isEmpty())
        return;
    shell::GotoZiel& z = main->gotoZiel();
    z.DatensatzArt = step.art;
    z.Key = step.key;
    z.AnsprechpartnerID = 0;
    main->ModuleForGoto();
    if (main->AktivesModul > 0)
        main->SwitchModule();
}

}  // namespace

void registerSubsystems(ui::Catalogue& c) {
    core::registerDatenModulForms(c);
    shell::registerShell(c);
    shell::tasks::registerTasks(c);
    batch::registerBatch(c);
    batch::reports::registerReports(c, [] { return installedPrinting; });
    batch::statistics::registerStatistics(
        c, [] { return installedPrinting; }, [] { return installedRules().openItems; });
    calendar::registerCalendar(c);
    calendar::registerDatumWaehlen(c);
    articles::registerPricingForms(c);
    addresses::registerContactWindows(c);
    addresses::registerAddressList(
        c, calendar::adressenIndexSuche,
        [](QWidget* parent, QString& suchtext) {
            const calendar::TelefonTreffer t = calendar::telefonIndexSuche(parent, suchtext);
            return std::pair{t.TableNr, t.ID};
        },
        [](int art) { return installedBank && installedBank->BankverbindungAktivieren(art); });
    addresses::addAddressListExtension(
        [](TFormAdressen& f) { addresses::attachKeywordPage(f, installedKeywords); });
    addresses::addAddressListExtension(
        [](TFormAdressen& f) { addresses::attachFilterPage(f, installedKeywords); });
    addresses::addAddressListExtension(
        [](TFormAdressen& f) { addresses::attachInfoPage(f, installedInfos, installedInfoCheck); });
    addresses::addAddressListExtension([](TFormAdressen& f) {
        if (addresses::LeistungenPage* p =
                addresses::attachLeistungenPage(f, installedServices, installedInfoCheck))
            p->rechnungsEditor = [] { return installedServiceEditor; };
    });
    addresses::registerLeistungenCommands(c);
    beleg::registerAddressOverviews(c);
    beleg::registerNewDocumentForAddress(c);
    addresses::addAddressListExtension([](TFormAdressen& f) {
        if (DatenModul() && DatenModul()->TAdresseBelege)
            vertraegeAnbinden(f);
    });
    // After the contracts page: its leaving takes the filter away before this one applies its own.
    addresses::addAddressListExtension([](TFormAdressen& f) {
        if (DatenModul() && DatenModul()->TAdresseBelege)
            addresses::attachBelegePage(f)->zugang = belegZugang();
    });
    addresses::addAddressListExtension(
        [](TFormAdressen& f) { addresses::attachRememberedItems(f); });
    // The archive button shows whether the current address has files.
    addresses::addAddressListExtension([](TFormAdressen& f) {
        f.setArchivStand([](int adresseId) {
            calendar::RecordLinks* links = calendar::recordLinks();
            calendar::FileArchive* archive = calendar::fileArchive();
            return links && archive && archive->HasLinks(links->linkOf(10, adresseId));
        });
    });
    // The turnover page checks the address's stored year against its documents.
    addresses::addAddressListExtension([](TFormAdressen& f) {
        f.setUmsatzPruefen([](int adresseId, int jahr, int art) {
            if (installedUmsatzPruefung)
                installedUmsatzPruefung->CheckAdresseUmsatz(adresseId, jahr, art);
        });
    });
    addresses::registerRememberedCommands(c);
    addresses::addAddressListExtension([](TFormAdressen& f) { addresses::applyTaxReportItems(f); });
    addresses::addAddressListExtension(
        [](TFormAdressen& f) { addresses::attachPrintItems(f, programAddressPrinting()); });
    addresses::addAddressEditorExtension([](TFormAdresse& e) {
        addresses::attachDiscountPage(e, installedDiscounts, installedInfoCheck);
    });
    addresses::registerFilterCommands(c);
    addresses::registerListCommands(c, [](const QString& anrede, const QString& name) {
        TDatenModul* dm = DatenModul();
        return dm && dm->TAnreden ? printforms::GetBriefanrede(*dm->TAnreden, name, anrede)
                                  : QString();
    });
    addresses::MarkMode::registerCommands(c);
    addresses::registerSteuerdateiCommand(c, [] { return installedSteuerdatei; });
    addresses::VerteilerDienste verteiler;
    verteiler.stichwort = []() -> std::pair<int, QString> {
        if (!installedKeywords)
            return {0, QString()};
        return {installedKeywords->GemerktesStichwortID(), installedKeywords->GemerktesStichwort()};
    };
    verteiler.jobs = [] { return installedVerteilerJobs; };
    verteiler.druck = [] { return installedVerteilerDruck; };
    addresses::registerVerteiler(c, std::move(verteiler));
    ui::installDialler(&programDialler());
    addresses::addAddressListExtension([](TFormAdressen& f) {
        if (installedKeywords && DatenModul())
            attachMarks(f, *DatenModul());
    });
    // The archive button shows whether the current document has files.
    documents::registerDocumentList(c, [](db::Table& beleg) { return recordHasFiles(30, beleg); });
    // The parts of the open items that connect their controls to the open-items window.
    std::vector<accounting::openitems::OffenePostenErweiterung> offenePosten;
    offenePosten.push_back(accounting::openitems::editorAnbinden);
    offenePosten.push_back([](TFormOffenePosten& f) {
        accounting::openitems::AblagePorts p;
        p.ablage = [](bool allgemein, QWidget* origin) {
            calendar::FileArchive* archive = calendar::fileArchive();
            if (archive && archive->PrepareLinkKontext() &&
                archive->module()->SetLinkKontext(40, allgemein, true))
                calendar::ShowFormFileLink(1, origin);
        };
        p.hatDateien = [](db::Table& posten) { return recordHasFiles(40, posten); };
        // A command of a subsystem not built stays absent.
        const auto befehl = [](const char* name) -> std::function<void(QWidget*)> {
            const QString command = QString::fromLatin1(name);
            if (!ui::catalogue().hasCommand(command))
                return {};
            return [command](QWidget* origin) { ui::catalogue().run(command, origin); };
        };
        p.exportieren = befehl("AlleabgelegtenDateienexportieren1");
        p.aufgaben = befehl("Aufgabenanzeigen1");
        p.terminUebersicht = befehl("ButtonKalender");
        accounting::openitems::ablageAnbinden(f, std::move(p));
    });
    offenePosten.push_back([](TFormOffenePosten& f) {
        accounting::openitems::detailsAnbinden(f, [] { return installedOPEreignisse; });
    });
    offenePosten.push_back(offenePostenBefehleAnbinden);
    offenePosten.push_back(accounting::openitems::statusFarbenAnbinden);
    offenePosten.push_back([](TFormOffenePosten& f) {
        accounting::payments::ZahlungenPorts ports;
        ports.adressInfoPruefen = [](int adresseId) {
            return !installedInfoCheck || installedInfoCheck->AdressInfoPruefen(adresseId, 6, 0);
        };
        accounting::payments::zahlungenAnbinden(f, std::move(ports));
    });
    offenePosten.push_back([](TFormOffenePosten& f) {
        accounting::dunning::mahnungenAnbinden(
            f, [] { return installedMahnLauf; }, valutaDialog());
    });
    offenePosten.push_back([](TFormOffenePosten& f) {
        accounting::payments::verrechnungAnbinden(
            f, {gutschriftAnzeigen, guthabenListeDrucken, guthabenUeberweisen});
    });
    offenePosten.push_back(accounting::payments::verrechnungStornoAnbinden);
    offenePosten.push_back([](TFormOffenePosten& f) {
        accounting::openitems::EinzugPorts ports;
        ports.adressInfoPruefen = [](int adresseId) {
            return !installedInfoCheck || installedInfoCheck->AdressInfoPruefen(adresseId, 7, 0);
        };
        ports.bankJobs = [] { return installedBankJobs; };
        ports.bankverbindungenZeigen = [&f](int adresseId) {
            einzugBankverbindungenZeigen(f, adresseId);
        };
        ports.lastschriftZeigen = [&f](int adresseId) { einzugLastschriftZeigen(f, adresseId); };
        ports.teilbetrag = [](db::Table& posten, bool forderung) {
            db::DataSource* quelle = DatenModul() ? DatenModul()->dataSource(&posten) : nullptr;
            if (!quelle)
                return false;
            TDlgTeilzahlung dlg(*quelle);
            dlg.Forderung = forderung;
            return ui::runModal(dlg) == ui::DialogResult::Ok;
        };
        ports.datumWaehlen = [&f](int mode, const QDate& vorgabe, bool option) {
            TDlgMahnungDatum dlg(&f);
            dlg.SetMode(mode);
            dlg.EditDatum->setText(vorgabe.toString(QStringLiteral("dd.MM.yyyy")));
            dlg.Datum = vorgabe;
            dlg.CheckBoxAsk->setVisible(option);
            std::optional<std::pair<QDate, bool>> wahl;
            if (ui::runModal(dlg) == ui::DialogResult::Ok)
                wahl = std::pair{dlg.Datum, option && dlg.CheckBoxAsk->isChecked()};
            return wahl;
        };
        ports.firmenBankWaehlen = [&f](const std::vector<accounting::banking::BankKonto>& konten) {
            return firmenBankWaehlen(f, konten);
        };
        ports.scheckdruck = [&f] { return scheckdruckPorts(f); };
        accounting::openitems::einzugAnbinden(f, std::move(ports));
    });
    accounting::openitems::registerOffenePostenListe(
        c, {[] { return installedOpenItems; }, [] { return installedZahlungen; }},
        std::move(offenePosten));
    addresses::registerOffenePostenKonto(c, accounting::openitems::offenePostenKonto);
    accounting::views::registerZahlungAssistent(c);
    // The supplier's incoming invoices from the address list, their release list from the main
    // window and its reminder after login.
    accounting::payables::registerEingangsRechnungenFenster(c);
    addresses::registerEingangsRechnungen(c, accounting::payables::EingangsRechnungenZeigen);
    {
        accounting::payables::ERFensterDienste& er = accounting::payables::erFensterDienste();
        er.regeln = [] { return installedOpenItems; };
        // The archive button shows whether the current payable has files.
        er.archivStand = [](db::Table& posten) { return recordHasFiles(40, posten); };
        // Scanned invoices are filed for the payable, its files opened, through the archive.
        er.archiv = payablesArchive();
        er.scanOrdner = payablesScanFolder;
        er.scanOrdnerZeigen = showPayablesScanFolder;
        er.gemerkteAdresse = []() -> int {
            TFormAdressen* list = addresses::formAdressen();
            auto* items = list ? list->findChild<addresses::RememberedItems*>() : nullptr;
            return items ? items->remembered().id() : 0;
        };
        er.gutschriftBuchen = [](int opId, const std::function<void()>& imSchritt) {
            auto* fibu = installedDocuments ? dynamic_cast<accounting::FibuDienste*>(
                                                  installedDocuments->buchungsDienste().fibu)
                                            : nullptr;
            return fibu && fibu->VerbindlichkeitGutschriftBuchen(opId, imSchritt);
        };
    }
    accounting::views::registerAdressStand(c, [] { return installedStand; });
    accounting::payments::registerBanken(c, [] { return installedBank; });
    registerBelegSummenPruefung(c);
    documents::registerBookingCommands(c, [] { return installedDocuments; });
    documents::registerListCommands(c, [] { return installedDocuments; });
    documents::registerCreditNoteCommand(
        c, [] { return installedDocuments; },
        [](documents::DocumentModule& module, documents::GutschriftDienste& d) {
            d.wahl = []() -> std::optional<documents::GutschriftOptionen> {
                TDlgRechnungInGutschrift dlg;
                if (ui::runModal(dlg) != ui::DialogResult::Ok)
                    return std::nullopt;
                return documents::GutschriftOptionen{
                    dlg.GewaehlteArt(), dlg.CheckBoxDrucken->isChecked(),
                    dlg.CheckBoxDruckenNotEdit->isChecked(), dlg.CheckBoxBuchen->isChecked(),
                    dlg.CheckBoxRechnung->isChecked()};
            };
            d.nummerVergeben = [&module] {
                beleg::Kontext k(*DatenModul(), module);
                return beleg::Nummerierung(k).AssignBelegNummer();
            };
        });
    // The journal, export, list and order-bag commands stay disabled until their print dialog,
    // accounting dialogs and jobs are handed in here.
    documents::ListenJobDienste listenJobs;
    listenJobs.module = [] { return installedDocuments; };
    listenJobs.lieferscheineInRechnungen = true;
    // The client's accounting export folder, below its data folder.
    listenJobs.fibuOrdner = [] {
        TDatenModul* dm = DatenModul();
        return dm ? dm->tableFolders().data + QStringLiteral("/Fibu") : QString();
    };
    // The business year of the accounting export, asked with the client's first month.
    listenJobs.wirtschaftsjahr = [](int) {
        TDatenModul* dm = DatenModul();
        if (!dm || !dm->TMandanten->isOpen() || dm->TMandanten->isEmpty())
            return 0;
        const db::Field& monat =
            dm->TMandanten->fieldByName(QStringLiteral("WirtschaftsJahrMonat"));
        return ui::wirtschaftsjahrWaehlen(QStringLiteral("Fibu-Export ..."),
                                          monat.isNull() ? 1 : monat.asInteger());
    };
    // The journal's date dialog, and its form chosen in the print dialog over the journal's
    // documents.
    listenJobs.ausgangsbuchDatum =
        [](const QDate& bis) -> std::optional<documents::AusgangsbuchWahl> {
        const auto w = MahnungDatumWaehlen(6, bis, documents::formBelege());
        if (!w)
            return std::nullopt;
        // The journal's form prints the documents up to that day only.
        if (installedPrinting)
            installedPrinting->setPeriodEnd(w->first);
        return documents::AusgangsbuchWahl{w->first, w->second};
    };
    auto journalDialog = std::make_shared<std::unique_ptr<printforms::EtikettenDrucken>>();
    listenJobs.ausgangsbuchFormular =
        [journalDialog](int typ, const QString& vorgabe) -> std::optional<QString> {
        constexpr int kBelegeLink = 38;
        TDatenModul* dm = DatenModul();
        if (!dm || !installedPrinting)
            return std::nullopt;
        *journalDialog = std::make_unique<printforms::EtikettenDrucken>(
            printforms::programEtikettenHooks(*dm, *installedPrinting));
        (*journalDialog)->setPresetForm(vorgabe);
        if (!(*journalDialog)->open(vorgabe, typ, kBelegeLink, 0))
            return std::nullopt;
        const TDlgEtiketten* d = (*journalDialog)->dialog();
        if (!d || d->printRequested() != 1)
            return std::nullopt;
        batch::runner().state().PrinterSlot = qint16(d->chosenSlot());
        return d->chosenForm();
    };
    listenJobs.ausgangsbuchFreigeben = [journalDialog] {
        if (std::unique_ptr<printforms::EtikettenDrucken> family = std::move(*journalDialog))
            family->FreeDlgEtiketten();
        if (installedPrinting)
            installedPrinting->setPeriodEnd({});
    };
    listenJobs.ordnerAnlegen = [](const QString& ordner) {
        return accounting::exports::EnsureExportDirectory(ordner, QStringLiteral("Fibu-Export"));
    };
    // The pool of collective debtor accounts: a document's account chosen from it, and the pool
    // kept.
    listenJobs.kontoPoolWahl = [] {
        return accounting::ShowDebKtoPool(documents::formBelege(), true);
    };
    listenJobs.kontoPoolZeigen = [] { accounting::ShowDebKtoPool(documents::formBelege(), false); };
    listenJobs.rechnungAusLieferschein = [] {
        if (TFormBeleg* ed = beleg::formBeleg())
            ed->weiterfuehrung().RechnungAusLieferschein();
    };
    listenJobs.deliverAuftrag = [] {
        if (TFormBeleg* ed = beleg::formBeleg())
            ed->DeliverAuftrag();
    };
    lfrInRechWahl = documents::registerListJobCommands(c, std::move(listenJobs));
    documents::registerContractsRun(c,
                                    {[] { return installedDocuments; }, beleg::belegModusSetzen});
    beleg::registerDocumentEditor(
        c, [] { return installedDocuments; }, [] { return installedMotor; });
    registerTaskParts(c);
    registerProcessParts(c);
    registerKnowledgeParts(c, programAddressPrinting());
    registerAuftragParts(c);
    TerminAssembly::registerEditorParts();
    calendar::processes::registerProcessWindows(c, [] { return installedProcesses(); });
    calendar::projects::registerProjectWindows(c);
    beleg::addEditorExtension([](TFormBeleg& e) {
        beleg::AdressInfoHakenSetzen(e.adresse(), e.takeOver().hooks, e.ausgabe(),
                                     [] { return installedInfoCheck; });
    });
    // A new document, or one taken over, for an address with a credit limit shows the address's
    // payment behaviour when the settings ask for it with the document's kind.
    beleg::addEditorExtension([](TFormBeleg& e) {
        const auto pruefen = [](int adresseId, int quelle, const QDate& datum, int ziel) {
            const TDatenModulIni* ini = DatenModulIni();
            if (!ini || !installedStand)
                return;
            printforms::PaymentCheck check;
            check.zahlMoral = ini->Belege.ZahlMoral;
            check.zahlMoralTage = ini->Belege.ZahlMoralTage;
            check.zahlungsmoralAnzeigen = [](int id) {
                if (installedStand)
                    installedStand->ZahlungsmoralAnzeigen(id, true);
            };
            printforms::CheckZahlungsmoral(check, adresseId, quelle, ziel, datum,
                                           core::Clock::today());
        };
        e.adresse().checkZahlungsmoral = [pruefen](int adresseId, int gruppe) {
            pruefen(adresseId, 0, QDate(), gruppe);
        };
        e.takeOver().hooks.zahlungsmoral = pruefen;
    });
    // A save checks the document's terms and the address's bank connection as the client's
    // settings ask.
    // A document taken over offers its files to the new one: linked as well, or moved along.
    beleg::addEditorExtension([](TFormBeleg& e) {
        using Datei = beleg::TakeOverHooks::Datei;
        beleg::TakeOverHooks& h = e.takeOver().hooks;
        h.dateiLinks = [](int gruppe, int id, bool positionen) {
            QList<Datei> links;
            calendar::FileArchive* archive = calendar::fileArchive();
            if (calendar::TDatenModulFileLink* m = archive ? archive->moduleInUse() : nullptr)
                for (const auto& l : m->documentLinks(gruppe, id, positionen))
                    links.append({l.id, l.position, QString::number(l.anzeige)});
            return links;
        };
        h.dateiVerknuepfen = [](int gruppe, int id, const Datei& d) {
            calendar::FileArchive* archive = calendar::fileArchive();
            if (calendar::TDatenModulFileLink* m = archive ? archive->moduleInUse() : nullptr)
                m->linkDocument(gruppe, id, {d.ID, d.Position, d.Anzeige.toInt()});
        };
        h.dateiLinksVerschieben = [](int quelleGruppe, int quelleId, int zielGruppe, int zielId) {
            if (calendar::FileArchive* archive = calendar::fileArchive())
                archive->moveDocumentLinks(quelleGruppe, quelleId, zielGruppe, zielId);
        };
        e.stufe2().hooks.dateiLinks = [&e](bool positionen) {
            e.takeOver().DateiLinksUebernehmen(positionen);
        };
    });
    beleg::addEditorExtension([](TFormBeleg& e) {
        e.speichern().bedingungenAbgleichen = [&e] {
            return !installedDocuments ||
                   installedDocuments->felderPruefung().BedingungenAbgleichen(e.kontext().TBelege);
        };
        e.speichern().checkBankverbindung = [&e] { return e.adresse().CheckBankverbindung(); };
    });
    // An address without the account its document needs gets one from the client's counter.
    beleg::addEditorExtension([](TFormBeleg& e) {
        e.nummerierung().debKredKontoVergeben = [&e](int adresseId, bool debitor) {
            return std::max(0, accounting::AssignDebKredKto(e.kontext().dm(), adresseId, debitor));
        };
    });
    beleg::registerBelegWizard(c);
    beleg::registerSurchargeRules(c);
    stock::registerArtikelLager(c);
    stock::registerLager(c);
    production::registerWorkshop(c);
    // The tools and machines: their window with the addresses, archived files and task rows of
    // the subsystems above the stock.
    stock::registerInventar(c, [] {
        stock::InventarDienste d;
        d.adresseText = [](int id) {
            return installedAddresses ? installedAddresses->AdresseText(id, false) : QString();
        };
        d.archivLinks = [](int kind, db::Table& r) { return calendar::archiveCheckLinks(kind, r); };
        d.aufgabeFelder = [](db::Table& t) {
            calendar::tasks::applyTaskCalcFields(t, core::Clock::today(), true);
        };
        d.indexSuche = [](db::Table& index,
                          QString& suchtext) -> std::optional<std::pair<QString, int>> {
            if (!calendar::runIndexSearch(index, QStringLiteral("Inventar/Werkzeuge Index-Suche"),
                                          TDlgIndexSuche::Inventar, QStringLiteral("Nummer"),
                                          suchtext))
                return std::nullopt;
            const TDlgIndexSuche& dlg = DlgIndexSuche();
            return std::pair{dlg.IndexResultIDa, dlg.IndexResultID};
        };
        d.drucken = programAddressPrinting();
        d.druckTabelle = [](db::Table* inventar) { shownInventar = inventar; };
        d.ablageDateien = []() -> std::optional<bool> {
            calendar::FileArchive* archive = calendar::fileArchive();
            db::Table* t = shownInventar;
            if (!archive || !t || t->isEmpty() || t->state() == db::State::Insert ||
                !archive->PrepareLinkKontext() ||
                !archive->module()->SetLinkKontext(stock::kInventarArt, false, false))
                return std::nullopt;
            return archive->SetLinkMasterIndex();
        };
        d.ablageZeigen = [](QWidget* parent) { calendar::ShowFormFileLink(1, parent); };
        return d;
    });
    // The editor's stock line of a position's article and its overview of the article's places
    // and open orders; the warehouse module lives while either is worked out.
    beleg::addEditorExtension([](TFormBeleg& e) {
        e.positionFelder().buchtBestand = [](int, int artikelTyp) {
            return stock::ArtikelTypBuchtLager(artikelTyp);
        };
        e.positionFelder().lagerZeile = [&e](const QString& artikel) -> std::optional<QString> {
            db::Table& p = e.kontext().TBelegPositionen;
            core::OptionalModules modules(e.kontext().dm());
            stock::TDatenModulLager* m = stock::CheckDMLager(modules);
            if (!m)
                return std::nullopt;
            return stock::BuildLagerInfo(*m, artikel,
                                         p.fieldByName(QStringLiteral("BelegGruppeID")).asInteger(),
                                         p.fieldByName(QStringLiteral("BelegID")).asInteger());
        };
        e.auftragSeite().ports.artikelAuftraege = [&e](int gruppe, const QString& artikel,
                                                       int beleg) {
            core::OptionalModules modules(e.kontext().dm());
            if (stock::TDatenModulLager* m = stock::CheckDMLager(modules))
                ArtikelAuftraegeZeigen(*m, artikel, gruppe, beleg, &e);
        };
    });
    // The post-calculation of the order position, changeable while the position is.
    beleg::addEditorExtension([](TFormBeleg& e) {
        e.auftragSeite().ports.kalkulation = [&e] {
            TDatenModul& dm = e.kontext().dm();
            production::TDatenModulAuftrag* auftrag = production::DatenModulAuftrag(dm);
            if (!auftrag)
                return;
            const db::State state = e.kontext().TBelegPositionen.state();
            production::KalkulationWahl wahl;
            wahl.kostenstelle = [&e]() -> std::optional<int> {
                const std::optional<QString> id = ui::catalogue().pick(
                    QStringLiteral("KostenstelleWaehlen"), {&e, true, {{"modus", 0}}});
                return id && id->toInt() > 0 ? std::optional(id->toInt()) : std::nullopt;
            };
            wahl.artikel = [&e] {
                return ui::catalogue().pick(QStringLiteral("ArtikelWaehlen"), {&e, true, {}});
            };
            wahl.los = [&e](db::Table&, bool editierbar) -> std::optional<int> {
                const std::optional<QString> id = ui::catalogue().pick(
                    QStringLiteral("ArtikelLosWaehlen"), {&e, editierbar, {}});
                return id && id->toInt() > 0 ? std::optional(id->toInt()) : std::nullopt;
            };
            production::ShowKalkulation(
                dm, *auftrag, state == db::State::Edit || state == db::State::Insert,
                [&e, &dm, wahl](production::TDatenModulKalkulation& kalk) {
                    production::ShowKalkulationFenster(
                        dm, kalk, wahl,
                        [&e] { ui::catalogue().run(QStringLiteral("DruckNachkalkulation2"), &e); },
                        &e);
                });
        };
    });
    // A scanned position of an order in work offers the alteration wizard in place of the jump.
    shell::scanUebernahme() = [](const shell::GotoZiel& ziel, bool wizards) {
        TDatenModul* dm = DatenModul();
        production::TDatenModulAuftrag* auftrag = dm ? production::DatenModulAuftrag(*dm) : nullptr;
        if (!auftrag || !wizards || ziel.DatensatzArt != 31 || !ziel.Key.startsWith(u'2'))
            return false;
        const documents::BelegCode code = documents::zerlegeBelegCode(ziel.Key, true);
        bool nummer = false, barcode = false;
        const int id = code.nummer.toInt(&nummer);
        const qint64 position = code.barcode.toLongLong(&barcode);
        db::Table& belege = *dm->TBelege;
        db::Table& positionen = *dm->TBelegPositionen;
        if (!nummer || !barcode || code.barcodeZuLang || !belege.isOpen() ||
            !belege.locate(QStringLiteral("GruppeID;ID"), {code.gruppe, id}) ||
            belege.fieldByName(QStringLiteral("Status")).asInteger() != 3 ||
            !positionen.locate(QStringLiteral("Barcode"), {position}))
            return false;
        if (!production::AskAenderungWizard(wizards, ziel.DatensatzArt, ziel.Key))
            return false;
        production::RunAenderungWizard(
            *dm, *auftrag,
            [dm, auftrag] {
                return production::ZeigeAenderungWizard(*dm, *auftrag,
                                                        QApplication::activeWindow());
            },
            // The print types go through the editor's output.
            [](int drucktyp) {
                if (!shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")))
                    return;
                if (TFormBeleg* e = beleg::formBeleg())
                    e->BelegMitDruckTyp(drucktyp);
            });
        return true;
    };
    // The material booked to the order position.
    beleg::addEditorExtension([](TFormBeleg& e) {
        e.auftragSeite().ports.material = [&e] {
            worktime::AuftragMaterialAnzeigen(e.kontext().dm(), e.kontext().TBelegPositionen,
                                              auftragMaterialDienste(e.kontext().dm()), &e);
        };
    });
    // The position's pre-calculation of the screen-printing edition opens in its window.
    beleg::addEditorExtension([](TFormBeleg& e) {
        e.auftragSeite().ports.vorkalkulation = [&e] {
            TDatenModul& dm = e.kontext().dm();
            production::TDatenModulSorvanta sorvanta(
                dm, ui::dialogs(),
                [&e, &dm](production::TDatenModulSorvantaKalk& kalk, production::PrecalcRun& run,
                          const QString& caption, bool newHead, db::Table& belege) {
                    return production::ShowKalkulationWindow(kalk, run, caption, newHead, belege,
                                                             dm.Mandant.NachKommaPreis, &e);
                });
            sorvanta.templates = [&e](production::TDatenModulSorvantaKalk& kalk,
                                      production::TDatenModulArbeitsvorgang* workshop) {
                return production::ShowKalkVorgabe(kalk, workshop, &e, true);
            };
            if (db::DataSource* positions = dm.dataSource(&e.kontext().TBelegPositionen))
                sorvanta.ShowVorkalkulation(*positions, e.kontext().TBelege);
        };
        // An offer position copied into an offer takes its calculation along or leaves two runs
        // to extrapolate the new position's first runs from, until another position is inserted.
        auto remembered = std::make_shared<std::optional<production::RememberedRunPrices>>();
        e.copier().produktion = [&e, remembered](db::Table& quelle, db::Table& ziel) {
            production::CopyPositionRuns(e.kontext().dm(), ui::dialogs(), quelle, ziel,
                                         e.kontext().uebernahme.AuflageWahl);
            production::CopyPositionCalculation(
                e.kontext().dm(), ui::dialogs(), quelle, ziel,
                e.kontext().TBelege.fieldByName(QStringLiteral("ArtID")).asInteger(), *remembered);
        };
        e.auflagePreise().kalkulationsPunkte =
            [remembered]() -> std::optional<beleg::KalkulationsPunkte> {
            if (!*remembered)
                return std::nullopt;
            const production::RememberedRunPrices& r = **remembered;
            return beleg::KalkulationsPunkte{r.runFrom, r.runTo,   r.priceFrom,
                                             r.priceTo, r.belegID, r.barcode};
        };
        e.kontext().TBelegPositionen.afterInsert.add(
            QStringLiteral("KalkPreisVergessen"), db::RulePhase::After,
            [remembered](db::Table&) { remembered->reset(); });
    });
    beleg::registerZusatzadressen(c);
    beleg::registerVersand(c);
    articles::registerArticleEditor(
        c, [] { return installedArticles; }, [] { return installedNumbers; });
    articles::registerArticleNumbers(c, [] { return installedNumbers; });
    registerArtikelAusPosition(c);
    registerBelegListeTelefon(c);
    registerBelegListenDruck(c, []() -> std::optional<printforms::EtikettenDruckHooks> {
        TDatenModul* dm = DatenModul();
        if (!dm || !installedPrinting)
            return std::nullopt;
        return printforms::programEtikettenHooks(*dm, *installedPrinting);
    });
    accounting::openitems::registerOffenerPostenEditor(c, [] { return installedOPEreignisse; });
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
    editor.checkList = [](int use, const QString& value, bool editing,
                          QWidget* parent) -> std::optional<QString> {
        TDlgCheckList dlg(parent);
        dlg.Auswahl = value;
        dlg.Bearbeitbar = editing;
        dlg.FillListe(use);
        if (ui::runModal(dlg) != ui::DialogResult::Ok)
            return std::nullopt;
        return dlg.Auswahl;
    };
    addresses::registerAddressEditor(c, std::move(editor));
    // The session keeps the employee's options and writes them back when he leaves.
    const auto sessionOptions = []() -> core::UserOptionen* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<TVelmarixMainForm*>(w); main && main->session())
                return &main->session()->optionen();
        return nullptr;
    };
    articles::registerArticleList(c, calendar::artikelIndexSuche);
    articles::addArticleListExtension(attachArticleParts);
    articles::addArticleListExtension(
        [sessionOptions](TFormArtikel& list) { list.setOptionen(sessionOptions); });
    // The archive button shows whether the current article has files.
    articles::addArticleListExtension([](TFormArtikel& list) {
        list.setArchivStand([](const QString& ida) {
            calendar::RecordLinks* links = calendar::recordLinks();
            calendar::FileArchive* archive = calendar::fileArchive();
            return links && archive && archive->HasLinks(links->linkOf(20, -1, ida));
        });
    });
    articles::registerPositionenSeite(
        c, {[]() -> articles::PositionenSeite* {
                return installedArticles ? &installedArticles->positionen() : nullptr;
            },
            [] { return installedPositionenExport; },
            []() -> QString* { return installedSets ? &installedSets->GemerkterArtikel : nullptr; },
            belegZugang(), [] { return installedArticles; },
            [](QWidget* parent) -> std::optional<int> {
                TDlgMahnungDatum dlg(parent);
                dlg.SetMode(50);
                if (ui::runModal(dlg) != ui::DialogResult::Ok)
                    return std::nullopt;
                return dlg.Nummer;
            }});
    articles::registerLanguageWindows(c, [] { return installedLanguages; });
    articles::registerStockTakingCommands(c, [] { return installedBatches; });
    articles::registerArticleMassCommands(c, [] { return installedMass; });
    articles::registerInventurCommands(
        c, [] { return installedBatches; }, InventurBuchenWaehlen);
    articles::registerKanbanCommand(
        c, [] { return installedSets ? installedSets->GemerkterArtikel : QString(); });
    articles::registerPreisListenCommands(
        c, {ArtikelPreiseWaehlen,
            [](const QDate& heute, QWidget* p) -> std::optional<articles::RabattDatumWahl> {
                const auto w = MahnungDatumWaehlen(40, heute, p);
                return w ? std::optional(articles::RabattDatumWahl{w->first, w->second})
                         : std::nullopt;
            }});
    printforms::registerPrintForms(
        c, {[] { return installedDruck; }, [] { return installedDruckRules; }});
    printforms::registerStatusReports(
        c, [] { return installedPrintJobs; }, sessionOptions);
    printforms::registerFormDesigner(
        c, [] { return installedFormulare; }, [] { return installedPrinting; }, sessionOptions,
        [] { return formDesignerServices(installedFormularTBS); });
    // The main menu's import: the label dialog offers the import forms and runs the one chosen.
    c.addCommand(QStringLiteral("Import1"), [](QWidget*) {
        TDatenModul* dm = DatenModul();
        if (!dm || !installedPrinting)
            return;
        printforms::EtikettenDrucken family(
            printforms::programEtikettenHooks(*dm, *installedPrinting));
        family.FormularImportieren(QStringLiteral("Import"));
    });
    // The mail rules' window and the main menu's item for it.
    shipping::mail::registerKuvertix(c, [] { return installedKuvertix; });
    // A new routing delivery of the carrier: checked, then imported on the user's word.
    shipping::dpd::RegisterRoutingJobs(batch::ActionRegistry::instance(),
                                       [] { return DatenModul(); });
    c.addCommand(QStringLiteral("DPDImportRouting"),
                 [](QWidget*) { shipping::dpd::ImportRoutingDaten(batch::runner()); });
    // Labels and day lists print through the program's engine and runner.
    app::installDpdPrinting([] { return installedPrinting; }, [] { return DatenModul(); });
    // The parcel list's shipping mail goes through the mail rules of the open client.
    app::installDpdMail([] { return installedKuvertix; });
    app::installUpsMail([] { return installedKuvertix; });
    // The UPS parcel list's booking run: each document through the booking of the document list,
    // the shipment's mail rules after it.
    shipping::ups::RegisterUpsJobs(batch::ActionRegistry::instance(), [] { return DatenModul(); });
    shipping::ups::UpsBuchungPorts& upsBuchung = shipping::ups::upsBuchungPorts();
    upsBuchung.belegFinden = [](int gruppe, int belegId) {
        TDatenModul* dm = DatenModul();
        if (!dm || !dm->TBelege)
            return false;
        if (TFormBelege* liste = documents::formBelege();
            liste && liste->GetCheckedGruppe() != gruppe)
            liste->SwitchToBelegGruppe(gruppe);
        return dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, belegId});
    };
    upsBuchung.belegBuchen = [] {
        if (TDatenModul* dm = DatenModul(); dm && installedDocuments)
            documents::BelegBuchung(*dm, installedDocuments->buchungsDienste()).BelegBuchen(false);
    };
    upsBuchung.versandMail = [](int adresse, int kontakt, int gruppe, int belegId) {
        if (!installedKuvertix)
            return;
        shipping::mail::MailAnlass anlass;
        anlass.AdresseID = adresse;
        anlass.AnsprechpartnerID = kontakt;
        anlass.BelegGruppeID = gruppe;
        anlass.BelegID = belegId;
        installedKuvertix->CheckDMKuvertix(6, 2, QStringLiteral("X"), anlass);
    };
    // A parcel captured at the terminal runs the mail rules of its sender.
    shipping::dpd::dpdTerminalDialoge().mail = [](int ereignis, const QString& sender, int adresse,
                                                  int kontakt, int gruppe, int belegId) {
        if (!installedKuvertix)
            return;
        shipping::mail::MailAnlass anlass;
        anlass.AdresseID = adresse;
        anlass.AnsprechpartnerID = kontakt;
        anlass.BelegGruppeID = gruppe;
        anlass.BelegID = belegId;
        installedKuvertix->CheckDMKuvertix(ereignis, 1, sender, anlass);
    };
    // An address taken into a parcel shows its notes for capturing a shipment first.
    shipping::dpd::dpdCapturePorts().adressInfoPruefen = [](int adresseId) {
        return !installedInfoCheck || installedInfoCheck->AdressInfoPruefen(adresseId, 4, 0);
    };
    shipping::dpd::registerDpdFenster(c);
    // The lists' parcels: the address list's of its address, the document list's of its document.
    c.addCommand(QStringLiteral("DPDPaketeanzeigen1"), [](QWidget* origin) {
        shipping::dpd::ShowDPDPakete(origin && origin->inherits("TFormAdressen") ? 2 : 3);
    });
    // The parcels the UPS carrier returned.
    shipping::ups::registerUpsFenster(c);
    // The UPS shipment dialog a capture opens.
    shipping::ups::installUpsVersandDialog();
    // The orders of the web shop: read from its files and taken over one by one.
    // A taken-over order runs the mail rules of its event.
    shipping::webshop::registerWebShopCommands(c, {[](int mandant, const QString& text) {
                                                   if (installedKuvertix)
                                                       installedKuvertix->CheckDMKuvertix(
                                                           1, mandant, text, {});
                                               }});
    // The article list's shop exports run their forms and book through the open client's jobs.
    shipping::webshop::registerWebShopExport(
        c, {[] { return installedShopJobs; },
            []() -> std::optional<printforms::EtikettenDruckHooks> {
                TDatenModul* dm = DatenModul();
                if (!dm || !installedPrinting)
                    return std::nullopt;
                return printforms::programEtikettenHooks(*dm, *installedPrinting);
            }});
    c.addCommand(QStringLiteral("Jobausdrucken1"), [](QWidget*) {
        if (installedPrinting)
            printforms::PrintHeldJob(*installedPrinting);
    });
    c.addCommand(QStringLiteral("Jobabbrechen1"), [](QWidget*) {
        if (installedPrinting)
            printforms::DiscardHeldJob(*installedPrinting);
    });
    // The program's end asks about a job still held open before anything goes.
    shell::ModuleRegistry::instance().addShutdownStep(0, [] {
        if (installedPrinting)
            printforms::EndHeldJobBeforeClosing(*installedPrinting);
    });
    // Ctrl+Shift+1 and Ctrl+Shift+2 outside the main window: the lists in global mode.
    shell::keyPorts().showListGlobal = [](int module) {
        if (module == 1)
            addresses::adressenGlobal(QApplication::focusWidget());
        else if (module == 2)
            articles::artikelGlobal(QApplication::focusWidget());
    };
    // F12: the current record of the active list.
    installRememberPort();
    // The file store's link, which the global keys keep across their action.
    shell::keyPorts().fileLink = []() -> std::optional<shell::FileLinkValues> {
        calendar::FileArchive* archive = calendar::fileArchive();
        if (!archive || !archive->module())
            return std::nullopt;
        return archive->module()->kontext().link;
    };
    shell::keyPorts().setFileLink = [](const shell::FileLinkValues& link) {
        calendar::FileArchive* archive = calendar::fileArchive();
        if (!archive || !archive->module())
            return;
        calendar::LinkKontext k = archive->module()->kontext();
        k.link = link;
        archive->module()->setKontext(k);
    };
    shell::keyPorts().prepareLinkKontext = [] {
        calendar::FileArchive* archive = calendar::fileArchive();
        return archive && archive->PrepareLinkKontext();
    };
    // The archive window on the link just set: one record's files, or the payables' record mode.
    shell::keyPorts().showFormFileLink = [](int mode) {
        calendar::ShowFormFileLink(mode, QApplication::activeWindow());
    };
    // The main menu's archives: the system-wide store, the active client's, and the overview.
    const auto archivZu = [](int kind, bool allgemein, bool check = false) {
        return [kind, allgemein, check](QWidget* origin) {
            calendar::FileArchive* archive = calendar::fileArchive();
            if (archive && archive->PrepareLinkKontext() &&
                archive->module()->SetLinkKontext(kind, allgemein, check))
                calendar::ShowFormFileLink(1, origin);
        };
    };
    c.addCommand(QStringLiteral("DateiAblageGlobal"), archivZu(-10000, true));
    c.addCommand(QStringLiteral("DateiAblageMandant"), archivZu(2, false));
    // A list's "Datei-Ablage": the files of the list's kind as a whole ("allgemein"), or those
    // of the address list's current address, the article list's article and the document
    // list's document.
    c.addCommand(QStringLiteral("AllgemeineAblage"), [archivZu](QWidget* origin) {
        if (const int kind = origin ? shell::recordKindOfWindow(origin->objectName()) : 0; kind > 0)
            archivZu(kind, true)(origin);
    });
    c.addCommand(QStringLiteral("AdressspezifischeAblage"), archivZu(10, false, true));
    c.addCommand(QStringLiteral("ArtikelspezifischeAblage"), archivZu(20, false, true));
    // The document list's "belegspezifisch" and afterwards its button's state.
    c.addCommand(QStringLiteral("BelegspezifischeAblage"), [archivZu](QWidget* origin) {
        archivZu(30, false, true)(origin);
        if (shell::keyPorts().updateFileIndicator)
            shell::keyPorts().updateFileIndicator(30);
    });
    // "Alle abgelegten Dateien exportieren": the files of the window's current record.
    for (const char* name : {"AlleabgelegtenDateienexportieren1", "AblageExportieren"})
        c.addCommand(QString::fromLatin1(name), [](QWidget* origin) {
            calendar::FileArchive* archive = calendar::fileArchive();
            const int kind = origin ? shell::recordKindOfWindow(origin->objectName()) : 0;
            if (kind > 0 && archive && archive->PrepareLinkKontext() &&
                archive->module()->SetLinkKontext(kind, false, true))
                archive->AblageExportieren();
        });
    // The lists' "Ablage" button: the archive of the list's current record, as Ctrl+Shift+A.
    c.addCommand(QStringLiteral("ButtonDateiAblage"), [](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            shell::OpenDateiAblage(*dm, origin, false);
    });
    // The lists' "Termine": the week calendar on the window's record, as Ctrl+Shift+T.
    c.addCommand(QStringLiteral("ButtonKalender"), [](QWidget* origin) {
        shell::KeyPorts& p = shell::keyPorts();
        TDatenModul* dm = DatenModul();
        if (!dm || !p.showKalenderTermine)
            return;
        if (p.setTerminKontext)
            p.setTerminKontext(shell::terminKontextOf(*dm, origin));
        p.showKalenderTermine();
    });
    c.addCommand(QStringLiteral("UebersichtDateiAblage"), [](QWidget* origin) {
        calendar::FileArchive* archive = calendar::fileArchive();
        if (archive && archive->PrepareLinkKontext() && calendar::ShowFormFileLink(2, origin))
            gotoArchiveLink(archive->module()->kontext().link, origin);
    });
    // Whether a record named by its kind, number and group has archived files ("1").
    c.addPicker(QStringLiteral("HasLinks"), [](const ui::PickRequest& r) -> std::optional<QString> {
        calendar::FileArchive* archive = calendar::fileArchive();
        TDatenModul* dm = DatenModul();
        if (!archive || !dm)
            return QStringLiteral("0");
        const int kind = r.args.value(QStringLiteral("art")).toInt();
        const core::RecordContext link{dm->Mandant.ID,
                                       kind,
                                       r.args.value(QStringLiteral("id")).toInt(),
                                       QStringLiteral("X"),
                                       r.args.value(QStringLiteral("gruppe"), -1).toInt(),
                                       -1};
        return archive->HasLinks(link) ? QStringLiteral("1") : QStringLiteral("0");
    });
    // The cash book from the main window, the document list and Ctrl+Shift+B.
    // The client colour of the main windows, as the session chose it at the main window.
    c.addCommand(QStringLiteral("SetMandantFarbe"), [](QWidget* origin) {
        const auto* main = qobject_cast<TVelmarixMainForm*>(origin);
        accounting::views::SetMandantFarbe(main && main->mandantFarbig());
    });
    for (const char* name : {"Kassenbuch1", "ButtonKasse"})
        c.addCommand(QString::fromLatin1(name), [](QWidget*) { shell::OpenKassenbuchForm(); });
    shell::keyPorts().showKasse = [] {
        if (TDatenModul* dm = DatenModul())
            accounting::records::kassenbuchZeigen(*dm, batch::runner(), kassenbuchPorts);
    };
    // The address list's VAT and surplus reports.
    accounting::reports::registerReportBefehle(c, [] { return installedReportJobs; });
}

namespace {

// The rules of every subsystem, taken away in the reverse order of their installation.
struct SubsystemRules {
    // First: every rule below may name records by their links.
    std::unique_ptr<calendar::RecordLinks> recordLinks;
    std::unique_ptr<calendar::FileArchive> fileArchive;
    // Before the address and contact rules, which write to it.
    std::shared_ptr<void> birthdays;
    std::unique_ptr<addresses::AddressRules> addresses;
    std::unique_ptr<addresses::ContactPersonRules> contacts;
    std::unique_ptr<addresses::ExtraAddressRules> extra;
    std::unique_ptr<addresses::BankAccountRules> bank;
    std::unique_ptr<addresses::KeywordRules> keywords;
    std::unique_ptr<addresses::InfoRules> infos;
    std::unique_ptr<addresses::AdressInfoPruefung> infoCheck;
    std::unique_ptr<addresses::DiscountRules> discounts;
    std::unique_ptr<addresses::LeistungRegeln> services;
    std::unique_ptr<addresses::SteuerdateiBefehl> steuerdatei;
    std::unique_ptr<addresses::VerteilerJobs> verteilerJobs;
    std::unique_ptr<printforms::ProgramVerteilerDruck> verteilerDruck;
    std::unique_ptr<articles::ArticleRules> articles;
    std::unique_ptr<articles::ArticleNumberRules> numbers;
    std::unique_ptr<articles::SetRules> sets;
    std::unique_ptr<articles::LanguageRules> languages;
    std::unique_ptr<articles::SupplierRules> suppliers;
    std::unique_ptr<articles::BatchRules> batches;
    std::unique_ptr<articles::ProductGroupRules> productGroups;
    std::unique_ptr<articles::SchemeRules> schemes;
    std::unique_ptr<articles::TArtikelCalcFields> articleFields;
    std::unique_ptr<articles::ArtikelMassenfunktionen> mass;
    std::unique_ptr<articles::TArtikelBelegPositionenCalcFields> positionFields;
    std::unique_ptr<articles::PositionenExport> positionenExport;
    std::unique_ptr<articles::ShopJobs> shopJobs;
    std::unique_ptr<articles::StichwortUmsatzJob> stichwortUmsatz;
    std::unique_ptr<documents::DocumentModule> documents;
    std::unique_ptr<accounting::records::OPRegeln> openItems;
    std::unique_ptr<accounting::records::KasseRegeln> kasse;
    std::unique_ptr<accounting::banking::BankJobs> bankJobs;
    std::unique_ptr<accounting::reports::FinanzReportJobs> reportJobs;
    std::unique_ptr<accounting::openitems::OffenePostenEreignisse> openItemEvents;
    std::unique_ptr<accounting::openitems::ZahlungenListe> zahlungen;
    std::unique_ptr<accounting::FibuDienste> fibu;
    std::unique_ptr<accounting::dunning::MahnungRegeln> letters;
    std::unique_ptr<accounting::dunning::MahnLauf> dunningRun;
    std::unique_ptr<accounting::views::AdressStand> adressStand;
    std::unique_ptr<documents::LagerDienst> lager;
    std::unique_ptr<stock::ArtikelReservierung> reservierung;
    std::unique_ptr<stock::ReservierungsPruefung> reservierungsPruefung;
    // The assemblies check takes articles into positions as the editor does, without a window.
    std::unique_ptr<beleg::Kontext> baugruppenKontext;
    beleg::NullEditorView baugruppenAnsicht;
    std::unique_ptr<beleg::ArtikelInPosition> baugruppenArtikel;
    std::unique_ptr<stock::BelegBaugruppen> belegBaugruppen;
    std::unique_ptr<stock::RechnungsNummern> rechnungsNummern;
    std::unique_ptr<stock::MatchcodeBelege> matchcodeBelege;
    std::unique_ptr<stock::BestandsNeuBuchung> bestandsNeuBuchung;
    std::unique_ptr<stock::InventurJobs> inventurJobs;
    std::unique_ptr<stock::UmsatzNeuBuchung> umsatzNeuBuchung;
    bool inventarJobs = false;
    std::unique_ptr<stock::UmsatzPruefung> umsatzPruefung;
    std::unique_ptr<beleg::BuchungsDialogeFenster> buchungsDialoge;
    std::unique_ptr<printforms::FormulareRules> formulare;
    std::unique_ptr<printforms::DruckRules> druck;
    std::unique_ptr<printforms::DruckJobRules> druckJobs;
    std::unique_ptr<printforms::RunnerProgress> runnerProgress;
    std::unique_ptr<printforms::DocumentPrinting> printing;
    std::unique_ptr<printforms::FormularTBS> formularTBS;
    std::unique_ptr<printforms::BelegDruck> belegDruck;
    std::unique_ptr<printforms::PrintJobs> printJobs;
    std::unique_ptr<printforms::LabelJob> labelJob;
    std::unique_ptr<documents::DruckDienst> druckDienst;
    std::unique_ptr<documents::FormularDruck> formularDruck;
    std::unique_ptr<beleg::RechnungsEditorFenster> rechnungsEditor;
    std::unique_ptr<beleg::LeistungsEditorFenster> leistungsEditor;
    std::unique_ptr<beleg::VertragsEditorFenster> vertragsEditor;
    std::shared_ptr<void> tasks;
    std::unique_ptr<worktime::ZeiterfassungRegeln> zeiterfassung;
    std::shared_ptr<void> processes;
    std::shared_ptr<void> knowledge;
    // Last: it mails through the print engine and the keyword rules above.
    std::unique_ptr<shipping::mail::KuvertixModul> kuvertix;
    ~SubsystemRules() {
        removeThemeRecords();
        removeFileIndicator();
        calendar::removeArchiveJobs(batch::ActionRegistry::instance());
        batch::removeBirthdayJobs(batch::ActionRegistry::instance());
        installedKuvertix = nullptr;
        kuvertix.reset();
        knowledge.reset();
        processes.reset();
        installedZeiten = nullptr;
        zeiterfassung.reset();
        // The task wiring lets go of the documents' services it filled, while they are there.
        tasks.reset();
        installedOpenItems = nullptr;
        // A job held open is printed or, when the user confirms, dropped; never lost unasked.
        if (printing) {
            printforms::EndHeldJobBeforeClosing(*printing);
            printing->setHeldJobShown(nullptr);
        }
        // The article list's parts work with the article, set and supplier rules.
        if (TFormArtikel* f = articles::formArtikel())
            articles::detachArticleListParts(*f);
        if (vertragsEditor)
            documents::removeContractsJob(batch::ActionRegistry::instance());
        vertragsEditor.reset();
        if (rechnungsEditor)
            documents::removeInvoicesFromNotesJob(batch::ActionRegistry::instance());
        rechnungsEditor.reset();
        installedServiceEditor = nullptr;
        leistungsEditor.reset();
        if (formularDruck)
            documents::removePrintDefinitionJob(batch::ActionRegistry::instance());
        formularDruck.reset();
        installedDruck = nullptr;
        installedMotor = nullptr;
        installedDruckRules = nullptr;
        installedDruckJobs = nullptr;
        installedFormulare = nullptr;
        installedPrinting = nullptr;
        shell::keyPorts().printRunActive = nullptr;
        shell::keyPorts().printFileOutputOpen = nullptr;
        shell::keyPorts().printerPrinting = nullptr;
        shell::keyPorts().setPrintGoOn = nullptr;
        batch::runnerHooks().stopPrinting = nullptr;
        batch::runnerHooks().printIdle = nullptr;
        formularTBSInstance = nullptr;
        if (documents)
            documents->buchungsDienste().druck = nullptr;
        druckDienst.reset();
        if (belegDruck)
            batch::removePrintingJobs(batch::ActionRegistry::instance());
        belegDruck.reset();
        installedPrintJobs = nullptr;
        installedStand = nullptr;
        adressStand.reset();
        installedMahnLauf = nullptr;
        if (dunningRun)
            app::releaseMahnLauf(*printing);
        dunningRun.reset();
        if (printJobs) {
            printJobs->removeJobs(batch::ActionRegistry::instance());
            if (labelJob)
                labelJob->removeJob(batch::ActionRegistry::instance());
            batch::removeListPrintJob(batch::ActionRegistry::instance());
        }
        printJobs.reset();
        if (printing)
            printing->setLabelJob(nullptr);
        labelJob.reset();
        printing.reset();
        if (druckJobs)
            printforms::removeKuvertixJobs(batch::ActionRegistry::instance());
        druckJobs.reset();
        druck.reset();
        formulare.reset();
        // The stock jobs and the reservations work with the document rules: they go first.
        if (matchcodeBelege)
            stock::removeMatchcodeJobs(batch::ActionRegistry::instance());
        matchcodeBelege.reset();
        if (rechnungsNummern)
            stock::removeRechnungsNummernJob(batch::ActionRegistry::instance());
        rechnungsNummern.reset();
        if (belegBaugruppen)
            stock::removeBelegBaugruppenJob(batch::ActionRegistry::instance());
        belegBaugruppen.reset();
        baugruppenArtikel.reset();
        baugruppenKontext.reset();
        if (reservierungsPruefung)
            stock::removeReservierungsJobs(batch::ActionRegistry::instance());
        reservierungsPruefung.reset();
        if (std::exchange(inventarJobs, false))
            stock::removeInventarJobs(batch::ActionRegistry::instance());
        if (umsatzNeuBuchung)
            stock::removeUmsatzNeuBuchungJob(batch::ActionRegistry::instance());
        umsatzNeuBuchung.reset();
        if (inventurJobs)
            stock::removeInventurJobs(batch::ActionRegistry::instance());
        inventurJobs.reset();
        if (bestandsNeuBuchung)
            stock::removeBestandsJobs(batch::ActionRegistry::instance());
        bestandsNeuBuchung.reset();
        reservierung.reset();
        installedUmsatzPruefung = nullptr;
        if (umsatzPruefung)
            stock::removeUmsatzJobs(batch::ActionRegistry::instance());
        umsatzPruefung.reset();
        installedDocuments = nullptr;
        if (documents) {
            documents::removeGroupPrintJob(batch::ActionRegistry::instance());
            accounting::fibu::removeFibuJobs(batch::ActionRegistry::instance());
            accounting::exports::removeFibuExportJobs(batch::ActionRegistry::instance());
            batch::removeAusgangsbuchJob(batch::ActionRegistry::instance());
            batch::removeBelegFelderJob(batch::ActionRegistry::instance());
        }
        documents.reset();
        buchungsDialoge.reset();
        lager.reset();
        fibu.reset();
        if (letters) {
            accounting::dunning::removeMahnJobs(batch::ActionRegistry::instance());
            if (addresses)
                addresses->hooks().setAdresseMahnstopp = nullptr;
        }
        letters.reset();
        installedOPEreignisse = nullptr;
        openItemEvents.reset();
        installedReportJobs = nullptr;
        if (reportJobs)
            accounting::reports::FinanzReportJobs::removeJobs(batch::ActionRegistry::instance());
        reportJobs.reset();
        installedBankJobs = nullptr;
        if (bankJobs)
            accounting::banking::BankJobs::entfernen(batch::ActionRegistry::instance());
        bankJobs.reset();
        installedZahlungen = nullptr;
        batch::clientSettingJobHooks().setZahlungenFilterAktiv = nullptr;
        batch::clientSettingJobHooks().zahlungenZumOPFiltern = nullptr;
        zahlungen.reset();
        installedOpenItems = nullptr;
        if (kasse)
            accounting::records::removeKasseJob(batch::ActionRegistry::instance());
        kasse.reset();
        openItems.reset();
        positionFields.reset();
        installedShopJobs = nullptr;
        if (shopJobs)
            articles::removeShopJobs(batch::ActionRegistry::instance());
        shopJobs.reset();
        installedStichwortUmsatz = nullptr;
        if (stichwortUmsatz)
            articles::removeStichwortUmsatzJob(batch::ActionRegistry::instance());
        stichwortUmsatz.reset();
        installedPositionenExport = nullptr;
        if (positionenExport)
            articles::removePositionenExport(batch::ActionRegistry::instance());
        positionenExport.reset();
        installedMass = nullptr;
        if (mass)
            mass->removeJobs(batch::ActionRegistry::instance());
        mass.reset();
        articleFields.reset();
        installedArticles = nullptr;
        installedNumbers = nullptr;
        installedBatches = nullptr;
        batches.reset();
        installedSuppliers = nullptr;
        if (suppliers)
            articles::removeSupplierJobs(batch::ActionRegistry::instance());
        suppliers.reset();
        installedLanguages = nullptr;
        languages.reset();
        installedSets = nullptr;
        if (sets)
            articles::removeSetJobs(batch::ActionRegistry::instance());
        sets.reset();
        if (numbers)
            articles::removeArticleNumberJobs(batch::ActionRegistry::instance());
        numbers.reset();
        if (articles)
            articles::removeArticleJobs(batch::ActionRegistry::instance());
        articles.reset();
        schemes.reset();
        productGroups.reset();
        addresses::detachLeistungenPage();
        addresses::detachVertraegePage();
        addresses::detachBelegePage();
        installedServices = nullptr;
        services.reset();
        addresses::detachDiscountPage();
        addresses::detachInfoPage();
        installedDiscounts = nullptr;
        installedInfoCheck = nullptr;
        installedInfos = nullptr;
        discounts.reset();
        infoCheck.reset();
        infos.reset();
        addresses::detachMarkMode();
        installedVerteilerDruck = nullptr;
        verteilerDruck.reset();
        installedVerteilerJobs = nullptr;
        if (verteilerJobs)
            verteilerJobs->removeJobs(batch::ActionRegistry::instance());
        verteilerJobs.reset();
        installedSteuerdatei = nullptr;
        if (steuerdatei)
            addresses::removeSteuerdateiJob(batch::ActionRegistry::instance());
        steuerdatei.reset();
        addresses::detachFilterPage();
        addresses::detachKeywordPage();
        installedKeywords = nullptr;
        if (keywords)
            addresses::removeKeywordJobs(batch::ActionRegistry::instance());
        batch::removeMarkJob(batch::ActionRegistry::instance());
        keywords.reset();
        installedBank = nullptr;
        installedAddresses = nullptr;
        installedContacts = nullptr;
        batch::clientSettingJobHooks().doppeltSchluessel = nullptr;
        batch::addressReferenceHooks().moveLinks = nullptr;
        bank.reset();
        extra.reset();
        contacts.reset();
        addresses.reset();
    }
};

// The accounting exports file their results in the general store of the documents' record
// kind while the file archive is in use, as the system's own files.
accounting::exports::FibuArchiv fibuArchiv() {
    constexpr int kBelegArt = 30;
    const auto kontext = []() -> calendar::TDatenModulFileLink* {
        calendar::FileArchive* archive = calendar::fileArchive();
        if (!archive || !archive->PrepareLinkKontext() ||
            !archive->module()->SetLinkKontext(kBelegArt, true, false))
            return nullptr;
        return archive->module();
    };
    return {[kontext] { return kontext() != nullptr; },
            [kontext](const QString& pfad, const QString& name, const QString& beschreibung,
                      bool verschieben) {
                calendar::TDatenModulFileLink* m = kontext();
                return m && m->ArchiveFile(pfad, name, beschreibung, 0, true, !verschieben);
            },
            // The document's own first file, as its booking lines link it.
            [](db::Table& beleg) -> QString {
                calendar::FileArchive* archive = calendar::fileArchive();
                calendar::RecordLinks* links = calendar::recordLinks();
                if (!archive || !links || !archive->PrepareLinkKontext())
                    return {};
                const std::optional<core::RecordContext> link = links->linkOf(kBelegArt, beleg);
                calendar::TDatenModulFileLink* m = archive->module();
                if (!link || !m->SetLinkMasterIndex(*link))
                    return {};
                db::Table& a = m->TDateiAblage();
                a.setIndexName({});
                const int eintrag =
                    m->TDateiLinkCheck().fieldByName(QStringLiteral("ID")).asInteger();
                return a.findKey({eintrag}) &&
                               a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() == 0
                           ? m->storedPathOf(a)
                           : QString();
            }};
}

}  // namespace

std::shared_ptr<void> installSubsystemRules(TDatenModul& dm) {
    printforms::DeviceSources devices = printforms::programDeviceSources(dm);
    devices.faxPrompt = printforms::faxNummerAbfragen;
    return installSubsystemRules(dm, devices);
}

std::shared_ptr<void> installSubsystemRules(TDatenModul& dm,
                                            const printforms::DeviceSources& devices) {
    auto rules = std::make_shared<SubsystemRules>();
    rules->recordLinks = std::make_unique<calendar::RecordLinks>(dm);
    rules->recordLinks->ports().listState = &mainListState;
    rules->recordLinks->ports().archiveWindowShown = &calendar::archiveWindowShown;
    // A process's link text, from the processes' module while it exists.
    rules->recordLinks->ports().vorgangText = [](int id) -> QString {
        calendar::processes::TDatenModulVorgang* m = installedProcesses();
        if (!m || !m->TVorgaenge.isOpen())
            return {};
        const QVariantList v = m->TVorgaenge.lookup(
            QStringLiteral("ID"), {id},
            QStringLiteral("VorgangsTypIDa;Nummer;KennungIDa;Zahl;Wert;Text;Beschreibung"));
        if (v.size() != 7)
            return {};
        const auto s = [&v](int i) { return v[i].isNull() ? QString() : v[i].toString(); };
        return calendar::processes::VorgangLinkText({s(0), s(1), s(2), s(3), s(4), s(5), s(6)});
    };
    // The current process of the processes window is the record of kind 100.
    rules->recordLinks->setThemeSource(100, []() -> db::Table* {
        calendar::processes::TDatenModulVorgang* m = installedProcesses();
        return m ? &m->TVorgaenge : nullptr;
    });
    // The current item of the inventory window is the record of kind 110.
    rules->recordLinks->setThemeSource(110, [] { return shownInventar; });
    installThemeRecords(*rules->recordLinks);
    installFileIndicator();
    rules->fileArchive =
        std::make_unique<calendar::FileArchive>(dm, *rules->recordLinks, os::realFileOps());
    // The client opens after a login (or a switch): the archive's folders are checked then.
    rules->fileArchive->nachAnmeldung();
    // The archive's maintenance jobs work on its module while the archive is in use.
    calendar::registerArchiveJobs(batch::ActionRegistry::instance(), [] {
        calendar::FileArchive* archive = calendar::fileArchive();
        return archive ? archive->moduleInUse() : nullptr;
    });
    const core::LinkCheck archiveLinks = [](int kind, db::Table& record) {
        return calendar::archiveCheckLinks(kind, record);
    };
    // The birthday list follows the saves of addresses, contact persons and employees.
    BirthdayPorts geburtstage;
    rules->birthdays = installBirthdayWiring(dm, geburtstage);
    // Jobs 51 and 52 bring the list in line with the records; right after the system settings
    // were confirmed, 52 empties it without asking.
    batch::registerBirthdayJobs(batch::ActionRegistry::instance(), dm, {[] {
                                    const TDatenModulIni* ini = DatenModulIni();
                                    return ini && ini->KonfigGeaendert;
                                }});
    rules->addresses = std::make_unique<addresses::AddressRules>(dm);
    rules->addresses->hooks().postGeburtstag = [post = geburtstage.post](
                                                   int code, int id, const QString& name,
                                                   const QDate& tag, bool melden, bool geschaetzt) {
        post(code, id, name, QString::number(id), tag, melden, geschaetzt);
    };
    rules->addresses->hooks().geburtstageSchliessen = geburtstage.close;
    rules->addresses->install();
    installedAddresses = rules->addresses.get();
    addresses::ContactPersonHooks kontaktHooks;
    kontaktHooks.postGeburtstag = geburtstage.post;
    kontaktHooks.geburtstageSchliessen = geburtstage.close;
    rules->contacts = std::make_unique<addresses::ContactPersonRules>(dm, kontaktHooks);
    rules->contacts->install();
    installedContacts = rules->contacts.get();
    // The duplicate index job keys each address as a saved address is keyed.
    batch::clientSettingJobHooks().doppeltSchluessel = [&dm](db::Table& adresse) {
        return addresses::AdresseDoppeltSchluessel(adresse, dm.Mandant.DoppeltIndexHausNr);
    };
    // The archived files of a duplicate address go with its other references.
    batch::addressReferenceHooks().moveLinks = [](int owner, int from, int to) {
        calendar::FileArchive* archive = calendar::fileArchive();
        const auto link = [owner](int id) {
            return core::RecordContext{owner, 10, id, QStringLiteral("X"), -1, -1};
        };
        return archive && archive->PrepareLinkKontext() &&
               archive->module()->MoveLinks(link(from), link(to));
    };
    rules->extra = std::make_unique<addresses::ExtraAddressRules>(dm);
    rules->extra->install();
    rules->bank = std::make_unique<addresses::BankAccountRules>(dm);
    rules->bank->install();
    installedBank = rules->bank.get();
    rules->keywords = std::make_unique<addresses::KeywordRules>(dm, &rules->addresses->state());
    rules->keywords->install();
    installedKeywords = rules->keywords.get();
    addresses::registerKeywordJobs(batch::ActionRegistry::instance(), *rules->keywords);
    // The mark list's contact-person job works on the marks of the list's mark mode.
    batch::registerMarkJob(batch::ActionRegistry::instance(), [] {
        addresses::MarkMode* mode = addresses::markMode();
        return mode ? mode->module() : nullptr;
    });
    rules->steuerdatei = std::make_unique<addresses::SteuerdateiBefehl>(dm, batch::runner());
    addresses::registerSteuerdateiJob(batch::ActionRegistry::instance(), *rules->steuerdatei);
    installedSteuerdatei = rules->steuerdatei.get();
    rules->verteilerJobs = std::make_unique<addresses::VerteilerJobs>(dm);
    rules->verteilerJobs->registerJobs(batch::ActionRegistry::instance());
    installedVerteilerJobs = rules->verteilerJobs.get();
    rules->infos = std::make_unique<addresses::InfoRules>(dm);
    rules->infos->install();
    installedInfos = rules->infos.get();
    rules->infoCheck = std::make_unique<addresses::AdressInfoPruefung>(dm);
    addresses::installInfoDialog(*rules->infoCheck);
    installedInfoCheck = rules->infoCheck.get();
    rules->services = std::make_unique<addresses::LeistungRegeln>(dm);
    rules->services->install();
    installedServices = rules->services.get();
    rules->discounts = std::make_unique<addresses::DiscountRules>(dm);
    rules->discounts->install();
    installedDiscounts = rules->discounts.get();
    if (TFormAdresse* e = addresses::existingFormAdresse())
        addresses::attachDiscountPage(*e, installedDiscounts, installedInfoCheck);
    if (TFormAdressen* f = addresses::formAdressen()) {
        addresses::attachInfoPage(*f, installedInfos, installedInfoCheck);
        if (addresses::LeistungenPage* p =
                addresses::attachLeistungenPage(*f, installedServices, installedInfoCheck))
            p->rechnungsEditor = [] { return installedServiceEditor; };
        vertraegeAnbinden(*f);
        addresses::attachBelegePage(*f)->zugang = belegZugang();
        addresses::attachKeywordPage(*f, installedKeywords);
        addresses::attachFilterPage(*f, installedKeywords);
        attachMarks(*f, dm);
    }
    rules->addresses->hooks().mark = [](int id) {
        return addresses::markMode() ? addresses::markMode()->markOf(id) : 0;
    };
    rules->productGroups = std::make_unique<articles::ProductGroupRules>(dm, archiveLinks);
    rules->productGroups->install();
    rules->schemes = std::make_unique<articles::SchemeRules>(dm);
    rules->schemes->install();
    rules->articles = std::make_unique<articles::ArticleRules>(dm);
    rules->articles->install();
    rules->articles->hooks().editor = articles::articleEditorOfRun;
    // An article with archived files is kept; a new article number takes its files along.
    rules->articles->hooks().checkLinks = [](const QString& ida) {
        return calendar::archiveCheckLinks(20, 0, ida);
    };
    rules->articles->hooks().moveLinks = [](const QString& alt, const QString& neu) {
        calendar::RecordLinks* links = calendar::recordLinks();
        calendar::FileArchive* archive = calendar::fileArchive();
        if (links && archive && archive->PrepareLinkKontext())
            archive->module()->MoveLinks(links->linkOf(20, -1, alt), links->linkOf(20, -1, neu));
    };
    // The article list of the run: whether it exists, its index choice and the page shown.
    rules->articles->hooks().listExists = [] { return articles::formArtikel() != nullptr; };
    rules->articles->hooks().refreshFileIndicator = [] {
        if (TFormArtikel* f = articles::formArtikel())
            f->RefreshFileArchiveState();
    };
    rules->articles->hooks().listIndexChoice = [] {
        TFormArtikel* f = articles::formArtikel();
        return f && f->ComboBoxIndex ? f->ComboBoxIndex->currentIndex() : 0;
    };
    rules->articles->hooks().listPageIndex = [] {
        TFormArtikel* f = articles::formArtikel();
        return f && f->PageControl ? f->PageControl->currentIndex() : 0;
    };
    // A save in the article editor makes the article the remembered record, with the list's
    // index choice and page, which a jump back from memory restores.
    rules->articles->hooks().datensatzMerken = [](int mandant, int kind, const QString& ida,
                                                  int index, int page) {
        shell::rememberedRecord() = {mandant, kind, 0, ida, index, 0, page};
    };
    installedArticles = rules->articles.get();
    rules->numbers = std::make_unique<articles::ArticleNumberRules>(dm);
    rules->numbers->install();
    installedNumbers = rules->numbers.get();
    articles::registerArticleNumberJobs(batch::ActionRegistry::instance(), *rules->numbers);
    articles::registerArticleJobs(batch::ActionRegistry::instance(), *rules->articles);
    rules->sets = std::make_unique<articles::SetRules>(dm);
    rules->sets->install();
    installedSets = rules->sets.get();
    rules->articles->hooks().gemerkterArtikel = [s = rules->sets.get()] {
        return s->GemerkterArtikel;
    };
    rules->languages = std::make_unique<articles::LanguageRules>(dm);
    rules->languages->install();
    installedLanguages = rules->languages.get();
    articles::registerSetJobs(batch::ActionRegistry::instance(), *rules->sets,
                              rules->articles->elements());
    rules->mass = std::make_unique<articles::ArtikelMassenfunktionen>(*rules->articles);
    rules->mass->registerJobs(batch::ActionRegistry::instance());
    installedMass = rules->mass.get();
    addresses::AddressRules* adressen = rules->addresses.get();
    rules->articleFields = std::make_unique<articles::TArtikelCalcFields>(
        dm, articles::ArticleCalcContext{
                [adressen](int id) { return adressen->AdresseText(id, false); }, {}, {}});
    rules->articleFields->install();
    rules->suppliers = std::make_unique<articles::SupplierRules>(
        dm, [adressen](int id) { return adressen->AdresseText(id, false); });
    rules->suppliers->install();
    installedSuppliers = rules->suppliers.get();
    // The batch list's field locks follow it while it is shown.
    rules->batches = std::make_unique<articles::BatchRules>(dm, archiveLinks, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"TFormArtikelLose" && w->isVisible())
                return true;
        return false;
    });
    rules->batches->install();
    installedBatches = rules->batches.get();
    articles::registerSupplierJobs(batch::ActionRegistry::instance(), dm);
    if (TFormArtikel* f = articles::formArtikel())
        attachArticleParts(*f);
    rules->positionFields = std::make_unique<articles::TArtikelBelegPositionenCalcFields>(
        dm, articles::PositionTexte{documents::AktivStatusText, documents::BelegArtBuchstabe,
                                    [] { return TFormArtikel::Lagerkontrolle; }});
    rules->positionFields->install();
    rules->positionenExport = std::make_unique<articles::PositionenExport>(dm);
    articles::registerPositionenExport(batch::ActionRegistry::instance(), *rules->positionenExport);
    installedPositionenExport = rules->positionenExport.get();
    // The placeholder job waits for the file store; until then it reports that it cannot run.
    rules->shopJobs = std::make_unique<articles::ShopJobs>(dm);
    articles::registerShopJobs(batch::ActionRegistry::instance(), *rules->shopJobs);
    rules->shopJobs->setBildQuelle(&app::shopPlaceholdersFromArchive());
    installedShopJobs = rules->shopJobs.get();
    rules->stichwortUmsatz = std::make_unique<articles::StichwortUmsatzJob>(dm, gemerktesStichwort);
    articles::registerStichwortUmsatzJob(batch::ActionRegistry::instance(),
                                         *rules->stichwortUmsatz);
    installedStichwortUmsatz = rules->stichwortUmsatz.get();
    rules->documents = std::make_unique<documents::DocumentModule>(dm);
    rules->documents->install();
    rules->documents->felderPruefungAnbinden();
    installedDocuments = rules->documents.get();
    // The document rules ask whether the run's editor shows.
    documents::BelegHooks& belegHooks = rules->documents->hooks();
    // A new document given up gives the files it took over back to its source.
    belegHooks.dateiLinksZurueck = [](int quelleGruppe, int quelleId, int zielGruppe, int zielId) {
        if (calendar::FileArchive* archive = calendar::fileArchive())
            archive->moveDocumentLinks(zielGruppe, zielId, quelleGruppe, quelleId);
    };
    belegHooks.editorSichtbar = [] {
        TFormBeleg* ed = beleg::formBeleg();
        return ed && ed->isVisible();
    };
    // A save while the editor's date is still being typed, or its valid-until date is shown,
    // takes what the field holds; a text that is no date leaves the stored one.
    const auto editorDatum = [](vx::ui::DbEdit* TFormBeleg::*feld,
                                bool nurMitFokus) -> std::optional<std::optional<QDate>> {
        TFormBeleg* ed = beleg::formBeleg();
        vx::ui::DbEdit* edit = ed ? ed->*feld : nullptr;
        if (!edit || (nurMitFokus ? !edit->hasFocus() : !ed->isShown(edit)))
            return std::nullopt;
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            return std::optional<QDate>();
        if (const std::optional<QDate> d = core::TextToDate(text))
            return d;
        return std::nullopt;
    };
    belegHooks.editorBelegdatum = [editorDatum] {
        return editorDatum(&TFormBeleg::EditBelegeBelegDatum, true);
    };
    belegHooks.editorGueltigBis = [editorDatum] {
        return editorDatum(&TFormBeleg::EditGueltigBis, false);
    };
    // A position missing its short description gets the focus there when the field shows.
    rules->documents->positionRegeln().hooks().kurzbezeichnungFokus = [] {
        TFormBeleg* ed = beleg::formBeleg();
        if (!ed || !ed->EditKurzbezeichnung || !ed->isShown(ed->EditKurzbezeichnung))
            return false;
        ed->EditKurzbezeichnung->setFocus();
        return true;
    };
    // A cancelled edit sets the editor up again for the document's kind.
    belegHooks.editorEinrichten = [](int gruppe) {
        if (TFormBeleg* ed = beleg::formBeleg())
            ed->SetupForBelegArt(gruppe);
    };
    rules->documents->positionRegeln().hooks().editorVorhanden = [] {
        return beleg::formBeleg() != nullptr;
    };
    // A document the editor saves or starts in another group brings the list to that group:
    // the list's range holds the shared cursor, and a record outside it would leave the editor
    // on another document (a take-over's booking would reach its source). A job's run of saves
    // walks the list as it is and leaves it so.
    belegHooks.listeVorhanden = [] {
        return documents::formBelege() != nullptr && !batch::runner().isBusy();
    };
    belegHooks.listeGruppeWaehlen = [](int gruppe) {
        if (TFormBelege* liste = documents::formBelege();
            liste && liste->GetCheckedGruppe() != gruppe)
            liste->SwitchToBelegGruppe(gruppe);
    };
    rules->articles->hooks().scannerPruefen = [d = rules->documents.get()](QObject* control,
                                                                           QChar expected) {
        auto* filter =
            new documents::ScannerFilter(d->scanner(), documents::mandantScanRahmen, control);
        filter->watch(control, expected);
        return static_cast<QObject*>(filter);
    };
    // The services booking reaches; the print output joins below, with the print engine.
    rules->openItems = std::make_unique<accounting::records::OPRegeln>(dm);
    rules->openItems->install();
    // The open-item windows follow the current item and its editing state through these.
    rules->openItemEvents = std::make_unique<accounting::openitems::OffenePostenEreignisse>(
        dm, rules->openItems->zustand());
    rules->openItemEvents->install();
    installedOPEreignisse = rules->openItemEvents.get();
    installedOpenItems = rules->openItems.get();
    // The incoming-invoice window's own saves are checked and numbered; a routine's are not.
    rules->openItems->ports().rechnungEingang = accounting::payables::rechnungEingangPort();
    rules->openItems->ports().zahlungDatum = [](const db::Table& zahlung) {
        return accounting::payments::ZahlungDialogDatum(accounting::openitems::formOffenePosten(),
                                                        zahlung);
    };
    rules->zahlungen =
        std::make_unique<accounting::openitems::ZahlungenListe>(dm, rules->openItems->zustand());
    rules->zahlungen->install();
    installedZahlungen = rules->zahlungen.get();
    rules->openItemEvents->hooks().setZahlungenRange = [z = rules->zahlungen.get()] {
        z->SetZahlungenRange();
    };
    // The runs that walk many items or payments let the payment list rest meanwhile.
    batch::clientSettingJobHooks().setZahlungenFilterAktiv = [z = rules->zahlungen.get()](bool on) {
        z->ZahlungenSynchron = on;
    };
    batch::clientSettingJobHooks().zahlungenZumOPFiltern = [z = rules->zahlungen.get()] {
        z->SetZahlungenRange();
    };
    // The cash book's entries show their texts and amounts; job 148 books a month of them.
    rules->kasse = std::make_unique<accounting::records::KasseRegeln>(dm);
    rules->kasse->install();
    accounting::records::registerKasseJob(batch::ActionRegistry::instance(), dm);
    // The debit view's check and its run of file and bookings.
    rules->bankJobs = std::make_unique<accounting::banking::BankJobs>(dm);
    rules->bankJobs->kartenRegeln = [] { return installedBank; };
    rules->bankJobs->registrieren(batch::ActionRegistry::instance());
    installedBankJobs = rules->bankJobs.get();
    // The VAT, surplus and financial-status reports on the client's tables.
    rules->reportJobs = std::make_unique<accounting::reports::FinanzReportJobs>(dm);
    rules->reportJobs->registerJobs(batch::ActionRegistry::instance());
    installedReportJobs = rules->reportJobs.get();
    rules->fibu = std::make_unique<accounting::FibuDienste>(dm);
    rules->fibu->setOPRegeln(rules->openItems.get());
    // The job that hands documents and payables up to a year to accounting; the documents'
    // positions follow their status.
    accounting::fibu::registerFibuJobs(
        batch::ActionRegistry::instance(), dm,
        [d = rules->documents.get()](int gruppe, int id, int status) {
            d->felderPruefung().SetBelegStatus(gruppe, id, status);
        });
    // Job 43 books the printed outgoing-invoice journal, the positions following their document.
    batch::registerAusgangsbuchJob(batch::ActionRegistry::instance(), dm,
                                   [d = rules->documents.get()](int gruppe, int id, int status) {
                                       d->felderPruefung().SetBelegStatus(gruppe, id, status);
                                   });
    // Job 135 aligns every document's positions to its fields; the list gets its group back.
    batch::registerBelegFelderJob(batch::ActionRegistry::instance(), dm,
                                  {[d = rules->documents.get()] { return &d->felderPruefung(); },
                                   [] {
                                       if (TFormBelege* liste = documents::formBelege())
                                           liste->ApplyBelegGruppe();
                                   }});
    // Job 44 writes the business year's documents to the accounting file and marks them, with
    // the master records of their addresses.
    accounting::exports::registerFibuExportJobs(
        batch::ActionRegistry::instance(), dm,
        {[d = rules->documents.get()](int gruppe, int id, int status) {
             d->felderPruefung().SetBelegStatus(gruppe, id, status);
         },
         [](accounting::fibu::FibuSatzKontext& k, QString& satz1, QString& satz2, int adresse,
            int konto, bool einkauf) {
             return accounting::fibu::GetFibuAdresse(k, satz1, satz2, einkauf, konto, adresse);
         },
         [&dm]() -> std::optional<std::pair<int, int>> {
             core::OptionalModules modules(dm);
             accounting::TDatenModulDebKtoPool* pool = accounting::CheckDMDebKtoPool(modules);
             if (!pool || !pool->LoadKontoRange())
                 return std::nullopt;
             return std::pair{pool->KontoVon, pool->KontoBis};
         },
         fibuArchiv()});
    // The debtor-account check looks names up in the pool and offers its list to choose from.
    rules->fibu->debKtoPool().SammelKontoSuchen = [](db::Table& pool, const QString& key,
                                                     bool meldungen) {
        return accounting::FindSammelDebKonto(pool, key, meldungen);
    };
    rules->fibu->debKtoPool().ShowDebKtoPool = [] {
        return accounting::ShowDebKtoPool(documents::formBelege(), true);
    };
    // The dunning letters, the dunning-state jobs and the address's stop carried into its items.
    rules->letters = std::make_unique<accounting::dunning::MahnungRegeln>(dm);
    rules->letters->install();
    accounting::dunning::registerMahnJobs(batch::ActionRegistry::instance(), dm, *rules->openItems);
    adressen->hooks().setAdresseMahnstopp = [&dm, o = rules->openItems.get()](int adresseId) {
        accounting::dunning::SetAdresseMahnstopp(dm, *o, batch::runner(), adresseId);
    };
    // A supplier credit saved through the open-item table gets its credit booked after the save.
    rules->openItemEvents->hooks().gutschriftBuchen = [f = rules->fibu.get()](db::Table& op) {
        if (op.fieldByName(QStringLiteral("OPArt")).asString() == u"V" &&
            op.fieldByName(QStringLiteral("Gutschrift")).asBoolean())
            f->VerbindlichkeitGutschriftBuchen(op.fieldByName(QStringLiteral("ID")).asInteger());
    };
    // A credit note's credit is offset item by item in the open-items dialog.
    rules->fibu->gutschriftPorts().postenWaehlen = [&dm, regeln = rules->openItems.get(),
                                                    z = rules->zahlungen.get()](int zahlungId,
                                                                                QChar art) {
        // The payment list rests while the offer walks the items and follows the list after.
        const accounting::openitems::ZahlungenRuhen ruhe(z);
        accounting::payments::GutschriftMitPostenVerrechnen(dm, *regeln, zahlungId, art);
    };
    // An invoice's article turnover counts its fees as its totals do.
    rules->lager = stock::makeLagerDienst(
        dm,
        [adressen = rules->addresses.get()](int id) { return adressen->AdresseText(id, false); },
        [d = rules->documents.get()](db::Table& belege) {
            const auto& preise = d->summen().auftragsTypPreise;
            return preise && preise(belege);
        });
    // A position of the screen-printing edition takes its pre-calculation with it.
    rules->documents->positionRegeln().hooks().vorkalkulationLoeschen = [&dm](db::Table& position) {
        db::DataSource source(&position);
        production::TDatenModulSorvanta(dm, ui::dialogs(), {}).DeleteVorkalkulation(source);
    };
    // Delivery positions reserve their articles with their save.
    rules->reservierung =
        std::make_unique<stock::ArtikelReservierung>(dm, rules->documents->positionRegeln());
    rules->reservierung->installieren();
    rules->reservierungsPruefung =
        std::make_unique<stock::ReservierungsPruefung>(dm, *rules->reservierung);
    stock::registerReservierungsJobs(batch::ActionRegistry::instance(),
                                     *rules->reservierungsPruefung);
    rules->baugruppenKontext = std::make_unique<beleg::Kontext>(dm, *rules->documents);
    rules->baugruppenArtikel = std::make_unique<beleg::ArtikelInPosition>(*rules->baugruppenKontext,
                                                                          rules->baugruppenAnsicht);
    rules->belegBaugruppen =
        std::make_unique<stock::BelegBaugruppen>(dm, *rules->documents, *rules->baugruppenArtikel);
    stock::registerBelegBaugruppenJob(batch::ActionRegistry::instance(), *rules->belegBaugruppen);
    rules->rechnungsNummern = std::make_unique<stock::RechnungsNummern>(dm);
    stock::registerRechnungsNummernJob(batch::ActionRegistry::instance(), *rules->rechnungsNummern);
    rules->matchcodeBelege = std::make_unique<stock::MatchcodeBelege>(dm);
    stock::registerMatchcodeJobs(batch::ActionRegistry::instance(), *rules->matchcodeBelege);
    // The stock, order and reservation re-booking runs book through the booking's own rules.
    if (auto* lagerBuchungen = dynamic_cast<stock::LagerBuchungen*>(rules->lager.get())) {
        rules->bestandsNeuBuchung = std::make_unique<stock::BestandsNeuBuchung>(
            dm, lagerBuchungen->mengen(), rules->reservierung.get(), rules->batches.get());
        stock::registerBestandsJobs(batch::ActionRegistry::instance(), *rules->bestandsNeuBuchung);
        // The stock-taking books its counts and the documents after them in one run.
        rules->inventurJobs = std::make_unique<stock::InventurJobs>(dm, *rules->bestandsNeuBuchung);
        stock::registerInventurJobs(batch::ActionRegistry::instance(), *rules->inventurJobs);
        // The year's article statistics are booked again through the same rules.
        rules->umsatzNeuBuchung = std::make_unique<stock::UmsatzNeuBuchung>(
            dm, lagerBuchungen->mengen(), lagerBuchungen->umsatz());
        stock::registerUmsatzNeuBuchungJob(batch::ActionRegistry::instance(),
                                           *rules->umsatzNeuBuchung);
    }
    // The keyword index of the tools and machines is built anew from their items.
    rules->inventarJobs = stock::registerInventarJobs(batch::ActionRegistry::instance(), dm);
    rules->umsatzPruefung = std::make_unique<stock::UmsatzPruefung>(dm);
    installedUmsatzPruefung = rules->umsatzPruefung.get();
    stock::registerUmsatzJobs(batch::ActionRegistry::instance(), *rules->umsatzPruefung);
    rules->buchungsDialoge = std::make_unique<beleg::BuchungsDialogeFenster>();
    documents::BuchungsDienste& dienste = rules->documents->buchungsDienste();
    dienste.fibu = rules->fibu.get();
    dienste.dialoge = rules->buchungsDialoge.get();
    dienste.lager = rules->lager.get();
    // The order edition's material leaves stock with its booked document.
    dienste.produktion = production::DatenModulAuftrag(dm);
    installAuftragPositionHooks(rules->documents->positionRegeln().hooks(), dm);
    dienste.adressInfoBuchen = [](int adresseId, int gruppe) {
        return !installedInfoCheck || installedInfoCheck->AdressInfoPruefen(adresseId, 2, gruppe);
    };
    // A status set outside booking (a take-over and its undo) brings the positions along.
    rules->documents->hooks().positionenStatusAbgleichen = [&dm, d = rules->documents.get()](
                                                               int statusVorher) {
        documents::BelegBuchung(dm, d->buchungsDienste()).PositionenStatusAbgleichen(statusVorher);
    };
    adressen->hooks().editorShowing = [] {
        TFormAdresse* e = addresses::existingFormAdresse();
        return e && e->isVisible();
    };
    adressen->hooks().einkaufsverbaendeLaden = [] {
        if (TFormAdresse* e = addresses::existingFormAdresse())
            e->EinkaufsverbaendeLaden();
    };
    // In quick edit every saved address becomes the remembered record.
    adressen->hooks().datensatzMerken = [&dm](int id) {
        if (TFormAdresse* e = addresses::existingFormAdresse(); e && e->quickEdit())
            shell::rememberedRecord() = {dm.Mandant.ID, 10, id, {}};
    };
    // A saved address may want other article texts on its documents: the editor reads them anew.
    adressen->hooks().belegArtikelTextVergessen = [] {
        if (TFormBeleg* ed = beleg::formBeleg())
            ed->kontext().waehrung.zuruecksetzen();
    };
    adressen->hooks().belegeOnlineMarkieren = [&dm](int id) {
        documents::BelegeOnlineMarkieren(dm, id);
    };
    // A saved address brings its running contracts in line, asking through the check list.
    rules->documents->adresseCheck().dialog = beleg::uebernahmeDialogeFenster().abweichungenWaehlen;
    adressen->hooks().checkAdresseVertraege = [d = rules->documents.get()](int id) {
        d->adresseCheck().CheckAdresseVertraege(id);
    };
    rules->formulare = std::make_unique<printforms::FormulareRules>(*dm.TFormulare);
    // Edits and deletions of forms and print definitions go to the field change log.
    rules->formulare->setChangeProtocol(dm.fieldProtocol());
    rules->formulare->install();
    rules->formulare->hooks().checkLinks = archiveLinks;
    installedFormulare = rules->formulare.get();
    rules->formulare->hooks().datensatzArtName = &shell::DatensatzArtName;
    rules->druck = std::make_unique<printforms::DruckRules>(*dm.TDruck, *dm.TDruckPositionen,
                                                            printforms::DruckHooks{archiveLinks});
    rules->druck->setChangeProtocol(dm.fieldProtocol());
    rules->druck->install();
    installedDruckRules = rules->druck.get();
    rules->druckJobs = std::make_unique<printforms::DruckJobRules>(
        *dm.TDruckJob, printforms::DruckJobHooks{
                           [](int kind) { return shell::DatensatzArtName(kind, false); },
                           &shipping::mail::GetKuvertixAktionText,
                           [&dm](int id) {
                               return dm.TBenutzer
                                   ->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name"))
                                   .value(0)
                                   .toString();
                           }});
    rules->druckJobs->install();
    installedDruckJobs = rules->druckJobs.get();
    printforms::registerKuvertixJobs(batch::ActionRegistry::instance(), *dm.TDruckJob);
    // The interpreter runs each print on the device of its slot; its ports come with the
    // subsystems that resolve values, conditions and the text layer.
    rules->printing = std::make_unique<printforms::DocumentPrinting>(dm, devices);
    rules->printing->setModuleTables([](const QString& component) {
        db::Table* t = markTable(component);
        t = t ? t : inventarTable(component);
        t = t ? t : knowledgeTable(component);
        return t ? t : verteilerTable(component);
    });
    rules->printing->setSortFolder(
        [] { return markierungenLokal() ? addresses::localMarkFolder() : QString(); });
    // The shop export books only the articles its form wrote.
    rules->printing->setShopArticleExported(
        [jobs = rules->shopJobs.get()](db::Table& article) { jobs->MerkeExportiert(article); });
    // Its pictures come from the file archive.
    rules->printing->setShopPictures(app::shopPicturesFromArchive());
    installedPrinting = rules->printing.get();
    rules->kuvertix = app::makeKuvertixModul(dm, rules->printing.get(), rules->keywords.get());
    installedKuvertix = rules->kuvertix.get();
    rules->printing->setHeldJobShown(&showHeldJobMenu);
    // A run may have walked the elements' cursor: it follows the current article again, unless
    // the article list holds it on a set while elements are picked.
    rules->printing->setSubArticlesReload([] {
        if (!installedArticles)
            return;
        articles::SetElements& elements = installedArticles->elements();
        if (elements.UnterArtikelGeladen)
            elements.LoadUnterArtikel();
    });
    // Under the batch-job runner, its window shows the progress of the print.
    rules->runnerProgress = std::make_unique<printforms::RunnerProgress>(batch::runner());
    rules->printing->ports().progress = rules->runnerProgress.get();
    printforms::ImportPorts& imports = rules->printing->importPorts();
    imports.progress = [progress = rules->runnerProgress.get()](int line) {
        if (progress->visible())
            progress->step(QString::number(line));
    };
    // What the form debugger shows of an import's key lookup.
    imports.debugMessage = [](const QString& text) { ui::showInformation(text); };
    imports.recordKindName = &shell::DatensatzArtName;
    // The address rules number a new address when its number may stay empty.
    imports.addressNumberRange = [&dm] {
        const db::Field* id = dm.TAdressen->findField(QStringLiteral("ID"));
        return id && !id->required();
    };
    imports.choose = [](const QString& headline, const QStringList& buttons,
                        const QStringList& texts, int help) {
        return ui::selectChoiceIndex({headline, buttons, texts, help});
    };
    // The three-choice dialog is shared: not while another question holds it.
    imports.mayChoose = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ui::TDlgSelect*>(w) && w->isVisible())
                return false;
        return true;
    };
    // Esc asks about a running print; an idle runner leaves the engine printing on paper.
    shell::keyPorts().printRunActive = [] {
        return installedPrinting && installedPrinting->busy();
    };
    shell::keyPorts().printFileOutputOpen = [] {
        return installedPrinting && installedPrinting->channel().textFiles().isOpen();
    };
    shell::keyPorts().printerPrinting = [] {
        return installedPrinting && installedPrinting->channel().busy(installedPrinting->engine());
    };
    // "Abbrechen?" answered Yes, or the runner's abort: the run stops at its next check.
    shell::keyPorts().setPrintGoOn = [](bool goOn) {
        if (!goOn && installedPrinting && installedPrinting->busy())
            installedPrinting->engine().Running = false;
    };
    batch::runnerHooks().stopPrinting = [] { shell::keyPorts().setPrintGoOn(false); };
    batch::runnerHooks().printIdle = [] {
        if (installedPrinting && !installedPrinting->busy())
            installedPrinting->engine().Ausgabe = printforms::AusgabeModus::Drucker;
    };
    // "{T" references of every run read the text modules of the program folder.
    rules->formularTBS = std::make_unique<printforms::FormularTBS>(dm);
    rules->printing->ports().modules = rules->formularTBS.get();
    formularTBSInstance = rules->formularTBS.get();
    rules->printJobs = std::make_unique<printforms::PrintJobs>(dm, *rules->printing);
    rules->printJobs->registerJobs(batch::ActionRegistry::instance());
    // The label dialog's prints run under the runner, with its bar and its abort.
    rules->labelJob = std::make_unique<printforms::LabelJob>(batch::runner());
    rules->labelJob->registerJob(batch::ActionRegistry::instance());
    rules->printing->setLabelJob(rules->labelJob.get());
    batch::registerListPrintJob(batch::ActionRegistry::instance(),
                                [] { return installedPrinting; });
    installedPrintJobs = rules->printJobs.get();
    rules->dunningRun = app::buildMahnLauf(
        dm, *rules->openItems, *rules->printing, [] { return installedInfoCheck; },
        []() -> const accounting::views::KontoauszugWerte* {
            return installedStand ? &installedStand->kontoauszug() : nullptr;
        });
    installedMahnLauf = rules->dunningRun.get();
    rules->adressStand = app::buildAdressStand(dm, *rules->openItems, *rules->printing);
    installedStand = rules->adressStand.get();
    rules->formularDruck = printforms::makeFormularDruck(dm, *rules->printing);
    // The document print runs its print definitions through job 1.
    documents::DruckDefinitionLauf lauf =
        documents::registerPrintDefinitionJob(batch::ActionRegistry::instance(), dm,
                                              [r = rules.get()] { return r->formularDruck.get(); });
    // Every document prints through the editor's output, which runs on this engine; the
    // engine asks with the print dialog where the output wants it.
    rules->belegDruck =
        std::make_unique<printforms::BelegDruck>(dm, *rules->printing, std::move(lauf));
    rules->belegDruck->setDruckDialog(printforms::belegDruckDialog(dm, &rules->printing->engine()));
    installedMotor = rules->belegDruck.get();
    batch::registerPrintingJobs(batch::ActionRegistry::instance(), dm,
                                {[r = rules.get()] { return r->formularDruck.get(); },
                                 [r = rules.get()]() -> documents::FormularDruck* {
                                     return r->belegDruck ? &r->belegDruck->taschenDruck()
                                                          : nullptr;
                                 }});
    // The distribution prints the document for one address through the editor's output.
    rules->verteilerDruck = std::make_unique<printforms::ProgramVerteilerDruck>(
        dm, *rules->printing,
        [](int art, db::Table& zeile, bool druckDialog) {
            TFormBeleg* ed = beleg::formBeleg();
            return ed && ed->BelegFuerVerteilerAdresse(art, zeile, druckDialog);
        },
        printforms::belegDruckDialog(dm, &rules->printing->engine()));
    installedVerteilerDruck = rules->verteilerDruck.get();
    rules->druckDienst = beleg::makeEditorDruckDienst();
    installedDruck = rules->druckDienst.get();
    rules->documents->buchungsDienste().druck = rules->druckDienst.get();
    documents::registerGroupPrintJob(batch::ActionRegistry::instance(), dm,
                                     [] { return installedDruck; });
    // Job 40 works through the editor of the run, which the start creates after the rules.
    rules->rechnungsEditor = std::make_unique<beleg::RechnungsEditorFenster>(dm, *rules->documents);
    rules->leistungsEditor = std::make_unique<beleg::LeistungsEditorFenster>(dm, *rules->documents);
    installedServiceEditor = rules->leistungsEditor.get();
    documents::registerInvoicesFromNotesJob(batch::ActionRegistry::instance(), dm,
                                            *rules->documents, [r = rules.get()] {
                                                documents::LfrInRechDienste d;
                                                if (beleg::RechnungsEditorFenster::vorhanden())
                                                    d.editor = r->rechnungsEditor.get();
                                                d.druck = r->formularDruck.get();
                                                d.wahl = lfrInRechWahl;
                                                return d;
                                            });
    // Job 115 likewise, from the contracts run of the main window or the batch runner.
    rules->vertragsEditor = std::make_unique<beleg::VertragsEditorFenster>(*rules->documents);
    documents::registerContractsJob(
        batch::ActionRegistry::instance(), dm, *rules->documents, [r = rules.get()] {
            documents::VertragsDienste d;
            if (r->vertragsEditor->vorhanden())
                d.editor = r->vertragsEditor.get();
            // A billed service's files go to the invoice.
            d.dateiLinksKopieren = [](int, int, int position, int, int beleg, int barcode) {
                calendar::FileArchive* a = calendar::fileArchive();
                if (auto* m = a ? a->moduleInUse() : nullptr)
                    m->CopyPositionLinks(position, beleg, barcode);
            };
            return d;
        });
    // Tasks keep their rules on every cursor that writes them.
    rules->tasks = installTaskWiring(dm, rules->documents->buchungsDienste());
    // A task's save books the deadline of the process it is linked to.
    rules->processes = installProcessWiring(dm);
    rules->knowledge = installKnowledgeWiring(dm);
    // The time-recording entries of orders are priced and checked on every save.
    rules->zeiterfassung = std::make_unique<worktime::ZeiterfassungRegeln>(dm);
    rules->zeiterfassung->terminalModus = [] { return shell::startModes().TerminalModus; };
    rules->zeiterfassung->install();
    installedZeiten = rules->zeiterfassung.get();
    // The client's tables are open: it gets its first forms now, take-overs a killed program
    // left half done are taken back, and positions an earlier version left without their
    // document go.
    printforms::bringDefaultForms(dm);
    documents::UebernahmenReparieren(dm);
    documents::PositionenOhneBelegEntfernen(dm);
    return rules;
}

}  // namespace vx::app
