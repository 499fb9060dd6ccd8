/*
 * Joins the order module to the document editor, the position rules, the order-material window and
 * the address windows. These callers hold closures that look the module up when they run, so a run
 * without it gets empty results or no action. installAuftragPositionHooks also sets ports on the
 * module itself, which let it reach back to the visible editor; these are set just once, if the
 * module exists at that moment. registerAuftragParts adds the menu commands and an editor
 * extension that fills the ports of the editor's order page.
 */
#include "apps/velmarix/AuftragWiring.h"

#include "addresses/forms/MassOeffner.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/Kontext.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/PositionRegeln.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "printforms/FormulareRules.h"
#include "production/measures/forms/TFormAdresseMasse.h"
#include "production/measures/forms/TFormMassDruckFormat.h"
#include "production/measures/forms/TFormMasse.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "production/orders/forms/TDlgMaterialMenge.h"
#include "production/orders/forms/TFormAuftragsTypen.h"
#include "worktime/entries/forms/TFormAuftragMaterial.h"

#include <QApplication>
#include <QLabel>

namespace vx::app {

namespace {

// The editor shown now, whose memo and page belong to the current position.
TFormBeleg* sichtbarerEditor() {
    // An editor that exists but is hidden counts as none, so the memo is neither read from it nor
    // reloaded into it.
    TFormBeleg* e = beleg::formBeleg();
    return e && e->isVisible() ? e : nullptr;
}

// The print-form rules of the open client filter the central form table to document forms.
production::FormulareFilter formulareFilter() {
    production::FormulareFilter f;
    f.dokumentFormulare = [] {
        printforms::FormulareRules* r = installedRules().formulare;
        TDatenModul* dm = DatenModul();
        if (!r || !dm || !dm->TFormulare)
            return;
        // The selection is set before the filter is switched on, so that the filter works with the
        // new values.
        r->auswahl() = {1, 0, 0};
        dm->TFormulare->setFiltered(true);
    };
    f.zuruecksetzen = [] {
        if (printforms::FormulareRules* r = installedRules().formulare)
            r->ResetFormulareFilter();
    };
    return f;
}

}  // namespace

void installAuftragPositionHooks(documents::PositionHooks& hooks, TDatenModul& dm) {
    // Without the module its own ports stay unset, while the hooks further down are installed in
    // either case and check for it themselves.
    if (production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm)) {
        a->ports.editorSichtbar = [] { return sichtbarerEditor() != nullptr; };
        a->ports.memoNeuLaden = [] {
            if (TFormBeleg* e = sichtbarerEditor())
                e->auftragSeite().LoadAuftragMemo();
        };
        // The label is searched by its object name on each call, so an editor without it is
        // skipped; renaming the label would silently stop the text.
        a->ports.kalkulationText = [](const QString& text) {
            if (TFormBeleg* e = sichtbarerEditor())
                if (auto* label = e->findChild<QLabel*>(QStringLiteral("StaticTextKalkulation")))
                    label->setText(text);
        };
        // After the position rules, which the client's rules installed just before.
        if (dm.TBelegPositionen)
            a->installPositionDelete(*dm.TBelegPositionen);
        a->ports.mengeFragen = [](db::Table& material) {
            return production::MaterialMengeFragen(material, QApplication::activeWindow());
        };
    }
    // The rules call these in the order edition only, where the module exists.
    const auto modul = [&dm] { return production::DatenModulAuftrag(dm); };
    // The text is taken from the page of the visible editor, together with the part it belongs to.
    // Without a module, an editor or a memoText function, nothing is saved.
    hooks.auftragTextUebernehmen = [modul] {
        TFormBeleg* e = sichtbarerEditor();
        if (production::TDatenModulAuftrag* a = modul(); a && e && e->auftragSeite().memoText)
            a->SaveMemoAuftrag(e->auftragSeite().memoText(), e->auftragSeite().teil());
    };
    hooks.auftragInBearbeitung = [modul] {
        production::TDatenModulAuftrag* a = modul();
        return a && a->AuftragInBearbeitung();
    };
    // A failed post comes back as its message instead of an exception; an empty result means
    // success, and also that there was no module to save. Exceptions not derived from
    // std::exception still pass through.
    hooks.auftragSpeichern = [modul]() -> std::optional<QString> {
        try {
            if (production::TDatenModulAuftrag* a = modul())
                a->TAuftraege->post();
        } catch (const std::exception& ex) {
            return QString::fromUtf8(ex.what());
        }
        return std::nullopt;
    };
    // Joins the three key fields in a fixed order: group 2, document 1045 and barcode 3 give
    // "2:1045:3". Without a module the key is an empty string.
    hooks.auftragSchluessel = [modul] {
        QStringList teile;
        if (production::TDatenModulAuftrag* a = modul())
            for (const char* f : {"BelegGruppeID", "BelegID", "Barcode"})
                teile << a->TAuftraege->fieldByName(f).asString();
        return teile.join(QLatin1Char(':'));
    };
    // The cancel is reached just while an order is being edited, so a call at another time leaves
    // the table alone.
    hooks.auftragVerwerfen = [modul] {
        if (production::TDatenModulAuftrag* a = modul(); a && a->AuftragInBearbeitung())
            a->TAuftraege->cancel();
    };
    hooks.positionAuftragLoeschen = [modul](db::Table& position) {
        if (production::TDatenModulAuftrag* a = modul())
            a->DeletePositionAuftrag(position);
    };
}

worktime::AuftragMaterialDienste auftragMaterialDienste(TDatenModul& dm) {
    worktime::AuftragMaterialDienste d;
    // Without the module the services are returned unfilled, dialogBereit included, so the window
    // can tell that there is nothing to call.
    if (!production::DatenModulAuftrag(dm))
        return d;
    // Withdrawing needs no dialog of its own; adding a line waits for the material dialog.
    d.dialogBereit = [] { return true; };
    d.mengeAendern = [&dm](db::Table& material) {
        // A material line with no BelegID belongs to no document yet and is left out of the
        // quantity entry.
        if (production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm);
            a && !material.fieldByName("BelegID").isNull())
            a->EnterMaterialMenge(material, true);
    };
    // Books the given quantity rather than one read here from the line, so the caller decides how
    // much goes back.
    d.zurueckbuchen = [&dm](db::Table& material, double menge) {
        if (production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm))
            a->BookMaterialMenge(material, true, true, menge);
    };
    return d;
}

void registerAuftragParts(ui::Catalogue& c) {
    // The data module is fetched at the click, not at registration, because the command is
    // registered once and has to work with whatever is open later.
    c.addCommand(QStringLiteral("AuftragsTypen1"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (production::TDatenModulAuftrag* a = dm ? production::DatenModulAuftrag(*dm) : nullptr)
            production::ShowAuftragsTypen(*a, formulareFilter(), origin, false);
    });
    c.addCommand(QStringLiteral("Konfektionsgren1"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (production::TDatenModulAuftrag* a = dm ? production::DatenModulAuftrag(*dm) : nullptr)
            production::ShowMasse(*a, origin, false);
    });
    c.addCommand(QStringLiteral("DruckformatderMasse1"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (production::TDatenModulAuftrag* a = dm ? production::DatenModulAuftrag(*dm) : nullptr)
            production::ShowMassDruckFormat(*a, origin);
    });
    // The measure openers of the address editor and the contact window.
    const auto modul = []() -> production::TDatenModulAuftrag* {
        TDatenModul* dm = DatenModul();
        return dm ? production::DatenModulAuftrag(*dm) : nullptr;
    };
    // A reference to the shared opener object: the assignments below change what the address
    // windows call.
    addresses::MassOeffner& masse = addresses::massOeffner();
    masse.anzeigen = [modul](int code, int id, QWidget* anchor) {
        if (production::TDatenModulAuftrag* a = modul())
            production::ShowAdresseMasse(*a, code, id, 0, anchor);
    };
    masse.groesseWaehlen = [modul](bool auswahl, QWidget* anchor) -> std::optional<QString> {
        production::TDatenModulAuftrag* a = modul();
        if (!a)
            return std::nullopt;
        // The window opens in both modes. With auswahl false it is for viewing or editing, and the
        // result stays empty even if a size was chosen earlier.
        production::ShowMasse(*a, anchor, auswahl);
        // The choice is read through a separate function after the window returns, and an empty
        // one becomes an empty result.
        if (!auswahl || production::GewaehlteKonfektionsgroesse().isEmpty())
            return std::nullopt;
        return production::GewaehlteKonfektionsgroesse();
    };
    // The pointer is borrowed: the module keeps ownership of the data source, so the receiver must
    // not delete it or hold it beyond the module.
    masse.groessen = [modul]() -> db::DataSource* {
        production::TDatenModulAuftrag* a = modul();
        return a ? a->DSMasse.get() : nullptr;
    };
    // Runs for an editor handed in by the editor code and fills that editor's own page. The
    // closures keep references to the editor and its data module, so they must not be copied to a
    // place that outlives either.
    beleg::addEditorExtension([](TFormBeleg& e) {
        beleg::AuftragPorts& p = e.auftragSeite().ports;
        TDatenModul& dm = e.kontext().dm();
        p.auftragText = [&dm](int teil) {
            production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm);
            return a ? a->GetAuftragText(teil) : QString();
        };
        p.memoSpeichern = [&dm](int teil, const QString& text) {
            if (production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm))
                a->SaveMemoAuftrag(text, teil);
        };
        p.auftragBearbeiten = [&dm] {
            if (production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm))
                a->AuftragBearbeiten();
        };
        p.adresseMasse = [&dm, &e](int gruppe, int belegId, int barcode) {
            if (production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm))
                production::ShowAdresseMasse(*a, gruppe, belegId, barcode, &e);
        };
        p.auftragsTypen = [&dm, &e](bool auswahl) -> std::optional<QString> {
            production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm);
            if (!a)
                return std::nullopt;
            // A new filter object is built for each opening; its two functions look up the rules
            // when called, so it holds no state of its own.
            production::ShowAuftragsTypen(*a, formulareFilter(), &e, auswahl);
            // Outside selection mode a type chosen earlier is not passed on. In selection mode the
            // value is returned as it stands, without a test for empty.
            if (!auswahl)
                return std::nullopt;
            return production::GewaehlterAuftragsTyp();
        };
        p.auftragsTypWaehlen = [&dm, &e]() -> std::optional<std::pair<QString, QString>> {
            production::TDatenModulAuftrag* a = production::DatenModulAuftrag(dm);
            const QString typ = a ? production::SelectAuftragsTyp(*a, &e) : QString();
            // Also covers the missing module: typ is empty then, so a is not null in the line that
            // reads the table.
            if (typ.isEmpty())
                return std::nullopt;
            // The designation comes from the record TAuftragsTypen stands on after the selection,
            // not from a search for typ.
            return std::pair{typ, a->TAuftragsTypen->fieldByName("Bezeichnung").asString()};
        };
    });
}

}  // namespace vx::app
