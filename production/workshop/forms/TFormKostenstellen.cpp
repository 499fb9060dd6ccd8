/*
 * Edits the cost centres held by the central data module and opens or prints the work processes
 * that belong to them. The work-process module is fetched on demand by workshop, which remembers
 * whether this form caused it to be made; release later frees just what was made here. A group
 * filter, kept in group_, is worked by the tool button, F6 and Ctrl with the page keys. The tables
 * are shared, so the ranges, filters and master source set for one action are taken back when it
 * ends, and formClose leaves the cost centres unfiltered.
 */
#include "production/workshop/forms/TFormKostenstellen.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MemoLinkKlick.h"
#include "platform/ui/WindowHelpers.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/StageField.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace vx::production {

namespace {

shell::ListFormSettings kostenstellenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9590;
    s.objectText = QStringLiteral("diese Kostenstelle");
    s.saveQuestionNew = QStringLiteral("Neue Kostenstelle speichern?");
    s.keyFocusOnGridEdit = true;
    // What activating a row does is decided in gridActivated, which takes the record or opens its
    // work processes depending on the mode.
    s.gridTakes = false;
    s.designSize = {600, 620};
    return s;
}

// A button of the tool bar; `action` its entry there.
QToolButton* barButton(QToolBar* bar, const char* name, const QString& text, const QString& hint,
                       QAction** action = nullptr) {
    QToolButton* b = workshopButton(bar, name, text, hint);
    // A widget in a QToolBar is shown and hidden through the action returned here, not through the
    // widget's own visibility. Callers that need to hide the button later therefore ask for the
    // action.
    QAction* a = bar->addWidget(b);
    if (action)
        *action = a;
    return b;
}

// The same two images that TFormArbeitsvorgaenge uses for its main-process filter.
constexpr int kImageFilterOn = 62, kImageFilterOff = 63;

}  // namespace

// The central data module must exist before this form is made, as its cost-centre table is already
// needed for the base class.
TFormKostenstellen::TFormKostenstellen(core::OptionalModules& modules, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormKostenstellen"),
                     DatenModul()->dataSource(DatenModul()->TKostenstellen),
                     kostenstellenSettings(), parent),
      modules_(modules) {
    setWindowTitle(QStringLiteral("Kostenstellen"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    const core::Switches& sw = core::switches();
    ToolButtonArbeitsvorgaenge =
        barButton(ToolBar1, "ToolButtonArbeitsvorgaenge", QStringLiteral("Arbeitsvorgänge"),
                  QStringLiteral("Arbeitsvorgänge"), &arbeitsvorgaengeAktion_);
    arbeitsvorgaengeAktion_->setVisible(sw.System.ArbVorgaenge);
    ui::connectGuarded(ToolButtonArbeitsvorgaenge, &QToolButton::clicked, this,
                       [this] { ToolButtonArbeitsvorgaengeClick(); });
    ButtonGruppe = barButton(ToolBar1, "ButtonGruppe", QStringLiteral("Gruppe"),
                             QStringLiteral("Nur Gruppen anzeigen"), &gruppeAktion_);
    ButtonGruppe->setProperty("imageIndex", kImageFilterOff);
    // Hidden until there is a group to filter by; showList and GroupKey make it visible once
    // group_ is known.
    gruppeAktion_->setVisible(false);
    ui::connectGuarded(ButtonGruppe, &QToolButton::clicked, this, [this] { ButtonGruppeClick(); });
    ButtonPrint = barButton(ToolBar1, "ButtonPrint", QStringLiteral("Drucken"),
                            QStringLiteral("Kostenstellen-Liste drucken"));
    ui::connectGuarded(ButtonPrint, &QToolButton::clicked, this, [this] { ButtonPrintClick(); });

    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Nummer"), QStringLiteral("ID"),
                          QStringLiteral("EditKennung"));
    EditBezeichnung = addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    EditSatz = addEdit(g, 1, 0, QStringLiteral("Satz"), QStringLiteral("Satz"),
                       QStringLiteral("EditSatz"));
    CheckBoxStundensatzErhoehend = addCheck(g, 1, 1, QStringLiteral("Stundensatz erhöhend"),
                                            QStringLiteral("StundensatzErhoehend"),
                                            QStringLiteral("CheckBoxStundensatzErhoehend"));
    CheckBoxStundensatzErhoehend->setVisible(!sw.EditionSorvanta);
    CheckBoxOhneAuftrag =
        addCheck(g, 1, 2, QStringLiteral("ohne Auftrag"), QStringLiteral("OhneAuftrag"),
                 QStringLiteral("CheckBoxOhneAuftrag"));
    CheckBoxOhneAuftrag->setVisible(sw.EditionAuftrag);
    EditGruppe = addEdit(g, 2, 0, QStringLiteral("Gruppe"), QStringLiteral("Gruppe"),
                         QStringLiteral("EditGruppe"));
    EditMaschinenTyp =
        addEdit(g, 2, 2, QStringLiteral("Maschinen-Typ"), QStringLiteral("MaschinenTypIDa"),
                QStringLiteral("EditMaschinenTyp"));
    ButtonProduktionsStufe = new QToolButton(g->parentWidget());
    ButtonProduktionsStufe->setObjectName(QStringLiteral("ButtonProduktionsStufe"));
    ButtonProduktionsStufe->setText(QStringLiteral("Produktions-Stufe"));
    ui::connectGuarded(ButtonProduktionsStufe, &QToolButton::clicked, this,
                       [this] { ButtonProduktionsStufeClick(); });
    g->addWidget(ButtonProduktionsStufe, 3, 0);
    TDatenModul* dm = DatenModul();
    // If the central module has no stage table, the combo box is created without a lookup source.
    // The whole stage row is hidden further down when the switch ProdStufen is off.
    ComboBoxProduktionsStufe = addLookup(
        g, 3, 0, {}, QStringLiteral("ProduktionsStufe"), QStringLiteral("ComboBoxProduktionsStufe"),
        dm->TProduktionsStufen ? dm->dataSource(dm->TProduktionsStufen) : nullptr,
        QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"),
        [this] { ButtonProduktionsStufeClick(); });
    ButtonDelProdStufe = new QToolButton(g->parentWidget());
    ButtonDelProdStufe->setObjectName(QStringLiteral("ButtonDelProdStufe"));
    ButtonDelProdStufe->setText(QStringLiteral("-"));
    ButtonDelProdStufe->setToolTip(QStringLiteral("Zuordnung der Produktions-Stufe entfernen"));
    ui::connectGuarded(ButtonDelProdStufe, &QToolButton::clicked, this, [this] {
        core::ClearFieldIf(table()->fieldByName(QStringLiteral("ProduktionsStufe")), isEditing());
    });
    g->addWidget(ButtonDelProdStufe, 3, 2);
    // The three controls make up one input, so they appear or vanish together.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonProduktionsStufe,
                                                      ComboBoxProduktionsStufe, ButtonDelProdStufe})
        w->setVisible(sw.System.ProdStufen);
    EditMandant = addEdit(g, 4, 0, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
                          QStringLiteral("EditMandant"));
    EditMandant->setReadOnly(true);
    // The label is a separate widget that addEdit does not return, so it is found through its
    // buddy. Without this step the caption would remain beside a hidden field.
    for (QLabel* l : g->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == EditMandant)
            l->setVisible(sw.EditionSorvanta);
    EditMandant->setVisible(sw.EditionSorvanta);
    // The values do not follow the positions of the buttons: the third one, "Sonstige", is stored
    // as 0, while the first two are 1 and 2.
    RadioGroupArt = addRadio(
        g->parentWidget(), QStringLiteral(" Art "), QStringLiteral("Art"),
        QStringLiteral("RadioGroupArt"),
        {QStringLiteral("Fertigung"), QStringLiteral("Verwaltung"), QStringLiteral("Sonstige")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")});
    sideBySide(RadioGroupArt);
    g->addWidget(RadioGroupArt, 5, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Notizen"), g->parentWidget()), 6, 0);
    MemoNotizen =
        addMemo(g->parentWidget(), QStringLiteral("Notizen"), QStringLiteral("MemoNotizen"));
    // Mouse events of a scrolling text widget arrive at its viewport, so the filter has to be
    // installed there and not on the memo itself.
    MemoNotizen->viewport()->installEventFilter(
        new ui::MemoLinkKlick(MemoNotizen, [] { return true; }));
    g->addWidget(MemoNotizen, 6, 1, 1, 3);
    setKeyEdit(EditKennung);
    setGridColumns({{"ID", 50, "Nummer"},
                    {"Bezeichnung", 250, "Bezeichnung"},
                    {"Satz", 80, "Satz"},
                    {"Gruppe", 50, "Gruppe"}});
    // A change without a field may concern the whole record, so the clear button is refreshed then
    // as well as when the stage itself changes.
    connect(dataSource(), &db::DataSource::dataChanged, this, [this](db::Field* field) {
        if (!field || field->fieldName() == QLatin1String("ProduktionsStufe"))
            showStageButton();
    });
    finishCreate();
}

// A second call after formClose finds both flags cleared and does nothing; this one serves a form
// destroyed without having been closed.
TFormKostenstellen::~TFormKostenstellen() {
    release();
}

void TFormKostenstellen::release() {
    // The work-process form goes first: it holds a reference to the module, and its destructor
    // still calls linkLeistungen on it. Freed the other way round, that call would reach a module
    // that is gone.
    if (madeForm_) {
        delete arbeitsvorgaenge_.data();
        madeForm_ = false;
    }
    // A module that was there before this form asked for it has other users and is left alone.
    if (madeModule_) {
        modules_.FreeDM(core::OptionalModule::Arbeitsvorgang);
        madeModule_ = false;
    }
}

TDatenModulArbeitsvorgang* TFormKostenstellen::workshop() {
    // Has to be asked before CheckDMArbeitsvorgang, since afterwards a module just made looks like
    // one that was there already. On a second call the module is found and madeModule_ keeps its
    // value, so one made here is still freed by release. Null is passed on, and both callers stop
    // on it.
    const bool there = modules_.module(core::OptionalModule::Arbeitsvorgang) != nullptr;
    TDatenModulArbeitsvorgang* m = CheckDMArbeitsvorgang(modules_);
    if (m && !there)
        madeModule_ = true;
    return m;
}

// TakeResult works in both directions: the caller may put a number in, and the chosen one comes
// out. The preset is moved aside before the result is cleared, so closing without a choice does
// not report the preset as taken.
void TFormKostenstellen::resetTakeResult() {
    // A number preset by the caller is stood on once.
    preset_ = TakeResult;
    TakeResult = 0;
}

void TFormKostenstellen::showList() {
    db::Table& t = *table();
    if (preset_ > 0 && t.isOpen())
        t.findNearest({preset_});
    // Used up whether or not the table was open, so the next showing starts without an old
    // position.
    preset_ = 0;
    gruppeAktion_->setVisible(group_ > 0);
    // A group already set when the list appears is applied at once. formClose sets group_ back to
    // 0, so it does not carry over from the showing before.
    if (group_ > 0) {
        t.setFilter(QStringLiteral("Gruppe=") + QString::number(group_));
        setFilter(true);
    }
    showStageButton();
}

// Switches filtering without touching the filter text. That is what lets ButtonGruppeClick turn
// the list to all records and back to the same group.
void TFormKostenstellen::setFilter(bool on) {
    db::Table& t = *table();
    ButtonGruppe->setProperty("imageIndex", on ? kImageFilterOn : kImageFilterOff);
    ButtonGruppe->setToolTip(on ? QStringLiteral("Alle Kostenstellen Anzeigen")
                                : QStringLiteral("Nur Gruppen anzeigen"));
    t.setFiltered(on);
}

void TFormKostenstellen::ButtonGruppeClick() {
    setFilter(!table()->filtered());
}

void TFormKostenstellen::GroupKey(int key) {
    db::Table& t = *table();
    if (key == Qt::Key_F6) {
        const db::Field& g = t.fieldByName(QStringLiteral("Gruppe"));
        // Coming from the full list, F6 takes over the group of the current record. On a record
        // with Gruppe 3, group_ becomes 3, the condition "Gruppe=3" is set, and the click below
        // switches it on. Pressed again, the list is already filtered, so this part is skipped and
        // the click shows all records.
        if (!t.filtered() && !t.isEmpty() && !g.isNull() && g.asInteger() > 0) {
            group_ = g.asInteger();
            t.setFilter(QStringLiteral("Gruppe=") + QString::number(group_));
            gruppeAktion_->setVisible(true);
        }
        ButtonGruppeClick();
        return;
    }
    const bool up = key == Qt::Key_PageUp;
    // Keeps the group between 1 and 9 when stepping: page up stops at 1, page down at 9, and with
    // no group set page up does nothing while page down starts at 1.
    if ((up && group_ < 2) || (!up && group_ > 8))
        return;
    group_ += up ? -1 : 1;
    // Changes just the condition; whether the list is filtered at the moment stays as it was.
    t.setFilter(QStringLiteral("Gruppe=") + QString::number(group_));
}

void TFormKostenstellen::ToolButtonArbeitsvorgaengeClick() {
    if (!core::switches().System.ArbVorgaenge)
        return;
    db::Table& k = *table();
    if (!k.isOpen() || k.isEmpty())
        return;
    TDatenModulArbeitsvorgang* m = workshop();
    if (!m)
        return;
    // The form is made at the first opening and used again until release. madeForm_ marks it as
    // made here, which is what allows release to delete it.
    if (!arbeitsvorgaenge_) {
        arbeitsvorgaenge_ = new TFormArbeitsvorgaenge(*m, this);
        madeForm_ = true;
    }
    TFormArbeitsvorgaenge& f = *arbeitsvorgaenge_;
    ui::placeFormNear(&f, this);
    // Opened from here the form serves for maintaining the work processes, not for choosing one.
    f.setTakeMode(false);
    const int id = k.fieldByName(QStringLiteral("ID")).asInteger();
    f.setWindowTitle(QStringLiteral("Arbeitsvorgänge ") + QString::number(id) +
                     QStringLiteral(" - ") +
                     k.fieldByName(QStringLiteral("Bezeichnung")).asString());
    db::Table& avg = m->TKostAvg;
    // The same id as lower and upper bound leaves the work processes of this one cost centre. It
    // is set before the form is shown, which expects a table already ranged by its caller.
    avg.setRange({id}, {id});
    // Puts TKostAvg back on every way out, an exception included. The user may have switched on
    // the main-process filter inside the form, so that is removed along with the range; otherwise
    // the next user of the table would see a part of it.
    struct Back {
        db::Table& t;
        ~Back() {
            if (t.filtered()) {
                t.setFiltered(false);
                t.setFilter(QString());
            }
            t.cancelRange();
        }
    } back{avg};
    ShowArbeitsvorgaenge(f, false);
}

void TFormKostenstellen::ButtonPrintClick() {
    TDatenModulArbeitsvorgang* m = nullptr;
    // With work processes switched off, the list is printed without the module: m stays null, and
    // both the setup and the cleanup below pass over it.
    if (core::switches().System.ArbVorgaenge) {
        m = workshop();
        if (!m)
            return;
    }
    // Declared before the links are made, so they are undone however the printing ends.
    struct Links {
        TDatenModulArbeitsvorgang* m;
        ~Links() {
            if (!m)
                return;
            m->TKostAvg.setMasterSource(nullptr);
            m->linkLeistungen(false);
        }
    } links{m};
    // For the time of printing TKostAvg follows the current cost centre through its ID, so the
    // work processes available at each moment are those of the record being printed.
    if (m) {
        m->TKostAvg.setMasterFields(QStringLiteral("ID"));
        m->TKostAvg.setMasterSource(dataSource());
        m->linkLeistungen(true);
    }
    constexpr int kTableKostenstellen = 6, kFormList = 3;
    // The actual printing is done by whatever has been put into ListeDrucken; while it is unset,
    // the button prints nothing.
    if (ListeDrucken)
        ListeDrucken(QStringLiteral("LiKostenstellen"), kTableKostenstellen, kFormList);
}

void TFormKostenstellen::ButtonProduktionsStufeClick() {
    ChooseProduktionsStufe(this, *table());
}

void TFormKostenstellen::showStageButton() {
    ButtonDelProdStufe->setEnabled(HasProduktionsStufe(table()));
}

void TFormKostenstellen::gridActivated() {
    // Taking the record or opening its work processes both work with its number, so pending input
    // has to be saved first. The user is told so and the edit goes on.
    if (isEditing()) {
        ui::showError(QStringLiteral("Speichern Sie zuerst die Kostenstelle!"));
        return;
    }
    // Take mode comes first, so a form opened for choosing does not lead on to the work processes.
    // Without it and with work processes switched off, activating a row does nothing.
    if (takeMode())
        take();
    else if (core::switches().System.ArbVorgaenge)
        ToolButtonArbeitsvorgaengeClick();
}

// Starting, saving or cancelling an edit can change what the clear button should offer, so it is
// worked out again here besides the data changes.
void TFormKostenstellen::stateChanged() {
    showStageButton();
}

bool TFormKostenstellen::memberKeyDown(QKeyEvent& event) {
    // The modifier of the numeric pad is masked out, so its Enter and page keys behave like the
    // others.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_F6 && mods == Qt::NoModifier) {
        GroupKey(Qt::Key_F6);
        return true;
    }
    if ((event.key() == Qt::Key_PageUp || event.key() == Qt::Key_PageDown) &&
        mods == Qt::ControlModifier) {
        GroupKey(event.key());
        return true;
    }
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Restricted to the grid, so that Enter pressed in an input field is not taken away from it.
    if (enter && mods == Qt::NoModifier && DBGrid->hasFocus()) {
        gridActivated();
        return true;
    }
    return false;
}

void TFormKostenstellen::formClose() {
    group_ = 0;
    // The central table serves others after this form: it is left unfiltered.
    db::Table& t = *table();
    t.setFiltered(false);
    t.setFilter(QString());
    // Done on closing already and not left to the destructor, so a form that is kept hidden does
    // not hold on to the work-process module. A later opening makes form and module again when
    // they are needed.
    release();
}

void TFormKostenstellen::changeEvent(QEvent* event) {
    IntKeyListForm::changeEvent(event);
    ui::minimiseProgramWith(*this, event, lastState_);
}

}  // namespace vx::production
