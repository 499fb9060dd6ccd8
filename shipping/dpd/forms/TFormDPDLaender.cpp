/*
 * Edits the country table directly in a grid. The delegate limits input to the key column, the
 * data source puts a record into edit mode when typing starts, and canClose posts what is still
 * pending when the form closes. The search field and the grid pass the focus back and forth:
 * Return searches and goes to the grid, Escape or the lookup key goes back.
 */
#include "shipping/dpd/forms/TFormDPDLaender.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Only the country key takes input, chosen from the country list or typed.
class LandKeyDelegate : public QStyledItemDelegate {
public:
    LandKeyDelegate(QStringList keys, QObject* parent)
        : QStyledItemDelegate(parent), keys_(std::move(keys)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Without an editor Qt lets nobody type into the cell, so the other columns stay fixed
        // even though the grid as a whole is editable. LandColumn is 4, the zero-based place of
        // LandIDa in the grid layout set below; both must change together.
        if (index.column() != TFormDPDLaender::LandColumn)
            return nullptr;
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("PickListLandIDa"));
        // Besides allowing typed keys, this lets setEditorData show a stored key that is missing
        // from the list. A box that is not editable would ignore such a text and stay on another
        // entry, which setModelData would then write back.
        box->setEditable(true);
        box->addItems(keys_);
        Q_UNUSED(option);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Typed input is normalised before it reaches the record: " de " is stored as "DE", and
        // blanks alone become an empty key.
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText().trimmed().toUpper(), Qt::EditRole);
    }

private:
    QStringList keys_;
};

}  // namespace

TFormDPDLaender::TFormDPDLaender(vx::shipping::dpd::TDatenModulDPD& m, QStringList landKeys,
                                 QWidget* parent)
    : Form(QStringLiteral("TFormDPDLaender"), parent),
      m_(m),
      source_(new vx::db::DataSource(&m.TCountry, this)) {
    setWindowTitle(QStringLiteral("DPD-Länder"));
    setKeyPreview(true);
    auto* top = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Suchtext"), this));
    EditSuchtext = new QLineEdit(this);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    search->addWidget(EditSuchtext, 1);
    top->addLayout(search);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(source_);
    DBGrid->setGridLayout({{QStringLiteral("ISONumCountryCode"), 70, true,
                            vx::ui::ColumnAlignment::Left, QStringLiteral("Nummer")},
                           {QStringLiteral("ISOAlpha2CountryCode"), 60, true,
                            vx::ui::ColumnAlignment::Left, QStringLiteral("Alpha-2")},
                           {QStringLiteral("ISOAlpha3CountryCode"), 60, true,
                            vx::ui::ColumnAlignment::Left, QStringLiteral("Alpha-3")},
                           {QStringLiteral("DestinationLanguages"), 120, true,
                            vx::ui::ColumnAlignment::Left, QStringLiteral("Sprachen")},
                           {QStringLiteral("LandIDa"), 110, true, vx::ui::ColumnAlignment::Left,
                            QStringLiteral("Länderkennung")}});
    // The view does not take ownership of a delegate, so the grid is also made its parent and
    // deletes it.
    DBGrid->setItemDelegate(new LandKeyDelegate(std::move(landKeys), DBGrid));
    // Typing edits the record; read-only employees only look.
    const bool mayEdit = !vx::core::NurLesen();
    // The right is read once, here, and applied twice: the source does not start an edit by itself
    // and the grid accepts no input.
    source_->setAutoEdit(mayEdit);
    DBGrid->setReadOnly(!mayEdit);
    top->addWidget(DBGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonSchliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    ButtonSchliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    buttons->addWidget(ButtonSchliessen);
    top->addLayout(buttons);
    vx::ui::connectGuarded(ButtonSchliessen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    connect(EditSuchtext, &QLineEdit::returnPressed, this, [this] { Suchen(); });
    // Taller only: the design size is the least and the width stays.
    const QSize design(480, 420);
    resize(design);
    setMinimumSize(design);
    setMaximumWidth(design.width());
    setStoredHeightKey(QStringLiteral("FormDPDLaender"));
}

void TFormDPDLaender::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    vx::ui::minimiseProgramWith(*this, event, lastState_);
}

void TFormDPDLaender::Suchen() {
    vx::db::Table& t = m_.TCountry;
    if (t.isOpen())
        t.findNearest({EditSuchtext->text()});
    // Also done when the table is closed, so Return leaves the search field in either case.
    DBGrid->setFocus();
}

bool TFormDPDLaender::formKeyDown(QKeyEvent& event) {
    const bool lookup = event.key() == vx::ui::KeyLookup && event.modifiers() == Qt::NoModifier;
    // Escape counts as handled and leads back to the search field. The old text is selected there,
    // so the next search can be typed straight over it.
    if (lookup || (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier)) {
        EditSuchtext->setFocus();
        EditSuchtext->selectAll();
        return true;
    }
    return false;
}

bool TFormDPDLaender::canClose() {
    vx::db::Table& t = m_.TCountry;
    // A closed table or one in browse state has nothing to save, so closing is allowed at once.
    if (!t.isOpen() || t.state() == vx::db::State::Browse)
        return true;
    try {
        t.post();
    } catch (const vx::db::Aborted&) {
        // An aborted post drops the changes and still lets the form close.
        t.cancel();
    } catch (const vx::db::DbError& e) {
        // On a database error the form stays open. The record is not cancelled, so the input can
        // be corrected or closing tried again.
        vx::ui::showError(e.message());
        return false;
    }
    return true;
}
