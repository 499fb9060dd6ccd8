/*
 * Enters the master lists in the catalogue under text names: a window factory, a picker that
 * returns the chosen key and, where there is one, a menu command for maintenance. Pickers and
 * commands call the same selection routine; a picker passes on the requested mode and then reads
 * the window class's static TakeResult, while a command passes false for take mode. Most lists go
 * through addList; the search codes and the input lists are entered by hand because their routines
 * take other arguments.
 */
#include "shell/lists/forms/ListsRegistration.h"

#include "core/settings/Switches.h"
#include "platform/ui/Catalogue.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormArtikelLose.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormLieferbedingungen.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/lists/forms/TFormPreiseinheiten.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"
#include "shell/lists/forms/Waehlen.h"

namespace vx::shell {

namespace {

// An empty key becomes nullopt, so a selection closed without taking a record differs from one
// that gave a key.
std::optional<QString> taken(const QString& key) {
    return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

// A member list: its window, its routine `picker` (answering the member's TakeResult) and, when
// `item` is given, the menu item that opens it for maintenance.
template <class F>
void addList(ui::Catalogue& c, const char* picker, const char* item,
             void (*waehlen)(QWidget*, bool)) {
    // The name comes from Qt's meta object, so F needs its own Q_OBJECT; without it the base
    // class's name would be registered.
    const QString className = QLatin1String(F::staticMetaObject.className());
    const auto [take, global] = listCaptions(className);
    c.addWindow(
        {className, 0, take, global, [](ui::WindowContext&) { return std::make_unique<F>(); }});
    // The routine must run before TakeResult is read. TakeResult is static and so can still be
    // read once the window is gone. For a number key the start value means nothing was taken: with
    // a Start of 0, a result of 0 gives nullopt and 7 gives "7".
    c.addPicker(QLatin1String(picker), [waehlen](const ui::PickRequest& r) {
        waehlen(r.control, r.takeMode);
        if constexpr (std::is_same_v<decltype(F::TakeResult), QString>)
            return taken(F::TakeResult);
        else
            return F::TakeResult == F::TakeStart ? std::nullopt
                                                 : taken(QString::number(F::TakeResult));
    });
    // A null item registers the window and the picker without a menu command.
    if (item)
        c.addCommand(QLatin1String(item), [waehlen](QWidget* origin) { waehlen(origin, false); });
}

// The input-list items of the module menus with their list kinds.
struct EingabeListeItem {
    const char* item;
    int art;
};

const EingabeListeItem kEingabeListen[] = {
    {"AdressTypen", 4},       {"MenuStatus", 9},
    {"MenuKennung1", 20},     {"MenuKennung2", 21},
    {"Sprachen1", 3},         {"Branchen1", 6},
    {"Touren1", 7},           {"BelegdruckOptionen1", 25},
    {"Mengeneinheiten1", 11}, {"MenuKennungen", 15},
    {"MenuKennungen2", 22},   {"MenuKennungen3", 23},
};

}  // namespace

void registerLists(ui::Catalogue& c) {
    // The third argument is looked up by the menu item's object name in ModuleListForm::addItem,
    // so it must match that name letter for letter, including spellings such as "Whrungen1".
    addList<TFormAnreden>(c, "AnredeWaehlen", "Anredeformen1", AnredeWaehlen);
    addList<TFormWaehrungen>(c, "WaehrungWaehlen", "Whrungen1", WaehrungWaehlen);
    addList<TFormZahlungsbedingungen>(c, "ZahlungsbedingungWaehlen", "Zahlungsbedingungen1",
                                      ZahlungsbedingungWaehlen);
    addList<TFormLieferbedingungen>(c, "LieferbedingungWaehlen", "Lieferbedingungen1",
                                    LieferbedingungWaehlen);
    addList<TFormMwStSaetze>(c, "MwStSatzWaehlen", "MwStStze1", MwStSatzWaehlen);
    addList<TFormTextbausteine>(c, "TextbausteinWaehlen", "Textbausteine1", TextbausteinWaehlen);
    addList<TFormLaender>(c, "LandWaehlen", "Lnderkennungen1", LandWaehlen);
    addList<TFormWarengruppen>(c, "WarengruppeWaehlen", "Warengruppen1", WarengruppeWaehlen);
    addList<TFormArtikelLose>(c, "ArtikelLosWaehlen", "ArtikelLose1", ArtikelLosWaehlen);
    addList<TFormPreiseinheiten>(c, "PreiseinheitWaehlen", "Preiseinheiten1", PreiseinheitWaehlen);
    addList<TFormMandanten>(c, "MandantWaehlen", "MandantenVerwalten", MandantWaehlen);

    c.addWindow({QStringLiteral("TFormSuchCode"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return std::make_unique<TFormSuchCode>(); }});
    // "code" is the level above the one shown; "ohneKontrolle" skips its check.
    c.addPicker(QStringLiteral("SuchCodeWaehlen"), [](const ui::PickRequest& r) {
        SuchCodeWaehlen(r.control, r.args.value(QStringLiteral("code")).toString(), r.takeMode,
                        r.args.value(QStringLiteral("ohneKontrolle")).toBool());
        return taken(TFormSuchCode::TakeResult);
    });
    // The menu starts with an empty code, in global mode and with the check skipped.
    c.addCommand(QStringLiteral("SuchCode1"),
                 [](QWidget* origin) { SuchCodeWaehlen(origin, QString(), false, true); });

    c.addWindow({QStringLiteral("TFormEingabeListen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return std::make_unique<TFormEingabeListen>(); }});
    // "art" is the input-list kind.
    c.addPicker(QStringLiteral("EingabeListeWaehlen"), [](const ui::PickRequest& r) {
        EingabeListeWaehlen(r.args.value(QStringLiteral("art")).toInt(), r.takeMode);
        return taken(TFormEingabeListen::TakeResult);
    });
    // Fixed to kind 3, the kind the menu item "Sprachen1" opens; the caller gives no "art".
    c.addPicker(QStringLiteral("SpracheWaehlen"), [](const ui::PickRequest& r) {
        EingabeListeWaehlen(3, r.takeMode);
        return taken(TFormEingabeListen::TakeResult);
    });
    for (const EingabeListeItem& l : kEingabeListen) {
        // Copied so that the command holds its own number and no reference to the loop variable.
        const int art = l.art;
        c.addCommand(QLatin1String(l.item), [art](QWidget*) { EingabeListeWaehlen(art, false); });
    }
    // The work-process codes are there with the work processes.
    c.addCommand(
        QStringLiteral("ArbeitsvorgangsKennungen1"),
        [](QWidget*) { EingabeListeWaehlen(30, false); },
        [] { return core::switches().System.ArbVorgaenge; });
}

}  // namespace vx::shell
