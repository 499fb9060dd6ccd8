/*
 * Dispatches the global keys through kKeyTable, whose rows pair a key and a modifier rule with a
 * condition and an action. AppMessage::handle picks the active form, applies the gates for closed
 * tables and terminal mode, then takes the first row that matches. A failed condition hands the
 * key back to the window; otherwise the action runs while FileLinkKeeper holds the file store's
 * link. Actions reach other subsystems through keyPorts() or the openers, and an empty port is
 * skipped. Conditions guard what their actions dereference, above all the data module.
 */
#include "shell/keys/forms/AppMessage.h"

#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AppKeyFilter.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "shell/CommandLine.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/ReportKey.h"
#include "shell/keys/forms/FieldInfo.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/search/HelpWiki.h"
#include "shell/search/forms/TDlgGlobalHilfe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace vx::shell {

namespace {

using Context = AppMessage::Context;
using Mods = AppMessage::Mods;

// Object name of the main window. The list and calendar keys compare against it, because there
// they switch the module or click a button instead of opening a window.
const QString kMainForm = QStringLiteral("TVelmarixMainForm");

vx::ui::FormRegistry& forms() {
    return vx::ui::FormRegistry::instance();
}

QObject* find(const char* className) {
    return forms().find(QString::fromLatin1(className));
}

bool visible(const char* className) {
    return vx::ui::isFormVisible(find(className));
}

bool isOneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool always(const Context&) {
    return true;
}

// Needed by the Ctrl+Shift+F1 row in particular: F1 is the one key that handle lets through to the
// table without a data module.
bool withDataModule(const Context& c) {
    return c.dm != nullptr;
}

// The dialogs of the start, in which F1 works before the client's tables are open.
bool isStartDialog(const QString& className) {
    return isOneOf(className, {"TFormQuickStart", "TFormKonfig", "TDlgLogin", "TDlgPasswort"});
}

// A closed or empty table, a missing ID field and a null ID all count as no client chosen, which
// keeps F1 working in handle.
bool clientChosen(TDatenModul& dm) {
    vx::db::Table* m = dm.TMandanten;
    if (!m || !m->isOpen() || m->isEmpty())
        return false;
    const vx::db::Field* id = m->findField(QStringLiteral("ID"));
    return id && !id->isNull();
}

// Calling an empty std::function throws, so a port that is not installed reads as false here.
bool port(const std::function<bool()>& f) {
    return f && f();
}

// --- Esc during a print run

bool printRun(const Context&) {
    return port(keyPorts().printRunActive);
}

void askAbortPrint(Context&) {
    vx::ui::MessageRequest question;
    question.kind = vx::ui::MessageKind::Warning;
    question.text = QStringLiteral("Abbrechen?");
    question.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
    const vx::ui::DialogResult r = vx::ui::dialogs().message(question);
    // The run goes on only after No; with another answer the flag becomes false and the run finds
    // it at its next check.
    if (keyPorts().setPrintGoOn)
        keyPorts().setPrintGoOn(r == vx::ui::DialogResult::No);
}

// --- the main lists

struct ListKey {
    int module;
    const char* list;
    const char* editor;
    const char* openText;
};
const ListKey kAddressList{1, "TFormAdressen", "TFormAdresse",
                           "Das Fenster der Adressen ist bereits geöffnet und kann an dieser "
                           "Stelle nicht in den Vordergund gebracht werden!"};
const ListKey kArticleList{2, "TFormArtikel", "TFormArtikelMaske",
                           "Das Fenster der Artikel ist bereits geöffnet und kann an dieser "
                           "Stelle nicht in den Vordergund gebracht werden!"};

// The list window must be registered with the form registry, and the key is left alone while the
// progress window is the active form. The right is passed in because each list has its own.
bool listKeyUsable(const Context& c, const ListKey& l, bool right) {
    return core::datenModulFlags().ListHotKeysEnabled && right && find(l.list) &&
           c.formName != QLatin1String("TDlgProgress");
}

// False when the list was shown or could not be.
bool showList(const Context& c, const ListKey& l) {
    KeyPorts& p = keyPorts();
    if (c.formName == kMainForm) {
        if (p.switchModule)
            p.switchModule(l.module);
        return false;
    }
    if (visible(l.list) || visible(l.editor)) {
        vx::ui::showError(QString::fromUtf8(l.openText));
        return false;
    }
    return true;
}

bool addressListUsable(const Context& c) {
    return listKeyUsable(c, kAddressList, core::BenutzerRechte().ModulAdressen);
}

void addressList(Context& c) {
    if (showList(c, kAddressList) && keyPorts().showListGlobal)
        keyPorts().showListGlobal(1);
}

bool articleListUsable(const Context& c) {
    return listKeyUsable(c, kArticleList, core::BenutzerRechte().ModulArtikel);
}

void articleList(Context& c) {
    if (!showList(c, kArticleList))
        return;
    // Reached only outside the main window, since showList has returned false there. While
    // SuchCodeMode is above 0 the search code is bound to another table, so the list must not
    // open.
    if (core::datenModulFlags().SuchCodeMode > 0) {
        vx::ui::showError(
            QStringLiteral("Sie haben die KnowledgeBase oder das Inventar geöffnet. Die Artikel "
                           "können hier nicht geöffnet werden, da der SuchCode an eine andere "
                           "Tabelle gebunden ist."));
        return;
    }
    if (keyPorts().showListGlobal)
        keyPorts().showListGlobal(2);
}

// --- the openers

bool fileStoreUsable(const Context& c) {
    return c.dm && !isOneOf(c.formName, {"TFormFileLink", "TDlgFileLink"});
}

void fileStore(Context& c) {
    OpenDateiAblage(*c.dm, c.form, c.alt);
}

void cashBook(Context&) {
    OpenKassenbuchForm();
}

void knowledgeBase(Context& c) {
    OpenKnowledgeBaseForm(*c.dm);
}

bool followUpUsable(const Context& c) {
    return c.dm && !isOneOf(c.formName, {"TDlgWiedervorlage", "TFormBelegWizard"});
}

void followUp(Context& c) {
    OpenWiedervorlage(*c.dm, c.form);
}

bool extraFieldsUsable(const Context& c) {
    return c.dm && !isOneOf(c.formName, {"TFormExtraFelder", "TDlgExtraFeld"});
}

// A message box counts as open when it is the active modal widget or when the focused control lies
// in one. The form is handed over twice, as the record's source and as a widget; the cast gives
// null for a form that is no widget.
void extraFields(Context& c) {
    const bool questionOpen =
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr ||
        (c.focus && qobject_cast<QMessageBox*>(c.focus->window()) != nullptr);
    OpenExtraFelder(*c.dm, c.form, c.alt, questionOpen, qobject_cast<QWidget*>(c.form));
}

// --- appointments

void setTerminKontext(const Context& c) {
    if (keyPorts().setTerminKontext)
        keyPorts().setTerminKontext(terminKontextOf(*c.dm, c.form));
}

bool newAppointmentUsable(const Context& c) {
    return c.dm && core::switches().System.Termine && !visible("TDlgTermin");
}

void newAppointment(Context& c) {
    KeyPorts& p = keyPorts();
    if (!p.newTermin)
        return;
    // The context has to be in place before the dialog opens, because the new appointment starts
    // from it.
    setTerminKontext(c);
    // The operands run in order: the dialog first, then, only if an appointment was saved and the
    // calendar is showing, the rebuild of its week.
    if (p.newTermin(3, QDate::currentDate()) && visible("TFormKalender") && p.showWeek)
        p.showWeek();
}

bool newInfoUsable(const Context& c) {
    return c.dm && core::switches().System.Termine && c.formName != QLatin1String("TDlgInfo") &&
           !visible("TDlgInfo");
}

// In TFormKontaktInfos the key presses that form's own ButtonNew and sets no appointment context.
// Elsewhere the context is set first and then the port is called.
void newInfo(Context& c) {
    if (c.formName == QLatin1String("TFormKontaktInfos")) {
        if (auto* b = c.form->findChild<QAbstractButton*>(QStringLiteral("ButtonNew")))
            b->click();
        return;
    }
    if (!keyPorts().newInfo)
        return;
    setTerminKontext(c);
    keyPorts().newInfo();
}

bool calendarUsable(const Context& c) {
    return c.dm && core::switches().System.Termine &&
           c.formName != QLatin1String("TFormKalender") && !visible("TFormKalender");
}

// Three cases: a message in the follow-up dialog, a click on ButtonKalender in the main window,
// and elsewhere the calendar's appointments for the context taken from the active form.
void calendar(Context& c) {
    KeyPorts& p = keyPorts();
    if (c.formName == QLatin1String("TDlgWiedervorlage")) {
        vx::ui::showError(QStringLiteral("Hier nicht möglich!"));
    } else if (c.formName == kMainForm) {
        if (p.clickMainButton)
            p.clickMainButton(QStringLiteral("ButtonKalender"));
    } else if (p.showKalenderTermine) {
        setTerminKontext(c);
        p.showKalenderTermine();
    }
}

// --- the report key

bool reportUsable(const Context& c) {
    KeyPorts& p = keyPorts();
    // The runner's window is made once at the start and stays; only a showing one is busy.
    const QObject* progress = find("TDlgProgress");
    return c.dm && !find("TDlgEtiketten") && !port(p.printerPrinting) &&
           !port(p.printFileOutputOpen) && (!progress || vx::ui::mayOpenForm(progress, false));
}

// The code depends on the first letter of OPArt in the current open item: "AB" would give 'A'. A
// closed or empty table, or an empty OPArt, keeps 'O'.
int windowCode(TDatenModul& dm) {
    QChar kind = u'O';
    vx::db::Table* op = dm.TOffenePosten;
    if (op && op->isOpen() && !op->isEmpty()) {
        const QString art = op->fieldByName(QStringLiteral("OPArt")).asString();
        if (!art.isEmpty())
            kind = art.front();
    }
    return vx::ui::getAktivesFensterKennung(kind);
}

void report(Context& c) {
    ReportKey(*c.dm, batch::runner(), true, windowCode(*c.dm));
}

void printout(Context& c) {
    ReportKey(*c.dm, batch::runner(), false, windowCode(*c.dm));
}

// --- field information, help and remembering

void fieldInfo(Context& c) {
    FieldInformation(*c.dm, c.focus, false);
}

void fieldHistory(Context& c) {
    FieldInformation(*c.dm, c.focus, true);
}

void helpWiki(Context&) {
    // Used up here: a window of its own would open the same page a second time.
    OnlineHilfeAufrufen();
}

// Tests no data module, because F1 has to work before the client's tables are open. In the main
// window and the listed dialogs the key goes on to the window itself.
bool globalHelpUsable(const Context& c) {
    return !isOneOf(c.formName, {"TDlgEtiketten", "TDlgDrucken", "TDlgFaxPdf", "TVelmarixMainForm",
                                 "TDlgGlobalHilfe"}) &&
           !visible("TDlgGlobalHilfe");
}

void globalHelp(Context& c) {
    GlobalHilfe(qobject_cast<QWidget*>(c.form));
}

// The guard is false while a remember operation runs, so a second F12 during it passes through and
// does not start another.
bool rememberUsable(const Context& c) {
    return c.hook.rememberGuard() &&
           !isOneOf(c.formName, {"TDlgSchnellsuche", "TFormKalkulationSorvanta", "TDlgNutzen"});
}

// The guard is true again after the remember operation, also when it failed.
class RememberGuard {
public:
    // Clears the guard without saving its old value; rememberUsable has already made sure that it
    // was true.
    explicit RememberGuard(AppMessage& hook) : hook_(hook) { hook_.setRememberGuard(false); }
    ~RememberGuard() { hook_.setRememberGuard(true); }
    RememberGuard(const RememberGuard&) = delete;
    RememberGuard& operator=(const RememberGuard&) = delete;

private:
    AppMessage& hook_;
};

void remember(Context& c) {
    // Without an active list there is nothing to remember; this is answered before the guard is
    // touched.
    if (core::datenModulFlags().ActiveListKind == 0) {
        vx::ui::showInformation(QStringLiteral("Kein Datensatz zum Merken vorhanden!"));
        return;
    }
    const RememberGuard guard(c.hook);
    if (keyPorts().datensatzMerken)
        keyPorts().datensatzMerken();
}

// The first row that fits key and modifiers decides, even if its condition then fails. The three
// F1 rows exclude each other by their modifiers, so their order does not matter; Shift+F1 falls
// under NoCtrl and opens the global help. Alt is not part of the match: Ctrl+Shift+Alt+A still
// reaches fileStore, which receives it as c.alt.
const AppMessage::Row kKeyTable[] = {
    {"Esc", Qt::Key_Escape, Mods::Any, printRun, askAbortPrint, true},
    {"Ctrl+Shift+1", Qt::Key_1, Mods::CtrlShift, addressListUsable, addressList, true},
    {"Ctrl+Shift+2", Qt::Key_2, Mods::CtrlShift, articleListUsable, articleList, true},
    {"Ctrl+Shift+A", Qt::Key_A, Mods::CtrlShift, fileStoreUsable, fileStore, true},
    {"Ctrl+Shift+B", Qt::Key_B, Mods::CtrlShift, always, cashBook, true},
    {"Ctrl+Shift+E", Qt::Key_E, Mods::CtrlShift, newAppointmentUsable, newAppointment, true},
    {"Ctrl+Shift+F", Qt::Key_F, Mods::CtrlShift, reportUsable, printout, true},
    {"Ctrl+Shift+I", Qt::Key_I, Mods::CtrlShift, newInfoUsable, newInfo, true},
    {"Ctrl+Shift+K", Qt::Key_K, Mods::CtrlShift, withDataModule, knowledgeBase, true},
    {"Ctrl+Shift+R", Qt::Key_R, Mods::CtrlShift, reportUsable, report, true},
    {"Ctrl+Shift+T", Qt::Key_T, Mods::CtrlShift, calendarUsable, calendar, true},
    {"Ctrl+Shift+W", Qt::Key_W, Mods::CtrlShift, followUpUsable, followUp, true},
    {"Ctrl+Shift+X", Qt::Key_X, Mods::CtrlShift, extraFieldsUsable, extraFields, true},
    {"Ctrl+Shift+F1", Qt::Key_F1, Mods::CtrlShift, withDataModule, fieldInfo, true},
    {"Ctrl+Shift+F3", Qt::Key_F3, Mods::CtrlShift, withDataModule, fieldHistory, true},
    {"Ctrl+F1", Qt::Key_F1, Mods::CtrlNoShift, always, helpWiki, true},
    {"F1", Qt::Key_F1, Mods::NoCtrl, globalHelpUsable, globalHelp, true},
    {"F12", Qt::Key_F12, Mods::Any, rememberUsable, remember, true},
};

// CtrlShift needs both keys held, while NoCtrl ignores Shift. The return after the switch covers a
// value outside the enum.
bool modsMatch(Mods m, bool ctrl, bool shift) {
    switch (m) {
        case Mods::Any:
            return true;
        case Mods::CtrlShift:
            return ctrl && shift;
        case Mods::CtrlNoShift:
            return ctrl && !shift;
        case Mods::NoCtrl:
            return !ctrl;
    }
    return false;
}

// The key as the table names it: the digit row by digit also where Shift makes it a symbol
// ("@" on the layouts that put it on 2).
int tableKey(const QKeyEvent& e) {
    const int key = vx::ui::normalizedKey(e.key(), e.modifiers());
    return key == Qt::Key_At && (e.modifiers() & Qt::ShiftModifier) ? Qt::Key_2 : key;
}

// The file store's link is written back after the key whatever the key resolved, also when
// its action failed.
class FileLinkKeeper {
public:
    // Saves only when the file store is switched on and both ports are installed, so a saved link
    // implies that it can be written back. saved_ also stays empty when the port returns nullopt.
    FileLinkKeeper() {
        KeyPorts& p = keyPorts();
        if (core::switches().DateiAblageAktiv && p.fileLink && p.setFileLink)
            saved_ = p.fileLink();
    }
    ~FileLinkKeeper() {
        if (!saved_)
            return;
        // A destructor is noexcept by default, so an exception leaving it would end the program; a
        // failed write-back is therefore swallowed.
        try {
            keyPorts().setFileLink(*saved_);
        } catch (...) {
        }
    }
    // A copy would write the link back a second time.
    FileLinkKeeper(const FileLinkKeeper&) = delete;
    FileLinkKeeper& operator=(const FileLinkKeeper&) = delete;

private:
    std::optional<FileLinkValues> saved_;
};

}  // namespace

std::span<const AppMessage::Row> AppMessage::keyTable() {
    return kKeyTable;
}

// Stores the getter and not a pointer: handle asks for the data module at each key, so it may
// appear or go away while the program runs.
AppMessage::AppMessage(DataModuleGetter dataModule) : dataModule_(std::move(dataModule)) {}

bool AppMessage::handle(const QKeyEvent& event, QWidget* receiver) {
    if (!receiver)
        return false;
    TDatenModul* dm = dataModule_ ? dataModule_() : nullptr;
    // Inside a modal run the registry's top modal form is the active one; otherwise the window
    // that has the key.
    const QList<QObject*> modal = forms().modalStack();
    // The last entry of the modal stack is the top form. It takes precedence over the receiver's
    // window, and its object name is what the conditions compare.
    QObject* form = modal.isEmpty() ? receiver->window() : modal.last();
    const QString formName = form->objectName();
    // With closed tables F1 goes on to the table if there is no data module, no client is chosen
    // or a start dialog is active. In TDlgLogin, for example, it works even with a client chosen.
    if (!dm || !dm->TabellenOffen) {
        if (event.key() != Qt::Key_F1)
            return false;
        if (dm && clientChosen(*dm) && !isStartDialog(formName))
            return false;
    }
    // Returns false after refreshing the label, so the window still receives the key and no table
    // row runs.
    if (startModes().TerminalModus) {
        if (keyPorts().showLabelTime)
            keyPorts().showLabelTime(0);
        return false;
    }
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int key = tableKey(event);
    for (const Row& row : kKeyTable) {
        if (row.key != key || !modsMatch(row.mods, ctrl, shift))
            continue;
        Context c{*this,
                  dm,
                  form,
                  formName,
                  QApplication::focusWidget(),
                  key,
                  bool(mods & Qt::AltModifier)};
        // Without a focused widget the receiver stands in, so the actions find a control in
        // c.focus.
        if (!c.focus)
            c.focus = receiver;
        // Ends the search at once: later rows are not tried, and the link is neither read nor
        // written.
        if (!row.condition(c))
            return false;
        // Must be created before the action: its destructor then writes the link back after the
        // action, whether that returns or throws.
        const FileLinkKeeper keeper;
        row.action(c);
        return row.handled;
    }
    return false;
}

}  // namespace vx::shell
