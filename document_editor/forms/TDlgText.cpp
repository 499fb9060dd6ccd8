/*
 * Shows a headline over a text field of several lines and tells the caller through the modal
 * result whether the user confirmed or stopped. The caller sets the mode before showing the
 * dialog, which also empties the text, and reads the text field after OK. F2 works as the OK
 * button, and the cancel button ends in reject().
 */
#include "document_editor/forms/TDlgText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The mode is added to this base, so mode 1 opens help topic 92401.
constexpr int kTextHelpCode = 92400;

}  // namespace

TDlgText::TDlgText(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgText"), parent) {
    setHelpCode(kTextHelpCode);
    auto* column = new QVBoxLayout(this);
    PanelHeadline = new QLabel(this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    PanelHeadline->setAutoFillBackground(true);
    PanelHeadline->setMargin(4);
    // The gray is painted only because the label fills its own background; a plain label would let
    // its parent show through.
    QPalette p = PanelHeadline->palette();
    p.setColor(QPalette::Window, Qt::gray);
    p.setColor(QPalette::WindowText, Qt::white);
    PanelHeadline->setPalette(p);
    QFont fett = PanelHeadline->font();
    fett.setBold(true);
    PanelHeadline->setFont(fett);
    column->addWidget(PanelHeadline);

    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    column->addWidget(MemoText);

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ButtonOK);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);
    connect(ButtonOK, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgText::reject);
}

void TDlgText::SetStornoMode(TDlgText& dlg, int mode) {
    // The captions are written only on a change into mode 1, so a repeated call with 1 leaves them
    // alone. The mode, the help code and the emptied text are set on every call.
    if (mode != dlg.mode_ && mode == 1) {
        dlg.setWindowTitle(QStringLiteral(" Bestätigung"));
        dlg.PanelHeadline->setText(QStringLiteral("Stornierungsgrund (Optional)"));
        dlg.ButtonOK->setText(QStringLiteral("Stornieren"));
    }
    dlg.mode_ = mode;
    dlg.setHelpCode(kTextHelpCode + mode);
    dlg.MemoText->clear();
}

void TDlgText::reject() {
    // Esc and "Abbrechen" answer 3: the caller stops.
    setModalResult(vx::ui::DialogResult::Abort);
}

void TDlgText::formShow() {
    MemoText->setFocus();
}

bool TDlgText::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    // Going through the button keeps F2 and the mouse on one path; a disabled button would ignore
    // both.
    ButtonOK->click();
    return true;
}
