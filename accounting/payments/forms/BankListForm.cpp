/*
 * Stores the ID of the chosen bank record in an int handed in by reference, and builds the
 * bank-kind row of the lists. The row's button and box both work on the field BankArtIDa and on
 * the same input list, the button through a pick and the box through its lookup.
 */
#include "accounting/payments/forms/BankListForm.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbLookupComboBox.h"

#include <QGridLayout>
#include <QToolButton>

namespace vx::accounting::payments {

namespace {

constexpr int kBankArtenListe = 10;

}  // namespace

// Only the reference is kept, so the int behind `takeResult` must outlive the form.
BankListForm::BankListForm(const QString& className, db::DataSource* source,
                           shell::ListFormSettings settings, int& takeResult, QWidget* parent)
    : ListForm(className, source, std::move(settings), parent), takeResult_(takeResult) {
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählte Bankverbindung übernehmen"));
}

void BankListForm::storeTakeResult() {
    // A closed or empty table gives 0, the value for no record, without reading the field.
    db::Table* t = table();
    takeResult_ =
        t && t->isOpen() && !t->isEmpty() ? t->fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

void BankListForm::resetTakeResult() {
    takeResult_ = 0;
}

void BankListForm::ButtonBankArtClick() {
    pickInputListKey(kBankArtenListe, 4, QStringLiteral("Bank-Arten"), false,
                     QStringLiteral("BankArtIDa"));
}

void BankListForm::addBankArt(QGridLayout* grid, int row, int column) {
    TDatenModul* dm = DatenModul();
    ButtonBankArt = new QToolButton(grid->parentWidget());
    ButtonBankArt->setObjectName(QStringLiteral("ButtonBankArt"));
    ButtonBankArt->setText(QStringLiteral("Bank-Art"));
    ComboBoxBankArt =
        addLookup(grid, row, column, QString(), QStringLiteral("BankArtIDa"),
                  QStringLiteral("ComboBoxBankArt"), dm ? dm->dataSource(dm->TELLink) : nullptr,
                  QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), [this] {
                      if (isEditing())
                          ButtonBankArt->click();
                  });
    ComboBoxBankArt->setAccessibleName(QStringLiteral("Bank-Art"));
    bindInputListCombo(ComboBoxBankArt, kBankArtenListe);
    // addLookup must have filled this cell, as its widget is used unchecked; deleting that widget
    // also takes it out of the layout, so the button can move in.
    delete grid->itemAtPosition(row, column)->widget();  // the button is the box's label
    grid->addWidget(ButtonBankArt, row, column);
    ui::connectGuarded(ButtonBankArt, &QToolButton::clicked, this,
                       [this] { ButtonBankArtClick(); });
}

}  // namespace vx::accounting::payments
