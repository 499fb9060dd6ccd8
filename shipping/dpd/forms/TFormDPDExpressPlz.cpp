/*
 * Maintains a table of postcodes and places on top of the shared key list form. The constructor
 * supplies wording, toolbar button, edits and grid columns, and the base class does the list
 * handling. The import button reads the table again from the carrier's file, but only after a
 * pending edit has been settled.
 */
#include "shipping/dpd/forms/TFormDPDExpressPlz.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowHelpers.h"
#include "shipping/dpd/DpdExpressPlz.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings expressPlzSettings() {
    vx::shell::ListFormSettings s;
    s.objectText = QStringLiteral("diese Postleitzahl");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {460, 460};
    return s;
}

}  // namespace

TFormDPDExpressPlz::TFormDPDExpressPlz(vx::shipping::dpd::TDatenModulDPD& m, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormDPDExpressPlz"),
                      new vx::db::DataSource(&m.TDPDExpressPlz), expressPlzSettings(), parent),
      m_(m) {
    // The base constructor needs the source before this object is fully built, so it is created
    // without a parent and handed over here; the form then deletes it.
    dataSource()->setParent(this);
    setWindowTitle(QStringLiteral("Ausschlußgebiete DPD Express 8:30"));
    ButtonImport = new QToolButton(ToolBar1);
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    ButtonImport->setText(QStringLiteral("Daten aus \"Ausschluss.txt\" importieren"));
    ButtonImport->setToolTip(ButtonImport->text());
    ToolBar1->addWidget(ButtonImport);
    vx::ui::connectGuarded(ButtonImport, &QToolButton::clicked, this,
                           [this] { ButtonImportClick(); });
    QGridLayout* g = addPanelGroup(QStringLiteral(" Postleitzahl "), QStringLiteral("GroupBoxPlz"));
    EditPlz =
        addEdit(g, 0, 0, QStringLiteral("Plz"), QStringLiteral("Plz"), QStringLiteral("EditPlz"));
    EditOrt =
        addEdit(g, 1, 0, QStringLiteral("Ort"), QStringLiteral("Ort"), QStringLiteral("EditOrt"));
    setKeyEdit(EditPlz);
    setGridColumns({{"Plz", 80, "Plz"}, {"Ort", 250, "Ort"}});
    // Comes after the edits, the key edit and the grid columns, which have to be in place by then.
    finishCreate();
    // The table carries no audit fields.
    GroupBoxEdit->hide();
}

TFormDPDExpressPlz::~TFormDPDExpressPlz() = default;

QString TFormDPDExpressPlz::takenText() const {
    return vx::shell::fieldText(table(), QStringLiteral("Plz"));
}

void TFormDPDExpressPlz::changeEvent(QEvent* event) {
    TextKeyListForm::changeEvent(event);
    vx::ui::minimiseProgramWith(*this, event, lastState_);
}

void TFormDPDExpressPlz::ButtonImportClick() {
    // If the open record cannot be posted, the import does not start and the input stays with the
    // user.
    if (!postPending())
        return;
    vx::shipping::dpd::ReimportExpressPlz(m_);
}
