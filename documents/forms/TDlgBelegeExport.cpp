/*
 * Runs a dialog whose layout depends on a mode and whose values outlive each use. SetMode()
 * decides which groups are visible, formShow() writes the stored values into the fields, and the
 * date fields are read back when they lose focus, when a plus or minus is typed, or when the range
 * menu is used. DatumVon and DatumBis are the shared state of these paths; the fields only display
 * them. ButtonWeiterClick() reads the dates once more, fills the remaining results and closes with
 * Ok, after which callers take the public members and StatusFilter().
 */
#include "documents/forms/TDlgBelegeExport.h"

#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "documents/BelegTexte.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace doc = vx::documents;

namespace {

constexpr int kBelegeExportHelpCode = 82800;

// The name is the object name of the menu action and the key by which bereichWaehlen() finds the
// preset, so it must be unique. The handler of aboutToShow looks up the three "bis" entries by the
// same names and uses the result directly; rename them in both places.
const struct {
    const char* name;
    const char* caption;
    doc::ZeitraumVorgabe vorgabe;
} kVorgaben[] = {
    {"diesenMonat1", "diesen Monat", doc::ZeitraumVorgabe::DiesenMonat},
    {"letztenMonat1", "letzten Monat", doc::ZeitraumVorgabe::LetztenMonat},
    {"bisMonatesende1", "bis Monatesende", doc::ZeitraumVorgabe::BisMonatsende},
    {"diesesQuartal1", "dieses Quartal", doc::ZeitraumVorgabe::DiesesQuartal},
    {"letztesQuartal1", "letztes Quartal", doc::ZeitraumVorgabe::LetztesQuartal},
    {"bisQuartalsende1", "bis Quartalsende", doc::ZeitraumVorgabe::BisQuartalsende},
    {"diesesJahr1", "dieses Jahr", doc::ZeitraumVorgabe::DiesesJahr},
    {"letztesJahr1", "letztes Jahr", doc::ZeitraumVorgabe::LetztesJahr},
    {"bisJahresende1", "bis Jahresende", doc::ZeitraumVorgabe::BisJahresende},
};

// An invalid date becomes an empty text, which datumLesen() turns back into an invalid date; 5
// March 2024 becomes "05.03.2024".
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

TDlgBelegeExport::TDlgBelegeExport(QWidget* parent, std::function<QDate()> tag)
    : vx::ui::Form(QStringLiteral("TDlgBelegeExport"), parent), heute_(std::move(tag)) {
    setWindowTitle(QStringLiteral(" Auswahl"));
    setHelpCode(kBelegeExportHelpCode);
    // Both ends start on the same day, so an untouched dialog covers exactly that day.
    DatumVon = DatumBis = heute();
    auto* column = new QVBoxLayout(this);
    PanelHeadline = new QLabel(QStringLiteral("Beleg-Liste nach Status"), this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    column->addWidget(PanelHeadline);
    auto* grid = new QGridLayout;
    buildDates(grid);
    column->addLayout(grid);
    buildOptions(column);
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Weiter"), QStringLiteral("ButtonWeiter"));
    ButtonWeiter = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    column->addLayout(vx::ui::buttonRow(buttons));
    connect(ButtonWeiter, &QPushButton::clicked, this, [this] { ButtonWeiterClick(); });
    datumZeigen();
}

void TDlgBelegeExport::buildDates(QGridLayout* grid) {
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // The dialog filters the events of both date fields; eventFilter() tells them apart by
        // pointer.
        e->installEventFilter(this);
        return e;
    };
    grid->addWidget(new QLabel(QStringLiteral("Datum von"), this), 0, 0);
    EditDatumVon = edit("EditDatumVon");
    grid->addWidget(EditDatumVon, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis"), this), 0, 2);
    EditDatumBis = edit("EditDatumBis");
    grid->addWidget(EditDatumBis, 0, 3);
    ButtonErinnern = new QPushButton(QStringLiteral("Bereich wählen .."), this);
    ButtonErinnern->setObjectName(QStringLiteral("ButtonErinnern"));
    ButtonErinnern->setToolTip(QStringLiteral("Erinnerungstermin auswählen"));
    ButtonErinnern->setAutoDefault(false);
    grid->addWidget(ButtonErinnern, 0, 4);
    PopupMenuBereich = new QMenu(this);
    PopupMenuBereich->setObjectName(QStringLiteral("PopupMenuBereich"));
    for (const auto& v : kVorgaben) {
        QAction* a = PopupMenuBereich->addAction(QString::fromUtf8(v.caption));
        a->setObjectName(QString::fromLatin1(v.name));
        // The action passes its object name, so a menu choice takes the same path as a direct call
        // of bereichWaehlen().
        connect(a, &QAction::triggered, this, [this, a] { bereichWaehlen(a->objectName()); });
    }
    PopupMenuBereich->addSeparator();
    for (const auto& [name, caption] : {std::pair{"IntervallVor1", "ein Intervall vor"},
                                        std::pair{"IntervallZurueck1", "ein Intervall zurück"}}) {
        QAction* a = PopupMenuBereich->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, a] { bereichWaehlen(a->objectName()); });
    }
    // The three "bis" presets need a start date to count from. This is checked at each opening,
    // because DatumVon can have been emptied or filled since the last one.
    connect(PopupMenuBereich, &QMenu::aboutToShow, this, [this] {
        for (const char* name : {"bisMonatesende1", "bisQuartalsende1", "bisJahresende1"})
            PopupMenuBereich->findChild<QAction*>(QString::fromLatin1(name))
                ->setEnabled(DatumVon.isValid());
    });
    connect(ButtonErinnern, &QPushButton::clicked, this, [this] { bereichMenuOeffnen(); });

    LabelStatus = new QLabel(QStringLiteral("Status"), this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    grid->addWidget(LabelStatus, 1, 0, Qt::AlignTop);
    auto* boxes = new QVBoxLayout;
    // The order carries meaning: StatusFilter() hands the boxes on by index, so a caption must
    // stay at the position of its status. Index 0, "erfasst", belongs to CheckBox1.
    const char* captions[] = {"erfasst", "gedruckt", "gebucht / aktiv",
                              "übernommen / erledigt / RA-Buch / Fibu", "storniert"};
    for (size_t i = 0; i < CheckBoxen.size(); ++i) {
        CheckBoxen[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        CheckBoxen[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        boxes->addWidget(CheckBoxen[i]);
    }
    // Shares the column with the status boxes; SetMode() shows the boxes in modes 1 and 2 and this
    // field in mode 3, never both.
    EditUmsatz = new QLineEdit(this);
    EditUmsatz->setObjectName(QStringLiteral("EditUmsatz"));
    boxes->addWidget(EditUmsatz);
    grid->addLayout(boxes, 1, 1, 1, 4);
}

void TDlgBelegeExport::buildOptions(QVBoxLayout* column) {
    GroupBoxOptionen = new QGroupBox(QStringLiteral(" Optionen "), this);
    GroupBoxOptionen->setObjectName(QStringLiteral("GroupBoxOptionen"));
    auto* opt = new QGridLayout(GroupBoxOptionen);
    CheckBoxAdresse = new QCheckBox(QStringLiteral("nur Belege einer Adresse"), GroupBoxOptionen);
    CheckBoxAdresse->setObjectName(QStringLiteral("CheckBoxAdresse"));
    opt->addWidget(CheckBoxAdresse, 0, 0, 1, 3);
    ButtonAdresse = new QPushButton(QStringLiteral("Adresse"), GroupBoxOptionen);
    ButtonAdresse->setObjectName(QStringLiteral("ButtonAdresse"));
    ButtonAdresse->setAutoDefault(false);
    opt->addWidget(ButtonAdresse, 1, 0);
    SpeedButtonAdresse = new QToolButton(GroupBoxOptionen);
    SpeedButtonAdresse->setObjectName(QStringLiteral("SpeedButtonAdresse"));
    SpeedButtonAdresse->setText(QStringLiteral("..."));
    SpeedButtonAdresse->setToolTip(QStringLiteral("Adresse auswählen"));
    opt->addWidget(SpeedButtonAdresse, 1, 1);
    EditAdresse = new QLineEdit(GroupBoxOptionen);
    EditAdresse->setObjectName(QStringLiteral("EditAdresse"));
    EditAdresse->setReadOnly(true);
    opt->addWidget(EditAdresse, 1, 2);
    CheckBoxStatus = new QCheckBox(
        QStringLiteral("Belege des Status \"erfasst\" auf \"gedruckt\" setzen"), GroupBoxOptionen);
    CheckBoxStatus->setObjectName(QStringLiteral("CheckBoxStatus"));
    opt->addWidget(CheckBoxStatus, 2, 0, 1, 3);
    column->addWidget(GroupBoxOptionen);

    GroupBoxDruck = new QGroupBox(QStringLiteral(" Drucksteuerung "), this);
    GroupBoxDruck->setObjectName(QStringLiteral("GroupBoxDruck"));
    auto* druck = new QGridLayout(GroupBoxDruck);
    CheckBoxDruck =
        new QCheckBox(QStringLiteral("alternative Drucksteuerung verwenden"), GroupBoxDruck);
    CheckBoxDruck->setObjectName(QStringLiteral("CheckBoxDruck"));
    druck->addWidget(CheckBoxDruck, 0, 0, 1, 3);
    LabelDruck = new QLabel(QStringLiteral("Druck"), GroupBoxDruck);
    LabelDruck->setObjectName(QStringLiteral("LabelDruck"));
    druck->addWidget(LabelDruck, 1, 0);
    ComboBoxDruck = new QComboBox(GroupBoxDruck);
    ComboBoxDruck->setObjectName(QStringLiteral("ComboBoxDruck"));
    ComboBoxDruck->setMaxVisibleItems(15);
    druck->addWidget(ComboBoxDruck, 1, 1);
    EditDruck = new QLineEdit(GroupBoxDruck);
    EditDruck->setObjectName(QStringLiteral("EditDruck"));
    EditDruck->setReadOnly(true);
    druck->addWidget(EditDruck, 1, 2);
    CheckBoxContiniousPrint = new QCheckBox(
        QStringLiteral("fortlaufender Druck (alles in einen Druckjob)"), GroupBoxDruck);
    CheckBoxContiniousPrint->setObjectName(QStringLiteral("CheckBoxContiniousPrint"));
    druck->addWidget(CheckBoxContiniousPrint, 2, 0, 1, 3);
    column->addWidget(GroupBoxDruck);

    const auto adresseAn = [this](bool an) {
        ButtonAdresse->setEnabled(an);
        SpeedButtonAdresse->setEnabled(an);
        EditAdresse->setEnabled(an);
    };
    // Set by hand, because toggled is emitted on a change only and the box starts unticked.
    adresseAn(false);
    connect(CheckBoxAdresse, &QCheckBox::toggled, this, [this, adresseAn](bool an) {
        adresseAn(an);
        // An address chosen earlier is kept when the box is ticked again. Only without one does
        // the current document supply it, and a negative answer such as -1 is stored as 0, which
        // means no address.
        if (an && AdresseID <= 0 && belegAdresse_) {
            AdresseID = std::max(0, belegAdresse_());
            adresseZeigen();
        }
    });
    const auto druckAn = [this](bool an) {
        LabelDruck->setEnabled(an);
        ComboBoxDruck->setEnabled(an);
        EditDruck->setEnabled(an);
    };
    druckAn(false);
    connect(CheckBoxDruck, &QCheckBox::toggled, this, druckAn);
    // The activated signal comes from a choice by the user, not from setCurrentIndex(). After
    // setDrucke() the text field and DruckIDa therefore follow only when formShow() calls
    // druckZeigen().
    connect(ComboBoxDruck, &QComboBox::activated, this, [this] { druckZeigen(); });
    connect(ButtonAdresse, &QPushButton::clicked, this, [this] { ButtonAdresseClick(); });
    connect(SpeedButtonAdresse, &QToolButton::clicked, this, [this] { ButtonAdresseClick(); });
}

// Title and status label are reset first, because the same dialog serves use after use and mode 3
// changes both.
void TDlgBelegeExport::SetMode(int modus, int gruppe, const QString& stichwort) {
    modus_ = modus;
    setWindowTitle(QStringLiteral(" Auswahl"));
    LabelStatus->setText(QStringLiteral("Status"));
    LabelStatus->setVisible(modus != 4);
    if (modus == 2)
        PanelHeadline->setText(
            QStringLiteral("Gruppe von ") +
            doc::BelegArtName(gruppe, true).replace(QLatin1Char('&'), QStringLiteral("&&")) +
            QStringLiteral(" drucken"));
    else if (modus == 3) {
        setWindowTitle(QStringLiteral(" Stichwort: ") + stichwort);
        PanelHeadline->setText(QStringLiteral("Adressen mit Umsatz Stichwort zuweisen"));
        LabelStatus->setText(QStringLiteral("Mindestumsatz"));
    } else if (modus == 4)
        PanelHeadline->setText(QStringLiteral("Umsatz- und Erlösstatistik"));
    // Besides the dates, mode 1 shows the status boxes, mode 2 the boxes and both option groups,
    // mode 3 the turnover field, and mode 4 nothing more.
    EditUmsatz->setVisible(modus == 3);
    for (QCheckBox* c : CheckBoxen)
        c->setVisible(modus == 1 || modus == 2);
    GroupBoxOptionen->setVisible(modus == 2);
    GroupBoxDruck->setVisible(modus == 2);
    // Fits the window to the parts now visible; it must follow the visibility changes.
    adjustSize();
}

QString TDlgBelegeExport::StatusFilter() const {
    doc::StatusBoxen boxen{};
    for (size_t i = 0; i < boxen.size(); ++i)
        boxen[i] = CheckBoxen[i]->isChecked();
    // AdresseID survives from an earlier group print, so it counts only in mode 2 with the box
    // ticked. With AdresseID 17 in mode 1 the filter still gets 0, no customer.
    const bool kunde = modus_ == 2 && CheckBoxAdresse->isChecked() && AdresseID > 0;
    return doc::belegStatusFilter(boxen, kunde ? AdresseID : 0);
}

void TDlgBelegeExport::setDrucke(const QList<std::pair<QString, QString>>& drucke) {
    ComboBoxDruck->clear();
    // The key is stored twice: in the visible text "key;name" and as item data, which the search
    // below and druckZeigen() use.
    for (const auto& [key, name] : drucke)
        ComboBoxDruck->addItem(key + QLatin1Char(';') + name, key);
    // Refilling keeps the previous choice by key. If that key is gone, the first entry is
    // selected, and an empty list leaves no selection (-1).
    const int i = ComboBoxDruck->findData(DruckIDa);
    ComboBoxDruck->setCurrentIndex(i >= 0 ? i : (ComboBoxDruck->count() ? 0 : -1));
}

void TDlgBelegeExport::druckZeigen() {
    const int i = ComboBoxDruck->currentIndex();
    // Without a selection only the text is cleared; DruckIDa keeps its last key, so that
    // setDrucke() can find it again later.
    if (i < 0) {
        EditDruck->clear();
        return;
    }
    DruckIDa = ComboBoxDruck->itemData(i).toString();
    // Takes all after the first semicolon, so a name with semicolons stays whole: "12;Brief;lang"
    // shows as "12 - Brief;lang".
    const QString name = ComboBoxDruck->itemText(i).section(QLatin1Char(';'), 1);
    EditDruck->setText(DruckIDa + QStringLiteral(" - ") + name);
}

void TDlgBelegeExport::adresseZeigen() {
    // Stays empty without a positive number or without the callback from setAdresseText().
    EditAdresse->setText(AdresseID > 0 && adresseText_ ? adresseText_(AdresseID) : QString());
}

void TDlgBelegeExport::ButtonAdresseClick() {
    const std::optional<QString> key =
        vx::ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {this, true, {}});
    // No choice leaves the earlier address in place. A key that is no number would become 0 below,
    // which counts as no address.
    if (!key)
        return;
    AdresseID = key->toInt();
    adresseZeigen();
}

// Brings the fields in line with the public members, which callers may have set since the last
// use.
void TDlgBelegeExport::formShow() {
    druckZeigen();
    adresseZeigen();
    datumZeigen();
    if (EditDatumVon->isVisible())
        EditDatumVon->setFocus();
}

void TDlgBelegeExport::datumZeigen() {
    EditDatumVon->setText(datumText(DatumVon));
    EditDatumBis->setText(datumText(DatumBis));
}

void TDlgBelegeExport::datumLesen(QLineEdit* edit, QDate& datum) {
    const std::optional<QDate> d = vx::core::TextToDate(edit->text().trimmed(), -1);
    // Text that gives no valid date makes the date invalid and empties the field; a valid one is
    // rewritten as dd.MM.yyyy. Date and field therefore agree after each call.
    datum = d && d->isValid() ? *d : QDate();
    edit->setText(datumText(datum));
}

void TDlgBelegeExport::vonVerlassen() {
    datumLesen(EditDatumVon, DatumVon);
    // The field just left wins and pulls the other end along: from 10.05. to 03.05. becomes 10.05.
    // to 10.05. An open end, an invalid date, is never filled in.
    if (DatumVon.isValid() && DatumBis.isValid() && DatumVon > DatumBis) {
        DatumBis = DatumVon;
        EditDatumBis->setText(datumText(DatumBis));
    }
}

void TDlgBelegeExport::bisVerlassen() {
    datumLesen(EditDatumBis, DatumBis);
    // The mirror case: the end date wins, so from 10.05. to 03.05. becomes 03.05. to 03.05.
    if (DatumVon.isValid() && DatumBis.isValid() && DatumBis < DatumVon) {
        DatumVon = DatumBis;
        EditDatumVon->setText(datumText(DatumVon));
    }
}

void TDlgBelegeExport::bereichMenuOeffnen() {
    // Moving the focus makes a start field still being edited run vonVerlassen() through its
    // FocusOut. The end field gains the focus here instead of losing it, so its text is read
    // directly. Both dates are then current before the menu opens.
    EditDatumBis->setFocus();
    bisVerlassen();
    PopupMenuBereich->popup(QCursor::pos());
}

void TDlgBelegeExport::bereichWaehlen(const QString& item) {
    if (item == u"IntervallVor1" || item == u"IntervallZurueck1") {
        // Reads the end field again, so that a direct call also shifts what is typed there.
        datumLesen(EditDatumBis, DatumBis);
        QString fehler;
        const std::optional<doc::Zeitraum> z =
            doc::zeitraumVerschieben({DatumVon, DatumBis}, item == u"IntervallVor1", fehler);
        // A range that cannot be shifted is reported with the text from zeitraumVerschieben(), and
        // both dates stay as they are.
        if (!z) {
            vx::ui::showError(fehler);
            return;
        }
        DatumVon = z->von;
        DatumBis = z->bis;
    } else {
        // An unknown name matches no preset, and the dates are merely shown again.
        for (const auto& v : kVorgaben)
            if (item == QLatin1String(v.name)) {
                const doc::Zeitraum z =
                    doc::zeitraumVorgabe(v.vorgabe, {DatumVon, DatumBis}, heute());
                DatumVon = z.von;
                DatumBis = z.bis;
            }
    }
    datumZeigen();
}

bool TDlgBelegeExport::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != EditDatumVon && edit != EditDatumBis)
        return vx::ui::Form::eventFilter(watched, event);
    QDate& datum = edit == EditDatumVon ? DatumVon : DatumBis;
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Plus and minus step the date by one day and are consumed, so the sign never enters the
        // field. The typed text is read first: "31.01.2024" and a plus give "01.02.2024", while
        // unreadable text leaves the field empty. The order of the two dates is not checked until
        // the field is left.
        if (text == u"+" || text == u"-") {
            datumLesen(edit, datum);
            if (datum.isValid())
                datum = datum.addDays(text == u"+" ? 1 : -1);
            edit->setText(datumText(datum));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (edit == EditDatumVon)
            vonVerlassen();
        else
            bisVerlassen();
    }
    // FocusOut is handed on after the dates are read, since the line edit has its own work to do
    // on it.
    return vx::ui::Form::eventFilter(watched, event);
}

void TDlgBelegeExport::ButtonWeiterClick() {
    // A date being typed counts as left.
    vonVerlassen();
    // With crossed dates the start wins here, because vonVerlassen() has already pulled the end to
    // it and this call finds nothing left to change.
    bisVerlassen();
    // Reset on each confirmation, so the choice of an earlier group print does not carry over into
    // another mode or an unticked box.
    AlternativDruckIDa = modus_ == 2 && CheckBoxDruck->isChecked() ? DruckIDa : QString();
    if (modus_ == 3) {
        const QString text = EditUmsatz->text().trimmed();
        if (text.isEmpty()) {
            // -1 stands for no minimum and so differs from a typed 0.
            Mindestumsatz = -1;
        } else {
            bool ok = false;
            const double wert = vx::core::DottedTextToFloat(text, &ok);
            // The dialog stays open and Mindestumsatz keeps its former value, as no modal result
            // has been set yet.
            if (!ok) {
                vx::ui::showError(QStringLiteral("Ungültiger Wert für Mindestumsatz!"));
                EditUmsatz->setFocus();
                return;
            }
            Mindestumsatz = wert;
        }
    }
    setModalResult(vx::ui::DialogResult::Ok);
}

TDlgBelegeExport& DlgBelegeExport() {
    // The pointer turns null when the dialog is destroyed, and the next call then creates a new
    // one with default values. A reference from an earlier call must not be used after that.
    static QPointer<TDlgBelegeExport> dlg;
    // The program's day, which the presets count from.
    if (!dlg)
        dlg = new TDlgBelegeExport(nullptr, [] { return vx::core::Clock::today(); });
    return *dlg;
}
