/*
 * Lets the user copy chosen sections of the position's article text into its description. A button
 * and a key action of the same name both run one handler. It finds the article by the number in
 * the position record, hands its text to the selection dialog and puts the dialog's result into
 * the memo and from there into the field. The position record goes into edit mode only once there
 * is something to insert.
 */
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/forms/TDlgSelectArtikelText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/WindowService.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

// The sections of the position's article text into its description.
void TFormBeleg::connectArtikelText() {
    auto* button =
        add(new QPushButton(QStringLiteral("Bereiche"), GroupBoxPosition), "ButtonTextSelect");
    button->setToolTip(QStringLiteral("Bereiche aus Artikeltext übernehmen [F6] (in Bezeichung)"));
    // The button takes no focus, so a click leaves it in the memo for the handler to see.
    button->setFocusPolicy(Qt::NoFocus);
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout()))
        grid->addWidget(button, 2, grid->columnCount() - 1, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, &TFormBeleg::ButtonTextSelectClick);
    keys_.setAction(QStringLiteral("ButtonTextSelect"), [this] { ButtonTextSelectClick(); });
}

void TFormBeleg::ButtonTextSelectClick() {
    vx::db::Table& pos = kontext_.TBelegPositionen;
    if (!vx::core::switches().System.ArtikelTextPlus || !pos.isOpen())
        return;
    const QString artikel = pos.fieldByName(QStringLiteral("ArtikelIDa")).asString();
    if (artikel.isEmpty())
        return;
    const QVariantList text = kontext_.TArtikelLink.lookup(QStringLiteral("IDa"), {artikel},
                                                           QStringLiteral("Bezeichnung"));
    if (text.isEmpty()) {
        const QChar q = QLatin1Char('"');
        vx::ui::showError(QStringLiteral("Artikel ") + q + artikel + q +
                          QStringLiteral(" nicht gefunden!"));
        return;
    }
    // Read before the dialog opens, because the dialog takes the focus. It decides between
    // inserting at the cursor and appending at the end.
    const bool imMemo = QApplication::focusWidget() == MemoBezeichnung;
    TDlgSelectArtikelText dlg(this);
    dlg.setArtikelText(text.first().toString(),
                       kontext_.TBelege.fieldByName(QStringLiteral("GruppeID")).asInteger());
    if (!dlg.Vorbereiten()) {
        vx::ui::showInformation(QStringLiteral("Der Text dieses Artikels enthält keine Bereiche!"));
        return;
    }
    // The order counts: editing starts last, so cancelling leaves the record unchanged.
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok || dlg.Ergebnis().isEmpty() ||
        !positionen_->autoEdit() || !MemoBezeichnung->link()->edit())
        return;
    if (imMemo)
        MemoBezeichnung->insertPlainText(dlg.Ergebnis());
    else
        MemoBezeichnung->appendPlainText(dlg.Ergebnis());
    MemoBezeichnung->link()->updateRecord();
}
