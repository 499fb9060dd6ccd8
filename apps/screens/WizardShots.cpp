/*
 * Drives the document wizard through its three steps with simulated input and saves a picture of
 * each. A new document record is appended first, because the wizard works on the editor's current
 * entry; the last click cancels that entry. Input goes through key events and guarded clicks, so
 * the wizard reacts as it does to a user.
 */
#include "apps/screens/WizardShots.h"

#include "apps/screens/BelegEditor.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormBelegWizard.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace vx::screens {

namespace {

// Replaces the text by key events and then presses Tab, so that handling bound to leaving the
// field runs too; setText would not move the focus.
void wizardShotsTippen(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// As the program's event loop runs a click: a refusal ends it, an error is reported.
void weiter(TFormBelegWizard& wizard) {
    ui::guarded([&wizard] { wizard.ButtonWeiter->click(); });
    QApplication::processEvents();
}

// The wait lets pending painting finish before the grab. The result tells whether the file was
// written.
bool bild(QWidget& window, const QDir& out, int schritt, int settleMs) {
    QTest::qWait(settleMs);
    const QString file =
        out.absoluteFilePath(QStringLiteral("TFormBelegWizard-%1.png").arg(schritt));
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qUtf8Printable(file));
    return saved;
}

}  // namespace

bool photographWizard(const QDir& out, int settleMs) {
    TDatenModul& dm = *DatenModul();
    const BelegEditor belegEditor;
    TFormBeleg* editor = belegEditor.get();
    db::Table& b = *dm.TBelege;
    if (!editor || !b.isOpen())
        return false;
    // The record is left unposted: these three values are what the wizard starts from.
    b.append();
    b.fieldByName(QStringLiteral("GruppeID")).setValue(1);
    b.fieldByName(QStringLiteral("ArtID")).setValue(1);
    b.fieldByName(QStringLiteral("Belegdatum")).setValue(QDate::currentDate());
    TFormBelegWizard wizard(*editor);
    wizard.setWindowTitle(beleg::BelegWizardTitel(1, {}));
    wizard.show();
    wizard.activateWindow();
    // Focus and key events depend on an active window, so there is no point in typing without one.
    if (!QTest::qWaitForWindowActive(&wizard))
        return false;
    wizardShotsTippen(wizard.EditAdresseID, QStringLiteral("1001"));
    bool ok = bild(wizard, out, 1, settleMs);
    weiter(wizard);
    wizardShotsTippen(wizard.EditArtikelIDa, QStringLiteral("1000"));
    wizardShotsTippen(wizard.EditMenge, QStringLiteral("250"));
    wizard.MemoProdHinweis->setPlainText(QStringLiteral("Auf Palette liefern"));
    wizard.MemoPreisfindung->setPlainText(QStringLiteral("Staffel ab 200 Stück"));
    // bild stands before ok, so this picture is taken even if an earlier one failed to save.
    ok = bild(wizard, out, 2, settleMs) && ok;
    weiter(wizard);
    ok = bild(wizard, out, 3, settleMs) && ok;
    // The console stand-in answers "Erfassung abbrechen?" with Yes: the entry is dropped.
    ui::guarded([&wizard] { wizard.ButtonAbbrechen->click(); });
    return ok;
}

}  // namespace vx::screens
