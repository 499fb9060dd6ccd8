/*
 * Shows DPD parcels in a grid with an edit panel and passes the tool-bar actions on to the DPD
 * functions, with everything working on the one parcel table of the data module. A caller picks a
 * mode through one of the three set...Mode() methods, which keep their keys in members and let
 * applyRange() select the records. showList() then shows the controls that fit the mode, and
 * stateChanged() brings the service box in line with the current record. The handlers that write,
 * print, import or mail first call postPending() and stop when it returns false, so they don't run
 * beside an open edit.
 */
#include "shipping/dpd/forms/TFormDPDPakete.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WebLinks.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shipping/dpd/DpdCapture.h"
#include "shipping/dpd/DpdMailPorts.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/DpdParcelList.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "shipping/dpd/forms/TDlgDPDImport.h"
#include "shipping/dpd/forms/TDlgDPDVersand.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// Column 2, counted from 0 as in setColumnHidden(), is Name1 in the list given to
// setGridColumns(). If columns are added or moved there, this index has to follow.
vx::shell::ListFormSettings paketeSettings() {
    vx::shell::ListFormSettings s;
    s.objectText = QStringLiteral("dieses Paket");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {760, 600};
    s.flexibleColumn = 2;
    return s;
}

// The tool bar owns the button. The text doubles as the tool tip, and the object name makes the
// button findable through findChild().
QToolButton* toolButton(QToolBar* bar, const QString& text, const QString& name) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(text);
    bar->addWidget(b);
    return b;
}

// A tool-bar widget shows and hides through its action; the widget follows at once, not only
// at the tool bar's next layout.
void setToolVisible(QToolBar* bar, QWidget* w, bool on) {
    // QToolBar::addWidget() returns the action that controls the widget, but toolButton() doesn't
    // keep it. So the action is looked up here by comparing widgets; a widget that isn't on the
    // bar matches none.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == w)
            a->setVisible(on);
    w->setVisible(on);
}

}  // namespace

TFormDPDPakete::TFormDPDPakete(vx::shipping::dpd::TDatenModulDPD& m, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormDPDPakete"), new vx::db::DataSource(&m.TDPDPakete),
                     paketeSettings(), parent),
      m_(m) {
    // The data source is created in the base class initialiser, where this object can't serve as
    // parent yet. Setting the parent here lets Qt delete it together with the form.
    dataSource()->setParent(this);
    setWindowTitle(QStringLiteral("DPD-Pakete"));
    LabelDatum = new QLabel(QStringLiteral("Datum"), ToolBar1);
    ToolBar1->addWidget(LabelDatum);
    DateEditDatum = new QDateEdit(ToolBar1);
    DateEditDatum->setObjectName(QStringLiteral("DateEditDatum"));
    DateEditDatum->setCalendarPopup(true);
    ToolBar1->addWidget(DateEditDatum);
    ButtonErfassen =
        toolButton(ToolBar1, QStringLiteral("Paket(e) erfassen"), QStringLiteral("ButtonErfassen"));
    ButtonStorno =
        toolButton(ToolBar1, QStringLiteral("Paket stornieren"), QStringLiteral("ButtonStorno"));
    ButtonDrucken =
        toolButton(ToolBar1, QStringLiteral("Etikett drucken"), QStringLiteral("ButtonDrucken"));
    // With InstantPopup a click on the button opens this menu at once, so the printing handlers
    // hang on the three actions and ButtonDrucken has no click handler of its own.
    MenuDrucken = new QMenu(ButtonDrucken);
    ActionEtikett = MenuDrucken->addAction(QStringLiteral("&Etikett"));
    ActionListen = MenuDrucken->addAction(QStringLiteral("&Listen"));
    ActionUngedruckte = MenuDrucken->addAction(QStringLiteral("ungedruckte Etiketten"));
    ButtonDrucken->setMenu(MenuDrucken);
    ButtonDrucken->setPopupMode(QToolButton::InstantPopup);
    ButtonImport = toolButton(ToolBar1, QStringLiteral("Versandaufträge aus CSV-Datei importieren"),
                              QStringLiteral("ButtonImport"));
    vx::ui::connectGuarded(ButtonImport, &QToolButton::clicked, this,
                           [this] { ButtonImportClick(); });
    ButtonTracking = toolButton(ToolBar1, QStringLiteral("Paketverfolgung im Internet"),
                                QStringLiteral("ButtonTracking"));
    // The shipping mail goes through the mail hand-off, when the program connected it.
    ButtonMail =
        toolButton(ToolBar1, QStringLiteral("Versandmail versenden"), QStringLiteral("ButtonMail"));
    // Hidden from the start; showList() decides through ShippingMailOffered() whether the button
    // appears.
    setToolVisible(ToolBar1, ButtonMail, false);
    vx::ui::connectGuarded(ButtonMail, &QToolButton::clicked, this, [this] { ButtonMailClick(); });
    vx::ui::connectGuarded(ButtonErfassen, &QToolButton::clicked, this,
                           [this] { ButtonErfassenClick(); });
    vx::ui::connectGuarded(ButtonStorno, &QToolButton::clicked, this,
                           [this] { ButtonStornoClick(); });
    vx::ui::connectGuarded(ButtonTracking, &QToolButton::clicked, this,
                           [this] { ButtonTrackingClick(); });
    vx::ui::connectGuarded(ActionEtikett, &QAction::triggered, this, [this] { EtikettClick(); });
    vx::ui::connectGuarded(ActionListen, &QAction::triggered, this, [this] { ListenClick(); });
    vx::ui::connectGuarded(ActionUngedruckte, &QAction::triggered, this,
                           [this] { UngedruckteClick(); });
    // In mode 1 a changed date selects the parcels again, whether the user picked it or
    // ButtonErfassenClick() set it. In modes 2 and 3 the date is not what the list is chosen by,
    // so a change is ignored.
    connect(DateEditDatum, &QDateEdit::dateChanged, this, [this] {
        if (mode_ == 1)
            applyRange();
    });

    QGridLayout* g = addPanelGroup(QStringLiteral(" Paket "), QStringLiteral("GroupBoxPaket"));
    // The two numbers are row and column in the panel's grid layout, followed by label, field name
    // and object name. Entries start at columns 0, 2 and 4, which leaves the column after each
    // label for its edit; the service label at 4, 4 with its box at 4, 5 follows the same pattern
    // by hand.
    setKeyEdit(addEdit(g, 0, 0, QStringLiteral("Paketnummer"), QStringLiteral("PaketNummer"),
                       QStringLiteral("EditPaketNummer")));
    addEdit(g, 0, 2, QStringLiteral("DPD-Mandant"), QStringLiteral("DPDMandantIDa"),
            QStringLiteral("EditMandant"));
    addEdit(g, 0, 4, QStringLiteral("Status"), QStringLiteral("StatusText"),
            QStringLiteral("EditStatus"));
    addEdit(g, 1, 0, QStringLiteral("Name 1"), QStringLiteral("Name1"),
            QStringLiteral("EditName1"));
    addEdit(g, 1, 2, QStringLiteral("Name 2"), QStringLiteral("Name2"),
            QStringLiteral("EditName2"));
    addEdit(g, 1, 4, QStringLiteral("zu Händen"), QStringLiteral("ZuHaenden"),
            QStringLiteral("EditZuHaenden"));
    addEdit(g, 2, 0, QStringLiteral("Straße"), QStringLiteral("Strasse"),
            QStringLiteral("EditStrasse"));
    addEdit(g, 2, 2, QStringLiteral("Land"), QStringLiteral("ISOAlpha2CountryCode"),
            QStringLiteral("EditLand"), true);
    addEdit(g, 2, 4, QStringLiteral("Plz"), QStringLiteral("Plz"), QStringLiteral("EditPlz"));
    addEdit(g, 3, 0, QStringLiteral("Ort"), QStringLiteral("Ort"), QStringLiteral("EditOrt"));
    addEdit(g, 3, 2, QStringLiteral("Telefon"), QStringLiteral("Telefon"),
            QStringLiteral("EditTelefon"));
    addEdit(g, 3, 4, QStringLiteral("Gewicht"), QStringLiteral("Gewicht"),
            QStringLiteral("EditGewicht"));
    addEdit(g, 4, 0, QStringLiteral("Paket"), QStringLiteral("Paket"), QStringLiteral("EditPaket"));
    addEdit(g, 4, 2, QStringLiteral("von"), QStringLiteral("PaketAnzahl"),
            QStringLiteral("EditPaketAnzahl"));
    ComboBoxService = new QComboBox(Panel);
    ComboBoxService->setObjectName(QStringLiteral("ComboBoxService"));
    // The services end at the first index without a text. Adding them in this order keeps the box
    // index equal to the service index, which the handler below and showServiceOfRecord() both
    // rely on; sorting the box or inserting an entry would store wrong codes.
    for (int i = 0; !vx::shipping::dpd::ServiceTextOfIndex(i).isEmpty(); ++i)
        ComboBoxService->addItem(vx::shipping::dpd::ServiceCodeOfIndex(i) + QStringLiteral(" - ") +
                                 vx::shipping::dpd::ServiceTextOfIndex(i));
    g->addWidget(new QLabel(QStringLiteral("Service"), Panel), 4, 4);
    g->addWidget(ComboBoxService, 4, 5);
    // The box isn't bound to the field, so the choice is written here. activated fires only when
    // the user chooses, not on setCurrentIndex(), so showing a record never changes it. A table in
    // Browse state takes no value.
    connect(ComboBoxService, &QComboBox::activated, this, [this](int i) {
        vx::db::Table& p = m_.TDPDPakete;
        if (p.state() != vx::db::State::Browse)
            p.fieldByName("ServiceCode").setValue(vx::shipping::dpd::ServiceCodeOfIndex(i));
    });
    addEdit(g, 5, 0, QStringLiteral("Referenz 1"), QStringLiteral("Referenz1"),
            QStringLiteral("EditReferenz1"));
    addEdit(g, 5, 2, QStringLiteral("Referenz 2"), QStringLiteral("Referenz2"),
            QStringLiteral("EditReferenz2"));
    addCheck(g, 5, 4, QStringLiteral("Absender drucken"), QStringLiteral("Absender"),
             QStringLiteral("CheckBoxAbsender"));
    addEdit(g, 6, 0, QStringLiteral("Adresse"), QStringLiteral("AdresseID"),
            QStringLiteral("EditAdresse"));
    addEdit(g, 6, 2, QStringLiteral("Beleg"), QStringLiteral("BelegID"),
            QStringLiteral("EditBeleg"));
    setGridColumns({{"Datum", 80, "Datum"},
                    {"PaketNummer", 100, "Paketnummer"},
                    {"Name1", 200, "Name"},
                    {"ISOAlpha2CountryCode", 35, "Land"},
                    {"Plz", 55, "Plz"},
                    {"Ort", 140, "Ort"},
                    {"Paket", 45, "Paket"},
                    {"PaketAnzahl", 45, "von"},
                    {"ServiceCode", 55, "Service"}});
    finishCreate();
    // Cancelled parcels in red, imported and unprinted ones in blue.
    DBGrid->setCellStyler([this](int row, int, bool selected, bool) {
        // The status is read from the cursor model by row, because the grid paints many rows while
        // the table stands on only one record.
        vx::ui::CellStyle style;
        const QVariant status = DBGrid->cursorModel()->value(row, QStringLiteral("Status"));
        // A null status or one from 1 upwards keeps the normal colours. Of the rest, 0 gives red
        // and a negative value such as -1 gives blue.
        if (status.isNull() || status.toInt() >= 1)
            return style;
        const QColor colour = status.toInt() == 0 ? QColor(Qt::red) : QColor(Qt::blue);
        // On a selected row the colour moves to the background, so the marking stays visible under
        // the selection; the text becomes black on red and white on blue.
        if (selected) {
            style.background = colour;
            style.foreground = status.toInt() == 0 ? QColor(Qt::black) : QColor(Qt::white);
        } else {
            style.foreground = colour;
        }
        return style;
    });
}

TFormDPDPakete::~TFormDPDPakete() = default;

void TFormDPDPakete::setSenderMode(const QString& senderIDa, const QDate& day) {
    mode_ = 1;
    sender_ = senderIDa;
    // Without the blocker setDate() would run applyRange() through dateChanged and the range would
    // be applied twice. The signal can't replace the explicit call either, since it doesn't fire
    // when `day` is already shown.
    const QSignalBlocker quiet(DateEditDatum);
    DateEditDatum->setDate(day);
    applyRange();
}

// The mode and its keys have to be set before applyRange(), which reads them from the members.
// Keys of the other modes keep their earlier values.
void TFormDPDPakete::setAddressMode(int clientId, int addressId) {
    mode_ = 2;
    client_ = clientId;
    address_ = addressId;
    applyRange();
}

// A document is identified by client, group and document number together, so all three are stored
// before the range is applied.
void TFormDPDPakete::setDocumentMode(int clientId, int groupId, int documentId) {
    mode_ = 3;
    client_ = clientId;
    group_ = groupId;
    document_ = documentId;
    applyRange();
}

void TFormDPDPakete::applyRange() {
    // The values are matched by position: mode, sender, day, client, address, group, document.
    // Five of them are ints, so a swapped pair would still compile. The day has no member of its
    // own; the date edit is its only store.
    vx::shipping::dpd::ApplyPaketRange(m_.TDPDPakete, {mode_, sender_, DateEditDatum->date(),
                                                       client_, address_, group_, document_});
}

// Capturing, cancelling, printing and choosing a date belong to mode 1 alone. Import needs the
// employee's right DarfBenutzerBearbeiten as well.
void TFormDPDPakete::showList() {
    const bool senderMode = mode_ == 1;
    for (QWidget* w : {static_cast<QWidget*>(DateEditDatum), static_cast<QWidget*>(LabelDatum),
                       static_cast<QWidget*>(ButtonErfassen), static_cast<QWidget*>(ButtonStorno),
                       static_cast<QWidget*>(ButtonDrucken)})
        setToolVisible(ToolBar1, w, senderMode);
    setToolVisible(ToolBar1, ButtonImport,
                   senderMode && vx::core::BenutzerRechte().DarfBenutzerBearbeiten);
    // Column 0 is Datum. In mode 1 date and sender are the same for the whole list, so the date
    // column and the sender edit are shown only in the other modes.
    DBGrid->setColumnHidden(0, senderMode);
    if (auto* e = findChild<QWidget*>(QStringLiteral("EditMandant")))
        e->setVisible(!senderMode);
    setToolVisible(ToolBar1, ButtonMail,
                   vx::shipping::dpd::ShippingMailOffered(vx::shipping::dpd::dpdMailPorts()));
    // The settings module can be absent, hence the test of the pointer. A link of blanks counts as
    // none and hides the button.
    const TDatenModulIni* ini = DatenModulIni();
    setToolVisible(ToolBar1, ButtonTracking, ini && !ini->Belege.DPDLink.trimmed().isEmpty());
    // Called directly so that the service box is right as soon as the list is shown, without
    // waiting for a change of the table's state.
    stateChanged();
}

// The service box doesn't follow the table by itself, so its enabling and its entry are renewed
// here. It can be used only while the record is being edited or inserted, which matches the test
// in its activated handler.
void TFormDPDPakete::stateChanged() {
    const vx::db::Table& p = m_.TDPDPakete;
    const bool editing = p.state() != vx::db::State::Browse;
    ComboBoxService->setEnabled(editing);
    showServiceOfRecord();
}

void TFormDPDPakete::showServiceOfRecord() {
    vx::db::Table& p = m_.TDPDPakete;
    // Keeps listeners of the box quiet while the program, not the user, sets the entry. Index -1
    // shows no entry when the list has no record to read a code from.
    const QSignalBlocker quiet(ComboBoxService);
    ComboBoxService->setCurrentIndex(p.isEmpty() ? -1
                                                 : vx::shipping::dpd::ServiceIndexOfCode(
                                                       p.fieldByName("ServiceCode").asString()));
}

void TFormDPDPakete::changeEvent(QEvent* event) {
    IntKeyListForm::changeEvent(event);
    vx::ui::minimiseProgramWith(*this, event, lastState_);
}

// A pending edit is posted first, since capturing puts the same table into insert state.
void TFormDPDPakete::ButtonErfassenClick() {
    if (!postPending())
        return;
    // Moving the date to today fires dateChanged, which applies the range for today before the
    // first parcel is added. When the date is already today nothing fires, and the range is in
    // place anyway.
    DateEditDatum->setDate(vx::core::Clock::today());
    // CaptureParcels() calls the function for each dialog it needs, and each call builds a new
    // dialog. True means the user confirmed it; false ends the capture.
    vx::shipping::dpd::CaptureParcels(m_, [this] {
        TDlgDPDVersand dlg(m_, this);
        vx::ui::placeFormNear(&dlg, ButtonErfassen);
        return vx::ui::runModal(dlg) == vx::ui::DialogResult::Ok;
    });
    // The capture leaves the table on another record or with another service code, so the unbound
    // box is set again.
    showServiceOfRecord();
}

void TFormDPDPakete::ButtonStornoClick() {
    if (postPending())
        vx::shipping::dpd::TogglePaketStorno(m_);
}

void TFormDPDPakete::EtikettClick() {
    // The order matters: postPending() runs first, so a parcel just typed is stored before the
    // test for an empty list.
    if (postPending() && !m_.TDPDPakete.isEmpty())
        m_.PrintEtikett();
}

void TFormDPDPakete::ListenClick() {
    if (postPending())
        m_.PrintTagesliste(false);
}

void TFormDPDPakete::UngedruckteClick() {
    if (postPending())
        vx::shipping::dpd::PrintUnprintedLabels(m_);
}

// Only reads the record, so no pending edit is posted. The handler ends quietly without settings,
// without a parcel, or when TrackingOf() finds no target for the link and parcel number.
void TFormDPDPakete::ButtonTrackingClick() {
    vx::db::Table& p = m_.TDPDPakete;
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini || p.isEmpty())
        return;
    const auto target =
        vx::shipping::dpd::TrackingOf(ini->Belege.DPDLink, p.fieldByName("PaketNummer").asString());
    if (!target)
        return;
    // The clipboard is overwritten only when the target brings a text for it; otherwise the user's
    // own content stays.
    if (!target->clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(target->clipboard);
    vx::ui::browserOeffnen(target->url.toString(QUrl::FullyEncoded));
}

void TFormDPDPakete::ButtonImportClick() {
    // The mode is tested here too, because the method is public and can be called without the
    // button that showList() hides.
    if (mode_ != 1 || !postPending())
        return;
    // The dialog object stays alive to the end of the method, since its values are read only when
    // the import starts. Cancelling the dialog, the file choice or the question leaves everything
    // unimported.
    TDlgDPDImport dlg(this);
    vx::ui::placeFormNear(&dlg, ButtonImport);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return;
    vx::ui::FileRequest r;
    r.caption = QStringLiteral("Datei mit DPD-Versandaufträgen auswählen ...");
    r.filter = QStringLiteral("Alle Dateien (*.csv)");
    r.folder = QDir(m_.dataModule().Datenpfad).filePath(QStringLiteral("Import"));
    const QStringList files = vx::ui::dialogs().chooseFiles(r);
    if (files.isEmpty())
        return;
    // Just the first chosen file is imported, even if the chooser returns several.
    const QString file = files.first();
    if (!vx::ui::askYesNo(QStringLiteral("Möchten Sie alle Aufträge aus der Datei\r") +
                          QDir::toNativeSeparators(file) + QStringLiteral("\rimportieren?")))
        return;
    vx::shipping::dpd::ImportOrderFile(m_, dlg.values(), file);
}

void TFormDPDPakete::ButtonMailClick() {
    // The last argument is false only for the parcels of an address (mode 2), and true for a
    // sender's or a document's parcels.
    if (postPending() && !m_.TDPDPakete.isEmpty())
        vx::shipping::dpd::SendShippingMail(m_, m_.dataModule().Mandant.ID,
                                            vx::shipping::dpd::dpdMailPorts(), mode_ != 2);
}
