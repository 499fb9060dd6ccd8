#include "apps/screens/EditorPositions.h"

#include "apps/screens/SampleDatabase.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "printforms/OwnCursor.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::screens {

namespace {

constexpr int kGruppe = 4, kNummer = 302;

void editorPositionsSetzen(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// An invoice without address or positions, as a new one stands after its number.
void leereRechnung(TDatenModul& dm) {
    db::Table belege(*dm.database());
    belege.setFolder(dm.TBelege->folder());
    belege.setTableName(QStringLiteral("Belege"));
    belege.open();
    if (belege.locate(QStringLiteral("GruppeID;ID"), {kGruppe, kNummer}))
        return;
    belege.append();
    editorPositionsSetzen(belege, "GruppeID", kGruppe);
    editorPositionsSetzen(belege, "ID", kNummer);
    editorPositionsSetzen(belege, "ArtID", kGruppe);
    editorPositionsSetzen(belege, "Typ", 1);
    editorPositionsSetzen(belege, "Status", 1);
    editorPositionsSetzen(belege, "Belegdatum", QDate(2026, 4, 2));
    editorPositionsSetzen(belege, "WaehrungIDa", QStringLiteral("€"));
    editorPositionsSetzen(belege, "MwStSatzID1", 1);
    belege.post();
}

// Types `text` into `edit` as a user would, after what it held.
void tippen(QWidget* edit, const QString& text) {
    edit->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        e->selectAll();
    QTest::keyClicks(edit, text);
}

void position(TFormBeleg& ed, const char* nummer, const char* menge) {
    ed.ButtonRNew->click();
    tippen(ed.EditArtikelIDa, QString::fromLatin1(nummer));
    tippen(ed.EditMenge, QString::fromLatin1(menge));
    // Leaving the quantity takes it, as the tab key would.
    ed.EditArtikelIDa->setFocus();
    QApplication::processEvents();
}

// The editor in edit state on the empty invoice: the first sample address typed by its number,
// then the screw "1000" and the sample set "5000" typed by their numbers.
// Price finding needs the address's currency and each position its VAT rate.
void preiseFindbar(TDatenModul& dm) {
    if (dm.TMwStSaetze->isEmpty()) {
        addSampleRow(
            *dm.TMwStSaetze,
            {{"ID", 1}, {"Bezeichnung", QStringLiteral("Normalsatz")}, {"MwStSatzAlt", 19.0}});
        dm.TMwStSaetze->refresh();
    }
    const std::unique_ptr<db::Table> a = printforms::ownCursor(*dm.TAdressen);
    if (a->locate(QStringLiteral("ID"), {1001})) {
        a->edit();
        editorPositionsSetzen(*a, "WaehrungIDa", QStringLiteral("€"));
        a->post();
    }
    const std::unique_ptr<db::Table> artikel = printforms::ownCursor(*dm.TArtikel);
    for (artikel->first(); !artikel->eof(); artikel->next()) {
        artikel->edit();
        editorPositionsSetzen(*artikel, "MwStSatzID", 1);
        editorPositionsSetzen(*artikel, "WaehrungIDa", QStringLiteral("€"));
        artikel->post();
    }
    dm.TAdressen->refresh();
    dm.TArtikel->refresh();
}

std::unique_ptr<QObject> editorMitPositionen(ui::WindowContext& context) {
    TDatenModul& dm = *DatenModul();
    leereRechnung(dm);
    preiseFindbar(dm);
    dm.TBelege->refresh();
    dm.TBelegPositionen->refresh();
    const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"));
    if (!w || !dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {kGruppe, kNummer}))
        return nullptr;
    std::unique_ptr<QObject> object = w->create(context);
    auto* ed = qobject_cast<TFormBeleg*>(object.get());
    if (!ed)
        return nullptr;
    ed->show();
    ed->activateWindow();
    if (!QTest::qWaitForWindowActive(ed))
        return object;
    dm.TBelege->edit();
    tippen(ed->EditAdresseID, QStringLiteral("1001"));
    ed->EditBelegeBelegDatum->setFocus();
    QApplication::processEvents();
    ed->PageControl->setActivePage(TFormBeleg::TabSheetPositionen);
    position(*ed, "1000", "25");
    position(*ed, "5000", "2");
    // The grid shows a row as saved: the set's quantity is saved as leaving the row would.
    if (dm.TBelegPositionen->state() != db::State::Browse)
        dm.TBelegPositionen->post();
    QApplication::processEvents();
    return object;
}

}  // namespace

void addEditorPositions(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormBeleg_Positionen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [](ui::WindowContext& context) { return editorMitPositionen(context); }});
}

}  // namespace vx::screens
