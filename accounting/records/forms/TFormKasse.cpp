/*
 * The cash book window: it shows one month of bookings and takes manual receipts and payments. The
 * widgets hold only what is displayed or typed, while months, balance, booking and text presets
 * belong to the Kassenbuch member `buch_`. Actions go to `buch_` first, and anzeigen() or
 * vorgabenZeigen() then copies its new state into the widgets. Buttons are connected through
 * connectGuarded, and the keyboard shortcuts call the same methods. The window is kept between
 * openings, so formShow resets the inputs and asks for the write right again.
 */
#include "accounting/records/forms/TFormKasse.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vx::accounting::records::Kassenbuch;

// The width is used as both minimum and maximum, the height only as minimum and starting size.
constexpr int kBreite = 880, kHoehe = 480;
// The grid's columns of the amounts, coloured by direction.
constexpr int kSpalteEingang = 3, kSpalteAusgang = 4;

// Takes no focus, so clicking a month or preset button leaves the cursor in the field the user was
// typing in.
QToolButton* knopf(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A display field the user can neither edit nor focus. The tooltip background sets it apart from
// the real input fields.
QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette info = e->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    e->setPalette(info);
    return e;
}

}  // namespace

// `ziffer` and `ports` are moved into the cash book, so they cannot be used again in the body.
TFormKasse::TFormKasse(TDatenModul& dm, vx::batch::BatchRunner& runner,
                       vx::accounting::records::KasseZiffer ziffer, Kassenbuch::Ports ports,
                       QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormKasse"), parent),
      dm_(dm),
      buch_(dm, runner, std::move(ziffer), std::move(ports)) {
    setWindowTitle(QStringLiteral("Kassenbuch"));
    setHelpCode(47000);
    setKeyPreview(true);

    ButtonFirst = knopf(this, "ButtonFirst", QStringLiteral("|<"), QStringLiteral("erster Monat"));
    ButtonPrior =
        knopf(this, "ButtonPrior", QStringLiteral("<"), QStringLiteral("vorheriger Monat [<-]"));
    PanelMonatJahr = new QLabel(this);
    PanelMonatJahr->setObjectName(QStringLiteral("PanelMonatJahr"));
    PanelMonatJahr->setAlignment(Qt::AlignCenter);
    PanelMonatJahr->setMinimumWidth(160);
    QFont fett = PanelMonatJahr->font();
    fett.setBold(true);
    PanelMonatJahr->setFont(fett);
    ButtonNext =
        knopf(this, "ButtonNext", QStringLiteral(">"), QStringLiteral("nächster Monat [->]"));
    ButtonLast = knopf(this, "ButtonLast", QStringLiteral(">|"), QStringLiteral("letzter Monat"));
    ButtonBook =
        knopf(this, "ButtonBook", QStringLiteral("Buchen"), QStringLiteral("Kassenbuch buchen"));
    ButtonPrint = knopf(this, "ButtonPrint", QStringLiteral("Drucken"),
                        QStringLiteral("Kassenbuch drucken [Strg-P]"));

    DBGridKasse = new vx::ui::DbGrid(this);
    DBGridKasse->setObjectName(QStringLiteral("DBGridKasse"));
    DBGridKasse->setReadOnly(true);
    DBGridKasse->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The window can be built without a cash table; the grid then simply has no data source.
    if (dm.TKasse)
        DBGridKasse->setDataSource(dm.dataSource(dm.TKasse));
    // The order matters: kSpalteEingang, kSpalteAusgang and the plain indices 2, 5 and 7 used
    // below count the entries of this list.
    vx::ui::GridLayout spalten = vx::ui::designLayout({{"LfdNr", 34, "LfdNr."},
                                                       {"Datum", 80, "Datum"},
                                                       {"BuchungsTextGrid", 295, "Buchung"},
                                                       {"Eingang", 80, "Eingang"},
                                                       {"Ausgang", 80, "Ausgang"},
                                                       {"Saldo", 80, "Saldo"},
                                                       {"BenutzerName", 126, "erfasst von"},
                                                       {"GebuchtGrid", 46, "gebucht"}});
    for (int c : {kSpalteEingang, kSpalteAusgang, 5})
        spalten[c].alignment = vx::ui::ColumnAlignment::Right;
    spalten[7].alignment = vx::ui::ColumnAlignment::Center;
    DBGridKasse->setGridLayout(spalten);
    // The row is ignored because the colour depends on the column alone: receipts green, payments
    // red.
    DBGridKasse->setCellStyler([this](int, int column, bool selected, bool focused) {
        return zelle(column, selected, focused);
    });

    PanelKW = new QGroupBox(QStringLiteral("manuelle Kassenbuchung"), this);
    PanelKW->setObjectName(QStringLiteral("PanelKW"));
    ButtonEingang = new QPushButton(QStringLiteral("Eingang"), PanelKW);
    ButtonEingang->setObjectName(QStringLiteral("ButtonEingang"));
    ButtonEingang->setToolTip(QStringLiteral("Betrag in die Kasse buchen"));
    ComboBoxText = new QComboBox(PanelKW);
    ComboBoxText->setObjectName(QStringLiteral("ComboBoxText"));
    ComboBoxText->setEditable(true);
    // Keeps Enter from adding the typed text to the list. New presets are taken up only through
    // ButtonAdd, which goes through `buch_`.
    ComboBoxText->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxText->lineEdit()->setMaxLength(45);
    ButtonAdd = knopf(PanelKW, "ButtonAdd", QStringLiteral("+"),
                      QStringLiteral("Text in Vorgabeliste aufnehmen"));
    ButtonDelete = knopf(PanelKW, "ButtonDelete", QStringLiteral("-"),
                         QStringLiteral("Text aus Vorgabeliste entfernen"));
    EditBetrag = new QLineEdit(PanelKW);
    EditBetrag->setObjectName(QStringLiteral("EditBetrag"));
    EditBetrag->setAlignment(Qt::AlignRight);
    LabelBetrag = new QLabel(QStringLiteral("Betrag"), PanelKW);
    LabelBetrag->setObjectName(QStringLiteral("LabelBetrag"));
    ButtonAusgang = new QPushButton(QStringLiteral("Ausgang"), PanelKW);
    ButtonAusgang->setObjectName(QStringLiteral("ButtonAusgang"));
    ButtonAusgang->setToolTip(QStringLiteral("Betrag aus der Kasse buchen"));
    ComboBoxText->setAccessibleName(QStringLiteral("Buchungstext"));
    EditBetrag->setAccessibleName(QStringLiteral("Betrag"));
    // Two rows: captions in row 0 above their fields in row 1, the buttons for receipt and payment
    // at the two ends.
    auto* eingabe = new QGridLayout(PanelKW);
    eingabe->addWidget(new QLabel(QStringLiteral("Buchungstext"), PanelKW), 0, 1);
    eingabe->addWidget(LabelBetrag, 0, 4);
    eingabe->addWidget(ButtonEingang, 1, 0);
    eingabe->addWidget(ComboBoxText, 1, 1);
    eingabe->addWidget(ButtonAdd, 1, 2);
    eingabe->addWidget(ButtonDelete, 1, 3);
    eingabe->addWidget(EditBetrag, 1, 4);
    eingabe->addWidget(ButtonAusgang, 1, 5);
    // The booking text takes up the spare width; the other columns keep their natural size.
    eingabe->setColumnStretch(1, 1);

    EditKassenstand = anzeige(this, "EditKassenstand");
    EditKassenstand->setAlignment(Qt::AlignRight);
    QFont stand = EditKassenstand->font();
    stand.setBold(true);
    EditKassenstand->setFont(stand);
    // Copied after anzeige() has set the background, so that colour is kept and only the text
    // turns green.
    QPalette gruen = EditKassenstand->palette();
    gruen.setColor(QPalette::Text, QColor(0, 128, 0));
    EditKassenstand->setPalette(gruen);
    EditLetzteBuchung = anzeige(this, "EditLetzteBuchung");
    EditKassenstand->setAccessibleName(QStringLiteral("Kassenstand"));
    EditLetzteBuchung->setAccessibleName(QStringLiteral("letzte Buchung"));

    auto* kopf = new QHBoxLayout;
    // The element type is spelled out because the pointers have different types, from which no
    // common one could be deduced. Their order is the order on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonFirst, ButtonPrior, PanelMonatJahr,
                                                      ButtonNext, ButtonLast})
        kopf->addWidget(w);
    kopf->addStretch();
    kopf->addWidget(ButtonBook);
    kopf->addWidget(ButtonPrint);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(new QLabel(QStringLiteral("Kassenstand"), this));
    fuss->addWidget(EditKassenstand);
    fuss->addWidget(new QLabel(QStringLiteral("letzte Buchung"), this));
    fuss->addWidget(EditLetzteBuchung);
    fuss->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(DBGridKasse, 1);
    layout->addWidget(PanelKW);
    layout->addLayout(fuss);
    // The width is the designed one; the window may grow taller.
    setMinimumWidth(kBreite);
    // Equal minimum and maximum make the width fixed; no maximum height is set.
    setMaximumWidth(kBreite);
    setMinimumHeight(kHoehe);
    resize(kBreite, kHoehe);
    // Comes after the final size is set; 2 is the index of the booking text column.
    vx::ui::fitGridColumns(DBGridKasse, 2);

    using vx::ui::connectGuarded;
    // SetMonth takes a code, not a count of months: -2 and 2 jump to the first and last month, -1
    // and 1 go one month back or on.
    connectGuarded(ButtonFirst, &QToolButton::clicked, this, [this] { SetMonth(-2); });
    connectGuarded(ButtonPrior, &QToolButton::clicked, this, [this] { SetMonth(-1); });
    connectGuarded(ButtonNext, &QToolButton::clicked, this, [this] { SetMonth(1); });
    connectGuarded(ButtonLast, &QToolButton::clicked, this, [this] { SetMonth(2); });
    connectGuarded(ButtonBook, &QToolButton::clicked, this, [this] { ButtonBookClick(); });
    connectGuarded(ButtonPrint, &QToolButton::clicked, this, [this] { ButtonPrintClick(); });
    connectGuarded(ButtonEingang, &QPushButton::clicked, this, [this] { ButtonEingangClick(); });
    connectGuarded(ButtonAusgang, &QPushButton::clicked, this, [this] { ButtonAusgangClick(); });
    connectGuarded(ButtonAdd, &QToolButton::clicked, this, [this] { ButtonAddClick(); });
    connectGuarded(ButtonDelete, &QToolButton::clicked, this, [this] { ButtonDeleteClick(); });

    // Must come before vorgabenZeigen(), which fills the list from what `buch_` has loaded.
    buch_.LoadTextPresets();
    vorgabenZeigen();
}

vx::ui::CellStyle TFormKasse::zelle(int column, bool selected, bool focused) const {
    vx::ui::CellStyle s;
    // The dark tones would be hard to read on the highlight, so a selected row in the focused grid
    // gets the bright ones: green goes from 128 to 255. Without the focus the dark tones stay.
    const bool markiert = selected && focused;
    if (column == kSpalteEingang)
        s.foreground = markiert ? QColor(0, 255, 0) : QColor(0, 128, 0);
    else if (column == kSpalteAusgang)
        s.foreground = markiert ? QColor(255, 0, 0) : QColor(128, 0, 0);
    return s;
}

void TFormKasse::vorgabenZeigen() {
    // Saved and put back at the end, because clear() empties the edit field and filling an empty
    // combo box selects its first entry. Without this, adding or removing a preset would replace
    // the text being typed.
    const QString text = ComboBoxText->currentText();
    ComboBoxText->clear();
    ComboBoxText->addItems(buch_.vorgaben());
    ComboBoxText->setEditText(text);
}

// Copies the month, the balance and the last booking from `buch_`. Nothing updates these fields by
// itself, so each action that may change one of them has to call this afterwards.
void TFormKasse::anzeigen() {
    PanelMonatJahr->setText(buch_.monatJahrText());
    EditKassenstand->setText(buch_.kassenstandText());
    EditLetzteBuchung->setText(buch_.letzteBuchungText());
}

void TFormKasse::formShow() {
    // Asked at each showing, as the window outlives a single opening. Without the write right,
    // browsing and printing stay available.
    const bool schreiben = !vx::core::NurLesen();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonEingang, ButtonAusgang, ButtonBook})
        w->setEnabled(schreiben);
    LabelBetrag->setText(QStringLiteral("Betrag ") + dm_.Mandant.WaehrungIDa);
    // Has to run before anzeigen(), which differs only in its first letter and merely copies the
    // texts that `buch_` holds.
    buch_.Anzeigen();
    anzeigen();
    // Clears what was left over from the previous opening of the same window.
    ComboBoxText->setEditText(QString());
    EditBetrag->clear();
}

void TFormKasse::formClose() {
    // The counterpart of buch_.Anzeigen() in formShow: tells the cash book that its window is
    // closing.
    buch_.Schliessen();
}

void TFormKasse::SetMonth(int mode) {
    buch_.SetMonth(mode);
    anzeigen();
}

// Hands the raw texts to the cash book, which checks them and books. The result only decides which
// field is cleared and where the focus goes.
void TFormKasse::Book(int richtung) {
    using E = Kassenbuch::Ergebnis;
    const E e = buch_.Book(richtung, EditBetrag->text(), ComboBoxText->currentText());
    // Done for each result, so the display follows the cash book even when nothing was booked.
    anzeigen();
    switch (e) {
        case E::Gebucht:
            ComboBoxText->setEditText(QString());
            EditBetrag->clear();
            // Moves the focus out of the input fields, so the arrow keys change the month again;
            // see formKeyDown.
            DBGridKasse->setFocus();
            break;
        case E::BetragFalsch:
            // The wrong amount stays in the field for correction, and so does the booking text.
            EditBetrag->setFocus();
            break;
        case E::TextFalsch:
            ComboBoxText->setFocus();
            break;
        case E::Abgebrochen:
            // Both inputs stay as typed, so the user can try again without entering them anew.
            break;
    }
}

void TFormKasse::ButtonAddClick() {
    // The typed text remains in the field, because vorgabenZeigen() restores it after refilling
    // the list.
    buch_.AddTextPreset(ComboBoxText->currentText());
    vorgabenZeigen();
}

void TFormKasse::ButtonDeleteClick() {
    // Only the list loses the entry; its text stays in the edit field and could be added again.
    buch_.RemoveTextPreset(ComboBoxText->currentText());
    vorgabenZeigen();
}

void TFormKasse::ButtonBookClick() {
    buch_.ButtonBookClick();
    // The job marked the rows through a cursor of its own: the grid reads them anew.
    DBGridKasse->cursorModel()->refresh();
    // Follows the grid's refresh, so that the fields above and below it match the rows after the
    // job.
    anzeigen();
}

void TFormKasse::ButtonPrintClick() {
    buch_.ButtonPrintClick();
}

bool TFormKasse::formKeyDown(QKeyEvent& event) {
    // Drops the other modifier bits, because on some platforms Qt sets the keypad bit for arrow
    // keys and the comparison with NoModifier would then fail.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event.key() == Qt::Key_P && mods == Qt::ControlModifier) {
        ButtonPrintClick();
        // True marks the key as handled; false leaves it to its normal use.
        return true;
    }
    if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right)
        return false;
    // In the amount and the booking text the arrows must move the text cursor. The check of the
    // parent also covers widgets inside the combo box, such as its edit field.
    QWidget* fokus = focusWidget();
    if (mods != Qt::NoModifier || fokus == EditBetrag || fokus == ComboBoxText ||
        (fokus && fokus->parentWidget() == ComboBoxText))
        return false;
    // Left arrow gives -1, the previous month, and right arrow 1, the next: the same codes as
    // ButtonPrior and ButtonNext.
    SetMonth(event.key() == Qt::Key_Left ? -1 : 1);
    return true;
}

void TFormKasse::changeEvent(QEvent* event) {
    // The base class sees the event first, so its own handling is done before the program's
    // windows are touched.
    vx::ui::Form::changeEvent(event);
    // Minimising the cash book puts the whole program away.
    vx::ui::minimiseProgramWith(*this, event, letzterZustand_);
}
