/*
 * Adds the smaller commands to the menus the article window already has and colours the rows of
 * its grid. The constructor makes or finds the actions and ties them to the Click methods; those
 * that start a job check their conditions again, because they can be called directly and things
 * may have changed since the item was enabled. Long work goes through the shared runner: it must
 * be idle and accept the action in SetAktion before Execute, and the outcome is then read from its
 * state. The hooks are empty during construction, so they are tested at the time of use.
 */
#include "articles/list/forms/ArticleListCommands.h"

#include "articles/exports/StichwortUmsatzJob.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/list/ListCommandTexts.h"
#include "articles/mass/forms/InventurBefehle.h"
#include "articles/sets/SetJobs.h"
#include "articles/sets/SetRules.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/forms/Waehlen.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QScopeGuard>

namespace vx::articles {

namespace {

// The stock subsystem's re-booking of the order quantities.
constexpr int kAktionBestellungenNeuBuchen = 118;

db::Field& field(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

// Chooses the colours from the flags alone; a colour not set here stays as a fresh CellStyle has
// it. Example: a selected shop article in a grid without focus gets window text on the pale blue
// 0x9999FF with highlighting on, but the plain window background with it off.
ui::CellStyle shopCellStyle(bool highlightShop, bool shop, bool selected, bool focused,
                            const QPalette& palette) {
    ui::CellStyle style;
    const bool unfocusedSelection = selected && !focused;
    // Without highlighting `shop` has no effect, and a focused selection or an unselected row gets
    // the untouched style.
    if (!highlightShop) {
        if (unfocusedSelection) {
            style.foreground = palette.color(QPalette::WindowText);
            style.background = palette.color(QPalette::Window);
        }
        return style;
    }
    if (!selected) {
        // The blue is the text colour here, but the background once the row is selected in the
        // focused grid.
        if (shop)
            style.foreground = QColor(Qt::blue);
    } else if (focused) {
        if (shop)
            style.background = QColor(Qt::blue);
    } else {
        style.foreground = palette.color(QPalette::WindowText);
        style.background = shop ? QColor(0x99, 0x99, 0xFF) : palette.color(QPalette::Window);
    }
    return style;
}

ArticleListCommands::ArticleListCommands(TFormArtikel& form, SetRules& sets,
                                         batch::BatchRunner& runner)
    : QObject(&form), form_(form), sets_(sets), runner_(runner) {
    setObjectName(QStringLiteral("ArticleListCommands"));
    // Without this menu both set actions stay nullptr, and PopupMenuArtikelPopup, which uses them
    // unchecked, must not be called.
    if (auto* popup = form.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"))) {
        popup->addSeparator();
        EditBaugruppenGrid = popup->addAction(QStringLiteral("Elemente bearbeiten"));
        EditBaugruppenGrid->setObjectName(QStringLiteral("EditBaugruppenGrid"));
        ui::connectGuarded(EditBaugruppenGrid, &QAction::triggered, this, [this] {
            if (elementeBearbeiten)
                elementeBearbeiten();
        });
        SetBaugruppen = popup->addAction(QStringLiteral("Set-Artikel kopieren von:"));
        SetBaugruppen->setObjectName(QStringLiteral("SetBaugruppen"));
        ui::connectGuarded(SetBaugruppen, &QAction::triggered, this,
                           [this] { SetBaugruppenClick(); });
        // The items depend on the current article, so their state is worked out anew each time the
        // menu opens.
        connect(popup, &QMenu::aboutToShow, this,
                [this] { ui::guarded([this] { PopupMenuArtikelPopup(); }); });
        // `elementeBearbeiten` cannot be set yet at this point, so the edit item starts hidden.
        PopupMenuArtikelPopup();
    }
    // These actions belong to the window and are only made checkable here, which is why they are
    // missing from `own_`.
    for (int n = 1; n <= 5; ++n)
        if (QAction* a = form.item(QStringLiteral("MenuStaffel%1").arg(n))) {
            a->setCheckable(true);
            a->setEnabled(true);
            ui::connectGuarded(a, &QAction::triggered, this, [this, n] { MenuStaffelClick(n); });
        }
    if (QAction* inventur = form.item(QStringLiteral("Inventur1")); inventur && inventur->menu()) {
        BestellungenNeuBuchen =
            inventur->menu()->addAction(QStringLiteral("Bestellungen neu buchen"));
        BestellungenNeuBuchen->setObjectName(QStringLiteral("BestellungenNeuBuchen"));
        ui::connectGuarded(BestellungenNeuBuchen, &QAction::triggered, this,
                           [this] { BestellungenNeuBuchenClick(); });
    }
    // form.item() may give no action, or one without a submenu; the commands are then not made and
    // their pointers stay nullptr, which applyPresence allows for.
    if (QAction* funktion = form.item(QStringLiteral("Funktion1")); funktion && funktion->menu()) {
        BestndefrBestellwesenanpassen1 = funktion->menu()->addAction(
            QStringLiteral("Bestände für Bestellwesen in Liste anpassen"));
        BestndefrBestellwesenanpassen1->setObjectName(
            QStringLiteral("BestndefrBestellwesenanpassen1"));
        ui::connectGuarded(BestndefrBestellwesenanpassen1, &QAction::triggered, this,
                           [this] { BestndefrBestellwesenanpassen1Click(); });
        StichwortanAdressenmitUmsatz1 =
            funktion->menu()->addAction(QStringLiteral("Stichwort an Adressen mit Umsatz"));
        StichwortanAdressenmitUmsatz1->setObjectName(
            QStringLiteral("StichwortanAdressenmitUmsatz1"));
        ui::connectGuarded(StichwortanAdressenmitUmsatz1, &QAction::triggered, this,
                           [this] { StichwortanAdressenmitUmsatz1Click(); });
    }
    if (QAction* datenbank = form.item(QStringLiteral("Datenbank1"));
        datenbank && datenbank->menu()) {
        // For maintenance: nothing is taken from them.
        Preisfindung1 = datenbank->menu()->addAction(QStringLiteral("&Preisfindungs-Formeln"));
        Preisfindung1->setObjectName(QStringLiteral("Preisfindung1"));
        ui::connectGuarded(Preisfindung1, &QAction::triggered, this,
                           [this] { PreisfindungWaehlen(form_.DBGridArtikel, false); });
        ArtikelnummerVorgaben1 =
            datenbank->menu()->addAction(QStringLiteral("Artikel&nummer-Vorgaben"));
        ArtikelnummerVorgaben1->setObjectName(QStringLiteral("ArtikelnummerVorgaben1"));
        ui::connectGuarded(ArtikelnummerVorgaben1, &QAction::triggered, this, [this] {
            ArtikelNummerKennungWaehlen({}, form_.DBGridArtikel, false, false);
        });
    }
    // This first call finds the keyword hooks empty and so disables that command; applyPresence
    // must run again once they are set.
    applyPresence();
    // Null entries for commands that were not made are harmless, since deleting a null pointer
    // does nothing.
    own_ = {EditBaugruppenGrid,
            SetBaugruppen,
            BestellungenNeuBuchen,
            BestndefrBestellwesenanpassen1,
            StichwortanAdressenmitUmsatz1,
            Preisfindung1,
            ArtikelnummerVorgaben1};
    grid_ = form.DBGridArtikel;
    // The styler holds `this`, so the destructor has to take it off the grid again. The setting is
    // read for each cell, so a change shows at the next painting without a new styler.
    form.DBGridArtikel->setCellStyler([this](int row, int, bool selected, bool focused) {
        const ui::CursorModel* m = form_.DBGridArtikel->cursorModel();
        const TDatenModulIni* ini = DatenModulIni();
        const bool highlight = ini && ini->Artikel.HighlightShop;
        // The Shop field is looked up only while highlighting is on.
        const bool shop = highlight && m && m->value(row, QStringLiteral("Shop")).toInt() == 1;
        return shopCellStyle(highlight, shop, selected, focused, form_.DBGridArtikel->palette());
    });
}

// The window may already have deleted the grid or the actions; the QPointers are then null and are
// passed over. The styler goes first, as it would otherwise call into a deleted object.
ArticleListCommands::~ArticleListCommands() {
    if (grid_)
        grid_->setCellStyler({});
    for (const QPointer<QAction>& a : std::as_const(own_))
        delete a.data();
}

// Sets only the enabled state, never the visibility, and can be repeated whenever jobs, pickers or
// hooks have been added.
void ArticleListCommands::applyPresence() {
    if (Preisfindung1)
        Preisfindung1->setEnabled(ui::catalogue().hasPicker(QStringLiteral("PreisfindungWaehlen")));
    if (ArtikelnummerVorgaben1)
        ArtikelnummerVorgaben1->setEnabled(
            ui::catalogue().hasPicker(QStringLiteral("ArtikelNummerKennungWaehlen")));
    if (BestellungenNeuBuchen)
        BestellungenNeuBuchen->setEnabled(runner_.isRegistered(kAktionBestellungenNeuBuchen));
    if (StichwortanAdressenmitUmsatz1)
        StichwortanAdressenmitUmsatz1->setEnabled(bool(zeitraumWaehlen) &&
                                                  bool(gemerktesStichwort) &&
                                                  runner_.isRegistered(kAktionStichwortUmsatz));
}

// Needs a remembered keyword and a period before the job starts; cancelling either leaves
// everything as it was.
void ArticleListCommands::StichwortanAdressenmitUmsatz1Click() {
    QAction* funktion = form_.item(QStringLiteral("Funktion1"));
    // Both hooks and the job are required, the same three that applyPresence tests, in addition to
    // write access and a visible function menu.
    if (core::NurLesen() || form_.globalMode() || !funktion || !funktion->isVisible() ||
        !gemerktesStichwort || !zeitraumWaehlen || !runner_.isRegistered(kAktionStichwortUmsatz))
        return;
    if (gemerktesStichwort().first == 0) {
        ui::showInformation(QStringLiteral(
            "Wählen Sie zuerst in den Adressen ein Stichwort aus und merken Sie dieses über "
            "die rechte Maustaste!"));
        // Browsing only: the user may remember a keyword there.
        ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {form_.DBGridArtikel, false, {}});
    }
    // Read again, because the user may have remembered a keyword in the address list just shown. A
    // number still below 1 ends the command without another message.
    const std::pair<int, QString> stichwort = gemerktesStichwort();
    if (stichwort.first < 1 || runner_.isBusy() || !zeitraumWaehlen(stichwort.second, &form_))
        return;
    if (!runner_.SetAktion(kAktionStichwortUmsatz))
        return;
    runner_.state().LogVisible = true;
    runner_.Execute();
}

// Works from the current record of TArtikel; a closed or empty table counts as no article, so its
// fields are not read.
void ArticleListCommands::PopupMenuArtikelPopup() {
    db::Table* a = sets_.dataModule().TArtikel;
    const bool filled = a && a->isOpen() && !a->isEmpty();
    // An article counts as a set with ArtikelTyp 5 or with Produktion 1;
    // ElementePage::currentIsSet uses the same test, and the two must agree.
    const bool set = filled && (field(*a, "ArtikelTyp").asInteger() == 5 ||
                                field(*a, "Produktion").asInteger() == 1);
    const bool bearbeiten = bool(elementeBearbeiten) && !core::switches().EditionSorvanta && set;
    EditBaugruppenGrid->setVisible(bearbeiten);
    EditBaugruppenGrid->setEnabled(bearbeiten);
    // The copy item needs a remembered article but not a set as the current one; SetKopieFehler
    // decides about the pair after the click.
    const bool kopieren = filled && !sets_.GemerkterArtikel.isEmpty() && !core::NurLesen() &&
                          runner_.isRegistered(kAktionBaugruppenArtikel);
    SetBaugruppen->setVisible(!core::switches().EditionSorvanta);
    SetBaugruppen->setEnabled(kopieren && !core::switches().EditionSorvanta);
}

// Copies the sets of the remembered article to the current one through the job, after
// SetKopieFehler has raised no objection and the user has agreed.
void ArticleListCommands::SetBaugruppenClick() {
    db::Table* a = sets_.dataModule().TArtikel;
    const QString gemerkt = sets_.GemerkterArtikel;
    if (!a || !a->isOpen() || a->isEmpty() || gemerkt.isEmpty() || core::NurLesen() ||
        core::switches().EditionSorvanta)
        return;
    const QString fehler = SetKopieFehler(field(*a, "IDa").asString(), gemerkt);
    if (!fehler.isEmpty()) {
        ui::showError(fehler);
        return;
    }
    if (runner_.isBusy() || !ui::askYesNo(SetKopieFrage(gemerkt)))
        return;
    // Taken before the job and the new index, so that the list can return to the article the user
    // stood on.
    const db::Bookmark mark = a->bookmark();
    if (!runner_.SetAktion(kAktionBaugruppenArtikel))
        return;
    runner_.state().LogVisible = true;
    runner_.Execute();
    // A job that failed has said so; its count would read as a success.
    if (runner_.state().JobOk && !runner_.LineAdded())
        ui::showInformation(QString::number(runner_.state().Counter1) +
                            QStringLiteral(" Elemente angelegt."));
    // The index is applied first and the bookmark after it, so that the position set last is the
    // wanted one.
    form_.ApplyIndex();
    a->gotoBookmark(mark);
}

// Keeps at most one of the five items checked and lets a second click switch it off. With 2
// checked, a click on 4 leaves only 4; another click on 4 leaves none.
void ArticleListCommands::MenuStaffelClick(int n) {
    QAction* clicked = form_.item(QStringLiteral("MenuStaffel%1").arg(n));
    // The trigger has toggled it already: checked now means it was not before.
    const bool check = clicked->isChecked();
    // setChecked does not emit `triggered`, so clearing the items does not call this method again.
    for (int i = 1; i <= 5; ++i)
        if (QAction* a = form_.item(QStringLiteral("MenuStaffel%1").arg(i)))
            a->setChecked(false);
    clicked->setChecked(check);
}

// Re-books the order quantities with the list's filter resting and the article table opened
// exclusively. Each condition is checked before the user is asked, and both questions must be
// answered with yes.
void ArticleListCommands::BestellungenNeuBuchenClick() {
    TDatenModul& dm = sets_.dataModule();
    if (core::NurLesen() || form_.globalMode() || runner_.isBusy() ||
        !runner_.isRegistered(kAktionBestellungenNeuBuchen) ||
        !core::CheckHauptmandant(dm.Mandant.EigeneArtikelDaten, dm.Mandant.ArtikelMandantID) ||
        !core::SetLastMandant(dm, false))
        return;
    if (!ui::askYesNo(QStringLiteral("Bestellungen neu buchen?")) || !ui::frageNochmal())
        return;
    // Resting the filter comes before the exclusive opening, and the guard brings it back on every
    // later exit, also when that opening fails.
    form_.SuspendFilter(true, false);
    const auto restore = qScopeGuard([this] { form_.RestoreFilter(); });
    // The job runs with the first sort order; ApplyIndex is needed only when the choice changes.
    if (form_.ComboBoxIndex->currentIndex() != 0) {
        form_.ComboBoxIndex->setCurrentIndex(0);
        form_.ApplyIndex();
    }
    if (!core::ArtikelExklusivOeffnen(dm, TFormArtikel::clientName()))
        return;
    // Guards run in reverse order: the exclusive access ends first, and only then is the filter
    // restored. Declaring them the other way round would restore the filter on the exclusively
    // opened table.
    const auto teilen = qScopeGuard([&dm] { core::ArtikelExklusivSchliessen(dm); });
    if (!runner_.SetAktion(kAktionBestellungenNeuBuchen))
        return;
    runner_.SetHeadline(QStringLiteral("Bestellungen neu buchen"));
    runner_.Execute();
    // Execute returns no result here; JobOk tells whether the booking is complete or has to be
    // repeated.
    if (runner_.state().JobOk)
        ui::showInformation(QStringLiteral("Bestellungen neu gebucht!"));
    else
        ui::showError(
            QStringLiteral("Fehler bei Buchung!\rDamit die Werte für Bestellungen "
                           "stimmen, müssen Sie den Vorgang wiederholen!"));
}

void ArticleListCommands::BestndefrBestellwesenanpassen1Click() {
    QAction* funktion = form_.item(QStringLiteral("Funktion1"));
    // ElementePage hides Funktion1 while elements are being picked, so the visibility test also
    // refuses the command during that time.
    if (core::NurLesen() || form_.globalMode() || !funktion || !funktion->isVisible())
        return;
    if (auswahlBeenden)
        auswahlBeenden();
    EingabeGitterZeigen(sets_.dataModule(), runner_, 3, {}, &form_);
}

}  // namespace vx::articles
