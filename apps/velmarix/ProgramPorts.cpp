// The hooks and ports the program fills, by owner, and the subsystems not built yet whose hooks
// stay empty until they come.
#include "addresses/AddressRules.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "articles/ArticleRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunnerHooks.h"
#include "document_editor/Speichern.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "shell/keys/KeyPorts.h"

namespace vx::app {

const std::vector<AbsentModule>& absentModules() {
    static const std::vector<AbsentModule> list{
        {QStringLiteral("Offene Posten und Mahnwesen"),
         QStringLiteral("W3-01..07"),
         {QStringLiteral("AddressHooks.setAdresseMahnstopp")}},
        {QStringLiteral("Bank- und Buchhaltungsdateien"), QStringLiteral("W3-10..15"), {}},
        {QStringLiteral("Kassenbuch und Auswertungen"),
         QStringLiteral("W3-17..21"),
         {QStringLiteral("KeyPorts.showKasse")}},
        {QStringLiteral("Lager"),
         QStringLiteral("W3-23..30"),
         {QStringLiteral("KeyPorts.showInventar")}},
        {QStringLiteral("Kalender, Aufgaben und Archiv"),
         QStringLiteral("W3-31..39"),
         {QStringLiteral("DatenModulHooks.showFormKalender"),
          QStringLiteral("DatenModulHooks.birthdayList"),
          QStringLiteral("DatenModulHooks.checkLinks"),
          QStringLiteral("AddressHooks.postGeburtstag"),
          QStringLiteral("AddressHooks.geburtstageSchliessen"),
          QStringLiteral("ArticleHooks.refreshFileIndicator"),
          QStringLiteral("ArticleHooks.checkLinks"),
          QStringLiteral("ArticleHooks.moveLinks"),
          QStringLiteral("BelegHooks.dateiLinksZurueck"),
          QStringLiteral("KeyPorts.fileLink"),
          QStringLiteral("KeyPorts.setFileLink"),
          QStringLiteral("KeyPorts.prepareLinkKontext"),
          QStringLiteral("KeyPorts.showFormFileLink"),
          QStringLiteral("KeyPorts.updateFileIndicator"),
          QStringLiteral("KeyPorts.setTerminKontext"),
          QStringLiteral("KeyPorts.newTermin"),
          QStringLiteral("KeyPorts.newInfo"),
          QStringLiteral("KeyPorts.showKalenderTermine"),
          QStringLiteral("KeyPorts.showWeek"),
          QStringLiteral("KeyPorts.task.create"),
          QStringLiteral("KeyPorts.task.fill"),
          QStringLiteral("KeyPorts.task.drop"),
          QStringLiteral("KeyPorts.task.show"),
          QStringLiteral("KeyPorts.showKnowledgeBase")}},
        {QStringLiteral("Stapelläufe und Arbeitszeit"),
         QStringLiteral("W3-40..48"),
         {QStringLiteral("KeyPorts.showLabelTime")}},
        {QStringLiteral("Update, Versand, Web-Shop und Mail"),
         QStringLiteral("W3-50..59"),
         {QStringLiteral("BelegHooks.adresseBelegeOnline")}},
        {QStringLiteral("Produktion"), QStringLiteral("W3-61..68"), {}},
    };
    return list;
}

void nameProgramPorts(core::PortCatalogue& c) {
    c.group<core::DatenModulHooks>(
         QStringLiteral("DatenModulHooks"),
         []() -> core::DatenModulHooks* { return DatenModul() ? &DatenModul()->hooks() : nullptr; })
        .slot("belegArtName", &core::DatenModulHooks::belegArtName)
        .slot("showFormKalender", &core::DatenModulHooks::showFormKalender)
        .slot("openWiki", &core::DatenModulHooks::openWiki)
        .slot("birthdayList", &core::DatenModulHooks::birthdayList)
        .slot("phoneSnapshot", &core::DatenModulHooks::phoneSnapshot)
        .slot("updatePhoneIndex", &core::DatenModulHooks::updatePhoneIndex)
        .slot("checkLinks", &core::DatenModulHooks::checkLinks)
        .slot("clientTablesOpened", &core::DatenModulHooks::clientTablesOpened)
        .slot("clientTablesClosing", &core::DatenModulHooks::clientTablesClosing);

    c.group<batch::RunnerHooks>(QStringLiteral("RunnerHooks"), [] { return &batch::runnerHooks(); })
        .slot("employeeExists", &batch::RunnerHooks::employeeExists)
        .slot("printIdle", &batch::RunnerHooks::printIdle);

    using shell::KeyPorts;
    c.group<KeyPorts>(QStringLiteral("KeyPorts"), [] { return &shell::keyPorts(); })
        .slot("printRunActive", &KeyPorts::printRunActive)
        .slot("showLabelTime", &KeyPorts::showLabelTime)
        .slot("fileLink", &KeyPorts::fileLink)
        .slot("setFileLink", &KeyPorts::setFileLink)
        .slot("prepareLinkKontext", &KeyPorts::prepareLinkKontext)
        .slot("showFormFileLink", &KeyPorts::showFormFileLink)
        .slot("updateFileIndicator", &KeyPorts::updateFileIndicator)
        .slot("setTerminKontext", &KeyPorts::setTerminKontext)
        .slot("newTermin", &KeyPorts::newTermin)
        .slot("newInfo", &KeyPorts::newInfo)
        .slot("showKalenderTermine", &KeyPorts::showKalenderTermine)
        .slot("showWeek", &KeyPorts::showWeek)
        .slot("switchModule", &KeyPorts::switchModule)
        .slot("clickMainButton", &KeyPorts::clickMainButton)
        .slot("showListGlobal", &KeyPorts::showListGlobal)
        .slot("showKnowledgeBase", &KeyPorts::showKnowledgeBase)
        .slot("showInventar", &KeyPorts::showInventar)
        .slot("showKasse", &KeyPorts::showKasse);
    using Task = KeyPorts::NewTask;
    c.group<Task>(QStringLiteral("KeyPorts.task"), [] { return &shell::keyPorts().task; })
        .slot("create", &Task::create)
        .slot("fill", &Task::fill)
        .slot("drop", &Task::drop)
        .slot("show", &Task::show);

    using addresses::AddressHooks;
    c.group<AddressHooks>(QStringLiteral("AddressHooks"),
                          []() -> AddressHooks* {
                              addresses::AddressRules* r = installedRules().addresses;
                              return r ? &r->hooks() : nullptr;
                          })
        .slot("postGeburtstag", &AddressHooks::postGeburtstag)
        .slot("geburtstageSchliessen", &AddressHooks::geburtstageSchliessen)
        .slot("setAdresseMahnstopp", &AddressHooks::setAdresseMahnstopp)
        .slot("checkAdresseVertraege", &AddressHooks::checkAdresseVertraege)
        .slot("belegeOnlineMarkieren", &AddressHooks::belegeOnlineMarkieren)
        .slot("editorShowing", &AddressHooks::editorShowing)
        .slot("einkaufsverbaendeLaden", &AddressHooks::einkaufsverbaendeLaden)
        .slot("datensatzMerken", &AddressHooks::datensatzMerken)
        .slot("mark", &AddressHooks::mark);

    using articles::ArticleHooks;
    c.group<ArticleHooks>(QStringLiteral("ArticleHooks"),
                          []() -> ArticleHooks* {
                              articles::ArticleRules* r = installedRules().articles;
                              return r ? &r->hooks() : nullptr;
                          })
        .slot("editor", &ArticleHooks::editor)
        .slot("listExists", &ArticleHooks::listExists)
        .slot("listIndexChoice", &ArticleHooks::listIndexChoice)
        .slot("listPageIndex", &ArticleHooks::listPageIndex)
        .slot("refreshFileIndicator", &ArticleHooks::refreshFileIndicator)
        .slot("checkLinks", &ArticleHooks::checkLinks)
        .slot("moveLinks", &ArticleHooks::moveLinks)
        .slot("gemerkterArtikel", &ArticleHooks::gemerkterArtikel)
        .slot("scannerPruefen", &ArticleHooks::scannerPruefen);

    using documents::BelegHooks;
    c.group<BelegHooks>(QStringLiteral("BelegHooks"),
                        []() -> BelegHooks* {
                            documents::DocumentModule* d = installedRules().documents;
                            return d ? &d->hooks() : nullptr;
                        })
        .slot("editorSichtbar", &BelegHooks::editorSichtbar)
        .slot("listeVorhanden", &BelegHooks::listeVorhanden)
        .slot("listeGruppeWaehlen", &BelegHooks::listeGruppeWaehlen)
        .slot("setBelegStatus", &BelegHooks::setBelegStatus)
        .slot("checkBelegFelder", &BelegHooks::checkBelegFelder)
        .slot("dateiLinksZurueck", &BelegHooks::dateiLinksZurueck)
        .slot("adresseBelegeOnline", &BelegHooks::adresseBelegeOnline);

    // The save of the run's editor.
    using beleg::Speichern;
    c.group<Speichern>(QStringLiteral("Speichern"),
                       []() -> Speichern* {
                           TFormBeleg* ed = beleg::formBeleg();
                           return ed ? &ed->speichern() : nullptr;
                       })
        .slot("bedingungenAbgleichen", &Speichern::bedingungenAbgleichen)
        .slot("checkBankverbindung", &Speichern::checkBankverbindung);
}

}  // namespace vx::app
