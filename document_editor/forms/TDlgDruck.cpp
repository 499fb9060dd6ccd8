/*
 * Lets the user tick which of six prints to run, or start a single one with its number button or
 * digit key. The ticks are the result: the caller sets them with SetMode before a showing and
 * finds the choice in CheckBox after OK. A number button reduces the ticks to its own row and then
 * ends the dialog just as Weiter does.
 */
#include "document_editor/forms/TDlgDruck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDruckHelpCode = 84200;
constexpr int kDruckZeilenHoehe = 28;

}  // namespace

TDlgDruck::TDlgDruck(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgDruck"), parent) {
    setWindowTitle(QStringLiteral(" Drucken ..."));
    setHelpCode(kDruckHelpCode);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Without spacing a row is as high as its check box, which lets SetMode take off whole rows by
    // multiplying kDruckZeilenHoehe.
    grid->setVerticalSpacing(0);
    static const char* const kTexte[] = {"Auftragsbestätigung", "Gesamttasche",
                                         "Einzeltaschen",       "Korrekturbestätigung",
                                         "Korrekturtaschen",    "Etiketten"};
    for (int i = 0; i < 6; ++i) {
        auto* knopf = new QPushButton(QString::number(i + 1), this);
        knopf->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        knopf->setFixedSize(kDruckZeilenHoehe - 4, kDruckZeilenHoehe - 4);
        // The number buttons take no focus, so tabbing moves through the check boxes and the two
        // lower buttons.
        knopf->setFocusPolicy(Qt::NoFocus);
        auto* box = new QCheckBox(QString::fromUtf8(kTexte[i]), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setFixedHeight(kDruckZeilenHoehe);
        grid->addWidget(knopf, i, 0);
        grid->addWidget(box, i, 1);
        Button[size_t(i)] = knopf;
        CheckBox[size_t(i)] = box;
        // Only this row's print runs.
        connect(knopf, &QPushButton::clicked, this, [this, i] {
            // The loop covers hidden rows too, so a default tick in a row that is not shown cannot
            // survive.
            for (QCheckBox* b : CheckBox)
                b->setChecked(false);
            CheckBox[size_t(i)]->setChecked(true);
            setModalResult(vx::ui::DialogResult::Ok);
        });
    }
    column->addLayout(grid);
    ButtonWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonWeiter->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ButtonWeiter);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);
    connect(ButtonWeiter, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // Measured while all six rows are still shown; this is the full height that SetMode starts
    // from.
    designedHeight_ = sizeHint().height();
}

void TDlgDruck::SetMode(int modus, const vx::beleg::DruckWahlVorgaben& vorgaben) {
    mode_ = modus;
    for (size_t i = 0; i < 6; ++i) {
        CheckBox[i]->setChecked(vorgaben.angehakt[i]);
        CheckBox[i]->setVisible(vorgaben.sichtbar[i]);
        Button[i]->setVisible(vorgaben.sichtbar[i]);
    }
    // The short form is lower by three rows, 3 * 28 = 84. Subtracting from the stored height
    // rather than the current one keeps repeated calls from shrinking the dialog further.
    setFixedHeight(designedHeight_ - (vorgaben.kurz ? 3 * kDruckZeilenHoehe : 0));
}

bool TDlgDruck::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    ButtonWeiter->click();
    return true;
}

// digitValue gives -1 for a character that is no digit, so the range test covers that as well. Key
// 4 presses Button[3], but not while its row is hidden.
bool TDlgDruck::formKeyPress(QChar& key) {
    const int n = key.digitValue();
    if (n < 1 || n > 6 || Button[size_t(n - 1)]->isHidden())
        return false;
    Button[size_t(n - 1)]->click();
    return true;
}
