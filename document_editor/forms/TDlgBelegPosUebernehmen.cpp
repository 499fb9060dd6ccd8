/*
 * Offers four sources for copying a position as a column of buttons and reports the pressed one
 * through Wahl(). A press stores the button's number and ends the dialog with OK. The one instance
 * is reused, so formShow clears the previous choice before setting the focus, while the visibility
 * of the project button stays as last set.
 */
#include "document_editor/forms/TDlgBelegPosUebernehmen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/einstellungen/forms/ChoiceLayout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kBelegPosUebernehmenHelpCode = 83400;

// The current position of the editor has an article number.
bool positionMitArtikel() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = dm ? dm->TBelegPositionen : nullptr;
    return t && t->isOpen() && !t->eof() &&
           !t->fieldByName(QStringLiteral("ArtikelIDa")).asString().isEmpty();
}

}  // namespace

TDlgBelegPosUebernehmen::TDlgBelegPosUebernehmen(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegPosUebernehmen"), parent) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setHelpCode(kBelegPosUebernehmenHelpCode);
    PanelHeadline = vx::shell::choiceHeadline(this);
    PanelHeadline->setText(QStringLiteral("Position übernehmen ..."));
    const char* texte[] = {"Position dieses &Beleges", "&Artikel aus allen Belegen",
                           "Artikel aus Belegen dieses &Kunden/Lieferanten",
                           "Artikel aus Belegen zu diesem &Projekt"};
    // The order of the texts matters: SetProjektSichtbar hides index 3, the project button, and
    // formShow focuses index 2 or 0.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = vx::shell::choiceButton(this, QStringLiteral("ButtonWahl"), i + 1);
        b->setText(QString::fromUtf8(texte[i]));
        connect(b, &QPushButton::clicked, this, [this, b] {
            // The number is read back from the tooltip, so that has to stay a plain number; toInt
            // turns other text into 0, which means no choice.
            wahl_ = b->toolTip().toInt();
            setModalResult(vx::ui::DialogResult::Ok);
        });
        Buttons[size_t(i)] = b;
    }
    vx::shell::layOutChoiceColumn(*this, *PanelHeadline, {Buttons.begin(), Buttons.end()});
}

void TDlgBelegPosUebernehmen::SetProjektSichtbar(bool sichtbar) {
    if (sichtbar == projektSichtbar_)
        return;
    projektSichtbar_ = sichtbar;
    Buttons[3]->setHidden(!sichtbar);
    vx::shell::layOutChoiceColumn(*this, *PanelHeadline, {Buttons.begin(), Buttons.end()});
}

void TDlgBelegPosUebernehmen::formShow() {
    wahl_ = 0;
    Buttons[positionMitArtikel() ? 2 : 0]->setFocus();
}

TDlgBelegPosUebernehmen& DlgBelegPosUebernehmen() {
    // QPointer becomes null when the dialog is destroyed, so the next call builds a new one
    // instead of returning a dangling reference.
    static QPointer<TDlgBelegPosUebernehmen> dlg;
    if (!dlg)
        dlg = new TDlgBelegPosUebernehmen;
    return *dlg;
}
