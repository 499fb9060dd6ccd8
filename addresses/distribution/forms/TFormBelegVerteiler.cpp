/*
 * Edits the rows of one document's distribution in a window bound to TDatenModulBelegVerteiler:
 * addresses, contacts, shipping costs and contact form. Rows come from the address choice, from
 * stored lists or from a keyword job, and can be written out as a new list. Moving, taking over,
 * preparing and printing first save the current row through savePending and stop when that fails.
 * Jobs run on the BatchRunner and output goes through VerteilerDruck; both are handed in after
 * construction, and enableRuns matches the buttons to what is there. List mode (F6) and quick
 * entry (Enter) are separate ways of carrying a shipping cost from row to row.
 */
#include "addresses/distribution/forms/TFormBelegVerteiler.h"

#include "addresses/distribution/BelegVerteilerUebernahme.h"
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/VerteilerDruck.h"
#include "addresses/distribution/VerteilerJobs.h"
#include "addresses/distribution/forms/EntryChoice.h"
#include "addresses/distribution/forms/TDlgVerteiler.h"
#include "addresses/distribution/forms/TFormBelegVerteilerPos.h"
#include "addresses/distribution/forms/TFormVerteiler.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::addresses {

using db::Table;

namespace {

constexpr int kBelegVerteilerHelpCode = 36100;

using vx::ui::named;

// Texts are read as UTF-8 because captions such as "▲" and hints with umlauts are not ASCII;
// object names stay plain char strings.
QPushButton* button(QWidget* parent, const char* name, const char* text, const char* hint) {
    return ui::namedButton(parent, name, QString::fromUtf8(text), QString::fromUtf8(hint));
}

// Creates a field bound to one column of the given source. Read-only is meant for columns that are
// filled through the choice buttons instead of by typing, here AdresseID and Ansprechpartner.
ui::DbEdit* edit(QWidget* parent, const char* name, db::DataSource* source, const char* field,
                 bool readOnly) {
    auto* e = named(new ui::DbEdit(parent), name);
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    e->setReadOnly(readOnly);
    return e;
}

// True while the row holds input that has not been posted, whether it is a changed row or a new
// one.
bool belegVerteilerEditing(const Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

// Builds and binds the widgets, then connects the actions. The module is held by reference and
// must outlive the window, because the destructor still writes to it. Handlers go through
// connectGuarded, apart from the navigator's hooks and the address refresh.
TFormBelegVerteiler::TFormBelegVerteiler(TDatenModulBelegVerteiler& module, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormBelegVerteiler"), parent), module_(module) {
    setWindowTitle(QStringLiteral("Beleg-Verteiler"));
    setHelpCode(kBelegVerteilerHelpCode);
    setKeyPreview(true);
    setStoredHeightKey(QStringLiteral("TFormBelegVerteiler"));
    db::DataSource* rows = &module.DSBelegVerteiler();
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ButtonEdit = button(this, "ButtonEdit", "Versand", "Versand in Liste bearbeiten");
    // The checked state of this button is the switch for list mode: a click has already toggled it
    // when ButtonEditClick reads it.
    ButtonEdit->setCheckable(true);
    DBNavigator = named(new ui::DbNavigator(this), "DBNavigator");
    DBNavigator->setDataSource(rows);
    ButtonUp = button(this, "ButtonUp", "▲", "");
    ButtonDown = button(this, "ButtonDown", "▼", "");
    ButtonUebernahme =
        button(this, "ButtonUebernahme", "Vorgaben", "Adressen aus Verteiler-Vorgaben hinzufügen");
    ButtonStichwort =
        button(this, "ButtonStichwort", "Stichwort", "Adressen mit gemerktem Stichwort zuweisen");
    ButtonMark =
        button(this, "ButtonMark", "Markierte", "Markierte Adressen und Ansprechpartner zuweisen");
    ButtonSave = button(this, "ButtonSave", "Speichern", "Verteiler als Vorgabe speichern");
    ButtonPrint = button(this, "ButtonPrint", "Drucken",
                         "Lieferscheine, Etiketten oder Versand-Liste drucken");
    ButtonFax = button(this, "ButtonFax", "Fax", "");
    ButtonPDF = button(this, "ButtonPDF", "PDF", "");
    ButtonPositionen = button(this, "ButtonPositionen", "Positionen", "Positionen");
    PopupMenuPrint = named(new QMenu(this), "PopupMenuPrint");
    BelegfrgewhlteAdresse1 =
        PopupMenuPrint->addAction(QStringLiteral("Beleg für gewählte Adresse"));
    BelegfrgewhlteAdresse1->setObjectName(QStringLiteral("BelegfrgewhlteAdresse1"));
    Gesamtverteiler1 = PopupMenuPrint->addAction(QStringLiteral("Gesamtverteiler"));
    Gesamtverteiler1->setObjectName(QStringLiteral("Gesamtverteiler1"));
    // The remembered keyword comes from the address list, the runs from the batch jobs and the
    // outputs from the print side.
    for (QPushButton* b : {ButtonStichwort, ButtonPrint, ButtonFax, ButtonPDF, ButtonPositionen})
        b->setEnabled(false);
    bar->addWidget(ButtonEdit);
    bar->addWidget(DBNavigator);
    for (QPushButton* b : {ButtonUp, ButtonDown, ButtonUebernahme, ButtonStichwort, ButtonMark,
                           ButtonSave, ButtonPrint, ButtonFax, ButtonPDF, ButtonPositionen})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);

    auto* body = new QHBoxLayout;
    DBGrid = named(new ui::DbGrid(this), "DBGrid");
    DBGrid->setDataSource(rows);
    DBGrid->setGridLayout(
        ui::designLayout({{"Bezeichnung", 240, "Bezeichnung"}, {"Versand", 80, "Versand"}}));
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    // Needed for F6 in list mode, which has to be caught before the grid handles the key.
    DBGrid->installEventFilter(this);
    body->addWidget(DBGrid, 1);
    auto* g = new QGridLayout;
    ButtonAdresse = button(this, "ButtonAdresse", "Nummer", "Adresse auswählen");
    EditAdresseID = edit(this, "EditAdresseID", rows, "AdresseID", true);
    MemoAdresse = named(new QPlainTextEdit(this), "MemoAdresse");
    MemoAdresse->setReadOnly(true);
    MemoAdresse->setMinimumHeight(110);
    ButtonAnsprechpartner =
        button(this, "ButtonAnsprechpartner", "Ansprechpartner", "Adresse auswählen");
    EditAnsprechpartner = edit(this, "EditAnsprechpartner", rows, "Ansprechpartner", true);
    EditBezeichnung = edit(this, "EditBezeichnung", rows, "Bezeichnung", false);
    auto* kosten = new QGroupBox(QStringLiteral(" Kosten "), this);
    auto* kg = new QHBoxLayout(kosten);
    EditVersand = edit(kosten, "EditVersand", rows, "Versand", false);
    LabelVersand =
        named(new QLabel(QStringLiteral("F6 - Versand übernehmen"), kosten), "LabelVersand");
    LabelVersand->setVisible(false);
    kg->addWidget(new QLabel(QStringLiteral("Versand"), kosten));
    kg->addWidget(EditVersand);
    // Lets versandTaste see Enter and the first typed key before the field does.
    EditVersand->installEventFilter(this);
    kg->addWidget(LabelVersand);
    DBRadioGroupKontaktForm = named(new ui::DbRadioGroup(this), "DBRadioGroupKontaktForm");
    DBRadioGroupKontaktForm->setTitle(QStringLiteral(" bevorzugte Kontakt-Form "));
    DBRadioGroupKontaktForm->setItems({QStringLiteral("keine"), QStringLiteral("Post"),
                                       QStringLiteral("Fax"), QStringLiteral("eMail")});
    // Values pair with the items by position: choosing "Fax", the third item, stores "2" in
    // KontaktForm. Reordering one list without the other would change the meaning of stored rows.
    DBRadioGroupKontaktForm->setValues(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBRadioGroupKontaktForm->setDataSource(rows);
    DBRadioGroupKontaktForm->setDataField(QStringLiteral("KontaktForm"));
    g->addWidget(ButtonAdresse, 0, 0);
    g->addWidget(EditAdresseID, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Adresse"), this), 1, 0);
    g->addWidget(MemoAdresse, 1, 1);
    g->addWidget(ButtonAnsprechpartner, 2, 0);
    g->addWidget(EditAnsprechpartner, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 3, 0);
    g->addWidget(EditBezeichnung, 3, 1);
    g->addWidget(kosten, 4, 0, 1, 2);
    g->addWidget(DBRadioGroupKontaktForm, 5, 0, 1, 2);
    body->addLayout(g, 1);
    layout->addLayout(body, 1);

    ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    ui::connectGuarded(ButtonUp, &QPushButton::clicked, this, [this] { move(true); });
    ui::connectGuarded(ButtonDown, &QPushButton::clicked, this, [this] { move(false); });
    ui::connectGuarded(ButtonUebernahme, &QPushButton::clicked, this,
                       [this] { ButtonUebernahmeClick(); });
    ui::connectGuarded(ButtonStichwort, &QPushButton::clicked, this,
                       [this] { ButtonStichwortClick(); });
    ui::connectGuarded(ButtonMark, &QPushButton::clicked, this, [this] { savePending(); });
    ui::connectGuarded(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                       [this] { ButtonAdresseClick(); });
    ui::connectGuarded(ButtonAnsprechpartner, &QPushButton::clicked, this,
                       [this] { ButtonAnsprechpartnerClick(); });
    ui::connectGuarded(ButtonPositionen, &QPushButton::clicked, this,
                       [this] { ButtonPositionenClick(); });
    ui::connectGuarded(ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    ui::connectGuarded(BelegfrgewhlteAdresse1, &QAction::triggered, this, [this] { output(0); });
    ui::connectGuarded(Gesamtverteiler1, &QAction::triggered, this,
                       [this] { Gesamtverteiler1Click(); });
    ui::connectGuarded(ButtonFax, &QPushButton::clicked, this, [this] { output(1); });
    ui::connectGuarded(ButtonPDF, &QPushButton::clicked, this, [this] { output(2); });
    // List mode works on existing rows, so an insert is refused here as well as by disabling the
    // navigator.
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        if (b == ui::DbNavigator::Insert && module_.ListenModus)
            cancel = true;
    };
    // A new row needs an address first, so the choice opens straight after the insert. The state
    // test skips it when beforeAction has cancelled the insert.
    connect(DBNavigator->button(ui::DbNavigator::Insert), &QToolButton::clicked, this, [this] {
        if (module_.TBelegVerteiler().state() == db::State::Insert)
            ButtonAdresseClick();
    });
    // The address text is not a bound field, so it has to be rebuilt whenever the row data
    // changes.
    connect(rows, &db::DataSource::dataChanged, this, [this] { showAddress(); });
    // With read-only rights the navigator keeps moving, saving, cancelling and refreshing, but
    // offers no button for inserting, editing or deleting.
    if (core::NurLesen())
        DBNavigator->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior,
                                        ui::DbNavigator::Next, ui::DbNavigator::Last,
                                        ui::DbNavigator::Post, ui::DbNavigator::Cancel,
                                        ui::DbNavigator::Refresh});
    resize(760, 460);
}

// The module and the jobs live on after this window, so whatever was switched on in them for this
// window is taken back here.
TFormBelegVerteiler::~TFormBelegVerteiler() {
    // The quantities window goes first: its own destructor still uses the module, and its print
    // callbacks point back into this object.
    mengen_.reset();
    module_.ListenModus = false;
    // Detach only if the jobs still work on this module; another window may have put its own
    // module there in the meantime.
    if (jobs_ && jobs_->module() == &module_)
        jobs_->setModule(nullptr);
}

// Neither pointer is owned. The jobs must stay alive until this window is destroyed or the pointer
// is replaced, since both this method and the destructor call into the old jobs object. The old
// jobs are detached before the new ones are attached, which also makes setting the same object
// twice harmless.
void TFormBelegVerteiler::setLaeufe(VerteilerJobs* jobs, batch::BatchRunner* runner) {
    if (jobs_ && jobs_->module() == &module_)
        jobs_->setModule(nullptr);
    // Jobs and runner are kept as a pair: if one is null, both become null. Elsewhere a test of
    // runner_ alone is therefore enough before jobs_ is dereferenced.
    jobs_ = runner ? jobs : nullptr;
    runner_ = jobs ? runner : nullptr;
    if (jobs_)
        jobs_->setModule(&module_);
    enableRuns();
}

// The print side is not owned. Passing null disables its buttons again and clears the callbacks of
// an existing quantities window.
void TFormBelegVerteiler::setDruck(VerteilerDruck* druck) {
    druck_ = druck;
    enableRuns();
}

// Derives the enabled state of the run and print buttons from druck_, runner_, stichwort_ and list
// mode. It must be called after each change to one of these; the setters and applyListMode do so.
void TFormBelegVerteiler::enableRuns() {
    const bool liste = module_.ListenModus;
    for (QPushButton* b : {ButtonPrint, ButtonFax, ButtonPDF})
        b->setEnabled(druck_ && !liste);
    ButtonPositionen->setEnabled(runner_ && !liste);
    ButtonStichwort->setEnabled(runner_ && stichwort_);
    // List mode needs no test here, because the menu holding this action opens from ButtonPrint,
    // which list mode disables.
    Gesamtverteiler1->setEnabled(druck_ && runner_);
    connectQuantities();
}

// Hands the print callbacks to the quantities window. That window is created late, on first use,
// so this runs both when the services change and right after the window is made; before that there
// is nothing to connect.
void TFormBelegVerteiler::connectQuantities() {
    if (!mengen_)
        return;
    // Printing from the quantities window needs both services. Empty callbacks disable its menu
    // entries, so that none keeps using a service that was withdrawn.
    if (!druck_ || !runner_) {
        mengen_->setLieferscheinDruck({});
        mengen_->setEinzelverteiler({});
        mengen_->setEtikettenDruck({});
        return;
    }
    // The callbacks capture this and read runner_, jobs_ and druck_ at call time without testing
    // them. That holds because the block above removes the callbacks as soon as one of the
    // services is missing.
    mengen_->setLieferscheinDruck([this](bool alle) {
        if (TDatenModul* dm = DatenModul())
            VerteilerLieferscheineDrucken(*dm, *runner_, *jobs_, *druck_, alle);
    });
    mengen_->setEinzelverteiler([this] {
        if (TDatenModul* dm = DatenModul())
            VerteilerFormularDrucken(*dm, *runner_, *druck_, 16, QStringLiteral("Einzelverteiler"),
                                     true);
    });
    mengen_->setEtikettenDruck([this](const TFormBelegVerteilerPos::EtikettenLauf& lauf) {
        druck_->etikettenDrucken(lauf);
    });
}

// False also when there is no runner, when it is busy or when it refuses the action; in these
// cases nothing is executed. The result is read from JobOk after Execute returns.
bool TFormBelegVerteiler::laufen(int code, const QString& headline) {
    if (!runner_ || runner_->isBusy() || !runner_->SetAktion(qint16(code)))
        return false;
    runner_->SetHeadline(headline);
    runner_->Execute();
    return runner_->state().JobOk;
}

void TFormBelegVerteiler::formShow() {
    // Quick entry starts off with each opening.
    module_.DSBelegVerteiler().setAutoEdit(false);
    // The document is the master record of the distribution rows and is reached through their
    // master source, not through a table of its own.
    Table* beleg = module_.DSBelegVerteiler().dataSet()->masterSource()->dataSet();
    // The positions button shows for documents with a GruppeID below 10: 9 shows it, 10 hides it.
    // Without a master dataset it is hidden too.
    ButtonPositionen->setVisible(beleg &&
                                 beleg->fieldByName(QStringLiteral("GruppeID")).asInteger() < 10);
    showAddress();
    DBGrid->setFocus();
}

// Posts the current row through the shared save helper. Callers must stop on false, since the row
// is then still unsaved and moving on or starting a job would work with old data.
bool TFormBelegVerteiler::savePending() {
    return ui::postBoundRecord(module_.TBelegVerteiler());
}

// With nothing pending the window may close at once. Otherwise the user is asked, with a wording
// for new or changed rows, and the answer of askSaveRecord decides.
bool TFormBelegVerteiler::canClose() {
    Table& v = module_.TBelegVerteiler();
    if (!belegVerteilerEditing(v))
        return true;
    return ui::askSaveRecord(v, v.state() == db::State::Insert
                                    ? QStringLiteral("Neuen Datensatz speichern?")
                                    : QStringLiteral("Änderung speichern?"));
}

void TFormBelegVerteiler::showAddress() {
    Table& v = module_.TBelegVerteiler();
    TDatenModul* dm = DatenModul();
    // AdresseID may be read only from an open table that has a row; otherwise, or without the data
    // module, the memo is emptied so that no address of an earlier row stays visible.
    MemoAdresse->setPlainText(
        v.isOpen() && !v.isEmpty() && dm
            ? verteilerAdresseText(*dm, v.fieldByName(QStringLiteral("AdresseID")).value())
            : QString());
}

// Switches everything that depends on list mode together, so the flag in the module, the grid and
// the buttons cannot disagree. Widgets that add or reorder rows, or store the list, are off while
// it is on.
void TFormBelegVerteiler::applyListMode(bool on) {
    module_.ListenModus = on;
    // Each start of list mode forgets the remembered cost, so F6 cannot bring in an amount from an
    // earlier session.
    if (on)
        module_.LetzterVersand = 0;
    ui::setGridEditMode(DBGrid, on);
    EditBezeichnung->setReadOnly(on);
    // The element type is spelled out because the list mixes DbNavigator and QPushButton pointers,
    // from which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{DBNavigator, ButtonUp, ButtonDown,
                                                      ButtonUebernahme, ButtonSave})
        w->setEnabled(!on);
    enableRuns();
    DBGrid->setToolTip(on ? QStringLiteral("Letzten Versand übernehmen mit F6") : QString());
    LabelVersand->setVisible(on);
}

void TFormBelegVerteiler::ButtonEditClick() {
    if (ButtonEdit->isChecked() && module_.TBelegVerteiler().isEmpty()) {
        ui::showInformation(QStringLiteral("Keine Adresse im Verteiler!"));
        // The click has already checked the button, so it is set back here. setChecked does not
        // emit clicked, so this handler is not entered again.
        ButtonEdit->setChecked(false);
        return;
    }
    applyListMode(ButtonEdit->isChecked());
}

void TFormBelegVerteiler::letztenVersandUebernehmen() {
    if (!module_.ListenModus)
        return;
    // Amounts below 0.01 count as nothing remembered: 0, the value set when list mode starts,
    // gives the message, while 0.01 is accepted.
    if (module_.LetzterVersand < 0.01) {
        ui::showError(QStringLiteral("Kein Versand gemerkt!"));
        return;
    }
    Table& v = module_.TBelegVerteiler();
    if (v.isEmpty())
        return;
    // The row may already be open for editing from the grid; then the cost joins that edit and
    // both are posted together.
    if (!belegVerteilerEditing(v))
        v.edit();
    v.fieldByName(QStringLiteral("Versand")).setValue(module_.LetzterVersand);
    v.post();
    v.next();
}

// A pending edit is saved before the row changes its place. A beep tells the user that
// MovePosition did not move it.
void TFormBelegVerteiler::move(bool up) {
    Table& v = module_.TBelegVerteiler();
    if (v.isEmpty() || !savePending())
        return;
    if (!core::MovePosition(v, up, QStringLiteral("BelegGruppeID;BelegID")))
        QApplication::beep();
}

// Lets the user choose the address for the current row and, if asked for, the contact after it.
// The description gets the focus when the choice reports success, as it is the next field to fill
// in.
void TFormBelegVerteiler::ButtonAdresseClick(bool danachAnsprechpartner) {
    TDatenModul* dm = DatenModul();
    if (dm &&
        chooseEntryAddress(*dm, module_.TBelegVerteiler(), ButtonAdresse, EntryLabel::Anschrift,
                           danachAnsprechpartner, ButtonAnsprechpartner))
        EditBezeichnung->setFocus();
}

void TFormBelegVerteiler::ButtonAnsprechpartnerClick() {
    if (TDatenModul* dm = DatenModul())
        chooseEntryContact(*dm, module_.TBelegVerteiler(), ButtonAnsprechpartner, false);
}

// Lets the user pick a stored list and copies its addresses into this document's distribution. The
// row being edited is saved first, because the takeover works on the same table.
void TFormBelegVerteiler::ButtonUebernahmeClick() {
    TDatenModul* dm = DatenModul();
    if (!dm || !savePending())
        return;
    // The lists get a data module of their own for the length of this call. It is declared before
    // the form, so the form, which refers to it, is destroyed first.
    TDatenModulVerteiler lists(*dm);
    lists.SetClientDatabase();
    lists.OpenClientTables();
    TFormVerteiler form(lists);
    form.setChoosingMode(true);
    form.setWindowTitle(QStringLiteral("Verteiler auswählen"));
    ui::placeFormNear(&form, this);
    if (ui::runModal(form) != ui::DialogResult::Ok || lists.TVerteiler().isEmpty())
        return;
    // GruppeID and ID of the master record tell the takeover which document the new rows belong
    // to; the source is the address table of the list chosen in the dialog.
    Table& v = module_.TBelegVerteiler();
    Table* beleg = module_.DSBelegVerteiler().dataSet()->masterSource()->dataSet();
    const UebernahmeZaehler z = VerteilerUebernehmen(
        *dm, v, beleg->fieldByName(QStringLiteral("GruppeID")).asInteger(),
        beleg->fieldByName(QStringLiteral("ID")).asInteger(), lists.TVerteilerAdressen());
    v.refresh();
    ui::showInformation(uebernahmeMeldung(z));
}

void TFormBelegVerteiler::setGemerktesStichwort(std::function<Stichwort()> quelle) {
    stichwort_ = std::move(quelle);
    enableRuns();
}

// Starts a job that adds the addresses carrying the remembered keyword. The questions come before
// SetAktion, so declining one of them leaves the runner untouched.
void TFormBelegVerteiler::ButtonStichwortClick() {
    TDatenModul* dm = DatenModul();
    if (!dm || !stichwort_ || !runner_ || runner_->isBusy() || !savePending())
        return;
    Stichwort s = stichwort_();
    if (s.id == 0) {
        ui::showInformation(QStringLiteral(
            "Wählen Sie zuerst in den Adressen ein Stichwort aus und merken Sie dieses über die "
            "rechte Maustaste!"));
        // The address list, where a keyword can be remembered; nothing is taken from it.
        ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {ButtonStichwort, false, {}});
        // Ask again after the address list has closed, since the user may have remembered a
        // keyword there. If the ID is still 0, the action ends without a second message.
        s = stichwort_();
        if (s.id == 0)
            return;
    }
    // The count uses a table object of its own on the same data, so that the index, range and
    // position of the shared TAdresseStichworte stay as they are.
    db::Table links(*dm->database());
    links.setFolder(dm->TAdresseStichworte->folder());
    links.setTableName(dm->TAdresseStichworte->tableName());
    links.setIndexName(QStringLiteral("StichwortIdx"));
    links.open();
    // Lower and upper bound are the same ID, which leaves just the links of this keyword to be
    // counted for the question.
    links.setRange({s.id}, {s.id});
    const int n = links.recordCount();
    links.close();
    if (!ui::askYesNo(QStringLiteral("Alle ") + core::IntToDottedText(n) +
                      QStringLiteral(" Adressen mit dem Stichwort \"") + s.name +
                      QStringLiteral("\" dem Verteiler hinzufügen?")))
        return;
    const ui::DialogResult form = ui::askYesNoCancel(
        QStringLiteral("Soll die bevorzugte Kontaktform der einzelnen Adressen mit übernommen "
                       "werden?"));
    // "No" is a valid answer here and means adding the addresses without their contact form;
    // anything but Yes or No gives up the whole action.
    if (form != ui::DialogResult::Yes && form != ui::DialogResult::No)
        return;
    if (!runner_->SetAktion(kAktionStichwortVerteilen))
        return;
    // The parameters go into the job state after SetAktion has accepted the action and before
    // Execute. JobVariante is 1 when the preferred contact form is to be taken over, otherwise 0.
    runner_->state().ParamID = s.id;
    runner_->state().JobVariante = form == ui::DialogResult::Yes ? 1 : 0;
    // The ampersands are doubled so that a keyword containing "&" appears as written instead of
    // being read as a shortcut mark.
    runner_->SetHeadline(QStringLiteral("Adressen mit Stichwort \"") +
                         core::DoubleAmpersands(s.name) + QStringLiteral("\" zu Verteiler ..."));
    runner_->Execute();
    // The refresh runs whatever the outcome of the job, so rows added before an abort become
    // visible too.
    module_.TBelegVerteiler().refresh();
}

// Stores the current rows as a new distribution list: the dialog takes key and name, then the rows
// are copied one by one. Shipping costs are not copied; a list holds address, contact, description
// and contact form.
void TFormBelegVerteiler::ButtonSaveClick() {
    TDatenModul* dm = DatenModul();
    Table& v = module_.TBelegVerteiler();
    if (!dm || !savePending())
        return;
    if (v.isEmpty()) {
        ui::showError(QStringLiteral("Keine Adressen zum Anlegen eines Verteilers vorhanden!"));
        return;
    }
    TDatenModulVerteiler lists(*dm);
    lists.SetClientDatabase();
    lists.OpenClientTables();
    // The dialog expects a list record in insert mode. If it is not closed with OK, the record is
    // cancelled below and nothing is stored.
    lists.TVerteiler().append();
    TDlgVerteiler dlg(lists);
    ui::placeFormNear(&dlg, this);
    if (ui::runModal(dlg) != ui::DialogResult::Ok) {
        lists.TVerteiler().cancel();
        return;
    }
    Table& entries = lists.TVerteilerAdressen();
    // The loop walks the same table the grid shows; the guard keeps the user's view of it across
    // the copying.
    const db::ViewGuard back(v);
    // The entries are written in one transaction, so a list is not left with part of its addresses
    // when a row fails before the commit.
    db::Transaction tx(*dm->database());
    for (v.first(); !v.eof(); v.next()) {
        entries.append();
        for (const char* field : {"AdresseID", "Bezeichnung", "KontaktForm"})
            entries.fieldByName(QString::fromLatin1(field))
                .setValue(v.fieldByName(QString::fromLatin1(field)).value());
        // A row without a contact leaves the field of the new entry untouched instead of writing a
        // value into it.
        if (!v.fieldByName(QStringLiteral("AnsprechpartnerID")).isNull())
            entries.fieldByName(QStringLiteral("AnsprechpartnerID"))
                .setValue(v.fieldByName(QStringLiteral("AnsprechpartnerID")).value());
        entries.post();
    }
    tx.commit();
}

// Brings positions and quantities up to date by running the job, then reports what its counters
// show. An empty message means there is nothing to tell and no dialog appears.
bool TFormBelegVerteiler::vorbereiten() {
    if (!laufen(kAktionVerteilerVorbereiten, QStringLiteral("Verteiler vorbereiten")))
        return false;
    const batch::JobState& s = runner_->state();
    const QString meldung =
        TDatenModulBelegVerteiler::vorbereitungMeldung({s.Counter1, s.Counter0});
    if (!meldung.isEmpty())
        ui::showInformation(meldung);
    return true;
}

// The user is asked before positions are created for the first time. If they exist already, the
// preparation runs without a question each time, so the window opens on current data.
void TFormBelegVerteiler::ButtonPositionenClick() {
    if (!runner_ || runner_->isBusy() || !savePending())
        return;
    if (module_.TBelegVerteilerPos().isEmpty() &&
        !ui::askYesNo(QStringLiteral(
            "Es ist noch kein Beleg-Positions-Verteiler angelegt!\rJetzt erstellen?")))
        return;
    if (!vorbereiten())
        return;
    // The window is created once and reused for later openings. It has no parent, so the
    // unique_ptr is its sole owner, and its callbacks must be connected here because enableRuns
    // found no window before.
    if (!mengen_) {
        mengen_ = std::make_unique<TFormBelegVerteilerPos>(module_);
        connectQuantities();
    }
    ui::placeFormNear(mengen_.get(), this);
    ui::runModal(*mengen_);
}

void TFormBelegVerteiler::ButtonPrintClick() {
    if (!druck_ || !savePending())
        return;
    if (module_.TBelegVerteilerPos().isEmpty())
        output(0);
    else
        PopupMenuPrint->popup(QCursor::pos());
}

// The print data may be edited beforehand only for printing (art 0), and only by users with the
// DruckdatenBearbeiten right; fax and PDF always pass false.
void TFormBelegVerteiler::output(int art) {
    if (!druck_ || !savePending() || module_.TBelegVerteiler().isEmpty())
        return;
    druck_->belegFuerAdresse(art, module_.TBelegVerteiler(),
                             art == 0 && core::BenutzerRechte().DruckdatenBearbeiten);
}

void TFormBelegVerteiler::Gesamtverteiler1Click() {
    TDatenModul* dm = DatenModul();
    if (!dm || !druck_ || !runner_ || runner_->isBusy() || !savePending())
        return;
    if (!vorbereiten())
        return;
    VerteilerFormularDrucken(*dm, *runner_, *druck_, 15, QStringLiteral("Gesamtverteiler"), false);
}

// Returns true when the key was used up. Window keys are handled first; what remains goes to the
// shared dataset keys.
bool TFormBelegVerteiler::formKeyDown(QKeyEvent& event) {
    Table& v = module_.TBelegVerteiler();
    // Ctrl+Home moves the current row one way in the order and Ctrl+End the other. They are taken
    // before handleDataSetKey sees them.
    if (event.modifiers() == Qt::ControlModifier &&
        (event.key() == Qt::Key_Home || event.key() == Qt::Key_End)) {
        move(event.key() == Qt::Key_Home);
        return true;
    }
    // Escape closes the window only when nothing is pending. During an edit it asks about saving
    // instead and the window stays open whatever the answer.
    if (event.key() == Qt::Key_Escape) {
        if (!belegVerteilerEditing(v))
            setModalResult(ui::DialogResult::Cancel);
        else
            canClose();
        return true;
    }
    int options = core::NurLesen() ? ui::KeyOptionNavigate : ui::DefaultKeyOptions;
    // List mode takes inserting and copying out of the allowed keys, matching the disabled
    // navigator; the remaining options stay as the rights allow.
    if (module_.ListenModus)
        options &= ~(ui::KeyOptionInsert | ui::KeyOptionCopy);
    // Remember the state before the key, so the address choice opens only when this very key began
    // a new row, not for keys pressed later in that row.
    const bool wasEditing = belegVerteilerEditing(v);
    const bool done = ui::handleDataSetKey(event.key(), event.modifiers(), v, false, options,
                                           QStringLiteral("diese Adresse aus dem Beleg-Verteiler"));
    if (done && !wasEditing && v.state() == db::State::Insert)
        ButtonAdresseClick();
    return done;
}

// Example: 4.50 typed and Enter saves the row, remembers 4.5 and moves on; Enter on the next,
// empty row writes 4.5 there. Enter on an untouched row holding 6.00 just moves on and the memory
// stays 4.5, while Ctrl+Enter there replaces 6.00 by 4.5.
bool TFormBelegVerteiler::versandTaste(const QKeyEvent& key) {
    Table& v = module_.TBelegVerteiler();
    db::DataSource& rows = module_.DSBelegVerteiler();
    if (!rows.autoEdit()) {
        // Keys that merely modify others or leave the field must not raise the question, otherwise
        // tabbing through the window would ask each time.
        const bool nurUmschalter = key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control ||
                                   key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta ||
                                   key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        if (!nurUmschalter && !belegVerteilerEditing(v) && !v.isEmpty() &&
            ui::askYesNo(QStringLiteral("Beleg-Verteiler auf schnelles Bearbeiten umstellen?"))) {
            rows.setAutoEdit(true);
            schnellVersand_ = 0;
        }
        // The key is passed on in any case, so the character that triggered the question still
        // reaches the field.
        return false;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    if (v.isEmpty())
        return true;
    const bool bearbeitet = belegVerteilerEditing(v);
    // Typed input is posted before the column is looked at. If saving fails, the key is used up
    // and the row stays current for correction.
    if (bearbeitet && !savePending())
        return true;
    db::Field& versand = v.fieldByName(QStringLiteral("Versand"));
    if (versand.isNull() || (key.modifiers() & Qt::ControlModifier)) {
        // An empty row, or Ctrl: the shipping cost of the last row saved by Enter.
        v.edit();
        versand.setValue(schnellVersand_);
    } else if (bearbeitet) {
        // Only a cost typed in this row becomes the remembered one; passing over a stored value
        // does not change it.
        schnellVersand_ = versand.asFloat();
    }
    if (savePending())
        v.next();
    return true;
}

bool TFormBelegVerteiler::eventFilter(QObject* watched, QEvent* event) {
    // The key is handled completely here: when it is not used up, false lets the field process it
    // normally.
    if (watched == EditVersand && event->type() == QEvent::KeyPress) {
        bool consumed = false;
        ui::guarded([&] { consumed = versandTaste(*static_cast<QKeyEvent*>(event)); });
        return consumed;
    }
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Without list mode, or with a modifier held, F6 is left to the base class and the grid.
        if (key->key() == Qt::Key_F6 && key->modifiers() == Qt::NoModifier && module_.ListenModus) {
            ui::guarded([this] { letztenVersandUebernehmen(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace vx::addresses
