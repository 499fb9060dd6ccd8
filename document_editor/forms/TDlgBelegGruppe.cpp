/*
 * Offers ten buttons for the document groups and hands back the number of the one pressed. Mouse,
 * Enter and the extra letter keys all end in a click on a button, so ButtonGruppe1Click is the one
 * place that sets the group and closes with Ok. Because the dialog object is reused, formShow
 * clears the last choice and applies the read rights afresh, while formClose remembers where the
 * focus goes next time.
 */
#include "document_editor/forms/TDlgBelegGruppe.h"

#include "core/employees/EmployeeRights.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/forms/ChoiceLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using vx::ui::DialogResult;

namespace {

constexpr int kBelegGruppeHelpCode = 82900;

}  // namespace

TDlgBelegGruppe::TDlgBelegGruppe(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegGruppe"), parent) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setHelpCode(kBelegGruppeHelpCode);
    PanelHeadline = vx::shell::choiceHeadline(this);
    PanelHeadline->setText(QStringLiteral("Beleg-Gruppe wählen ..."));
    const char* texte[] = {"&Angebot",      "Au&ftrag",     "&Lieferschein",
                           "&Rechnung",     "&Gutschrift",  "&Preisanfrage",
                           "&Bestellung",   "&Stornierung", "Waren&eingangs-Lieferschein",
                           "Schnell-Br&ief"};
    // Buttons counts from 0, groups from 1: Buttons[3] is "Rechnung", group 4.
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = vx::shell::choiceButton(this, QStringLiteral("ButtonGruppe"), i + 1);
        b->setText(QString::fromUtf8(texte[i]));
        connect(b, &QPushButton::clicked, this, [this, b] { ButtonGruppe1Click(b); });
        Buttons[size_t(i)] = b;
    }
    vx::shell::layOutChoiceColumn(*this, *PanelHeadline, {Buttons.begin(), Buttons.end()});
}

void TDlgBelegGruppe::formShow() {
    // Otherwise a cancelled showing would still report the group of the one before.
    gruppe_ = 0;
    const auto& lesen = vx::core::BenutzerRechte().BelegLesen;
    for (int g = 1; g <= 10; ++g)
        Buttons[size_t(g - 1)]->setEnabled(lesen[size_t(g)]);
    // The remembered button may be disabled by now; the focus is then left alone.
    if (fokus_ && fokus_->isEnabled())
        fokus_->setFocus();
}

void TDlgBelegGruppe::formClose() {
    // The chosen group goes first, since a click made by a key need not move the focus. After a
    // cancel the focused button is remembered instead.
    if (gruppe_ >= 1 && gruppe_ <= 10)
        fokus_ = Buttons[size_t(gruppe_ - 1)];
    else if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
        fokus_ = b;
}

void TDlgBelegGruppe::ButtonGruppe1Click(QPushButton* button) {
    // The hint holds the group, whatever the button's place.
    gruppe_ = button->toolTip().toInt();
    setModalResult(DialogResult::Ok);
}

bool TDlgBelegGruppe::formKeyDown(QKeyEvent& event) {
    // Enter chooses the group whose button has the focus.
    auto* b = qobject_cast<QPushButton*>(focusWidget());
    if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) || !b ||
        std::find(Buttons.begin(), Buttons.end(), b) == Buttons.end())
        return false;
    // Takes the same path as the mouse; a disabled button ignores it.
    b->click();
    return true;
}

bool TDlgBelegGruppe::formKeyPress(QChar& c) {
    QPushButton* b = nullptr;
    // Only lower case matches: "v" and "+" press "Rechnung", "o" presses "Gutschrift".
    if (c == u'+' || c == u'v')
        b = Buttons[3];
    else if (c == u'o')
        b = Buttons[4];
    if (!b)
        return false;
    if (b->isVisible() && b->isEnabled())
        b->click();
    // The key counts as handled even if its button was disabled and nothing happened.
    return true;
}

TDlgBelegGruppe& DlgBelegGruppe() {
    // Turns null if the dialog is destroyed, so the next call builds a new one instead of using a
    // dangling pointer.
    static QPointer<TDlgBelegGruppe> dlg;
    if (!dlg)
        dlg = new TDlgBelegGruppe;
    return *dlg;
}

int BelegGruppeWaehlen() {
    TDlgBelegGruppe& dlg = DlgBelegGruppe();
    return vx::ui::runModal(dlg) == DialogResult::Ok ? dlg.GewaehlteGruppe() : 0;
}
