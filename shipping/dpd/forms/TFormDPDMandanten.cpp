/*
 * Maintains the DPD senders on top of the shared key list form, adding groups for address, forms,
 * label printer and parcel number range. Most fields are bound to the table, but the printer box
 * is not: showPrinter copies the field "Drucker" into it and choosePrinter writes the choice back.
 * The box has no rows until showList fills it, so before that no printer can be shown. The parcel
 * list is opened through showParcels, from the button or by activating a grid row.
 */
#include "shipping/dpd/forms/TFormDPDMandanten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/WindowHelpers.h"
#include "shipping/dpd/DpdSenders.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings mandantenSettings() {
    vx::shell::ListFormSettings s;
    s.objectText = QStringLiteral("diesen Mandanten");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {620, 640};
    return s;
}

// The client's forms of one type, for a form box.
std::unique_ptr<vx::db::Table> formsOfType(vx::db::Table& forms, int type) {
    std::unique_ptr<vx::db::Table> own;
    vx::core::ownCursor(own, forms);
    // The filter is set on the separate cursor, so the forms table used elsewhere keeps its own
    // filter and position. For type 4 it reads "TypID=4".
    own->setFilter(QStringLiteral("TypID=%1").arg(type));
    own->setFiltered(true);
    return own;
}

}  // namespace

TFormDPDMandanten::TFormDPDMandanten(vx::shipping::dpd::TDatenModulDPD& m,
                                     const QStringList& printerNames, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormDPDMandanten"), new vx::db::DataSource(&m.TDPDMandanten),
                      mandantenSettings(), parent),
      m_(m),
      printerNames_(printerNames) {
    // Created without a parent, because the base constructor needs it before this object is
    // complete; from here on the form owns it.
    dataSource()->setParent(this);
    setWindowTitle(QStringLiteral("DPD-Mandanten"));
    ButtonPakete = new QToolButton(ToolBar1);
    ButtonPakete->setObjectName(QStringLiteral("ButtonPakete"));
    ButtonPakete->setText(QStringLiteral("Pakete anzeigen"));
    ButtonPakete->setToolTip(ButtonPakete->text());
    ToolBar1->addWidget(ButtonPakete);
    vx::ui::connectGuarded(ButtonPakete, &QToolButton::clicked, this,
                           [this] { ButtonPaketeClick(); });

    QGridLayout* g = addPanelGroup({}, QStringLiteral("GroupBoxMandant"));
    setKeyEdit(addEdit(g, 0, 0, QStringLiteral("Nummer"), QStringLiteral("IDa"),
                       QStringLiteral("EditIDa")));
    addEdit(g, 0, 2, QStringLiteral("Depot"), QStringLiteral("GeoPostDepotNumber"),
            QStringLiteral("EditDepot"));
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    // The four lines take grid rows 2 to 5, and only the first carries the caption. The next field
    // is fixed at row 6, so a fifth line would collide with it.
    for (int i = 1; i <= 4; ++i)
        addEdit(g, 1 + i, 0, i == 1 ? QStringLiteral("Absender") : QString(),
                QStringLiteral("AbsenderZeile%1").arg(i), QStringLiteral("EditAbsender%1").arg(i));
    addEdit(g, 6, 0, QStringLiteral("Mandanten"), QStringLiteral("Mandanten"),
            QStringLiteral("EditMandanten"));

    // Dereferenced without a check, so the data module must have its forms table before this form
    // is created.
    vx::db::Table& forms = *m.dataModule().TFormulare;
    labelForms_ = formsOfType(forms, 4);
    listForms_ = formsOfType(forms, 3);
    // The sources receive plain pointers; the filtered tables stay owned by labelForms_ and
    // listForms_ and must live as long as the sources use them.
    labelSource_ = std::make_unique<vx::db::DataSource>(labelForms_.get());
    listSource_ = std::make_unique<vx::db::DataSource>(listForms_.get());
    QGridLayout* f = addPanelGroup(QStringLiteral(" Formulare "), QStringLiteral("GroupBoxForms"));
    // Each box stores the form's IDa in the named field and lists key and description. The object
    // name is derived from the field, so "FormularInit" gives "ComboFormularInit". The first three
    // boxes share one list.
    const auto formBox = [&](int row, const QString& label, const char* field,
                             vx::db::DataSource* list) {
        auto* c = addLookup(f, row, 0, label, QLatin1String(field),
                            QStringLiteral("Combo") + QLatin1String(field), list,
                            QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), {});
        c->setMinimumWidth(250);
        return c;
    };
    ComboFormularInit =
        formBox(0, QStringLiteral("Initialisierung"), "FormularInit", labelSource_.get());
    ComboFormularDruck = formBox(1, QStringLiteral("Etikett"), "FormularDruck", labelSource_.get());
    ComboFormularExit = formBox(2, QStringLiteral("Nachspann"), "FormularExit", labelSource_.get());
    ComboFormularListe = formBox(3, QStringLiteral("Liste"), "FormularListe", listSource_.get());

    QGridLayout* d =
        addPanelGroup(QStringLiteral(" Etiketten-Drucker "), QStringLiteral("GroupBoxDrucker"));
    ComboBoxDrucker = new QComboBox(Panel);
    ComboBoxDrucker->setObjectName(QStringLiteral("ComboBoxDrucker"));
    d->addWidget(ComboBoxDrucker, 0, 0);
    vx::ui::connectGuarded(ComboBoxDrucker, &QComboBox::activated, this,
                           [this](int i) { choosePrinter(i); });
    // Keeps the unbound printer box in step with the record. This cannot loop with choosePrinter,
    // which hangs on activated and so runs only on a choice by the user.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this] { showPrinter(); });

    QGridLayout* n =
        addPanelGroup(QStringLiteral(" Paketnummern "), QStringLiteral("GroupBoxNummern"));
    addEdit(n, 0, 0, QStringLiteral("Nummernkreis von"), QStringLiteral("PaketNummerVon"),
            QStringLiteral("EditVon"));
    addEdit(n, 0, 2, QStringLiteral("bis"), QStringLiteral("PaketNummerBis"),
            QStringLiteral("EditBis"));
    auto* start = addEdit(n, 1, 0, QStringLiteral("begonnen am"),
                          QStringLiteral("PaketNummerStart"), QStringLiteral("EditStart"));
    start->setReadOnly(true);
    addEdit(n, 1, 2, QStringLiteral("nächste Nummer"), QStringLiteral("PaketNummerNext"),
            QStringLiteral("EditNext"));
    setGridColumns({{"IDa", 80, "Nummer"}, {"Bezeichnung", 250, "Bezeichnung"}});
    // Runs last, once all groups, the key edit and the grid columns exist.
    finishCreate();
}

TFormDPDMandanten::~TFormDPDMandanten() = default;

void TFormDPDMandanten::showList() {
    ComboBoxDrucker->clear();
    // Slots count from 1 and rows from 0, so slot 3 is row 2. Entry 0 of printerNames_ is not
    // used, and a slot beyond the end of the list gets an empty name instead of failing.
    for (int slot = 1; slot <= vx::shipping::dpd::kPrinterChoices; ++slot)
        ComboBoxDrucker->addItem(
            vx::shipping::dpd::PrinterChoiceText(slot, printerNames_.value(slot)));
    // Refilling the box has lost its selection, so it is taken from the record again.
    showPrinter();
}

void TFormDPDMandanten::showPrinter() {
    vx::db::Table& t = m_.TDPDMandanten;
    // An empty table in browse state has no record to read, which counts as slot 0. During an
    // insert into an empty table there is one, hence the test of the state as well.
    const int slot = t.isEmpty() && t.state() == vx::db::State::Browse
                         ? 0
                         : t.fieldByName("Drucker").asInteger();
    const QSignalBlocker quiet(ComboBoxDrucker);
    // Slot 1 selects row 0. Slot 0, or one above the number of rows, clears the selection instead
    // of showing a wrong printer.
    ComboBoxDrucker->setCurrentIndex(slot >= 1 && slot <= ComboBoxDrucker->count() ? slot - 1 : -1);
}

void TFormDPDMandanten::choosePrinter(int index) {
    vx::db::Table& t = m_.TDPDMandanten;
    try {
        // A record already being edited or inserted is written to directly; only in browse state
        // must edit mode be started first.
        if (t.state() == vx::db::State::Browse) {
            if (t.isEmpty())
                return;
            t.edit();
        }
        // The inverse of showPrinter: row 0 is stored as 1, which leaves 0 for no printer.
        t.fieldByName("Drucker").setValue(index + 1);
    } catch (const vx::db::Aborted&) {
        // The box already shows the new choice when the edit is aborted, so it is set back to the
        // value in the record.
        showPrinter();
    }
}

void TFormDPDMandanten::ButtonPaketeClick() {
    vx::db::Table& t = m_.TDPDMandanten;
    // Posting comes first, so a newly entered sender is saved before its parcels are shown. If
    // posting fails, no list opens.
    if (!postPending() || t.isEmpty())
        return;
    const QString ida = t.fieldByName("IDa").asString();
    if (ida.isEmpty() || !showParcels)
        return;
    // For a sender "12" named "Nord" the caption reads "DPD-Pakete 12 - Nord".
    showParcels(ida, QStringLiteral("DPD-Pakete ") + ida + QStringLiteral(" - ") +
                         t.fieldByName("Bezeichnung").asString());
}

void TFormDPDMandanten::gridActivated() {
    // While a record is being edited, activating a row does nothing, because ButtonPaketeClick
    // would post the unfinished input.
    if (!isEditing())
        ButtonPaketeClick();
}

void TFormDPDMandanten::changeEvent(QEvent* event) {
    TextKeyListForm::changeEvent(event);
    vx::ui::minimiseProgramWith(*this, event, lastState_);
}
