/*
 * Shows the projects of one address in a modal list with an active and a done view, where they can
 * be edited, switched over, evaluated or picked. ShowProjekte builds the window, runs it and
 * resets the shared table and list settings afterwards; the catalogue entries at the end go
 * through it. Status 0 means active and 1 done, and ApplyStatusFilter turns address and status
 * into an index range on the table. Both dates sit in plain edits outside the data binding:
 * takeDate carries typed text into the record, showDates carries the record back into both edits.
 */
#include "calendar/projects/forms/TFormProjekte.h"

#include "calendar/projects/Ladeliste.h"
#include "calendar/projects/ProjektAuswertung.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/Shell.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/forms/TFormEingabeListen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace vx::calendar::projects {

namespace {

// Set in ShowProjekte and released there when the window is finished. A QPointer turns null once
// its widget is destroyed, so ProjekteDatumTexte can test it at any time.
QPointer<TFormProjekte> projekteForm;

shell::ListFormSettings projektSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9540;
    s.objectText = QStringLiteral("dieses Projekt");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {640, 520};
    s.fixedWidth = false;
    s.flexibleColumn = 2;
    return s;
}

QToolButton* projektKnopf(QWidget* parent, const char* name, const QString& text,
                          const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

}  // namespace

TFormProjekte::TFormProjekte(TDatenModul& dm, int adresse, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormProjekte"), dm.dataSource(dm.TProjekte),
                     projektSettings(), parent),
      dm_(dm),
      adresse_(adresse) {
    setWindowTitle(QStringLiteral("Projekte"));
    buildMenu();
    ButtonAktiv = projektKnopf(this, "ButtonAktiv", QStringLiteral("aktiv"),
                               QStringLiteral("Aktive Projekte anzeigen"));
    ButtonErledigt = projektKnopf(this, "ButtonErledigt", QStringLiteral("erledigt"),
                                  QStringLiteral("Erledigte Projekte anzeigen"));
    auto* ansicht = new QButtonGroup(this);
    for (QToolButton* b : {ButtonAktiv, ButtonErledigt}) {
        b->setCheckable(true);
        ansicht->addButton(b);
        ToolBar1->addWidget(b);
    }
    // With ButtonAktiv checked next, exactly one of the two buttons is down from here on. That is
    // why showsDone looks at ButtonErledigt alone, and why checking one button in code is enough
    // to change the view's state.
    ansicht->setExclusive(true);
    ButtonAktiv->setChecked(true);
    ButtonSetStatus = projektKnopf(this, "ButtonSetStatus", QStringLiteral("Status"),
                                   QStringLiteral("Projekt erledigt"));
    ToolBar1->addWidget(ButtonSetStatus);

    QGridLayout* g = addPanelGroup(QString(), QStringLiteral("GroupBoxProjekt"));
    const auto dateEdit = [this, g](int row, const QString& label, const char* name) {
        auto* l = new QLabel(label, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // Ten characters are exactly one date as showDates writes it, such as 15.05.2025.
        e->setMaxLength(10);
        l->setBuddy(e);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        return e;
    };
    EditDatum = dateEdit(0, QStringLiteral("Datum"), "EditDatum");
    EditSubmission = dateEdit(1, QStringLiteral("Submission"), "EditSubmission");
    EditBezeichnung = addEdit(g, 2, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              "EditBezeichnung");
    EditBemerkung =
        addEdit(g, 3, 0, QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung"), "EditBemerkung");
    EditFibuKonto =
        addEdit(g, 4, 0, QStringLiteral("Fibukonto"), QStringLiteral("FibuKonto"), "EditFibuKonto");
    setKeyEdit(EditSubmission);
    setGridColumns({{"Nummer", 79, "Nummer"},
                    {"Datum", 80, "Datum"},
                    {"Bezeichnung", 204, "Bezeichnung"},
                    {"StatusText", 70, "Status"}});
    finishCreate();
    // Qt calls the filter installed last first, so dateKey sees a key before filters put on these
    // edits earlier.
    EditDatum->installEventFilter(this);
    EditSubmission->installEventFilter(this);

    ui::connectGuarded(ButtonAktiv, &QToolButton::clicked, this, [this] { setShowsDone(false); });
    ui::connectGuarded(ButtonErledigt, &QToolButton::clicked, this, [this] { setShowsDone(true); });
    ui::connectGuarded(ButtonSetStatus, &QToolButton::clicked, this,
                       [this] { ButtonSetStatusClick(); });
    // editingFinished comes on Return and when the edit loses the focus, also while a project is
    // merely viewed; takeDate returns at once in that case. Mode 0 goes with Datum and 1 with
    // Submission, a pairing that canClose and dateKey repeat and that must stay the same in all
    // three places.
    connect(EditDatum, &QLineEdit::editingFinished, this,
            [this] { takeDate(EditDatum, "Datum", 0); });
    connect(EditSubmission, &QLineEdit::editingFinished, this,
            [this] { takeDate(EditSubmission, "Submission", 1); });
    connect(dataSource(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
        // A notification without a field, or one for ID, redraws the dates as well as a change of
        // either date. Changes of other fields are passed over, so a date still being typed is not
        // overwritten by them.
        if (!f || f->fieldName() == u"Datum" || f->fieldName() == u"Submission" ||
            f->fieldName() == u"ID")
            showDates();
    });
}

// Defined here because the header only declares Ladeliste, and destroying the unique_ptr needs the
// complete type.
TFormProjekte::~TFormProjekte() = default;

void TFormProjekte::buildMenu() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    MainMenu->setNativeMenuBar(false);
    layout()->setMenuBar(MainMenu);
    QMenu* datei = MainMenu->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("Datei1"));
    ExcelSchnittstelle1 = datei->addAction(QStringLiteral("E&xcel Schnittstelle"));
    ExcelSchnittstelle1->setObjectName(QStringLiteral("ExcelSchnittstelle1"));
    ui::connectGuarded(ExcelSchnittstelle1, &QAction::triggered, this,
                       [this] { ExcelSchnittstelle1Click(); });
    datei->addSeparator();
    QAction* schliessen = datei->addAction(QStringLiteral("&Schließen"));
    schliessen->setObjectName(QStringLiteral("Schlieen1"));
    connect(schliessen, &QAction::triggered, this, &QWidget::close);

    ladeliste_ = std::make_unique<Ladeliste>(os::programFolder());
    // Without the plug-in file the menu bar ends with Datei and Ladeliste1 stays null, so code
    // using that pointer has to test it. The Ladeliste object itself is kept either way.
    if (!ladeliste_->vorhanden())
        return;
    Ladeliste1 = MainMenu->addMenu(QStringLiteral("&Ladeliste"));
    Ladeliste1->setObjectName(QStringLiteral("Ladeliste1"));
    for (const LadelistePunkt& p : LadelisteMenue()) {
        // An entry without a procedure name stands for a separator line.
        if (p.prozedur.isEmpty()) {
            Ladeliste1->addSeparator();
            continue;
        }
        QAction* a = Ladeliste1->addAction(p.text);
        a->setObjectName(p.prozedur);
        // The name is copied into the lambda, which runs long after `p` has gone out of scope.
        ui::connectGuarded(a, &QAction::triggered, this,
                           [this, prozedur = p.prozedur] { RunLadelisteProcedure(prozedur); });
    }
    Ladeliste1->addSeparator();
    // The plug-in's own input lists, shown without the take button.
    for (const auto& [text, name, art] :
         {std::tuple{"&Teams", "Teams1", 99}, std::tuple{"&Bezirke", "Bezirke1", 16}}) {
        QAction* a = Ladeliste1->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        // The init capture gives the lambda its own copy; a C++17 lambda cannot capture a
        // structured binding by its plain name.
        ui::connectGuarded(a, &QAction::triggered, this,
                           [art = art] { ::EingabeListeWaehlen(art, false); });
    }
}

void TFormProjekte::RunLadelisteProcedure(const QString& prozedur) {
    db::Table& t = *table();
    if (!ladeliste_ || !t.isOpen() || t.isEmpty())
        return;
    const core::MandantVerzeichnisse v = dm_.Verzeichnisse();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, also when the call below throws. Override cursors are
    // stacked in Qt, so each set needs its one restore.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // The folders go in the order data, client, article, the order in which the plug-in is told
    // them before its first procedure after a load.
    ladeliste_->ausfuehren(prozedur, t.fieldByName(QStringLiteral("ID")).asInteger(),
                           {v.Datenpfad, v.clientFolder(), v.articleFolder()});
}

bool TFormProjekte::ExcelSchnittstelle1Click() {
    db::Table& t = *table();
    if (!t.isOpen() || t.isEmpty())
        return false;
    const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
    const QString path = QDir(dm_.Verzeichnisse().clientFolder())
                             .filePath(QStringLiteral("Projekt %1.fods").arg(id));
    // The || stops at a failed write, so the desktop is asked to open the file only after it was
    // written completely. Both failures give the same message. For project 17 the file is "Projekt
    // 17.fods" in the client's folder, and a later evaluation of that project replaces it.
    if (!ProjektAuswertungSchreiben(path, ProjektAuswertungZellen(id, core::Clock::today())) ||
        !os::openLocalPath(path)) {
        ui::showError(QStringLiteral(
            "Excel konnte nicht gestartet werden! (Ist Excel überhaupt installiert?)"));
        return false;
    }
    return true;
}

std::optional<std::pair<QString, QString>> TFormProjekte::datumTexte() const {
    if (!isEditing())
        return std::nullopt;
    return std::pair{EditDatum->text(), EditSubmission->text()};
}

bool TFormProjekte::canClose() {
    // A date typed but not yet left counts as a change, so the save question keeps it. Both
    // texts are read first: taking one shows the record's dates in both edits again.
    if (const auto texts = datumTexte()) {
        EditDatum->setText(texts->first);
        takeDate(EditDatum, "Datum", 0);
        EditSubmission->setText(texts->second);
        takeDate(EditSubmission, "Submission", 1);
    }
    return IntKeyListForm::canClose();
}

void TFormProjekte::changeEvent(QEvent* event) {
    // Each command after a switch to another window loads the plug-in again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && ladeliste_)
        ladeliste_->entladen();
    IntKeyListForm::changeEvent(event);
}

bool TFormProjekte::showsDone() const {
    return ButtonErledigt->isChecked();
}

// setChecked does not emit clicked, so a call from code filters once and does not come back here
// through the buttons' handlers.
void TFormProjekte::setShowsDone(bool done) {
    (done ? ButtonErledigt : ButtonAktiv)->setChecked(true);
    ApplyStatusFilter();
}

void TFormProjekte::ApplyStatusFilter() {
    db::Table& t = *table();
    const int status = showsDone() ? 1 : 0;
    // The index has to be chosen before the range, whose two keys are address and status in that
    // order. Lower and upper bound are equal: the done projects of address 17 are the range {17,
    // 1} to {17, 1}, the active general ones {-1, 0} to {-1, 0}.
    t.setIndexName(QStringLiteral("AdresseStatusIdx"));
    t.setRange({adresse_, status}, {adresse_, status});
    t.first();
    // The button offers the opposite of the view shown, so its hint and picture change along with
    // the range.
    ButtonSetStatus->setToolTip(status == 1 ? QStringLiteral("Projekt reaktivieren")
                                            : QStringLiteral("Projekt erledigt"));
    ButtonSetStatus->setProperty("imageIndex", status == 1 ? 19 : 18);
    showDates();
}

void TFormProjekte::ButtonSetStatusClick() {
    db::Table& t = *table();
    // While a project is being edited the button does nothing, so the post below never carries
    // along other half-finished changes.
    if (isEditing() || t.isEmpty())
        return;
    const bool done = showsDone();
    const QString frage =
        done ? QStringLiteral("Projekt reaktivieren?") : QStringLiteral("Projekt erledigt?");
    if (!ui::askYesNo(frage))
        return;
    t.edit();
    t.fieldByName(QStringLiteral("Status")).setValue(done ? 0 : 1);
    try {
        t.post();
    } catch (...) {
        // A failed post can leave the record in edit mode. Cancelling drops the new status and
        // returns the table to browsing before the error goes on to the caller.
        if (t.state() != db::State::Browse)
            t.cancel();
        throw;
    }
    // The project now belongs to the other view.
    t.refresh();
    t.first();
    showDates();
}

void TFormProjekte::showList() {
    // Puts the address into the shared list settings before the table is filtered; ShowProjekte
    // sets it back to -1 when the window is done.
    shell::listenEinstellungen().ProjektAdresseID = adresse_;
    ApplyStatusFilter();
}

void TFormProjekte::stateChanged() {
    // Besides the texts this switches the edits between read-only and writable as editing begins
    // or ends.
    showDates();
}

void TFormProjekte::showDates() {
    db::Table* t = table();
    // A project being inserted counts as a row even if the table is still empty. Without a row
    // both edits are cleared, and a null date shows as empty text.
    const bool row = t && t->isOpen() && (!t->isEmpty() || t->state() == db::State::Insert);
    const auto text = [&](const char* field) {
        if (!row)
            return QString();
        const db::Field& f = t->fieldByName(QString::fromLatin1(field));
        return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd.MM.yyyy"));
    };
    // setText does not emit editingFinished, so drawing the dates does not lead back into
    // takeDate.
    EditDatum->setText(text("Datum"));
    EditSubmission->setText(text("Submission"));
    EditDatum->setReadOnly(!isEditing());
    EditSubmission->setReadOnly(!isEditing());
}

void TFormProjekte::takeDate(QLineEdit* edit, const char* field, int mode) {
    if (!isEditing())
        return;
    // Stays empty when the text yields no date, and the field is then set to null. The closing
    // showDates replaces the typed text with the stored date in both edits, so text pending in the
    // other edit is lost unless the caller has read it before, as canClose does.
    std::optional<QDate> date;
    core::ValidateDateText(edit->text(), date, mode);
    table()->fieldByName(QString::fromLatin1(field)).setValue(date ? QVariant(*date) : QVariant());
    showDates();
}

bool TFormProjekte::dateKey(QLineEdit* edit, QKeyEvent& event) {
    const char* field = edit == EditDatum ? "Datum" : "Submission";
    const int mode = edit == EditDatum ? 0 : 1;
    // Both keys are consumed even when nothing is being edited. While editing, the text is stored
    // first and then moved by one day: 31.12.2025 with "+" becomes 01.01.2026. An empty date stays
    // empty.
    if (event.text() == u"+" || event.text() == u"-") {
        // The text typed counts first; the key itself is not typed.
        if (isEditing()) {
            takeDate(edit, field, mode);
            db::Field& f = table()->fieldByName(QString::fromLatin1(field));
            if (!f.isNull())
                f.setValue(f.asDate().addDays(event.text() == u"+" ? 1 : -1));
            showDates();
        }
        return true;
    }
    // A save or a close from the date edit takes its text first.
    if (event.key() == Qt::Key_F2 || event.key() == Qt::Key_Escape)
        takeDate(edit, field, mode);
    // Returning false lets the key travel on, so F2 and Escape still have their usual effect after
    // the text was taken.
    return false;
}

bool TFormProjekte::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress && (edit == EditDatum || edit == EditSubmission))
        return dateKey(edit, *static_cast<QKeyEvent*>(event));
    return IntKeyListForm::eventFilter(watched, event);
}

void TFormProjekte::afterDataSetKey() {
    // New projects begin in the active view.
    if (table()->state() == db::State::Insert && showsDone()) {
        ButtonAktiv->setChecked(true);
        db::Table& t = *table();
        t.cancel();
        ApplyStatusFilter();
        t.append();
    }
    if (table()->state() == db::State::Insert)
        EditSubmission->setFocus();
}

std::optional<int> ShowProjekte(TDatenModul& dm, int adresse, const QString& titel, bool take,
                                QWidget* parent) {
    if (!dm.TProjekte || !ui::mayOpenForm(projekteForm.data(), true))
        return std::nullopt;
    projekteForm = new TFormProjekte(dm, adresse, parent ? parent->window() : nullptr);
    // Its destructor undoes what the window did to the shared table and settings, on a normal
    // return as well as on an exception from the dialog. It exists before runModal, so no way out
    // after that skips it.
    struct Release {
        db::Table& t;
        ~Release() {
            t.cancelRange();
            t.setIndexName(QString());
            shell::listenEinstellungen().ProjektAdresseID = -1;
            ui::releaseFormAndNil(projekteForm);
        }
    } release{*dm.TProjekte};
    projekteForm->setTakeMode(take);
    if (!titel.isEmpty())
        projekteForm->setWindowTitle(titel);
    ui::runModal(*projekteForm);
    // The result is static and therefore readable without the window object. Zero or less means
    // that no project was taken, and without take mode it is not looked at.
    const int taken = TFormProjekte::TakeResult;
    if (!take || taken <= 0)
        return std::nullopt;
    return taken;
}

std::optional<std::pair<QString, QString>> ProjekteDatumTexte() {
    return projekteForm ? projekteForm->datumTexte() : std::nullopt;
}

void registerProjectWindows(ui::Catalogue& c) {
    const auto allgemein = [](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            ShowProjekte(*dm, -1, QStringLiteral("Allgemeine Projekte"), false, origin);
    };
    c.addCommand(QStringLiteral("AllgemeineProjekte1"), allgemein);
    // The projects of the address the address list stands on.
    c.addCommand(QStringLiteral("ButtonProjekte"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        db::Table* a = dm ? dm->TAdressen : nullptr;
        if (!a || !a->isOpen() || a->isEmpty())
            return;
        const int id = a->fieldByName(QStringLiteral("ID")).asInteger();
        // Gives a title of the form "Projekte - 17 - Name1,  Plz Ort".
        const QString titel =
            QStringLiteral("Projekte - ") + QString::number(id) + QStringLiteral(" - ") +
            a->fieldByName(QStringLiteral("Name1")).asString() + QStringLiteral(",  ") +
            a->fieldByName(QStringLiteral("Plz")).asString() + QStringLiteral(" ") +
            a->fieldByName(QStringLiteral("Ort")).asString();
        ShowProjekte(*dm, id, titel, false, origin);
    });
    // The document editor's project button: the chosen project's number.
    c.addPicker(QStringLiteral("ProjektWaehlen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    TDatenModul* dm = DatenModul();
                    if (!dm)
                        return std::nullopt;
                    // A missing address argument falls back to -1, the general projects. `trenner`
                    // is passed on as the take mode; when it is absent or false the window opens
                    // for viewing and the picker returns nothing.
                    const std::optional<int> id =
                        ShowProjekte(*dm, r.args.value(QStringLiteral("adresse"), -1).toInt(),
                                     r.args.value(QStringLiteral("titel")).toString(),
                                     r.args.value(QStringLiteral("trenner")).toBool(), r.control);
                    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
                });
}

}  // namespace vx::calendar::projects
