#include "apps/screens/EditorSuche.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/ModalPictures.h"
#include "apps/screens/Photograph.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

namespace vx::screens {

namespace {

// Types the criteria into the search dialog, photographs it and presses "Suchen".
ui::DialogResult suchen(ui::Form& dlg, ModalPictures& pictures) {
    auto* text = dlg.findChild<QLineEdit*>(QStringLiteral("EditSuchtext1"));
    auto* position = dlg.findChild<QCheckBox*>(QStringLiteral("CheckBoxPosition"));
    auto* knopf = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSuchen"));
    if (!text || !position || !knopf)
        return ui::DialogResult::Cancel;
    dlg.show();
    text->setText(QStringLiteral("Wasserwaage"));
    position->setChecked(true);
    for (QRadioButton* r : dlg.findChildren<QRadioButton*>())
        if (r->text() == u"von Neu nach Alt")
            r->setChecked(true);
    photograph(dlg, pictures.file(QStringLiteral("TDlgGeneralSuche-Beleg.png")),
               pictures.settleMs());
    knopf->click();
    dlg.hide();
    return dlg.modalResult();
}

}  // namespace

void addEditorSuche(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow({QStringLiteral("TFormBeleg_Suche"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     const ui::WindowEntry* w =
                         ui::catalogue().window(QStringLiteral("TFormBeleg"));
                     if (!w || !dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 201}))
                         return nullptr;
                     std::unique_ptr<QObject> object = w->create(context);
                     QPointer<TFormBeleg> ed = qobject_cast<TFormBeleg*>(object.get());
                     if (!ed)
                         return nullptr;
                     ed->show();
                     ed->activateWindow();
                     QTest::qWait(pictures.settleMs());
                     ui::WindowService& fenster = ui::WindowService::instance();
                     ui::WindowService::ModalRunner vorher;
                     vorher = fenster.setModalRunner([&](ui::Form& dlg) {
                         if (dlg.objectName() == u"TDlgGeneralSuche")
                             return suchen(dlg, pictures);
                         return vorher(dlg);
                     });
                     const QString datei =
                         pictures.file(QStringLiteral("TFormBeleg_Suche-Fundstelle.png"));
                     bool gesichert = false;
                     mitAntworten([ed] { QTest::keyClick(ed, Qt::Key_F, Qt::ControlModifier); },
                                  [&](QWidget* modal) {
                                      auto* box = qobject_cast<QMessageBox*>(modal);
                                      if (!box)
                                          return;
                                      if (box->text().startsWith(QStringLiteral("Fundstelle: ")))
                                          gesichert = gespeichert(mitMeldung(ed, box), datei);
                                      else
                                          std::fprintf(stderr, "vx_screens: box \"%s\"\n",
                                                       qUtf8Printable(box->text()));
                                      box->accept();
                                  },
                                  pictures.settleMs());
                     fenster.setModalRunner(std::move(vorher));
                     if (!gesichert)
                         std::printf("FAILED %s\n", qUtf8Printable(datei));
                     return object;
                 }});
}

}  // namespace vx::screens
