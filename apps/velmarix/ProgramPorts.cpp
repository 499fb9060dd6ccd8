// The hooks and ports the program fills, by owner, and the subsystems not built yet whose hooks
// stay empty until they come.
#include "accounting/FibuDienste.h"
#include "accounting/openitems/OffenePostenEreignisse.h"
#include "accounting/payables/forms/EingangsRechnungenFenster.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/views/AdressStand.h"
#include "addresses/AddressRules.h"
#include "addresses/ContactPersonRules.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/TaskWiring.h"
#include "apps/velmarix/TerminAssembly.h"
#include "articles/ArticleRules.h"
#include "articles/sets/SetRules.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/jobs/AddressReferences.h"
#include "batch/jobs/ClientSettingJobHooks.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/links/RecordLinks.h"
#include "calendar/tasks/TaskOperations.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunnerHooks.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/Speichern.h"
#include "document_editor/TakeOver.h"
#include "document_editor/UebernahmeStufe2.h"
#include "document_editor/VorgemerkteTaste.h"
#include "document_editor/Werkzeuge.h"
#include "document_editor/conversion/Lieferung.h"
#include "document_editor/conversion/Weiterfuehrung.h"
#include "document_editor/dispatch/Versand.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "documents/PositionRegeln.h"
#include "printforms/DruckJobRules.h"
#include "printforms/DruckRules.h"
#include "printforms/FormulareRules.h"
#include "printforms/PrintDriver.h"
#include "printforms/bodies/DocumentBodies.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/conditions/SpecialVariables.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/import/ImportRun.h"
#include "printforms/language/Ports.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/FirstActivation.h"
#include "shell/MainWindowKeys.h"
#include "shell/Session.h"
#include "shell/forms/ProgramWiring.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/KeyPorts.h"
#include "shell/lists/ListRules.h"
#include "shell/tasks/TaskServices.h"
#include "shipping/dpd/DpdCapture.h"
#include "shipping/dpd/DpdMailPorts.h"
#include "shipping/dpd/DpdTerminalVersand.h"
#include "shipping/dpd/DpdPrintPorts.h"
#include "shipping/ups/UpsBelegeBuchen.h"
#include "shipping/ups/UpsVersandPorts.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/terminal/forms/TerminalFenster.h"

namespace vx::app {

// Every hook string here must equal an owner name and a slot name given further down, joined by a
// dot. "DriverHooks.kundeHatPosten", for instance, matches the callOwner "DriverHooks" and its
// slot "kundeHatPosten". Nothing at compile time ties the two together, so renaming a slot below
// means changing it here as well.
const std::vector<AbsentModule>& absentModules() {
    // The list is built on the first call and then kept, so the returned reference stays valid for
    // later callers. Bank- und Buchhaltungsdateien and Lager carry an empty hook list: they are
    // absent, but no slot named below waits for them. When a subsystem arrives, its entry goes
    // together with its hooks, otherwise slots that are filled by then would still be listed as
    // waiting.
    static const std::vector<AbsentModule> list{
        {QStringLiteral("Offene Posten und Mahnwesen"),
         QStringLiteral("W3-01..07"),
         {QStringLiteral("DriverHooks.kundeHatPosten"),
          QStringLiteral("ListBodyHooks.toClientCurrency")}},
        {QStringLiteral("Bank- und Buchhaltungsdateien"), QStringLiteral("W3-10..15"), {}},
        {QStringLiteral("Kassenbuch und Auswertungen"),
         QStringLiteral("W3-17..21"),
         {QStringLiteral("ListBodyHooks.statisticsPeriod")}},
        {QStringLiteral("Lager"), QStringLiteral("W3-23..30"), {}},
        {QStringLiteral("Kalender, Aufgaben und Archiv"),
         QStringLiteral("W3-31..39"),
         {QStringLiteral("ListBodyHooks.appointments"),
          QStringLiteral("ZeiterfassungRegeln.kalenderSichtbar")}},
        {QStringLiteral("Stapelläufe und Arbeitszeit"),
         QStringLiteral("W3-40..48"),
         {QStringLiteral("KeyPorts.showLabelTime"),
          QStringLiteral("TerminalRahmen.returnToClock"),
          QStringLiteral("TageszettelFenster.stateChanged"),
          QStringLiteral("TageszettelFenster.showAuftragInfo")}},
        {QStringLiteral("Update, Versand, Web-Shop und Mail"),
         QStringLiteral("W3-50..59"),
         {QStringLiteral("BelegHooks.adresseBelegeOnline")}},
        {QStringLiteral("Produktion"),
         QStringLiteral("W3-61..68"),
         {QStringLiteral("AuftragPorts.materialDarfOeffnen"),
          QStringLiteral("AuftragPorts.aufKalk"),
          QStringLiteral("ListBodyHooks.orderMaterial"),
          QStringLiteral("ERFensterDienste.materialBuchen"),
          QStringLiteral("Arbeitsvorgaenge.bezeichnung"),
          QStringLiteral("Arbeitsvorgaenge.kostAvg"),
          QStringLiteral("Arbeitsvorgaenge.waehlen")}},
    };
    return list;
}

// An entry here says that an empty slot is correct for good, while absentModules() says it is
// empty only for now. No hook stands in both lists. One owner can still be split between them: of
// the four TageszettelFenster slots, shown and checkTimeRow are optional, while stateChanged and
// showAuftragInfo wait for a subsystem.
const std::vector<OptionalPort>& optionalPorts() {
    // The reasons follow a pattern worth keeping. "Empty: ..." tells what happens without a
    // provider, "Set by ..." tells who fills the slot and for how long, and "asked only while ..."
    // names the slot that guards it. With that last kind the exemption hangs on the guard:
    // BelegHooks.listeAnforderungVerwerfen may be empty only because listeVorhanden is asked
    // first.
    static const std::vector<OptionalPort> list{
        {QStringLiteral("TaskServices.createGroup"),
         QStringLiteral("Empty: the task groups are read afresh from the task table once it "
                        "changed, so a new group is listed without being added.")},
        {QStringLiteral("FormulareHooks.designerVisible"),
         QStringLiteral("Set by the form designer when its filter button goes down; empty: no "
                        "designer filter applies.")},
        {QStringLiteral("ElementListHooks.shown"),
         QStringLiteral(
             "Set by the element list window while it exists; empty: the list is not shown.")},
        {QStringLiteral("ElementListHooks.druck"),
         QStringLiteral(
             "Set by the element list window while it exists; asked only while it is shown.")},
        {QStringLiteral("RecordLinkPorts.freeTableName"),
         QStringLiteral("Empty: the print engine keeps no free table, so kind 69 is named "
                        "\"(FreeTable nicht zugewiesen)\".")},
        {QStringLiteral("ImportPorts.runLine"),
         QStringLiteral("Set by the import body for each run.")},
        {QStringLiteral("TaskOperationHooks.startProgram"),
         QStringLiteral("A test seam; empty: the program is started detached, without a shell.")},
        {QStringLiteral("TaskOperationHooks.openPath"),
         QStringLiteral("A test seam; empty: the desktop opens the file.")},
        {QStringLiteral("TaskOperationHooks.openBrowser"),
         QStringLiteral("A test seam; empty: the desktop's browser opens the address.")},
        {QStringLiteral("ImportPorts.target"),
         QStringLiteral("Set by the import body for each run.")},
        {QStringLiteral("ImportPorts.addressLookup"),
         QStringLiteral("Set by the import body for each run.")},
        {QStringLiteral("ImportPorts.matchCode"),
         QStringLiteral("Empty: the import body's own match code.")},
        {QStringLiteral("ImportPorts.reportError"),
         QStringLiteral("Empty: the import body reports to the error log itself.")},
        {QStringLiteral("FormPorts.values"), QStringLiteral("Empty: each run's own values.")},
        {QStringLiteral("FormPorts.conditions"),
         QStringLiteral("Empty: each run's own conditions.")},
        {QStringLiteral("FormPorts.text"), QStringLiteral("Empty: each run's own text layer.")},
        {QStringLiteral("FormPorts.graphics"),
         QStringLiteral("Empty: each run's own graphics commands.")},
        {QStringLiteral("FormPorts.tables"),
         QStringLiteral("Empty: each run's own table binding.")},
        {QStringLiteral("FormPorts.output"),
         QStringLiteral("Empty: each run's own output hand-over.")},
        {QStringLiteral("FormPorts.calculations"),
         QStringLiteral("Empty: each run's own calculator.")},
        {QStringLiteral("BelegHooks.listeAnforderungVerwerfen"),
         QStringLiteral("Asked only while listeVorhanden answers.")},
        {QStringLiteral("ArticleHooks.runnerMayOpen"),
         QStringLiteral("Empty: the runner's window may open, right while no window blocks it.")},
        {QStringLiteral("ArtikelHooks.preisFinden"),
         QStringLiteral(
             "Empty: the article subsystem's price finding on the data module's tables.")},
        {QStringLiteral("ArtikelHooks.artikelWaehlen"),
         QStringLiteral("Empty: the picker \"ArtikelWaehlen\".")},
        {QStringLiteral("DriverHooks.labelFieldText"),
         QStringLiteral("Set for the runs while the label dialog is open; empty: the run has no "
                        "manual fields.")},
        {QStringLiteral("DriverHooks.setLabelFieldText"),
         QStringLiteral("Set for the runs while the label dialog is open.")},
        {QStringLiteral("VersandHooks.phaseGewechselt"),
         QStringLiteral("Set by the scanner dialog while it shows.")},
        {QStringLiteral("TageszettelFenster.shown"),
         QStringLiteral("Set by the day sheet while it exists; empty: no sheet is shown.")},
        {QStringLiteral("TageszettelFenster.checkTimeRow"),
         QStringLiteral("Set by the day sheet while it exists; asked only while it is shown.")},
        {QStringLiteral("TerminalRahmen.debugScanKey"),
         QStringLiteral("Set only by a build with the scan debugger; empty: F2 is no scan.")},
        {QStringLiteral("AdressStandPorts.mayOpenDialog"),
         QStringLiteral("Empty: the payment-behaviour dialog is made anew for each call.")},
    };
    return list;
}

// This is the third reason for an empty slot, next to an absent subsystem and an optional one. A
// hook belongs here when its subsystem exists but the one provider does not.
const std::vector<WaitingPort>& waitingPorts() {
    // Empty at present, so no slot is excused on this ground. The function and its type stay
    // usable without a special case, because callers simply get a list with no entries.
    static const std::vector<WaitingPort> list{};
    return list;
}

namespace {

// The parts of the run's editor, reached through it each time (it follows the client).
template <class Part>
std::function<Part*()> editorPart(Part& (*part)(TFormBeleg&)) {
    // The result captures only a plain function pointer and no editor, so it can be made before
    // there is an editor and stays usable after one is replaced. Callers write the template
    // argument out, as in editorPart<Speichern>: with Part fixed, the lambda they pass can convert
    // to the function pointer type, whereas Part could not be deduced from a lambda.
    return [part]() -> Part* {
        // The editor is asked for anew in each lookup. Keeping the pointer outside the lambda
        // would leave it dangling once the editor is destroyed or made again.
        TFormBeleg* ed = beleg::formBeleg();
        // No editor gives nullptr rather than a reference to a part of nothing, so whoever uses
        // the lookup has to test the pointer. The address is valid only as long as this editor
        // lives and should not be stored.
        return ed ? &part(*ed) : nullptr;
    };
}

// Names the eight owners that live inside the document editor. Each slot pairs a text with a
// member pointer: the compiler checks the member, but not that the text spells the same name. A
// slot added to one of these types is not picked up by itself; it needs its own slot line here, or
// the catalogue does not know of it.
void nameEditorPorts(core::PortCatalogue& c) {
    using beleg::Speichern;
    // Here the slots are members of Speichern itself, so the part returned is the whole object.
    // The other seven groups return a separate hooks or ports member. The lambda's explicit
    // reference return type is needed: without it the lambda would return a copy, and it would no
    // longer convert to the pointer type editorPart takes.
    c.group<Speichern>(
         QStringLiteral("Speichern"),
         editorPart<Speichern>([](TFormBeleg& e) -> Speichern& { return e.speichern(); }))
        .slot("mayOpenForm", &Speichern::mayOpenForm)
        .slot("bedingungenAbgleichen", &Speichern::bedingungenAbgleichen)
        .slot("commitKeyFieldEdit", &Speichern::commitKeyFieldEdit)
        .slot("fokus", &Speichern::fokus)
        .slot("memoTextGeaendert", &Speichern::memoTextGeaendert)
        .slot("checkBankverbindung", &Speichern::checkBankverbindung)
        .slot("offeneLeistungenPruefen", &Speichern::offeneLeistungenPruefen)
        .slot("speichernWahl", &Speichern::speichernWahl)
        .slot("printAfterSave", &Speichern::printAfterSave)
        .slot("vonAufruferSchliessen", &Speichern::vonAufruferSchliessen)
        .slot("belegBuchen", &Speichern::belegBuchen)
        .slot("belegStornieren", &Speichern::belegStornieren)
        .slot("ausgabeArt", &Speichern::ausgabeArt)
        .slot("druckDialog", &Speichern::druckDialog);

    using beleg::TakeOverHooks;
    // Reaches the hooks in two steps, from the editor to its takeOver() part and on to that part's
    // hooks member. Only the editor itself can be missing, which editorPart has already dealt
    // with, so the lambda needs no test of its own.
    c.group<TakeOverHooks>(QStringLiteral("TakeOverHooks"),
                           editorPart<TakeOverHooks>(
                               [](TFormBeleg& e) -> TakeOverHooks& { return e.takeOver().hooks; }))
        .slot("belegArtWahl", &TakeOverHooks::belegArtWahl)
        .slot("hauptmandant", &TakeOverHooks::hauptmandant)
        .slot("adressInfoPruefen", &TakeOverHooks::adressInfoPruefen)
        .slot("zahlungsmoral", &TakeOverHooks::zahlungsmoral)
        .slot("angebotNachfassen", &TakeOverHooks::angebotNachfassen)
        .slot("kopftextLoeschen", &TakeOverHooks::kopftextLoeschen)
        .slot("bemerkung", &TakeOverHooks::bemerkung)
        .slot("textbausteine", &TakeOverHooks::textbausteine)
        .slot("auswahl", &TakeOverHooks::auswahl)
        .slot("vertragsAdresse", &TakeOverHooks::vertragsAdresse)
        .slot("dateiLinks", &TakeOverHooks::dateiLinks)
        .slot("dateiVerknuepfen", &TakeOverHooks::dateiVerknuepfen)
        .slot("dateiLinksVerschieben", &TakeOverHooks::dateiLinksVerschieben);

    using beleg::UebernahmeStufe2Hooks;
    // The slot dateiLinks also exists in TakeOverHooks. They are two separate members in two
    // owners, told apart only by the owner's name, so filling one leaves the other as it was.
    c.group<UebernahmeStufe2Hooks>(
         QStringLiteral("UebernahmeStufe2Hooks"),
         editorPart<UebernahmeStufe2Hooks>(
             [](TFormBeleg& e) -> UebernahmeStufe2Hooks& { return e.stufe2().hooks; }))
        .slot("listenAdresse", &UebernahmeStufe2Hooks::listenAdresse)
        .slot("adresseSetzen", &UebernahmeStufe2Hooks::adresseSetzen)
        .slot("belegKennung", &UebernahmeStufe2Hooks::belegKennung)
        .slot("zusatzadresseKopieren", &UebernahmeStufe2Hooks::zusatzadresseKopieren)
        .slot("adressBlock", &UebernahmeStufe2Hooks::adressBlock)
        .slot("dateiLinks", &UebernahmeStufe2Hooks::dateiLinks)
        .slot("positionFragen", &UebernahmeStufe2Hooks::positionFragen)
        .slot("schnellwahl", &UebernahmeStufe2Hooks::schnellwahl);

    using beleg::LieferungHooks;
    // Both slots hang on the editor's lieferung() part. Neither appears in the lists of absent,
    // optional or waiting slots, so both are expected to be filled whenever an editor exists.
    c.group<LieferungHooks>(QStringLiteral("LieferungHooks"),
                            editorPart<LieferungHooks>([](TFormBeleg& e) -> LieferungHooks& {
                                return e.lieferung().hooks;
                            }))
        .slot("manuelleLieferung", &LieferungHooks::manuelleLieferung)
        .slot("rechnungAusLieferschein", &LieferungHooks::rechnungAusLieferschein);

    using beleg::WeiterfuehrungHooks;
    // Four of these five names, speichernWahl, mayOpenForm, belegBuchen and printAfterSave, are
    // also slots of Speichern, and zusatzadresseKopieren is also one of UebernahmeStufe2Hooks.
    // Each owner has its own member, so a provider that should serve both must be put on both.
    c.group<WeiterfuehrungHooks>(
         QStringLiteral("WeiterfuehrungHooks"),
         editorPart<WeiterfuehrungHooks>(
             [](TFormBeleg& e) -> WeiterfuehrungHooks& { return e.weiterfuehrung().hooks; }))
        .slot("speichernWahl", &WeiterfuehrungHooks::speichernWahl)
        .slot("mayOpenForm", &WeiterfuehrungHooks::mayOpenForm)
        .slot("belegBuchen", &WeiterfuehrungHooks::belegBuchen)
        .slot("zusatzadresseKopieren", &WeiterfuehrungHooks::zusatzadresseKopieren)
        .slot("printAfterSave", &WeiterfuehrungHooks::printAfterSave);

    using beleg::WerkzeugPorts;
    // This part calls its member ports where the earlier ones say hooks; the lookup works the same
    // way. None of the seven slots is excused by the lists above.
    c.group<WerkzeugPorts>(QStringLiteral("WerkzeugPorts"),
                           editorPart<WerkzeugPorts>(
                               [](TFormBeleg& e) -> WerkzeugPorts& { return e.werkzeuge().ports; }))
        .slot("kalender", &WerkzeugPorts::kalender)
        .slot("termine", &WerkzeugPorts::termine)
        .slot("nachfassen", &WerkzeugPorts::nachfassen)
        .slot("dateiAblage", &WerkzeugPorts::dateiAblage)
        .slot("hatDateien", &WerkzeugPorts::hatDateien)
        .slot("dateienExportieren", &WerkzeugPorts::dateienExportieren)
        .slot("mitarbeiterTextbausteine", &WerkzeugPorts::mitarbeiterTextbausteine);

    using beleg::ArtikelHooks;
    // Of the nine slots, preisFinden and artikelWaehlen may stay empty because the editor then
    // falls back to the article subsystem's price finding and the standard picker. The remaining
    // seven, from platzhalter to nummerGeaendert, have no such entry and need a provider.
    c.group<ArtikelHooks>(
         QStringLiteral("ArtikelHooks"),
         editorPart<ArtikelHooks>([](TFormBeleg& e) -> ArtikelHooks& { return e.artikel().hooks; }))
        .slot("preisFinden", &ArtikelHooks::preisFinden)
        .slot("artikelWaehlen", &ArtikelHooks::artikelWaehlen)
        .slot("platzhalter", &ArtikelHooks::platzhalter)
        .slot("sprachText", &ArtikelHooks::sprachText)
        .slot("lagerplatz", &ArtikelHooks::lagerplatz)
        .slot("artikelNummerText", &ArtikelHooks::artikelNummerText)
        .slot("losFeldFokus", &ArtikelHooks::losFeldFokus)
        .slot("auftragsTypPreise", &ArtikelHooks::auftragsTypPreise)
        .slot("nummerGeaendert", &ArtikelHooks::nummerGeaendert);

    using beleg::AuftragPorts;
    // Two of the fourteen slots, materialDarfOeffnen and aufKalk, are listed under Produktion in
    // absentModules(). Their neighbour material is not, although the names are close, so it counts
    // among the twelve the program has to fill.
    c.group<AuftragPorts>(QStringLiteral("AuftragPorts"),
                          editorPart<AuftragPorts>([](TFormBeleg& e) -> AuftragPorts& {
                              return e.auftragSeite().ports;
                          }))
        .slot("auftragText", &AuftragPorts::auftragText)
        .slot("memoSpeichern", &AuftragPorts::memoSpeichern)
        .slot("auftragBearbeiten", &AuftragPorts::auftragBearbeiten)
        .slot("adresseMasse", &AuftragPorts::adresseMasse)
        .slot("materialDarfOeffnen", &AuftragPorts::materialDarfOeffnen)
        .slot("material", &AuftragPorts::material)
        .slot("aufKalk", &AuftragPorts::aufKalk)
        .slot("vorkalkulation", &AuftragPorts::vorkalkulation)
        .slot("kalkulation", &AuftragPorts::kalkulation)
        .slot("artikelAuftraege", &AuftragPorts::artikelAuftraege)
        .slot("kalenderOffen", &AuftragPorts::kalenderOffen)
        .slot("lieferterminKalender", &AuftragPorts::lieferterminKalender)
        .slot("auftragsTypen", &AuftragPorts::auftragsTypen)
        .slot("auftragsTypWaehlen", &AuftragPorts::auftragsTypWaehlen);
}

// Kept apart from nameProgramPorts, which calls it last. It needs neither the program object nor a
// client, since its owner is reached through a free function.
void nameTerminalPorts(core::PortCatalogue& c) {
    using worktime::TerminalRahmen;
    // terminalRahmen() yields an existing object, so its address is never null and there is no
    // empty case to handle. The three slots have three different standings: collectScanKey must be
    // filled, returnToClock waits for an absent subsystem, and debugScanKey is optional.
    c.group<TerminalRahmen>(QStringLiteral("TerminalRahmen"),
                            []() -> TerminalRahmen* { return &worktime::terminalRahmen(); })
        .slot("collectScanKey", &TerminalRahmen::collectScanKey)
        .slot("returnToClock", &TerminalRahmen::returnToClock)
        .slot("debugScanKey", &TerminalRahmen::debugScanKey);
}

// Names three owners that share one root: the rules object from installedZeiterfassung(), and two
// structures that are members of it. When the rules are not installed, all three lookups give
// nullptr together.
void nameZeiterfassungPorts(core::PortCatalogue& c) {
    using worktime::ZeiterfassungRegeln;
    // The function itself is handed over, not the result of calling it, so the rules are looked up
    // when needed. Writing installedZeiterfassung() here would fix the pointer at the moment of
    // naming, which would be null or stale as soon as the rules change.
    c.group<ZeiterfassungRegeln>(QStringLiteral("ZeiterfassungRegeln"), installedZeiterfassung)
        .slot("terminalModus", &ZeiterfassungRegeln::terminalModus)
        .slot("kalenderSichtbar", &ZeiterfassungRegeln::kalenderSichtbar);
    // Turns a pointer to a member of the rules into a lookup for that member. Being generic, it
    // serves members of different types: it is used for arbeitsvorgaenge and for tageszettel,
    // which would otherwise each need the same null test written out.
    const auto part = [](auto member) {
        // The member pointer is captured by value, because the returned lambda outlives this call.
        // The result type is const, so the slots can be read through this lookup but not set.
        return [member]() -> const auto* {
            ZeiterfassungRegeln* r = installedZeiterfassung();
            // The null test has to come first: applying the member pointer to a null rules object
            // would be undefined, and the resulting address would not be a reliable null that a
            // caller could test.
            return r ? &(r->*member) : nullptr;
        };
    };
    using worktime::Arbeitsvorgaenge;
    // All three slots are listed under Produktion in absentModules(), so this whole owner may be
    // empty while the rules themselves are installed. A non-null owner therefore does not mean
    // that any of its slots can be called.
    c.group<Arbeitsvorgaenge>(QStringLiteral("Arbeitsvorgaenge"),
                              part(&ZeiterfassungRegeln::arbeitsvorgaenge))
        .slot("bezeichnung", &Arbeitsvorgaenge::bezeichnung)
        .slot("kostAvg", &Arbeitsvorgaenge::kostAvg)
        .slot("waehlen", &Arbeitsvorgaenge::waehlen);
    using worktime::TageszettelFenster;
    // The first two slots belong together: the day sheet sets both while it exists, and
    // checkTimeRow is asked only when shown says that a sheet is there. The other two wait for an
    // absent subsystem.
    c.group<TageszettelFenster>(QStringLiteral("TageszettelFenster"),
                                part(&ZeiterfassungRegeln::tageszettel))
        .slot("shown", &TageszettelFenster::shown)
        .slot("checkTimeRow", &TageszettelFenster::checkTimeRow)
        .slot("stateChanged", &TageszettelFenster::stateChanged)
        .slot("showAuftragInfo", &TageszettelFenster::showAuftragInfo);
}

}  // namespace

// These eight owners are named with callOwner, which gets a name and no lookup, because there is
// no lasting object to look up: each is built for a call and gone after it. That is also why no
// program object is needed, and why the function can be used by itself on a catalogue.
void nameCallOwners(core::PortCatalogue& c) {
    using printforms::DriverHooks;
    // Twelve of the fifteen slots have to be filled by whoever builds a run. kundeHatPosten
    // belongs to an absent subsystem, and labelFieldText with setLabelFieldText is set only for
    // runs made while the label dialog is open.
    c.callOwner<DriverHooks>(QStringLiteral("DriverHooks"))
        .slot("prepareRun", &DriverHooks::prepareRun)
        .slot("belegHatPositionen", &DriverHooks::belegHatPositionen)
        .slot("kundeHatPosten", &DriverHooks::kundeHatPosten)
        .slot("titleData", &DriverHooks::titleData)
        .slot("andereAusrichtung", &DriverHooks::andereAusrichtung)
        .slot("showOpenJob", &DriverHooks::showOpenJob)
        .slot("resetRun", &DriverHooks::resetRun)
        .slot("runInitialisierung", &DriverHooks::runInitialisierung)
        .slot("setBereiche", &DriverHooks::setBereiche)
        .slot("printArea", &DriverHooks::printArea)
        .slot("locateRecord", &DriverHooks::locateRecord)
        .slot("initFont", &DriverHooks::initFont)
        .slot("pageFeed", &DriverHooks::pageFeed)
        .slot("labelFieldText", &DriverHooks::labelFieldText)
        .slot("setLabelFieldText", &DriverHooks::setLabelFieldText);
    using printforms::DocumentBodyHooks;
    // printArea is named here as well as in DriverHooks and ListBodyHooks, and recordReset,
    // waehrungsDruck and clientCountry are shared with ListBodyHooks. The builder of a run has to
    // fill each structure separately, since the names connect nothing.
    c.callOwner<DocumentBodyHooks>(QStringLiteral("DocumentBodyHooks"))
        .slot("printArea", &DocumentBodyHooks::printArea)
        .slot("recordReset", &DocumentBodyHooks::recordReset)
        .slot("assemblies", &DocumentBodyHooks::assemblies)
        .slot("waehrungsDruck", &DocumentBodyHooks::waehrungsDruck)
        .slot("clientCountry", &DocumentBodyHooks::clientCountry);
    using printforms::ListBodyHooks;
    // The longest owner, with slots of several subsystems mixed together. Four of them are listed
    // as absent: toClientCurrency, statisticsPeriod, orderMaterial and appointments.
    // appointmentsOn is not one of them despite the similar name, so it needs a provider already,
    // and code that uses it must not conclude that appointments can be called too.
    c.callOwner<ListBodyHooks>(QStringLiteral("ListBodyHooks"))
        .slot("printArea", &ListBodyHooks::printArea)
        .slot("recordReset", &ListBodyHooks::recordReset)
        .slot("bindList", &ListBodyHooks::bindList)
        .slot("reportTable", &ListBodyHooks::reportTable)
        .slot("locateSubListRecord", &ListBodyHooks::locateSubListRecord)
        .slot("printSubLists", &ListBodyHooks::printSubLists)
        .slot("collecting", &ListBodyHooks::collecting)
        .slot("writeSortRecord", &ListBodyHooks::writeSortRecord)
        .slot("printSorted", &ListBodyHooks::printSorted)
        .slot("clearSort", &ListBodyHooks::clearSort)
        .slot("progressVisible", &ListBodyHooks::progressVisible)
        .slot("progressRange", &ListBodyHooks::progressRange)
        .slot("progressStep", &ListBodyHooks::progressStep)
        .slot("processEvents", &ListBodyHooks::processEvents)
        .slot("dunningDate", &ListBodyHooks::dunningDate)
        .slot("periodEnd", &ListBodyHooks::periodEnd)
        .slot("statisticsPeriod", &ListBodyHooks::statisticsPeriod)
        .slot("toClientCurrency", &ListBodyHooks::toClientCurrency)
        .slot("openAmount", &ListBodyHooks::openAmount)
        .slot("netDate", &ListBodyHooks::netDate)
        .slot("waehrungsDruck", &ListBodyHooks::waehrungsDruck)
        .slot("clientCountry", &ListBodyHooks::clientCountry)
        .slot("pseudoAktion", &ListBodyHooks::pseudoAktion)
        .slot("orderTypes", &ListBodyHooks::orderTypes)
        .slot("timeRecording", &ListBodyHooks::timeRecording)
        .slot("zeitGlobal", &ListBodyHooks::zeitGlobal)
        .slot("appointmentsOn", &ListBodyHooks::appointmentsOn)
        .slot("orderEdition", &ListBodyHooks::orderEdition)
        .slot("clientId", &ListBodyHooks::clientId)
        .slot("followUpCursor", &ListBodyHooks::followUpCursor)
        .slot("releaseFollowUpCursor", &ListBodyHooks::releaseFollowUpCursor)
        .slot("orderMaterial", &ListBodyHooks::orderMaterial)
        .slot("appointments", &ListBodyHooks::appointments)
        .slot("printSubListsFrom", &ListBodyHooks::printSubListsFrom)
        .slot("takeSubListStop", &ListBodyHooks::takeSubListStop)
        .slot("moduleTable", &ListBodyHooks::moduleTable)
        .slot("resetCategoryNumber", &ListBodyHooks::resetCategoryNumber)
        .slot("linkFiles", &ListBodyHooks::linkFiles)
        .slot("picturesFolder", &ListBodyHooks::picturesFolder)
        .slot("copyPicture", &ListBodyHooks::copyPicture)
        .slot("selectFile", &ListBodyHooks::selectFile)
        .slot("actionPriceValid", &ListBodyHooks::actionPriceValid)
        .slot("articlePictures", &ListBodyHooks::articlePictures)
        .slot("categoryHasPicture", &ListBodyHooks::categoryHasPicture)
        .slot("categoryRanksAbove", &ListBodyHooks::categoryRanksAbove)
        .slot("locateCategoryPicture", &ListBodyHooks::locateCategoryPicture)
        .slot("articleExported", &ListBodyHooks::articleExported);
    using printforms::SortWalk;
    // The four slots make up one walk through sorted records, so they are only useful as a set.
    // None is excused by the lists above: a builder that supplies first and next also has to
    // supply locate and close.
    c.callOwner<SortWalk>(QStringLiteral("SortWalk"))
        .slot("first", &SortWalk::first)
        .slot("next", &SortWalk::next)
        .slot("locate", &SortWalk::locate)
        .slot("close", &SortWalk::close);
    using printforms::SpecialVariableHooks;
    // Three slots without an entry in any of the lists, so each builder of this structure is
    // expected to set all of them.
    c.callOwner<SpecialVariableHooks>(QStringLiteral("SpecialVariableHooks"))
        .slot("external", &SpecialVariableHooks::external)
        .slot("paymentTerm", &SpecialVariableHooks::paymentTerm)
        .slot("clientDecimals", &SpecialVariableHooks::clientDecimals);
    using printforms::EtikettenDruckHooks;
    // This owner lives for one call of the label printing and is not the same as the KeyPorts
    // slots etikettenDrucken and freeDlgEtiketten, which are named with the lasting owners.
    c.callOwner<EtikettenDruckHooks>(QStringLiteral("EtikettenDruckHooks"))
        .slot("formulare", &EtikettenDruckHooks::formulare)
        .slot("engine", &EtikettenDruckHooks::engine)
        .slot("printerItems", &EtikettenDruckHooks::printerItems)
        .slot("lookupTable", &EtikettenDruckHooks::lookupTable)
        .slot("printList", &EtikettenDruckHooks::printList)
        .slot("printLabels", &EtikettenDruckHooks::printLabels)
        .slot("printPicked", &EtikettenDruckHooks::printPicked);
    using beleg::VersandHooks;
    // phaseGewechselt is set only while the scanner dialog shows, so it is empty in an ordinary
    // run and must be tested before it is called. The other four have no such exemption.
    // printAfterSave repeats a name from Speichern and from WeiterfuehrungHooks, but is a member
    // of its own.
    c.callOwner<VersandHooks>(QStringLiteral("VersandHooks"))
        .slot("gruppeZeigen", &VersandHooks::gruppeZeigen)
        .slot("bemerkung", &VersandHooks::bemerkung)
        .slot("textbausteine", &VersandHooks::textbausteine)
        .slot("printAfterSave", &VersandHooks::printAfterSave)
        .slot("phaseGewechselt", &VersandHooks::phaseGewechselt);
    using beleg::VorgemerkteTasteHooks;
    // The last of the owners that live for one call. A new type of this kind belongs in this
    // function; one that lasts beyond a call needs a group with a lookup in nameProgramPorts
    // instead.
    c.callOwner<VorgemerkteTasteHooks>(QStringLiteral("VorgemerkteTasteHooks"))
        .slot("speichern", &VorgemerkteTasteHooks::speichern)
        .slot("einrichten", &VorgemerkteTasteHooks::einrichten)
        .slot("seitenwechsel", &VorgemerkteTasteHooks::seitenwechsel);
}

// Not named here: the services the label dialog, the form designer and the address window get
// from their registration, and the employee rules' hooks, which the data module forwards to
// its own hooks named below.
void nameProgramPorts(core::PortCatalogue& c, const ProgramAssembly& program) {
    // The owners of a single call are included here, so a catalogue filled by this function needs
    // no extra nameCallOwners call. The groups that follow receive lookups instead of addresses,
    // because the program, its windows and the client's rules come and go while the catalogue
    // stays.
    nameCallOwners(c);
    using calendar::TerminFenster;
    // The lambda captures program by reference and reads it at each lookup, so the program object
    // must outlive the use of the catalogue. The reference stays good after this function returns,
    // since it refers to the caller's object and not to the parameter. ProgramAssembly declares
    // its own catalogue as its last member, so that one is destroyed before the members these
    // lambdas read.
    c.group<TerminFenster>(QStringLiteral("TerminFenster"),
                           [&program]() -> const TerminFenster* {
                               const TerminAssembly* t = program.termine();
                               // There may be no appointment module, for instance before the start
                               // has made one, and then the owner is null. With a module the
                               // windows' slots always exist, as modul() and fenster() are used
                               // without a test.
                               return t ? &t->modul().fenster() : nullptr;
                           })
        .slot("prepareDlgTermin", &TerminFenster::prepareDlgTermin)
        .slot("prepareDlgInfo", &TerminFenster::prepareDlgInfo)
        .slot("showDlgTermin", &TerminFenster::showDlgTermin)
        .slot("showDlgInfo", &TerminFenster::showDlgInfo)
        .slot("dlgTerminErledigt", &TerminFenster::dlgTerminErledigt)
        .slot("showFormTerminArten", &TerminFenster::showFormTerminArten);
    // Goes through the global DatenModul() and not through program.dataModule(), so this group
    // needs no capture. The accessor is asked twice in one lookup, first as the test and then for
    // the hooks; the result is null while there is no data module.
    c.group<core::DatenModulHooks>(
         QStringLiteral("DatenModulHooks"),
         []() -> core::DatenModulHooks* { return DatenModul() ? &DatenModul()->hooks() : nullptr; })
        .slot("belegArtName", &core::DatenModulHooks::belegArtName)
        .slot("showFormKalender", &core::DatenModulHooks::showFormKalender)
        .slot("openWiki", &core::DatenModulHooks::openWiki)
        .slot("birthdayList", &core::DatenModulHooks::birthdayList)
        .slot("phoneSnapshot", &core::DatenModulHooks::phoneSnapshot)
        .slot("updatePhoneIndex", &core::DatenModulHooks::updatePhoneIndex)
        .slot("eigeneDatenbankInList", &core::DatenModulHooks::eigeneDatenbankInList)
        .slot("showBarcodeSettings", &core::DatenModulHooks::showBarcodeSettings)
        .slot("checkLinks", &core::DatenModulHooks::checkLinks)
        .slot("clientTablesOpened", &core::DatenModulHooks::clientTablesOpened)
        .slot("clientTablesClosing", &core::DatenModulHooks::clientTablesClosing);

    // Here the owner is reached through a free function and has no null case, unlike the groups
    // that depend on a window, a module or a client.
    c.group<batch::RunnerHooks>(QStringLiteral("RunnerHooks"), [] { return &batch::runnerHooks(); })
        .slot("employeeExists", &batch::RunnerHooks::employeeExists)
        .slot("stopPrinting", &batch::RunnerHooks::stopPrinting)
        .slot("printIdle", &batch::RunnerHooks::printIdle);

    using shell::KeyPorts;
    // Only showLabelTime is excused, as part of an absent subsystem. The nested task structure is
    // not covered by this group: its slots are members of another type and get a group of their
    // own further down.
    c.group<KeyPorts>(QStringLiteral("KeyPorts"), [] { return &shell::keyPorts(); })
        .slot("printRunActive", &KeyPorts::printRunActive)
        .slot("printFileOutputOpen", &KeyPorts::printFileOutputOpen)
        .slot("printerPrinting", &KeyPorts::printerPrinting)
        .slot("setPrintGoOn", &KeyPorts::setPrintGoOn)
        .slot("etikettenDrucken", &KeyPorts::etikettenDrucken)
        .slot("freeDlgEtiketten", &KeyPorts::freeDlgEtiketten)
        .slot("datensatzMerken", &KeyPorts::datensatzMerken)
        .slot("themeRecord", &KeyPorts::themeRecord)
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
    using calendar::RecordLinkPorts;
    // The ports belong to the current RecordLinks object, which may be missing, and are handed out
    // as const. Of the four slots only freeTableName may stay empty; kind 69 is then named with a
    // fixed text instead of a table name.
    c.group<RecordLinkPorts>(QStringLiteral("RecordLinkPorts"),
                             []() -> const RecordLinkPorts* {
                                 calendar::RecordLinks* links = calendar::recordLinks();
                                 return links ? &links->ports() : nullptr;
                             })
        .slot("archiveWindowShown", &RecordLinkPorts::archiveWindowShown)
        .slot("vorgangText", &RecordLinkPorts::vorgangText)
        .slot("freeTableName", &RecordLinkPorts::freeTableName)
        .slot("listState", &RecordLinkPorts::listState);
    using Task = KeyPorts::NewTask;
    // The owner's name itself contains a dot, so a full hook name has two: "KeyPorts.task" and
    // "create" give "KeyPorts.task.create". Code that takes such a name apart must split at the
    // last dot. "DocumentPrinting.dunning" and "ERFensterDienste.archiv" are formed the same way.
    c.group<Task>(QStringLiteral("KeyPorts.task"), [] { return &shell::keyPorts().task; })
        .slot("create", &Task::create)
        .slot("fill", &Task::fill)
        .slot("drop", &Task::drop)
        .slot("show", &Task::show);

    using shipping::dpd::DpdPrintPorts;
    // These ports are reached without a client or a window, so the owner is there even when
    // nothing can be printed. Whether printing is possible depends on the slots and not on the
    // pointer, which is never null.
    c.group<DpdPrintPorts>(QStringLiteral("DpdPrintPorts"),
                           [] { return &shipping::dpd::dpdPrintPorts(); })
        .slot("bind", &DpdPrintPorts::bind)
        .slot("mayOpenForm", &DpdPrintPorts::mayOpenForm)
        .slot("printCurrentForm", &DpdPrintPorts::printCurrentForm)
        .slot("jobOpen", &DpdPrintPorts::jobOpen)
        .slot("runLabelJob", &DpdPrintPorts::runLabelJob)
        .slot("printList", &DpdPrintPorts::printList)
        .slot("setFax", &DpdPrintPorts::setFax);

    using shipping::dpd::DpdMailPorts;
    // available is an ordinary slot like the other two. Nothing in this group makes the others
    // depend on it, and none of the three is listed as optional, so all three need a provider.
    c.group<DpdMailPorts>(QStringLiteral("DpdMailPorts"),
                          [] { return &shipping::dpd::dpdMailPorts(); })
        .slot("available", &DpdMailPorts::available)
        .slot("documentAddress", &DpdMailPorts::documentAddress)
        .slot("startMail", &DpdMailPorts::startMail);

    using shipping::dpd::DpdCapturePorts;
    // The chain is written differently only because there is a single slot. adressInfoPruefen is
    // also a slot of TakeOverHooks, and each of the two has to be filled.
    c.group<DpdCapturePorts>(QStringLiteral("DpdCapturePorts"), [] {
         return &shipping::dpd::dpdCapturePorts();
     }).slot("adressInfoPruefen", &DpdCapturePorts::adressInfoPruefen);

    using shipping::dpd::DpdTerminalDialoge;
    // The three dialogs of the terminal are slots of one lasting object, so they can be put on
    // before any dialog is opened.
    c.group<DpdTerminalDialoge>(QStringLiteral("DpdTerminalDialoge"),
                                [] { return &shipping::dpd::dpdTerminalDialoge(); })
        .slot("versender", &DpdTerminalDialoge::versender)
        .slot("paket", &DpdTerminalDialoge::paket)
        .slot("mail", &DpdTerminalDialoge::mail);

    using shipping::ups::UpsBuchungPorts;
    // belegBuchen appears here for the third time, after Speichern and WeiterfuehrungHooks. The
    // member pointer names the type, so a mix-up between the three would not go unnoticed by the
    // compiler as long as the types differ.
    c.group<UpsBuchungPorts>(QStringLiteral("UpsBuchungPorts"),
                             [] { return &shipping::ups::upsBuchungPorts(); })
        .slot("belegFinden", &UpsBuchungPorts::belegFinden)
        .slot("belegBuchen", &UpsBuchungPorts::belegBuchen)
        .slot("versandMail", &UpsBuchungPorts::versandMail);

    using shipping::ups::UpsVersandPorts;
    // A separate object from the booking ports above, with its own function to reach it. Mail
    // slots exist in both, versandMail there and belegMail here, and each needs its provider.
    c.group<UpsVersandPorts>(QStringLiteral("UpsVersandPorts"),
                             [] { return &shipping::ups::upsVersandPorts(); })
        .slot("versandErfassen", &UpsVersandPorts::versandErfassen)
        .slot("mailAngeboten", &UpsVersandPorts::mailAngeboten)
        .slot("belegMail", &UpsVersandPorts::belegMail);

    using accounting::views::AdressStandPorts;
    // installedAdressStand() may give nothing, and then the whole group has no owner.
    // mayOpenDialog may be empty because that dialog is made anew for each call; mayOpenRunner has
    // no such entry and must be filled.
    c.group<AdressStandPorts>(QStringLiteral("AdressStandPorts"),
                              []() -> AdressStandPorts* {
                                  accounting::views::AdressStand* s = installedAdressStand();
                                  return s ? &s->ports() : nullptr;
                              })
        .slot("mayOpenDialog", &AdressStandPorts::mayOpenDialog)
        .slot("mayOpenRunner", &AdressStandPorts::mayOpenRunner)
        .slot("zeigen", &AdressStandPorts::zeigen)
        .slot("kontoauszugModus", &AdressStandPorts::kontoauszugModus)
        .slot("druckDialog", &AdressStandPorts::druckDialog)
        .slot("drucken", &AdressStandPorts::drucken)
        .slot("showDPDPakete", &AdressStandPorts::showDPDPakete);

    using Dunning = printforms::DocumentPrinting::DunningValues;
    // The values belong to the printing object of the installed rules. The same object also
    // carries ImportPorts and FormPorts, so these three owners appear and disappear together when
    // that object does.
    c.group<Dunning>(QStringLiteral("DocumentPrinting.dunning"),
                     []() -> const Dunning* {
                         // The printing pointer is read from the installed rules in each lookup
                         // and tested before use. A pointer kept from an earlier client would
                         // refer to rules that have been taken off when its tables closed.
                         printforms::DocumentPrinting* p = installedRules().printing;
                         return p ? &p->dunningValues() : nullptr;
                     })
        .slot("dunningDate", &Dunning::dunningDate)
        .slot("openAmount", &Dunning::openAmount)
        .slot("netDate", &Dunning::netDate)
        .slot("special", &Dunning::special)
        .slot("table", &Dunning::table);

    using addresses::AddressHooks;
    // Each of the rule groups tests its own pointer from installedRules(), here addresses, and
    // makes no assumption from another one being set. A lookup made while no client's rules are on
    // therefore ends in nullptr and not in a call on a missing object.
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
        .slot("belegArtikelTextVergessen", &AddressHooks::belegArtikelTextVergessen)
        .slot("editorShowing", &AddressHooks::editorShowing)
        .slot("einkaufsverbaendeLaden", &AddressHooks::einkaufsverbaendeLaden)
        .slot("datensatzMerken", &AddressHooks::datensatzMerken)
        .slot("mark", &AddressHooks::mark);

    using articles::ArticleHooks;
    // runnerMayOpen is the one optional slot of the eleven; left empty, the runner's window may
    // open. datensatzMerken is also named in KeyPorts and AddressHooks, so remembering a record
    // takes three providers, one for each owner.
    c.group<ArticleHooks>(QStringLiteral("ArticleHooks"),
                          []() -> ArticleHooks* {
                              articles::ArticleRules* r = installedRules().articles;
                              return r ? &r->hooks() : nullptr;
                          })
        .slot("editor", &ArticleHooks::editor)
        .slot("listExists", &ArticleHooks::listExists)
        .slot("listIndexChoice", &ArticleHooks::listIndexChoice)
        .slot("listPageIndex", &ArticleHooks::listPageIndex)
        .slot("datensatzMerken", &ArticleHooks::datensatzMerken)
        .slot("runnerMayOpen", &ArticleHooks::runnerMayOpen)
        .slot("refreshFileIndicator", &ArticleHooks::refreshFileIndicator)
        .slot("checkLinks", &ArticleHooks::checkLinks)
        .slot("moveLinks", &ArticleHooks::moveLinks)
        .slot("gemerkterArtikel", &ArticleHooks::gemerkterArtikel)
        .slot("scannerPruefen", &ArticleHooks::scannerPruefen);

    using documents::BelegHooks;
    // Two of the twelve slots may be empty, for different reasons: listeAnforderungVerwerfen is
    // guarded by listeVorhanden, and adresseBelegeOnline waits for a subsystem. That leaves ten to
    // fill.
    c.group<BelegHooks>(QStringLiteral("BelegHooks"),
                        []() -> BelegHooks* {
                            documents::DocumentModule* d = installedRules().documents;
                            return d ? &d->hooks() : nullptr;
                        })
        .slot("editorSichtbar", &BelegHooks::editorSichtbar)
        .slot("editorBelegdatum", &BelegHooks::editorBelegdatum)
        .slot("editorGueltigBis", &BelegHooks::editorGueltigBis)
        .slot("editorEinrichten", &BelegHooks::editorEinrichten)
        .slot("listeVorhanden", &BelegHooks::listeVorhanden)
        .slot("listeGruppeWaehlen", &BelegHooks::listeGruppeWaehlen)
        .slot("listeAnforderungVerwerfen", &BelegHooks::listeAnforderungVerwerfen)
        .slot("positionenStatusAbgleichen", &BelegHooks::positionenStatusAbgleichen)
        .slot("setBelegStatus", &BelegHooks::setBelegStatus)
        .slot("checkBelegFelder", &BelegHooks::checkBelegFelder)
        .slot("dateiLinksZurueck", &BelegHooks::dateiLinksZurueck)
        .slot("adresseBelegeOnline", &BelegHooks::adresseBelegeOnline);

    using accounting::records::OPPorts;
    using accounting::records::RechnungEingangPort;
    // This port is a member inside the ports of the open-item rules, so its address exists only
    // while those rules do. It is named as an owner of its own because slots are given as member
    // pointers of one type, and OPPorts cannot name the members of a structure nested in it.
    c.group<RechnungEingangPort>(QStringLiteral("RechnungEingangPort"),
                                 []() -> const RechnungEingangPort* {
                                     accounting::records::OPRegeln* r = installedRules().openItems;
                                     // The test is on the rules, not on the port: taking the
                                     // address of a member through a null pointer would be
                                     // undefined and could not be tested afterwards.
                                     return r ? &r->ports().rechnungEingang : nullptr;
                                 })
        .slot("offen", &RechnungEingangPort::offen)
        .slot("bearbeitet", &RechnungEingangPort::bearbeitet)
        .slot("datumText", &RechnungEingangPort::datumText)
        .slot("fokus", &RechnungEingangPort::fokus);
    using accounting::payables::ArchivPort;
    using accounting::payables::ERFensterDienste;
    // The services are reached directly and are never null. materialBuchen belongs to the absent
    // Produktion, so it may be empty although the other six slots are not excused.
    c.group<ERFensterDienste>(QStringLiteral("ERFensterDienste"),
                              [] { return &accounting::payables::erFensterDienste(); })
        .slot("regeln", &ERFensterDienste::regeln)
        .slot("gemerkteAdresse", &ERFensterDienste::gemerkteAdresse)
        .slot("gutschriftBuchen", &ERFensterDienste::gutschriftBuchen)
        .slot("materialBuchen", &ERFensterDienste::materialBuchen)
        .slot("archivStand", &ERFensterDienste::archivStand)
        .slot("scanOrdner", &ERFensterDienste::scanOrdner)
        .slot("scanOrdnerZeigen", &ERFensterDienste::scanOrdnerZeigen);
    // The archive port lies inside the services object of the previous group and is looked up
    // through it each time. Its three slots would be missing from the catalogue without this
    // second group, since the previous one lists only direct members.
    c.group<ArchivPort>(QStringLiteral("ERFensterDienste.archiv"),
                        [] { return &accounting::payables::erFensterDienste().archiv; })
        .slot("dateiAblegen", &ArchivPort::dateiAblegen)
        .slot("eintraege", &ArchivPort::eintraege)
        .slot("dateienOeffnen", &ArchivPort::dateienOeffnen);
    // Only the slot that lies directly in OPPorts is named here. The nested rechnungEingang has
    // its own group above and uses the same rules object, so both groups are null at the same
    // time.
    c.group<OPPorts>(QStringLiteral("OPPorts"), []() -> const OPPorts* {
         accounting::records::OPRegeln* r = installedRules().openItems;
         return r ? &r->ports() : nullptr;
     }).slot("zahlungDatum", &OPPorts::zahlungDatum);

    using accounting::DebKtoPoolPorts;
    // These ports are found through the document module's booking services, because there is no
    // direct accessor for them in this lookup. The way has several steps that can fail, and each
    // of them has to end in nullptr.
    c.group<DebKtoPoolPorts>(
         QStringLiteral("DebKtoPoolPorts"),
         []() -> const DebKtoPoolPorts* {
             documents::DocumentModule* d = installedRules().documents;
             // The cast gives null in two cases that need no extra test: when the fibu pointer is
             // itself null, and when it points to an implementation other than FibuDienste. Only
             // the document module is tested by hand, because it is dereferenced to reach the
             // pointer.
             const auto* fibu =
                 d ? dynamic_cast<const accounting::FibuDienste*>(d->buchungsDienste().fibu)
                   : nullptr;
             return fibu ? &fibu->debKtoPool() : nullptr;
         })
        .slot("SammelKontoSuchen", &DebKtoPoolPorts::SammelKontoSuchen)
        .slot("ShowDebKtoPool", &DebKtoPoolPorts::ShowDebKtoPool);
    using GutschriftPorts = accounting::FibuDienste::GutschriftPorts;
    // Takes the same path as the group above, down to the cast, and ends in another structure of
    // the same FibuDienste object. A change to how that object is reached has to be made in both
    // lookups.
    c.group<GutschriftPorts>(QStringLiteral("GutschriftPorts"), []() -> const GutschriftPorts* {
         documents::DocumentModule* d = installedRules().documents;
         const auto* fibu =
             d ? dynamic_cast<const accounting::FibuDienste*>(d->buchungsDienste().fibu) : nullptr;
         return fibu ? &fibu->gutschriftPorts() : nullptr;
     }).slot("postenWaehlen", &GutschriftPorts::postenWaehlen);
    using accounting::openitems::OffenePostenHooks;
    // The event object is installed separately from the rules, so it has its own accessor and its
    // own null case. gutschriftBuchen is also a slot of ERFensterDienste; the two are filled
    // independently.
    c.group<OffenePostenHooks>(QStringLiteral("OffenePostenHooks"),
                               []() -> const OffenePostenHooks* {
                                   auto* e = installedOffenePostenEreignisse();
                                   return e ? &e->hooks() : nullptr;
                               })
        .slot("setZahlungenRange", &OffenePostenHooks::setZahlungenRange)
        .slot("gutschriftBuchen", &OffenePostenHooks::gutschriftBuchen);

    using documents::BuchungsDienste;
    // Only adressInfoBuchen is named as a slot. The fibu member of the same structure is a plain
    // pointer to a service, used by the two lookups above, and is not a hook in the catalogue.
    c.group<BuchungsDienste>(QStringLiteral("BuchungsDienste"), []() -> BuchungsDienste* {
         documents::DocumentModule* d = installedRules().documents;
         return d ? &d->buchungsDienste() : nullptr;
     }).slot("adressInfoBuchen", &BuchungsDienste::adressInfoBuchen);

    using batch::PeriodDialogHooks;
    // The hooks are reached through a free function and not through the dialog, so the slot can be
    // filled before a period dialog exists.
    c.group<PeriodDialogHooks>(QStringLiteral("PeriodDialogHooks"), [] {
         return &batch::periodDialogHooks();
     }).slot("chooseEmployee", &PeriodDialogHooks::chooseEmployee);
    using batch::ClientSettingJobHooks;
    // Three slots for the client setting jobs, none of them excused. The owner does not depend on
    // an open client, so a non-null pointer says nothing about whether a client is there.
    c.group<ClientSettingJobHooks>(QStringLiteral("ClientSettingJobHooks"),
                                   [] { return &batch::clientSettingJobHooks(); })
        .slot("doppeltSchluessel", &ClientSettingJobHooks::doppeltSchluessel)
        .slot("setZahlungenFilterAktiv", &ClientSettingJobHooks::setZahlungenFilterAktiv)
        .slot("zahlungenZumOPFiltern", &ClientSettingJobHooks::zahlungenZumOPFiltern);
    using batch::AddressReferenceHooks;
    // moveLinks is also a slot of ArticleHooks. This one serves the address references, and
    // filling the article's slot has no effect here.
    c.group<AddressReferenceHooks>(QStringLiteral("AddressReferenceHooks"),
                                   [] { return &batch::addressReferenceHooks(); })
        .slot("moveLinks", &AddressReferenceHooks::moveLinks);
    using calendar::tasks::TaskRuleHooks;
    // The task rules may not be installed, which gives a null owner. linkText is named here and
    // again in TaskServices, so the rules and the task windows each need their own provider for
    // it.
    c.group<TaskRuleHooks>(QStringLiteral("TaskRuleHooks"),
                           []() -> TaskRuleHooks* {
                               calendar::tasks::TaskRules* r = installedTaskRules();
                               return r ? &r->hooks() : nullptr;
                           })
        .slot("groupRecount", &TaskRuleHooks::groupRecount)
        .slot("processDeadline", &TaskRuleHooks::processDeadline)
        .slot("inventoryRefresh", &TaskRuleHooks::inventoryRefresh)
        .slot("linkText", &TaskRuleHooks::linkText)
        .slot("verweisText", &TaskRuleHooks::verweisText)
        .slot("deskShowsFollowUps", &TaskRuleHooks::deskShowsFollowUps);
    using calendar::tasks::TaskOperationHooks;
    // Eleven slots, three of them optional: startProgram, openPath and openBrowser are test seams
    // and fall back to the desktop or a detached start when empty. A test can therefore replace
    // just these three and leave the other eight as the program sets them.
    c.group<TaskOperationHooks>(QStringLiteral("TaskOperationHooks"),
                                []() -> TaskOperationHooks* {
                                    calendar::tasks::TaskOperations* o = installedTaskOperations();
                                    return o ? &o->hooks() : nullptr;
                                })
        .slot("datensatzKontext", &TaskOperationHooks::datensatzKontext)
        .slot("choiceFree", &TaskOperationHooks::choiceFree)
        .slot("choose", &TaskOperationHooks::choose)
        .slot("groupName", &TaskOperationHooks::groupName)
        .slot("stopWatchDialog", &TaskOperationHooks::stopWatchDialog)
        .slot("adresseText", &TaskOperationHooks::adresseText)
        .slot("createEditor", &TaskOperationHooks::createEditor)
        .slot("showEditor", &TaskOperationHooks::showEditor)
        .slot("startProgram", &TaskOperationHooks::startProgram)
        .slot("openPath", &TaskOperationHooks::openPath)
        .slot("openBrowser", &TaskOperationHooks::openBrowser);
    using shell::tasks::TaskServices;
    // Of the twenty-three slots only createGroup may be empty, because the groups are read afresh
    // from the task table after a change. If that rereading were dropped, a new group would no
    // longer be listed and the exemption in optionalPorts() would be wrong.
    c.group<TaskServices>(QStringLiteral("TaskServices"),
                          [] { return &shell::tasks::taskServices(); })
        .slot("createDialog", &TaskServices::createDialog)
        .slot("showDialog", &TaskServices::showDialog)
        .slot("complete", &TaskServices::complete)
        .slot("postpone", &TaskServices::postpone)
        .slot("stopWatch", &TaskServices::stopWatch)
        .slot("markRead", &TaskServices::markRead)
        .slot("createGroup", &TaskServices::createGroup)
        .slot("groupName", &TaskServices::groupName)
        .slot("updateGroupOrder", &TaskServices::updateGroupOrder)
        .slot("linkText", &TaskServices::linkText)
        .slot("followLink", &TaskServices::followLink)
        .slot("showCalendar", &TaskServices::showCalendar)
        .slot("openAddress", &TaskServices::openAddress)
        .slot("openDocument", &TaskServices::openDocument)
        .slot("openKnowledgeBase", &TaskServices::openKnowledgeBase)
        .slot("openInventory", &TaskServices::openInventory)
        .slot("openProcess", &TaskServices::openProcess)
        .slot("remember", &TaskServices::remember)
        .slot("rememberedText", &TaskServices::rememberedText)
        .slot("linkToRemembered", &TaskServices::linkToRemembered)
        .slot("printList", &TaskServices::printList)
        .slot("birthdayList", &TaskServices::birthdayList)
        .slot("inventoryModule", &TaskServices::inventoryModule);

    // Takes no program argument, since the editor is reached through beleg::formBeleg(). The
    // editor's groups are named even when no editor exists yet; their lookups then give nullptr.
    nameEditorPorts(c);

    // From here on, most lookups leave the pointer type to be deduced, with const auto written as
    // the result type. The const is deliberate in effect: the catalogue can look at the slots but
    // not change them. Both slot names also occur in AddressHooks, and each pair is filled
    // separately.
    c.group<addresses::ContactPersonHooks>(
         QStringLiteral("ContactPersonHooks"), []() -> const auto* {
             auto* r = installedRules().contacts;
             return r ? &r->hooks() : nullptr;
         })
        .slot("postGeburtstag", &addresses::ContactPersonHooks::postGeburtstag)
        .slot("geburtstageSchliessen", &addresses::ContactPersonHooks::geburtstageSchliessen);
    // designerVisible may be empty, and then no designer filter applies. The two others need a
    // provider; checkLinks is a slot of six owners in this function, and each has its own member
    // to fill.
    c.group<printforms::FormulareHooks>(
         QStringLiteral("FormulareHooks"), []() -> const auto* {
             auto* r = installedRules().formulare;
             return r ? &r->hooks() : nullptr;
         })
        .slot("checkLinks", &printforms::FormulareHooks::checkLinks)
        .slot("datensatzArtName", &printforms::FormulareHooks::datensatzArtName)
        .slot("designerVisible", &printforms::FormulareHooks::designerVisible);
    // The druck and druckJobs pointers of the installed rules are two different objects with
    // separate hooks. This group tests only druck, and the next one only druckJobs.
    c.group<printforms::DruckHooks>(
         QStringLiteral("DruckHooks"), []() -> const auto* {
             auto* r = installedRules().druck;
             return r ? &r->hooks() : nullptr;
         })
        .slot("checkLinks", &printforms::DruckHooks::checkLinks);
    // datensatzArtName is also a slot of FormulareHooks. If only one of them were filled, the
    // forms and the print jobs would differ in whether they can name a kind of record.
    c.group<printforms::DruckJobHooks>(
         QStringLiteral("DruckJobHooks"), []() -> const auto* {
             auto* r = installedRules().druckJobs;
             return r ? &r->hooks() : nullptr;
         })
        .slot("datensatzArtName", &printforms::DruckJobHooks::datensatzArtName)
        .slot("kuvertixAktionText", &printforms::DruckJobHooks::kuvertixAktionText)
        .slot("benutzerName", &printforms::DruckJobHooks::benutzerName);
    // Five of the eleven slots may be empty: runLine, target and addressLookup are set by the
    // import body for each run, and matchCode and reportError have a default there. The program
    // has to fill the other six: recordKindName, addressNumberRange, choose, mayChoose,
    // debugMessage and progress.
    c.group<printforms::ImportPorts>(
         QStringLiteral("ImportPorts"), []() -> const auto* {
             auto* r = installedRules().printing;
             return r ? &r->importPorts() : nullptr;
         })
        .slot("runLine", &printforms::ImportPorts::runLine)
        .slot("target", &printforms::ImportPorts::target)
        .slot("addressLookup", &printforms::ImportPorts::addressLookup)
        .slot("recordKindName", &printforms::ImportPorts::recordKindName)
        .slot("addressNumberRange", &printforms::ImportPorts::addressNumberRange)
        .slot("matchCode", &printforms::ImportPorts::matchCode)
        .slot("choose", &printforms::ImportPorts::choose)
        .slot("mayChoose", &printforms::ImportPorts::mayChoose)
        .slot("reportError", &printforms::ImportPorts::reportError)
        .slot("debugMessage", &printforms::ImportPorts::debugMessage)
        .slot("progress", &printforms::ImportPorts::progress);
    // Seven of the nine slots are optional, as each run brings its own values, conditions, text,
    // graphics, tables, output and calculations. Only modules and progress are left for the
    // program to fill. ImportPorts has a progress slot too, on the same printing object but in
    // another structure.
    c.group<printforms::FormPorts>(
         QStringLiteral("FormPorts"), []() -> const auto* {
             auto* r = installedRules().printing;
             return r ? &r->ports() : nullptr;
         })
        .slot("values", &printforms::FormPorts::values)
        .slot("conditions", &printforms::FormPorts::conditions)
        .slot("text", &printforms::FormPorts::text)
        .slot("graphics", &printforms::FormPorts::graphics)
        .slot("modules", &printforms::FormPorts::modules)
        .slot("tables", &printforms::FormPorts::tables)
        .slot("output", &printforms::FormPorts::output)
        .slot("progress", &printforms::FormPorts::progress)
        .slot("calculations", &printforms::FormPorts::calculations);
    // Goes one step further than BelegHooks: from the document module to its position rules and on
    // to their hooks. Only the module can be missing, so one test covers the whole way.
    c.group<documents::PositionHooks>(
         QStringLiteral("PositionHooks"), []() -> const auto* {
             auto* r = installedRules().documents;
             return r ? &r->positionRegeln().hooks() : nullptr;
         })
        .slot("editorVorhanden", &documents::PositionHooks::editorVorhanden)
        .slot("kurzbezeichnungFokus", &documents::PositionHooks::kurzbezeichnungFokus)
        .slot("reservierungAnpassen", &documents::PositionHooks::reservierungAnpassen)
        .slot("reservierungBuchen", &documents::PositionHooks::reservierungBuchen)
        .slot("reservierungFaktor", &documents::PositionHooks::reservierungFaktor)
        .slot("positionTextZeilenLaden", &documents::PositionHooks::positionTextZeilenLaden)
        .slot("positionTextZeilenSpeichern", &documents::PositionHooks::positionTextZeilenSpeichern)
        .slot("auftragTextUebernehmen", &documents::PositionHooks::auftragTextUebernehmen)
        .slot("auftragInBearbeitung", &documents::PositionHooks::auftragInBearbeitung)
        .slot("auftragSpeichern", &documents::PositionHooks::auftragSpeichern)
        .slot("auftragSchluessel", &documents::PositionHooks::auftragSchluessel)
        .slot("auftragVerwerfen", &documents::PositionHooks::auftragVerwerfen)
        .slot("positionAuftragLoeschen", &documents::PositionHooks::positionAuftragLoeschen)
        .slot("vorkalkulationLoeschen", &documents::PositionHooks::vorkalkulationLoeschen);
    // Uses installedArticleRules() and its sets member, not installedRules() like the groups
    // before it. Both slots are set by the element list window only while it exists, so even with
    // the rules on they are normally empty when no such window is there.
    c.group<articles::ElementListHooks>(QStringLiteral("ElementListHooks"),
                                        []() -> const articles::ElementListHooks* {
                                            articles::SetRules* s = installedArticleRules().sets;
                                            return s ? &s->list() : nullptr;
                                        })
        .slot("shown", &articles::ElementListHooks::shown)
        .slot("druck", &articles::ElementListHooks::druck);
    // Two things can be missing here, the data module and its client rules, and both are tested
    // before the hooks are touched. Three of the four names, eigeneDatenbankInList,
    // showBarcodeSettings and checkLinks, are also slots of DatenModulHooks; currencyDecimals
    // exists only here.
    c.group<core::ClientRuleHooks>(QStringLiteral("ClientRuleHooks"),
                                   []() -> const core::ClientRuleHooks* {
                                       core::ClientRules* r =
                                           DatenModul() ? DatenModul()->clientRules() : nullptr;
                                       return r ? &r->hooks() : nullptr;
                                   })
        .slot("eigeneDatenbankInList", &core::ClientRuleHooks::eigeneDatenbankInList)
        .slot("showBarcodeSettings", &core::ClientRuleHooks::showBarcodeSettings)
        .slot("checkLinks", &core::ClientRuleHooks::checkLinks)
        .slot("currencyDecimals", &core::ClientRuleHooks::currencyDecimals);
    // Reached through the program's window wiring and so bound to the program object by reference.
    // Before the wiring is made, wiring() is null and the lookup ends there.
    c.group<shell::ListRuleHooks>(
         QStringLiteral("ListRuleHooks"),
         [&program]() -> const shell::ListRuleHooks* {
             // Two tests in a row: the first avoids a call on a missing wiring, the second in the
             // next step handles a wiring that has no list rules. Leaving out either would
             // dereference a null pointer during the start.
             shell::ListRules* r = program.wiring() ? program.wiring()->listRules() : nullptr;
             return r ? &r->hooks() : nullptr;
         })
        .slot("checkLinks", &shell::ListRuleHooks::checkLinks)
        .slot("projektDatumTexte", &shell::ListRuleHooks::projektDatumTexte)
        .slot("kostAvgLoeschen", &shell::ListRuleHooks::kostAvgLoeschen);
    // The session belongs to the main window, so its hooks have no owner until the window has been
    // made and has a session. Every slot named here is expected to be filled, since none appears
    // in the lists at the top.
    c.group<shell::SessionHooks>(
         QStringLiteral("SessionHooks"),
         [&program]() -> const shell::SessionHooks* {
             shell::Session* s = program.mainForm() ? program.mainForm()->session() : nullptr;
             return s ? &s->hooks() : nullptr;
         })
        .slot("loginDialog", &shell::SessionHooks::loginDialog)
        .slot("passwordChange", &shell::SessionHooks::passwordChange)
        .slot("setEinstellungen", &shell::SessionHooks::setEinstellungen)
        .slot("setMandantFarbe", &shell::SessionHooks::setMandantFarbe)
        .slot("clientList", &shell::SessionHooks::clientList)
        .slot("employeeList", &shell::SessionHooks::employeeList)
        .slot("enableSessionControls", &shell::SessionHooks::enableSessionControls)
        .slot("showEmployeeName", &shell::SessionHooks::showEmployeeName)
        .slot("applyRights", &shell::SessionHooks::applyRights)
        .slot("showCurrentMandant", &shell::SessionHooks::showCurrentMandant)
        .slot("freeClientModules", &shell::SessionHooks::freeClientModules)
        .slot("openClientModules", &shell::SessionHooks::openClientModules)
        .slot("clearExternMenu", &shell::SessionHooks::clearExternMenu)
        .slot("birthdayGreeting", &shell::SessionHooks::birthdayGreeting)
        .slot("loginNotices", &shell::SessionHooks::loginNotices)
        .slot("showImportMenu", &shell::SessionHooks::showImportMenu)
        .slot("bookInventur", &shell::SessionHooks::bookInventur)
        .slot("clientChosen", &shell::SessionHooks::clientChosen);
    // These slots accompany the first activation of the main window, so they have to be filled
    // before that activation runs. Naming them here changes nothing about the order in which they
    // are called, and the order of the lines carries no promise about it.
    c.group<shell::FirstActivationHooks>(
         QStringLiteral("FirstActivationHooks"),
         [&program]() -> const shell::FirstActivationHooks* {
             // The pointer is const, so the lookup uses the const hooks() of the activation. Both
             // the window and its activation object can be missing and are tested one after the
             // other.
             const shell::FirstActivation* a =
                 program.mainForm() ? program.mainForm()->activation() : nullptr;
             return a ? &a->hooks() : nullptr;
         })
        .slot("datenbankInstallation", &shell::FirstActivationHooks::datenbankInstallation)
        .slot("loadExternMenu", &shell::FirstActivationHooks::loadExternMenu)
        .slot("dataModuleComplete", &shell::FirstActivationHooks::dataModuleComplete)
        .slot("checkDatabaseVersion", &shell::FirstActivationHooks::checkDatabaseVersion)
        .slot("wartung", &shell::FirstActivationHooks::wartung)
        .slot("showMaintenance", &shell::FirstActivationHooks::showMaintenance)
        .slot("initDone", &shell::FirstActivationHooks::initDone)
        .slot("quickSetupOffered", &shell::FirstActivationHooks::quickSetupOffered)
        .slot("runQuickSetup", &shell::FirstActivationHooks::runQuickSetup)
        .slot("writeInit", &shell::FirstActivationHooks::writeInit)
        .slot("checkTables", &shell::FirstActivationHooks::checkTables)
        .slot("terminal", &shell::FirstActivationHooks::terminal)
        .slot("runTerminal", &shell::FirstActivationHooks::runTerminal)
        .slot("debugParameters", &shell::FirstActivationHooks::debugParameters)
        .slot("login", &shell::FirstActivationHooks::login)
        .slot("nachAnmeldung", &shell::FirstActivationHooks::nachAnmeldung)
        .slot("afterLogin", &shell::FirstActivationHooks::afterLogin)
        .slot("ready", &shell::FirstActivationHooks::ready);
    // Needs only one test: keys() is used as an object that the main window always has, unlike the
    // session and the activation, which are handed out as pointers.
    c.group<shell::MainWindowKeyHooks>(
         QStringLiteral("MainWindowKeyHooks"),
         [&program]() -> const shell::MainWindowKeyHooks* {
             return program.mainForm() ? &program.mainForm()->keys().hooks() : nullptr;
         })
        .slot("quickSearch", &shell::MainWindowKeyHooks::quickSearch)
        .slot("suchTextLeer", &shell::MainWindowKeyHooks::suchTextLeer)
        .slot("naechsterTreffer", &shell::MainWindowKeyHooks::naechsterTreffer)
        .slot("mandantWaehlen", &shell::MainWindowKeyHooks::mandantWaehlen);
    // The last two calls need no program argument, as their owners are reached through free
    // functions. A new group for these parts belongs in the helpers; a group that has to read the
    // program object belongs in this function, where program can be captured.
    nameZeiterfassungPorts(c);
    nameTerminalPorts(c);
}

}  // namespace vx::app
