/*
 * Offers the 13 document kinds as a column of buttons and returns the number of the one pressed.
 * One dialog instance is kept for the whole program, so whatever can differ between two uses, such
 * as headline, captions and permitted kinds, is worked out again on each showing. The editor mode
 * must be set before that.
 */
#include "shell/einstellungen/forms/TDlgBelegArt.h"

#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/Auswahldialoge.h"
#include "shell/einstellungen/forms/ChoiceLayout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using vx::ui::DialogResult;

TDlgBelegArt::TDlgBelegArt(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgBelegArt"), parent) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setHelpCode(vx::shell::kBelegArtHilfeCode);
    headline_ = vx::shell::choiceHeadline(this);
    for (int i = 0; i < 13; ++i) {
        QPushButton* b = vx::shell::choiceButton(this, QStringLiteral("ButtonArt"), i + 1);
        b->setText(vx::shell::belegArtCaption(i + 1, vx::core::switches().EditionSorvanta));
        // The kind is read from the button's tooltip at the click. Replacing the tooltip with
        // descriptive text would make toInt() return 0, which means no choice.
        vx::ui::connectGuarded(b, &QPushButton::clicked, this,
                               [this, b] { choose(b->toolTip().toInt()); });
        buttons_[size_t(i)] = b;
    }
    vx::shell::layOutChoiceColumn(*this, *headline_, {buttons_.begin(), buttons_.end()});
}

void TDlgBelegArt::PrepareChoice(int art) {
    Q_UNUSED(art);
}

void TDlgBelegArt::formShow() {
    wahl_ = 0;
    headline_->setText(vx::shell::belegArtHeadline(editorModus_));
    const auto& schreiben = vx::core::BenutzerRechte().BelegSchreiben;
    const bool sorvanta = vx::core::switches().EditionSorvanta;
    // Kinds count from 1 and the array from 0, so kind 13 is `buttons_[12]`.
    for (int art = 1; art <= 13; ++art) {
        QPushButton* b = buttons_[size_t(art - 1)];
        b->setText(vx::shell::belegArtCaption(art, sorvanta));
        b->setEnabled(vx::shell::belegArtErlaubt(art, schreiben, editorModus_));
    }
}

// After a cancel `wahl_` is 0 and the focus stays as it is; after kind 3 the third button receives
// it.
void TDlgBelegArt::formClose() {
    // The next use starts at the kind chosen last.
    if (wahl_ >= 1 && wahl_ <= 13)
        buttons_[size_t(wahl_ - 1)]->setFocus();
}

void TDlgBelegArt::choose(int art) {
    wahl_ = art;
    setModalResult(DialogResult::Ok);
}

TDlgBelegArt& DlgBelegArt() {
    // If the dialog gets deleted, the pointer turns null and the next call creates a new one.
    static QPointer<TDlgBelegArt> dlg;
    if (!dlg)
        dlg = new TDlgBelegArt;
    return *dlg;
}

int BelegArtWaehlen(int editorModus) {
    TDlgBelegArt& dlg = DlgBelegArt();
    dlg.PrepareChoice(1);
    dlg.setEditorModus(editorModus);
    return vx::ui::runModal(dlg) == DialogResult::Ok ? dlg.Wahl() : 0;
}
