/*
 * Keeps a single Leistungen page for the address list and connects it to the rules, the entry
 * dialogs and the user options. attachLeistungenPage() removes an earlier page, builds the new
 * one, sets its callbacks and then refreshes the buttons. The other functions reach the page
 * through the shared pointer in page() and have to allow for null.
 */
#include "addresses/services/forms/LeistungenRegistration.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/remembered/RememberedAddress.h"
#include "addresses/remembered/forms/RememberedItems.h"
#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/forms/LeistungErfassung.h"
#include "addresses/services/forms/LeistungenPage.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

#include <QPointer>

namespace vx::addresses {

namespace {

// A QPointer turns null by itself when the page is destroyed together with its window, so no
// caller is left with a dangling pointer.
QPointer<LeistungenPage>& page() {
    static QPointer<LeistungenPage> held;
    return held;
}

}  // namespace

LeistungenPage* attachLeistungenPage(TFormAdressen& form, LeistungRegeln* regeln,
                                     AdressInfoPruefung* check) {
    if (!regeln)
        return nullptr;
    // A repeated call for the same window returns the existing page; regeln and check of that call
    // are then not used.
    if (page() && page()->parent() == &form)
        return page();
    detachLeistungenPage();
    page() = new LeistungenPage(form, *regeln);
    QPointer<TFormAdressen> list(&form);
    // The items are searched at each call, so they may be created after the page. A list that is
    // gone or has no items gives 0, which means no remembered address.
    page()->gemerkteAdresse = [list] {
        RememberedItems* items = list ? list->findChild<RememberedItems*>() : nullptr;
        return items ? items->remembered().id() : 0;
    };
    auto* erfassung = new LeistungErfassung(*regeln, check, page());
    erfassung->standardArtikel = [] {
        const core::UserOptionen o =
            core::LoadFormOptionen(core::toolsGlobals().CurrentUserID, false);
        QStringList nummern;
        // Slot 0 is skipped. Gaps inside the list stay, and only blanks at its end are cut: slots
        // 1 to 4 holding "A1", " ", "B2", "" give "A1", "", "B2".
        for (size_t i = 1; i < o.LeistungenArtikel.size(); ++i)
            nummern << o.LeistungenArtikel[i].trimmed();
        while (!nummern.isEmpty() && nummern.last().isEmpty())
            nummern.removeLast();
        return nummern;
    };
    erfassung->mitarbeiter = [regeln]() -> std::optional<QString> {
        db::Table* b = regeln->dataModule().TBenutzerLink;
        const QVariantList name =
            b ? b->lookup(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID},
                          QStringLiteral("Name"))
              : QVariantList();
        // A missing table, an unknown user and a null name all end as nullopt; a name that is
        // merely empty is still returned.
        if (name.isEmpty() || name.first().isNull())
            return std::nullopt;
        return name.first().toString();
    };
    if (TDatenModulIni* ini = DatenModulIni())
        erfassung->entfernungEinheit = ini->Adressen.LeistungEntfernung;
    page()->erfassen = [erfassung](bool neu) { erfassung->erfassen(neu); };
    page()->beimZeigen = [erfassung] { erfassung->infoVergessen(); };
    page()->belegWechsel = [] {
        return core::LoadFormOptionen(core::toolsGlobals().CurrentUserID, false)
            .LeistungenBelegWechsel;
    };
    // Runs after the callbacks are set, because the new and change buttons stay disabled while
    // erfassen is unset.
    page()->applyState();
    return page();
}

void detachLeistungenPage() {
    // Deleting null does nothing, and the QPointer clears itself, so repeated calls are harmless.
    delete page().data();
}

LeistungenPage* leistungenPage() {
    return page();
}

void registerLeistungenCommands(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("ButtonLNew"), [](QWidget*) {
        if (LeistungenPage* p = page())
            p->ButtonLNewClick();
    });
}

}  // namespace vx::addresses
