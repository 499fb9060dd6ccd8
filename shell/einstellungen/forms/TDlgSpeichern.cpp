/*
 * Shows up to four buttons for a decision about a document and returns the number of the one
 * chosen by click or key. Use and output kind determine captions, visible buttons and the keys
 * accepted. The single instance is reused, so PrepareChoice() has to run before each showing,
 * followed by setDefaultButton() if one is wanted.
 */
#include "shell/einstellungen/forms/TDlgSpeichern.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/Auswahldialoge.h"
#include "shell/einstellungen/forms/ChoiceLayout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using vx::ui::DialogResult;

TDlgSpeichern::TDlgSpeichern(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgSpeichern"), parent) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    headline_ = vx::shell::choiceHeadline(this);
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = vx::shell::choiceButton(this, QStringLiteral("ButtonSave"), i + 1);
        // The number comes from the hint, as with every choice button.
        vx::ui::connectGuarded(b, &QPushButton::clicked, this,
                               [this, b] { choose(b->toolTip().toInt()); });
        buttons_[size_t(i)] = b;
    }
    // Measured while all four buttons still have their place. PrepareChoice() below may hide some,
    // and the height would then be too small.
    fullHeight_ =
        vx::shell::layOutChoiceColumn(*this, *headline_, {buttons_.begin(), buttons_.end()});
    PrepareChoice(1, 1);
}

void TDlgSpeichern::PrepareChoice(int verwendung, int ausgabe) {
    verwendung_ = verwendung;
    ausgabe_ = ausgabe;
    // Keeps the default of an earlier use from carrying over. A default set before this call is
    // lost.
    defaultButton_ = 0;
    setHelpCode(vx::shell::speichernHilfeCode(verwendung_));
    layOut();
}

void TDlgSpeichern::layOut() {
    const vx::shell::SpeichernLayout l =
        vx::shell::speichernLayout(verwendung_, ausgabe_, gruppe());
    headline_->setText(l.headline);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setText(l.buttons[i]);
        // An empty caption means that this use has no such button. The column is laid out again
        // afterwards to match what remains.
        buttons_[i]->setHidden(l.buttons[i].isEmpty());
    }
    vx::shell::layOutChoiceColumn(*this, *headline_, {buttons_.begin(), buttons_.end()});
}

void TDlgSpeichern::formShow() {
    wahl_ = 0;
    // The save-and-book caption depends on the document shown now.
    if (verwendung_ == 1)
        buttons_[3]->setText(vx::shell::speichernLayout(1, ausgabe_, gruppe()).buttons[3]);
    // isHidden() reports whether the button itself was hidden, regardless of whether the window is
    // on screen yet; isVisible() would also depend on the window.
    if (defaultButton_ >= 1 && defaultButton_ <= 4 &&
        !buttons_[size_t(defaultButton_ - 1)]->isHidden())
        buttons_[size_t(defaultButton_ - 1)]->setFocus();
}

bool TDlgSpeichern::formKeyPress(QChar& c) {
    // 0 means that the key belongs to no choice, and it is left to the form. Any other number acts
    // like a click on that button.
    const int nummer = vx::shell::speichernTaste(verwendung_, ausgabe_, c);
    if (nummer == 0)
        return false;
    choose(nummer);
    return true;
}

void TDlgSpeichern::choose(int nummer) {
    wahl_ = nummer;
    setModalResult(DialogResult::Ok);
}

TDlgSpeichern& DlgSpeichern() {
    static QPointer<TDlgSpeichern> dlg;
    if (!dlg)
        dlg = new TDlgSpeichern;
    return *dlg;
}

// Only a close with OK yields a number. After a cancel the result is 0.
int SpeichernWaehlen(int verwendung, int ausgabe, int defaultButton) {
    TDlgSpeichern& dlg = DlgSpeichern();
    dlg.PrepareChoice(verwendung, ausgabe);
    dlg.setDefaultButton(defaultButton);
    return vx::ui::runModal(dlg) == DialogResult::Ok ? dlg.Wahl() : 0;
}
