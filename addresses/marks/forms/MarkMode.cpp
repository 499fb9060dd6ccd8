/*
 * Adds marking to the address list window: a menu, red rows, toggle commands, and saving, loading,
 * subtracting and moving of marks. One instance at a time is held behind a guarded static pointer,
 * as a child of the list form, and catalogue commands look it up each time they run. Switching the
 * mode on creates the mark module if there is none; switching it off keeps the module and its
 * marks but hides them. Changes of mode end in applyItems, which brings menu and button into line
 * with modus_, and the paths that change marks or mode from the menu finish by refreshing both
 * lists.
 */
#include "addresses/marks/forms/MarkMode.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace vx::addresses {

namespace {

// A QPointer turns null by itself when the mode is destroyed, so it makes no difference whether
// detachMarkMode deletes it or the form does so with its other children.
QPointer<MarkMode>& held() {
    static QPointer<MarkMode> mode;
    return mode;
}

// Save and load share this request, so both use the same filter and profile. The start folder is
// filled in when a mark module exists; otherwise it keeps its default.
ui::FileRequest vxmRequest(ui::FileRequest::Mode mode, const QString& caption) {
    ui::FileRequest r;
    r.mode = mode;
    r.caption = caption;
    if (MarkMode* m = markMode(); m && m->module())
        r.folder = m->module()->markFolder();
    r.filter = QStringLiteral("Adress-Markierungen (*.vxm)");
    r.profile = QStringLiteral("AdressMarkierungen");
    return r;
}

// The rule on TAdressen is added under this name and removed under the same name in the
// destructor, so the two uses have to match.
const QString kRule = QStringLiteral("MarkMode");
const QColor kMarkRed(Qt::red);
const QColor kMarkRedUnfocused(255, 153, 153);

}  // namespace

MarkMode* markMode() {
    return held().data();
}

// Calling this again for the same form returns the existing mode, and the other arguments are then
// ignored. For a different form the old mode is deleted first, which takes its menu items, table
// rule and cell stylers away before the new ones are installed.
MarkMode* attachMarkMode(TFormAdressen& form, TDatenModul& dm, bool lokal,
                         const QString& localFolder) {
    if (held() && held()->parent() == &form)
        return held();
    detachMarkMode();
    held() = new MarkMode(form, dm, lokal, localFolder);
    return held();
}

// Deleting a null pointer does nothing, so this may be called when no mode exists.
void detachMarkMode() {
    delete held().data();
}

// The handlers capture no mode object. They ask markMode() when they run, so the commands stay
// valid after the mode is detached or rebuilt for another form, and do nothing while there is
// none.
void MarkMode::registerCommands(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("ToolButtonMarkieren"), [](QWidget* origin) {
        auto* form = qobject_cast<TFormAdressen*>(origin);
        // The wanted state is read from the button's check state, not derived by inverting the
        // mode. If switching on fails, applyItems clears that check again.
        if (form && markMode())
            markMode()->SetMarkierenModus(form->ToolButtonMarkieren->defaultAction()->isChecked());
    });
    // The address itself, the current contact person, and the address with all its persons.
    const struct {
        const char* name;
        bool contact, alle;
    } toggles[] = {{"MarkierungUmschalten", false, false},
                   {"MarkierungUmschaltenAnsprechpartner", true, false},
                   {"AdressemitallenAnsprechpartnernmarkieren1", true, true}};
    for (const auto& t : toggles) {
        // The handler runs long after this loop has ended, so it captures copies of the two flags
        // and no reference to the table entry.
        const bool contact = t.contact, alle = t.alle;
        c.addCommand(QLatin1String(t.name), [contact, alle](QWidget* origin) {
            MarkMode* m = markMode();
            if (!m || !m->module() || !m->MarkierenModus())
                return;
            // The check for a present address applies to the variant that marks the address with
            // all its persons. When the command comes from a widget other than the address form,
            // the check is skipped and the toggle still runs.
            if (auto* form = qobject_cast<TFormAdressen*>(origin);
                alle && form && !form->CheckAddressPresent())
                return;
            m->module()->MarkierungUmschalten(contact, alle, true);
        });
    }
}

// The order in here matters: all menu items must exist before applyItems runs, because it finds
// them by object name and uses the result without a null check. The table rule and both cell
// stylers capture this object, so the destructor has to undo them.
MarkMode::MarkMode(TFormAdressen& form, TDatenModul& dm, bool lokal, const QString& localFolder)
    : QObject(&form),
      form_(form),
      grid_(form.DBGridAdressen),
      contactGrid_(form.DBGridAnsprechpartner),
      dm_(dm),
      lokal_(lokal),
      localFolder_(localFolder) {
    setObjectName(QStringLiteral("MarkMode"));
    const auto items = [this](const char* name, const char* caption, std::function<void()> f) {
        return addItem(name, QString::fromUtf8(caption), std::move(f));
    };
    // The click toggles the action's own check mark first, but the handler works from modus_, and
    // applyItems then sets the check to the mode really reached. Setting it in code does not emit
    // triggered, so there is no loop.
    QAction* modus =
        items("MenuMarkierenModus", "Modus Markieren", [this] { SetMarkierenModus(!modus_); });
    modus->setCheckable(true);
    items("MenuListeMarkierterAdressen", "&Liste markierter Adressen",
          [this] { MenuListeMarkierterAdressenClick(); });
    items("MenuMarkierungenLaden", "Markierungen &laden",
          [this] { MenuMarkierungenLadenClick(false); });
    items("MenuMarkierungenSpeichern", "Markierungen &speichern",
          [this] { MenuMarkierungenSpeichernClick(); });
    items("MenuMarkierungenSubtrahieren", "Markierungen \"subtrahieren\"",
          [this] { MenuMarkierungenLadenClick(true); });
    items("MenuMarkierungenEntfernen", "Markierungen entfernen",
          [this] { MenuMarkierungenEntfernenClick(); });
    QAction* local = items("MenuMarkierungenLokal", "Markierungen lokal speichern",
                           [this] { MenuMarkierungenLokalClick(); });
    local->setCheckable(true);
    local->setChecked(lokal_);
    // The caption is rebuilt each time the menu opens, so the number is current without every
    // change of marks having to update it. With 12 marks and the mode on it reads "12 Markierungen
    // entfernen"; with the mode off the number is left out.
    if (QMenu* menu = form_.item(QStringLiteral("Markierung1"))->menu())
        connect(menu, &QMenu::aboutToShow, this, [this] {
            form_.findChild<QAction*>(QStringLiteral("MenuMarkierungenEntfernen"))
                ->setText(modus_ && mark_ ? QString::number(mark_->count()) +
                                                QStringLiteral(" Markierungen entfernen")
                                          : QStringLiteral("Markierungen entfernen"));
        });
    applyItems();
    // The marks name the addresses of the client whose tables were open: a switch of the
    // client, and the end of the program, let go of them.
    dm_.TAdressen->afterClose.add(kRule, db::RulePhase::After,
                                  [this](db::Table&) { clientClosed(); });
    // Runs while the grid paints, so it reads the ID of the painted row from the cursor model and
    // leaves the table's current record alone. A default style means the row keeps its normal
    // look. Marked rows get red text, or black text on red when selected, paler if the grid lacks
    // the focus.
    form_.DBGridAdressen->setCellStyler([this](int row, int, bool selected, bool focused) {
        ui::CellStyle style;
        if (!modus_ || !mark_)
            return style;
        const ui::CursorModel* m = form_.DBGridAdressen->cursorModel();
        if (!m || markOf(m->value(row, QStringLiteral("ID")).toInt()) == 0)
            return style;
        if (!selected) {
            style.foreground = kMarkRed;
        } else {
            style.foreground = Qt::black;
            style.background = focused ? kMarkRed : kMarkRedUnfocused;
        }
        return style;
    });
    // A contact person's mark is looked up by address ID and person ID together, so a mark on the
    // address alone is a separate question. Here the selected row has the same red with or without
    // focus.
    form_.DBGridAnsprechpartner->setCellStyler([this](int row, int, bool selected, bool) {
        ui::CellStyle style;
        if (!modus_ || !mark_)
            return style;
        const ui::CursorModel* m = form_.DBGridAnsprechpartner->cursorModel();
        if (!m || mark_->contactMark(m->value(row, QStringLiteral("AdresseID")).toInt(),
                                     m->value(row, QStringLiteral("ID")).toInt()) == 0)
            return style;
        if (!selected) {
            style.foreground = kMarkRed;
        } else {
            style.foreground = Qt::black;
            style.background = kMarkRed;
        }
        return style;
    });
}

// The rule and the stylers hold a pointer to this object and would call into freed memory if they
// stayed behind. The grids may already be gone at this point, which their guards show as null.
MarkMode::~MarkMode() {
    if (dm_.TAdressen)
        dm_.TAdressen->afterClose.remove(kRule);
    if (grid_)
        grid_->setCellStyler({});
    if (contactGrid_)
        contactGrid_->setCellStyler({});
}

// The object name given here is what applyItems, the menu caption and the local switch search for
// with findChild. Registering the action in parts_ ties its removal from the form's menu to the
// life of the mode.
QAction* MarkMode::addItem(const char* name, const QString& caption, std::function<void()> action) {
    QMenu* menu = form_.item(QStringLiteral("Markierung1"))->menu();
    QAction* a = menu->addAction(caption);
    parts_.add(a);
    a->setObjectName(QString::fromLatin1(name));
    ui::connectGuarded(a, &QAction::triggered, this, std::move(action));
    return a;
}

// Moving the marks between folders is offered while the mode is off, and the items that work on
// marks while it is on. The menu item and the tool button both get their check from modus_, so
// they cannot drift apart whichever one was used.
void MarkMode::applyItems() {
    for (const char* name :
         {"MenuMarkierungenLaden", "MenuMarkierungenSpeichern", "MenuMarkierungenSubtrahieren",
          "MenuMarkierungenEntfernen", "MenuListeMarkierterAdressen"})
        form_.findChild<QAction*>(QLatin1String(name))->setVisible(modus_);
    form_.findChild<QAction*>(QStringLiteral("MenuMarkierungenLokal"))->setVisible(!modus_);
    form_.findChild<QAction*>(QStringLiteral("MenuMarkierenModus"))->setChecked(modus_);
    form_.ToolButtonMarkieren->defaultAction()->setChecked(modus_);
    form_.item(QStringLiteral("AdressemitallenAnsprechpartnernmarkieren1"))->setVisible(modus_);
    form_.updateKeyRights();
}

bool MarkMode::CheckDMMark() {
    if (mark_)
        return true;
    try {
        // The module goes into mark_ after its table is prepared and open. If a step throws, the
        // half-built module is destroyed, mark_ stays empty and the next switch-on tries again
        // from the start.
        auto m = std::make_unique<TDatenModulMark>(dm_, lokal_, localFolder_);
        m->PrepareMarkTable();
        m->OpenMarkTable();
        mark_ = std::move(m);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CheckDM.Mark"), {}, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// The mode goes off before the module is released, so the refresh that follows the switch already
// sees no marks. Without a module the call is harmless and leaves mark_ empty.
void MarkMode::FreeDMMark() {
    if (modus_)
        SetMarkierenModus(false);
    mark_.reset();
}

// Reacts to the closing of the address table. It sets the mode directly, as SetMarkierenModus
// would also refresh the lists, and then drops the module; a later switch-on builds a new one for
// the tables open by then.
void MarkMode::clientClosed() {
    if (!mark_)
        return;
    // The address tables are closed: nothing to refresh.
    modus_ = false;
    applyItems();
    mark_.reset();
    if (grid_)
        grid_->viewport()->update();
}

// Gives 0, meaning unmarked, while the mode is off, even if the module still holds a mark for the
// address.
int MarkMode::markOf(int adresseId) const {
    return modus_ && mark_ ? mark_->addressMark(adresseId) : 0;
}

// The mode comes on only if the module could be created or already exists. Switching off does not
// touch mark_, so the marks are there again at the next switch-on.
void MarkMode::SetMarkierenModus(bool on) {
    modus_ = on && CheckDMMark();
    applyItems();
    refreshLists();
}

void MarkMode::refreshLists() {
    if (dm_.TAdressen->isOpen())
        dm_.TAdressen->refresh();
    if (dm_.TAnsprechpartner->isOpen())
        dm_.TAnsprechpartner->refresh();
    form_.DBGridAdressen->viewport()->update();
    form_.DBGridAnsprechpartner->viewport()->update();
}

void MarkMode::MenuListeMarkierterAdressenClick() {
    if (!mark_)
        return;
    db::Table& adressen = *dm_.TAdressen;
    // The list shows no marks meanwhile, and no filter hides the address chosen.
    modus_ = false;
    if (adressen.filtered()) {
        adressen.setFiltered(false);
        form_.ButtonFilter->defaultAction()->setChecked(false);
    }
    // 0 stands for no address chosen. The window's AdresseID is taken over on Ok alone, and its
    // block ends before the lists are refreshed, so the window is already destroyed by then.
    int chosen = 0;
    {
        TFormAdressenMark list(*mark_, &form_);
        list.setPrinting(printing_);
        if (ui::runModal(list) == ui::DialogResult::Ok)
            chosen = list.AdresseID;
    }
    // The list window sorts the same table object that the module uses, so its sort index is taken
    // off again here.
    mark_->TMark().setIndexName({});
    modus_ = true;
    if (chosen > 0)
        adressen.locate(QStringLiteral("ID"), {chosen});
    refreshLists();
}

void MarkMode::MenuMarkierungenSpeichernClick() {
    if (!mark_ || mark_->count() == 0) {
        ui::showInformation(QStringLiteral("Es sind keine Adressen markiert!"));
        return;
    }
    const QStringList files = ui::dialogs().chooseFiles(vxmRequest(
        ui::FileRequest::Mode::Save, QStringLiteral("Adress-Markierungen speichern ...")));
    if (!files.isEmpty() && !mark_->MarkierungenSpeichern(files.first()))
        ui::showError(QStringLiteral("Fehler beim Speichern der Markierungen!"));
}

// Loading adds the file's marks to the present ones unless the user agrees to clear them first;
// subtracting takes them away and therefore skips that question.
void MarkMode::MenuMarkierungenLadenClick(bool subtract) {
    if (!mark_)
        return;
    if (!subtract && mark_->count() > 0 &&
        ui::askYesNo(QStringLiteral("Es sind ") + QString::number(mark_->count()) +
                     QStringLiteral(" Adressen/Ansprechpartner markiert!\rSollen diese "
                                    "Markierungen zuvor entfernt werden?")))
        mark_->MarkierungenEntfernenAlle();
    const QStringList files = ui::dialogs().chooseFiles(
        vxmRequest(ui::FileRequest::Mode::Open, QStringLiteral("Adress-Markierungen laden ...")));
    if (files.isEmpty())
        return;
    const std::optional<MarkLoadCounts> n = mark_->MarkierungenLaden(files.first(), subtract);
    // A missing result and a result with its error flag set give the same error message. The
    // report follows in both cases, with default counts if there was no result, and the lists are
    // refreshed because part of the file may have taken effect.
    if (!n || n->fehler)
        ui::showError(QStringLiteral("Fehler beim Laden der Markierungen!"));
    ui::showInformation(TDatenModulMark::loadReport(n.value_or(MarkLoadCounts{}), subtract));
    refreshLists();
}

void MarkMode::MenuMarkierungenEntfernenClick() {
    if (!mark_ || mark_->count() == 0) {
        ui::showInformation(QStringLiteral("Es sind keine Adressen markiert!"));
        return;
    }
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Warning;
    r.text = QStringLiteral("Alle ") + QString::number(mark_->count()) +
             QStringLiteral(" Markierungen entfernen?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // Any answer other than Yes leaves the marks alone, and the lists are refreshed only when the
    // removal reports success.
    if (ui::dialogs().message(r) == ui::DialogResult::Yes && mark_->MarkierungenEntfernenAlle())
        refreshLists();
}

// Swaps the storage place of the marks. The click has already flipped the check mark, so each way
// out sets it back to lokal_, which changes only after a successful move.
void MarkMode::MenuMarkierungenLokalClick() {
    QAction* check = form_.findChild<QAction*>(QStringLiteral("MenuMarkierungenLokal"));
    const QString local = localFolder_.isEmpty() ? localMarkFolder() : localFolder_;
    if (!makeOwnerFolder(local)) {
        core::ReportError(QStringLiteral("Adressen"), QStringLiteral("MarkierungenLokal"),
                          QStringLiteral("Das Verzeichnis \"C:\\VelmarixFilter\\\" existiert "
                                         "nicht und konnte auch nicht angelegt werden!"));
        check->setChecked(lokal_);
        return;
    }
    // The direction comes from the stored setting. With lokal_ false, toLocal is true, so the
    // target is the local folder and the source the shared one; with lokal_ true the two are
    // exchanged.
    const bool toLocal = !lokal_;
    // The module is released before its table files are moved, which also switches the mode off.
    // The next switch-on creates a module with the setting valid by then.
    FreeDMMark();
    // These temporary modules are neither prepared nor opened; they serve to work out the folder
    // and the table name.
    const QString shared = TDatenModulMark(dm_, false, local).markFolder();
    const QString target = toLocal ? local : shared;
    const QString source = toLocal ? shared : local;
    const QString table = TDatenModulMark(dm_, toLocal, local).markTableName();
    db::Database& db = *dm_.database();
    if (db.tableExists(target, table) &&
        !ui::askYesNo(QStringLiteral("Im Zielverzeichnis befinden sich bereits "
                                     "Markierungsdateien!\r(") +
                      QDir::toNativeSeparators(QDir(target).filePath(table)) +
                      QStringLiteral(".*)\rMöchten Sie diese überschreiben?"))) {
        // Declined: the setting and its check mark stay as they were.
        check->setChecked(lokal_);
        return;
    }
    // Without a table at the source there is nothing to move, so this stays true and just the
    // setting changes. A table at the target is dropped only when the source has one to take its
    // place.
    bool moved = true;
    if (db.tableExists(source, table)) {
        if (db.tableExists(target, table))
            db.dropTable(target, table);
        moved = dm_.RelocateTableFiles(source, target, table);
    }
    if (moved) {
        lokal_ = toLocal;
        if (lokalGeaendert_)
            lokalGeaendert_(lokal_);
    } else {
        ui::showError(QStringLiteral("Fehler beim Verschieben der Markierungen!"));
    }
    check->setChecked(lokal_);
}

}  // namespace vx::addresses
