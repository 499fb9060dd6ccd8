/*
 * Edits one row of an extra-fields cursor through data-bound controls, in one of two modes taken
 * from the shared extra-field context. The constructor builds the controls for both modes, and
 * PrepareEdit() then picks labels, bound field and visible control, so it has to run before the
 * dialog is shown. Saving pushes the typed text into the row and leaves the checks to
 * saveExtraFeld(); cancelling drops a pending change. Both ways out set the modal result.
 */
#include "shell/search/forms/TDlgExtraFeld.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/FieldLink.h"
#include "shell/search/ExtraFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgExtraFeld::TDlgExtraFeld(vx::db::DataSource& source, vx::db::Table& definitions,
                             QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgExtraFeld"), parent),
      source_(source),
      definitionsSource_(std::make_unique<vx::db::DataSource>(&definitions)) {
    setWindowTitle(QStringLiteral("Extra-Feld"));
    setKeyPreview(true);
    labelKennung_ = new QLabel(this);
    labelKennung_->setObjectName(QStringLiteral("LabelKennung"));
    labelBezeichnung_ = new QLabel(this);
    labelBezeichnung_->setObjectName(QStringLiteral("LabelBezeichnung"));
    editKennung_ = new vx::ui::DbEdit(this);
    editKennung_->setObjectName(QStringLiteral("EditKennung"));
    editKennung_->setDataSource(&source_);
    editBezeichnung_ = new vx::ui::DbEdit(this);
    editBezeichnung_->setObjectName(QStringLiteral("EditBezeichnung"));
    editBezeichnung_->setDataSource(&source_);
    // Bound once for both modes: Inhalt holds the description of a definition as well as the
    // content of a value. Only the label changes.
    editBezeichnung_->setDataField(QStringLiteral("Inhalt"));
    comboKennung_ = new vx::ui::DbLookupComboBox(this);
    comboKennung_->setObjectName(QStringLiteral("ComboBoxKennung"));
    comboKennung_->setDataSource(&source_);
    comboKennung_->setDataField(QStringLiteral("IDa"));
    // The choices come from the definitions table through a data source of the dialog's own, so
    // the edited cursor's source isn't used for the list.
    comboKennung_->setListSource(definitionsSource_.get());
    comboKennung_->setKeyField(QStringLiteral("IDa"));
    comboKennung_->setListFields(QStringLiteral("IDa"));

    auto* speichern = new QPushButton(QStringLiteral("Speichern"), this);
    speichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    speichern->setDefault(true);
    vx::ui::connectGuarded(speichern, &QPushButton::clicked, this, [this] { save(); });
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(abbrechen, &QPushButton::clicked, this, [this] { abandon(); });

    auto* grid = new QGridLayout;
    grid->addWidget(labelKennung_, 0, 0);
    grid->addWidget(editKennung_, 0, 1);
    // Shares the grid cell with the edit above; PrepareEdit() keeps exactly one of the two
    // visible.
    grid->addWidget(comboKennung_, 0, 1);
    grid->addWidget(labelBezeichnung_, 1, 0);
    grid->addWidget(editBezeichnung_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(speichern);
    buttons->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(420, 110);
}

// Defined here because the header only forward-declares DataSource, and the unique_ptr needs the
// complete type to delete it.
TDlgExtraFeld::~TDlgExtraFeld() = default;

// Read from the context at each call and not stored, so the context must not change between
// PrepareEdit() and save(), or the layout and the check would follow different modes.
bool TDlgExtraFeld::definitionMode() const {
    return vx::shell::extraFieldContext().definition;
}

void TDlgExtraFeld::PrepareEdit(bool editing) {
    if (definitionMode()) {
        labelKennung_->setText(QStringLiteral("Kennung"));
        labelBezeichnung_->setText(QStringLiteral("Bezeichnung"));
        editKennung_->setDataField(QStringLiteral("IDa"));
        editKennung_->setUpperCase(true);
        // The identifier of an existing definition is fixed; it can be typed for a new one only.
        editKennung_->setReadOnly(editing);
        editKennung_->setVisible(true);
        comboKennung_->setVisible(false);
        setHelpCode(611);
    } else {
        labelKennung_->setText(QStringLiteral("Feld"));
        labelBezeichnung_->setText(QStringLiteral("Inhalt"));
        editKennung_->setDataField(QStringLiteral("Feld"));
        editKennung_->setUpperCase(false);
        editKennung_->setReadOnly(true);
        // An existing value shows its field name read-only, while a new one offers the combo to
        // choose the definition.
        editKennung_->setVisible(editing);
        comboKennung_->setVisible(!editing);
        // The list is needed for a new value only, and is read again here so that it matches the
        // definitions as they now stand.
        if (!editing)
            comboKennung_->reloadList();
        setHelpCode(610);
    }
}

void TDlgExtraFeld::formShow() {
    // isHidden() reports what PrepareEdit() set, even while the dialog itself isn't on screen yet;
    // isVisible() would depend on the parent too.
    if (!comboKennung_->isHidden())
        comboKennung_->setFocus();
    else if (editKennung_->isReadOnly())
        editBezeichnung_->setFocus();
    else
        editKennung_->setFocus();
}

bool TDlgExtraFeld::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F2) {
        save();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        abandon();
        return true;
    }
    return false;
}

void TDlgExtraFeld::save() {
    vx::db::Table& t = *source_.dataSet();
    // What is typed reaches the fields before they are checked.
    for (vx::ui::FieldLink* link : {editKennung_->link(), editBezeichnung_->link()}) {
        // A control that can't hand over its text stops the save, and the dialog stays open with
        // the input in place.
        if (!link->updateRecord())
            return;
    }
    // The visible label text goes along, so the check is given the wording of the current mode.
    // Each result but Saved leaves the dialog open for correction.
    switch (vx::shell::saveExtraFeld(t, definitionMode(), labelBezeichnung_->text())) {
        case vx::shell::ExtraFeldSave::MissingIdentifier:
            // The identifier is entered in whichever control the mode shows, so the focus must
            // follow the same choice.
            if (!comboKennung_->isHidden())
                comboKennung_->setFocus();
            else
                editKennung_->setFocus();
            return;
        case vx::shell::ExtraFeldSave::MissingText:
            editBezeichnung_->setFocus();
            return;
        case vx::shell::ExtraFeldSave::Failed:
            return;
        case vx::shell::ExtraFeldSave::Saved:
            setModalResult(vx::ui::DialogResult::Ok);
            return;
    }
}

void TDlgExtraFeld::abandon() {
    vx::db::Table& t = *source_.dataSet();
    // A row in neither state has no pending change to discard, so the cursor is left alone.
    if (t.state() == vx::db::State::Edit || t.state() == vx::db::State::Insert)
        t.cancel();
    setModalResult(vx::ui::DialogResult::Cancel);
}
