/*
 * Builds a dialog with a read-only address grid beside two buttons and turns the user's choice
 * into a modal result. Clicks, the double click in the grid and the keys all end in
 * ButtonAbbruchClick or ButtonWeiterClick, which note in chosen_ that a choice was made and then
 * set the result. canClose reads that flag and refuses to close while it is false. The dialog
 * hands no address back: the caller goes by the result and by the record selected through the data
 * source it passed in. SetMode swaps the wording for an import and leaves handlers and results as
 * they are.
 */
#include "addresses/forms/TFormAdresseDoppelt.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

vx::ui::ColumnLayout column(const char* field, int width, const QString& title) {
    vx::ui::ColumnLayout c;
    c.fieldName = QLatin1String(field);
    c.width = width;
    c.title = title;
    return c;
}

}  // namespace

TFormAdresseDoppelt::TFormAdresseDoppelt(vx::db::DataSource* adressenLink, QWidget* parent)
    : Form(QStringLiteral("TFormAdresseDoppelt"), parent) {
    setWindowTitle(QStringLiteral("Adressen mit gleicher Anschrift"));
    setHelpCode(10200);
    auto* row = new QHBoxLayout(this);
    DBGridAdressen = new vx::ui::DbGrid(this);
    DBGridAdressen->setObjectName(QStringLiteral("DBGridAdressen"));
    DBGridAdressen->setReadOnly(true);
    DBGridAdressen->setAlwaysShowSelection(true);
    DBGridAdressen->setDataSource(adressenLink);
    vx::ui::GridLayout columns;
    columns << column("Name1", 150, QStringLiteral("Name-1"))
            << column("Name2", 99, QStringLiteral("Name-2"))
            << column("Strasse", 143, QStringLiteral("Straße"))
            << column("LandIDa", 39, QStringLiteral("Land")) << column("Plz", 49, QStringLiteral("Plz"))
            << column("Ort", 82, QStringLiteral("Ort"))
            << column("Telefon1", 90, QStringLiteral("Telefon-1"))
            << column("Fax", 90, QStringLiteral("Fax-1"));
    DBGridAdressen->setGridLayout(columns);
    row->addWidget(DBGridAdressen, 1);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("PanelRight"));
    side->setMaximumWidth(220);
    auto* col = new QVBoxLayout(side);
    auto* title = new QLabel(QStringLiteral("Befindet sich die von Ihnen gesuchte Adresse ..."), side);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    auto* found = new QLabel(QStringLiteral("... in der Liste, so klicken Sie diese doppelt, oder "
                                            "wählen Sie sie an und gehen Sie auf:"),
                             side);
    found->setWordWrap(true);
    ButtonAbbruch = new QPushButton(QStringLiteral("Eingabe abbrechen"), side);
    ButtonAbbruch->setObjectName(QStringLiteral("ButtonAbbruch"));
    ButtonAbbruch->setToolTip(QStringLiteral("Eingabe abbrechen und markierte Adresse anwählen"));
    ButtonAbbruch->setDefault(true);
    LabelWeiter = new QLabel(
        QStringLiteral("... nicht in der Liste, so wählen Sie um die Eingabe fortzusetzen:"), side);
    LabelWeiter->setObjectName(QStringLiteral("LabelWeiter"));
    LabelWeiter->setWordWrap(true);
    ButtonWeiter = new QPushButton(QStringLiteral("Weiter erfassen"), side);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonWeiter->setToolTip(QStringLiteral("Eingabe fortsetzen"));
    for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(found),
                       static_cast<QWidget*>(ButtonAbbruch), static_cast<QWidget*>(LabelWeiter),
                       static_cast<QWidget*>(ButtonWeiter)})
        col->addWidget(w);
    col->addStretch();
    row->addWidget(side);
    resize(760, 300);

    vx::ui::connectGuarded(ButtonAbbruch, &QPushButton::clicked, this,
                           [this] { ButtonAbbruchClick(); });
    vx::ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this,
                           [this] { ButtonWeiterClick(); });
    vx::ui::connectGuarded(DBGridAdressen, &QAbstractItemView::doubleClicked, this,
                           [this] { DBGridAdressenDblClick(); });
}

// The constructor's texts are those of the editor, so ModeEditor has nothing to change. Call it
// before the dialog is shown. The results mean the same in both modes: Cancel still stands for
// using the selected address.
void TFormAdresseDoppelt::SetMode(int mode) {
    mode_ = mode;
    if (mode != ModeImport)
        return;
    ButtonAbbruch->setText(QStringLiteral("Adresse verwenden"));
    LabelWeiter->setText(
        QStringLiteral("... nicht in der Liste, so wählen Sie um den Import fortzusetzen:"));
    ButtonWeiter->setText(QStringLiteral("Adresse neu anlegen"));
}

// Cancel refers to the entry of the new address, not to the choice: an existing address was
// picked. chosen_ is set first so that canClose already finds it when the result closes the form.
void TFormAdresseDoppelt::ButtonAbbruchClick() {
    chosen_ = true;
    setModalResult(vx::ui::DialogResult::Cancel);
}

void TFormAdresseDoppelt::ButtonWeiterClick() {
    chosen_ = true;
    setModalResult(vx::ui::DialogResult::Ok);
}

// Closing the window by its frame leaves chosen_ false and ends here with the message. The flag is
// not reset by these methods, so one dialog object serves one question.
bool TFormAdresseDoppelt::canClose() {
    if (chosen_)
        return true;
    vx::ui::showError(QStringLiteral("Treffen Sie eine Auswahl!"));
    return false;
}

// Return takes the selected address and Escape goes on with the new one, so Escape yields Ok and
// Return yields Cancel. Both go through click(), which runs the same connected handlers as the
// mouse and does nothing on a disabled button.
bool TFormAdresseDoppelt::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ButtonAbbruch->click();
            return true;
        case Qt::Key_Escape:
            ButtonWeiter->click();
            return true;
        default:
            return false;
    }
}
