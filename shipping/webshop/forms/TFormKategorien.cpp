/*
 * Shows the shop categories of one level as an editable list and moves the user down, up and
 * between sort modes. The current level lives in the data module (navigation.parent and the view
 * on TKategorien), while the form keeps only the sort mode and the chosen ID. Each navigation step
 * asks the module first and then brings the back button and the path line up to date.
 * ShowKategorien runs the form modally and turns its result into a category ID.
 */
#include "shipping/webshop/forms/TFormKategorien.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/ListSelection.h"
#include "shipping/webshop/TDatenModulWebShop.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::shipping::webshop {

namespace {

shell::ListFormSettings kategorienSettings() {
    shell::ListFormSettings s;
    s.helpCode = 20410;
    s.objectText = QStringLiteral("diese Kategorie");
    s.saveQuestionNew = QStringLiteral("Neue Kategorie speichern?");
    s.gridTakes = false;
    s.designSize = {560, 560};
    s.flexibleColumn = 1;
    return s;
}

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

}  // namespace

// The form keeps a reference to the module and still uses it in its destructor, so the module must
// outlive the form.
TFormKategorien::TFormKategorien(TDatenModulWebShop& m, QWidget* parent)
    : ListForm(QStringLiteral("TFormKategorien"), m.DSKategorien.get(), kategorienSettings(),
               parent),
      m_(m) {
    setWindowTitle(QStringLiteral("WebShop-Kategorien"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    ButtonZurueck = toolButton(ToolBar1, "ButtonZurueck", QStringLiteral("Zurück"),
                               QStringLiteral("Eine Stufe zurück [Strg]+[Backspace]"));
    ButtonUp = toolButton(ToolBar1, "ButtonUp", QStringLiteral("▲"), {});
    ButtonDown = toolButton(ToolBar1, "ButtonDown", QStringLiteral("▼"), {});
    ButtonPrioritaet = toolButton(ToolBar1, "ButtonPrioritaet", QStringLiteral("Priorität"),
                                  QStringLiteral("Kategorien nach Priorität sortieren"));
    ButtonPrioritaet->setCheckable(true);
    ui::connectGuarded(ButtonZurueck, &QToolButton::clicked, this, [this] { ZurueckClick(); });
    ui::connectGuarded(ButtonUp, &QToolButton::clicked, this, [this] { Verschieben(true); });
    ui::connectGuarded(ButtonDown, &QToolButton::clicked, this, [this] { Verschieben(false); });
    ui::connectGuarded(ButtonPrioritaet, &QToolButton::clicked, this,
                       [this] { SetPrioritaetMode(ButtonPrioritaet->isChecked()); });

    auto* pfad = new QWidget(Panel);
    auto* pfadZeile = new QHBoxLayout(pfad);
    pfadZeile->setContentsMargins(0, 0, 0, 0);
    pfadZeile->addWidget(new QLabel(QStringLiteral("Pfad"), pfad));
    EditPfad = new QLineEdit(pfad);
    EditPfad->setObjectName(QStringLiteral("EditPfad"));
    // Read-only because the text is derived: showPfad overwrites it after each change of level.
    EditPfad->setReadOnly(true);
    pfadZeile->addWidget(EditPfad, 1);
    panelLayout()->addWidget(pfad);

    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    setKeyEdit(addEdit(g, 0, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                       QStringLiteral("EditBezeichnung")));
    addEdit(g, 0, 2, QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("EditID"))
        ->setEnabled(false);
    CheckBoxAktiv = addCheck(g, 1, 1, QStringLiteral("aktiv"), QStringLiteral("Aktiv"),
                             QStringLiteral("CheckBoxAktiv"));
    CheckBoxNotTopMenu =
        addCheck(g, 1, 3, QStringLiteral("nicht im Top-Menü"), QStringLiteral("NotTopMenu"),
                 QStringLiteral("CheckBoxNotTopMenu"));
    // Both flags are small numbers, 1 for yes.
    for (ui::DbCheckBox* flag : {CheckBoxAktiv, CheckBoxNotTopMenu}) {
        flag->setValueChecked(QStringLiteral("1"));
        flag->setValueUnchecked(QStringLiteral("0"));
    }
    // Only a top-level category can stay out of the shop's top menu.
    connect(m.DSKategorien.get(), &db::DataSource::dataChanged, this, [this](db::Field* field) {
        // A null field counts as a change of the whole record. Edits to fields other than ID and
        // ParentID cannot alter the visibility, so they are ignored.
        if (!field || field->fieldName() == u"ID" || field->fieldName() == u"ParentID")
            updateTopMenu();
    });
    addEdit(g, 2, 0, QStringLiteral("Überschrift"), QStringLiteral("Kurzbeschreibung"),
            QStringLiteral("EditKurzbeschreibung"));
    // Rows 0 to 2 hold the edits and check boxes above, so the three memos land in rows 3, 4 and
    // 5.
    int row = 3;
    for (const auto& [caption, field] :
         {std::pair{"Langtext", "Langtext"}, std::pair{"Meta-Descriptions", "MetaDescriptions"},
          std::pair{"Meta-Keywords", "MetaKeywords"}}) {
        g->addWidget(new QLabel(QLatin1String(caption), GroupBoxEdit), row, 0);
        QWidget* memo = addMemo(GroupBoxEdit, QLatin1String(field),
                                QStringLiteral("DBMemo") + QLatin1String(field));
        memo->setMaximumHeight(50);
        g->addWidget(memo, row++, 1, 1, 3);
    }
    setGridColumns({{"Bezeichnung", 200, "Bezeichnung"},
                    {"Kurzbeschreibung", 200, "Überschrift"},
                    {"AktivX", 30, "A"},
                    {"TopX", 30, "Top"}});
    finishCreate();
}

// The table belongs to the module and lives on after the form. A range left on it would keep
// restricting the next user of the table to part of the categories.
TFormKategorien::~TFormKategorien() {
    if (m_.TKategorien->isOpen())
        m_.TKategorien->cancelRange();
}

// A ParentID of 0 marks a top-level category and shows the box; a ParentID of 12 hides it. The
// tests for a closed or empty table come first, so that the field is read only when there is a
// record, and in those cases the box stays visible.
void TFormKategorien::updateTopMenu() {
    db::Table& k = *m_.TKategorien;
    CheckBoxNotTopMenu->setVisible(!k.isOpen() || k.isEmpty() ||
                                   k.fieldByName(QStringLiteral("ParentID")).asInteger() == 0);
}

// Each showing starts without a choice and in the level's own order. SetPrioritaetMode also
// applies the view and writes the path, so neither is called here.
void TFormKategorien::showList() {
    SelectedKategorieID = 0;
    SetPrioritaetMode(false);
    updateTopMenu();
    DBGrid->setFocus();
}

void TFormKategorien::applyView() {
    m_.ApplyKategorienView(prioritaet_);
    // A parent of 0 is the top of the tree, from where no step back exists.
    ButtonZurueck->setEnabled(m_.navigation.parent >= 1);
}

void TFormKategorien::showPfad() {
    EditPfad->setText(m_.PfadAnzeige());
}

// Besides the sort order, the mode changes the grid's background and what the two arrow buttons
// promise. For the up button the hint becomes "Priorität erhöhen [Strg]+[Pos1]" when on and
// "Kategorie nach oben verschieben [Strg]+[Pos1]" when off.
void TFormKategorien::SetPrioritaetMode(bool on) {
    prioritaet_ = on;
    QPalette p = DBGrid->palette();
    p.setColor(QPalette::Base, on ? QColor(Qt::yellow) : palette().color(QPalette::ToolTipBase));
    DBGrid->setPalette(p);
    const QString erst = on ? QStringLiteral("Priorität ") : QStringLiteral("Kategorie nach ");
    ButtonUp->setToolTip(erst +
                         (on ? QStringLiteral("erhöhen") : QStringLiteral("oben verschieben")) +
                         QStringLiteral(" [Strg]+[Pos1]"));
    ButtonDown->setToolTip(
        erst + (on ? QStringLiteral("verringern") : QStringLiteral("unten verschieben")) +
        QStringLiteral(" [Strg]+[Ende]"));
    // applyView reads prioritaet_, so the member has to be set before this call.
    applyView();
    showPfad();
    // Keeps the button in step when the mode is set from code, as showList does. setChecked does
    // not emit clicked, so this cannot call the method again.
    ButtonPrioritaet->setChecked(on);
}

void TFormKategorien::storeTakeResult() {
    db::Table& k = *m_.TKategorien;
    // An empty level has no current record and yields 0, which stands for no choice.
    SelectedKategorieID = k.isEmpty() ? 0 : k.fieldByName(QStringLiteral("ID")).asInteger();
}

void TFormKategorien::gridActivated() {
    KategorieOeffnenClick();
}

// The module decides between choosing and descending. Gewaehlt closes the form with the ID it
// filled in; Geoeffnet means the level has changed, so view and path are renewed; any other
// outcome leaves the form as it is.
void TFormKategorien::KategorieOeffnenClick() {
    int gewaehlt = 0;
    switch (m_.OpenKategorie(takeMode(), &gewaehlt)) {
        case KategorieOeffnen::Gewaehlt:
            SelectedKategorieID = gewaehlt;
            setModalResult(ui::DialogResult::Ok);
            return;
        case KategorieOeffnen::Geoeffnet:
            applyView();
            showPfad();
            return;
        default:
            return;
    }
}

// The module gets the sort mode with the step, so only the button and the path are renewed here.
// When it reports false, nothing is touched.
void TFormKategorien::ZurueckClick() {
    if (!m_.KategorieZurueck(prioritaet_))
        return;
    ButtonZurueck->setEnabled(m_.navigation.parent >= 1);
    showPfad();
}

void TFormKategorien::Verschieben(bool up) {
    // A record still being edited is posted before the order changes; if that does not succeed,
    // the move is dropped.
    if (!postPending())
        return;
    if (!m_.MoveKategorie(up, prioritaet_))
        QApplication::beep();
}

void TFormKategorien::escapeInBrowse() {
    // The ID of the open level's parent category stays readable on the form, but the result is
    // Cancel, for which ShowKategorien returns 0.
    SelectedKategorieID = m_.navigation.parent;
    setModalResult(ui::DialogResult::Cancel);
}

bool TFormKategorien::memberKeyDown(QKeyEvent& event) {
    // Ctrl has to be the only modifier: Ctrl+Shift+Home, for example, is reported as not handled.
    if (event.modifiers() != Qt::ControlModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_Backspace:
            ZurueckClick();
            return true;
        case Qt::Key_Home:
            Verschieben(true);
            return true;
        case Qt::Key_End:
            Verschieben(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            KategorieOeffnenClick();
            return true;
        default:
            return false;
    }
}

// Choosing category 7 in select mode returns 7. Cancelling returns 0, and so does closing the
// window with Ok outside select mode. The form lives on the stack, so its ID is read before the
// destructor runs.
int ShowKategorien(TDatenModulWebShop& m, QWidget* control, bool select) {
    TFormKategorien form(m, control ? control->window() : nullptr);
    form.setTakeMode(select);
    shell::applySelectionCaption(form, select, QStringLiteral("Kategorie auswählen"),
                                 QStringLiteral("WebShop-Kategorien"));
    ui::placeFormNear(&form, control);
    const ui::DialogResult r = ui::runModal(form);
    return select && r == ui::DialogResult::Ok ? form.SelectedKategorieID : 0;
}

}  // namespace vx::shipping::webshop
