/*
 * Builds the window for ready-made sizes on the shell's list form, with an edit field for each of
 * Mass1 to Mass45 and a toolbar action that loads a size-table file. A chosen file goes from
 * MasTabelleLaden to MasTabelleLesen, which fills the table record but does not post it. ShowMasse
 * runs the window modally and hands a choice on through the one string behind
 * GewaehlteKonfektionsgroesse, which is emptied before the window opens and again in showList.
 */
#include "production/measures/forms/TFormMasse.h"

#include "core/settings/SettingsHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/measures/MasTabelle.h"
#include "production/orders/TDatenModulAuftrag.h"

#include <QAction>
#include <QGridLayout>
#include <QToolBar>

namespace vx::production {

namespace {

constexpr int kZeilen = 15;  // measure rows per column of the panel
constexpr int kZeilenHoehe = 14;

shell::ListFormSettings masseSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9570;
    s.objectText = QStringLiteral("diese Konfektionsgröße");
    s.saveQuestionNew = QStringLiteral("Neue Maßtabelle speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {640, 640};
    return s;
}

}  // namespace

// The string lives as long as the program, so a choice outlasts the form it was made in; callers
// get a reference and can overwrite it.
QString& GewaehlteKonfektionsgroesse() {
    static QString groesse;
    return groesse;
}

TFormMasse::TFormMasse(TDatenModulAuftrag& auftrag, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormMasse"), auftrag.DSMasse.get(), masseSettings(), parent),
      auftrag_(auftrag) {
    setWindowTitle(QStringLiteral("Konfektionsgrößen"));
    QGridLayout* g = addPanelGroup(QStringLiteral(" Konfektionsgröße "),
                                   QStringLiteral("GroupBoxKonfektionsgroesse"));
    EditIDa = addEdit(g, 0, 0, QStringLiteral("Konfektionsgröße"), QStringLiteral("IDa"),
                      QStringLiteral("EditIDa"), true);
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    QGridLayout* m = addPanelGroup(QStringLiteral(" Maße [mm] "), QStringLiteral("GroupBoxMasse"));
    int versteckt = 0;
    // Fields run down 15 rows, then continue two grid columns to the right: measure 17 gets row 16
    // % 15 = 1 and column 2 * (16 / 15) = 2.
    for (int i = 1; i <= 45; ++i) {
        // The label is put together from two queries: the number text gives the part before " - ",
        // the character 32 + i ("!" for measure 1) gives the name, cut to ten characters.
        const QString code = auftrag.GetMassName(TDatenModulAuftrag::MassNummerText(i), true);
        const QString name = auftrag.GetMassName(QString(QChar(32 + i)), false).left(10);
        const QString label = code.section(QStringLiteral(" - "), 0, 0) + QLatin1Char(' ') + name;
        EditMass[i - 1] = addEdit(m, (i - 1) % kZeilen, 2 * ((i - 1) / kZeilen), label,
                                  QStringLiteral("Mass") + QString::number(i),
                                  QStringLiteral("EditMass") + QString::number(i));
        // Fields beyond the last named measure are hidden, not left out, so every entry of
        // EditMass points to a field.
        if (i > auftrag.MassAnzahl1()) {
            EditMass[i - 1]->setVisible(false);
            if (QLayoutItem* l = m->itemAtPosition((i - 1) % kZeilen, 2 * ((i - 1) / kZeilen)))
                if (l->widget())
                    l->widget()->setVisible(false);
            ++versteckt;
        }
    }
    // Rows are laid out in three columns; a column shrinks only as far as its tallest part.
    KuerzerUm = std::min(versteckt, kZeilen) * kZeilenHoehe;
    ActionLaden = ToolBar1->addAction(QStringLiteral("Grafis-Maßtabelle laden ..."));
    ActionLaden->setObjectName(QStringLiteral("ActionLaden"));
    ui::connectGuarded(ActionLaden, &QAction::triggered, this, [this] { MasTabelleLaden(); });
    setKeyEdit(EditIDa);
    setGridColumns({{"IDa", 80, "Konfektionsgröße"}, {"Bezeichnung", 260, "Bezeichnung"}});
    finishCreate();
    // Only the maximum height is lowered, and not below the minimum: two hidden measures take 2 *
    // 14 = 28 off it.
    if (KuerzerUm > 0)
        setMaximumHeight(std::max(minimumHeight(), maximumHeight() - KuerzerUm));
}

TFormMasse::~TFormMasse() = default;

void TFormMasse::showList() {
    GewaehlteKonfektionsgroesse().clear();
    stateChanged();
}

// The key can be typed only while a new record is being inserted; on an existing record, or
// without a table, the field is read-only.
void TFormMasse::stateChanged() {
    const db::Table* t = table();
    EditIDa->setReadOnly(!t || t->state() != db::State::Insert);
}

void TFormMasse::MasTabelleLaden() {
    ui::FileRequest r;
    r.mode = ui::FileRequest::Mode::Open;
    r.caption = QStringLiteral("Grafis-Maßtabelle laden ...");
    r.folder = core::ProgramDir();
    r.filter = QStringLiteral("Maßtabellen-Filter (*.mas)");
    r.profile = QStringLiteral("MasTabelle");
    const QStringList gewaehlt = ui::dialogs().chooseFiles(r);
    if (gewaehlt.isEmpty())
        return;
    MasTabelleLesen(gewaehlt.front());
}

void TFormMasse::MasTabelleLesen(const QString& path) {
    db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    // A record already in editing is filled as it is; from any other state a new one is started
    // and the key field gets the focus, since the file supplies no key.
    if (t->state() != db::State::Edit && t->state() != db::State::Insert) {
        t->append();
        EditIDa->setFocus();
    }
    // If the append did not lead to an editable record, nothing may be written to the fields.
    if (t->state() != db::State::Edit && t->state() != db::State::Insert)
        return;
    const MasTabelle gelesen = LeseMasTabelle(path);
    t->fieldByName("Bezeichnung").setValue(gelesen.bezeichnung);
    // Only as many fields are written as the file gave values, entry 0 going to Mass1; the fields
    // after them keep their contents.
    for (int i = 0; i < gelesen.masse.size(); ++i)
        t->fieldByName(QStringLiteral("Mass") + QString::number(i + 1))
            .setText(gelesen.masse.at(i));
    // The values that were read are already in the record when this message appears.
    if (!gelesen.vollstaendig)
        ui::showError(QStringLiteral("Fehler beim Laden der Maßtabelle!"));
}

void ShowMasse(TDatenModulAuftrag& auftrag, QWidget* anchor, bool auswahl) {
    GewaehlteKonfektionsgroesse().clear();
    TFormMasse form(auftrag, anchor);
    form.setTakeMode(auswahl);
    ui::placeFormNear(&form, anchor);
    // The choice is stored only after the modal run, because showList empties the string while the
    // window is in use; after a cancel it stays empty.
    const ui::DialogResult r = ui::runModal(form);
    if (auswahl && r == ui::DialogResult::Ok)
        GewaehlteKonfektionsgroesse() = TFormMasse::TakeResult;
}

}  // namespace vx::production
