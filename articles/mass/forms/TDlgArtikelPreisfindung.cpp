/*
 * Asks for the options of a sales-price calculation and stores them in `lauf` of the calculator
 * passed in. SetMode chooses one of three layouts through modus_, and updateStates enables the
 * controls that the current ticks allow. ButtonOKClick checks the input, prepares the rounding,
 * asks for confirmation when a whole list is meant, and writes the settings last. The dialog owns
 * a cursor on the rounding table, which serves the grid, the entry dialog and the price test.
 * prepared_ records whether confirmed options still hold, and formClose clears it when the dialog
 * is left without OK.
 */
#include "articles/mass/forms/TDlgArtikelPreisfindung.h"

#include "articles/mass/ArtikelPreisBerechnung.h"
#include "articles/mass/PreisRundungTabelle.h"
#include "articles/mass/RundungsEinstellungen.h"
#include "articles/mass/forms/TDlgPreisRundung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vx::articles::PreisfindungLauf;

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

using vx::ui::named;

// Fills `box` with the key and name of each record of a cursor of its own on `like`.
void fillKeys(QComboBox* box, const vx::db::Table* like) {
    // An absent or closed table leaves the box empty.
    box->clear();
    if (!like || !like->isOpen())
        return;
    // Walking through the records on a separate cursor leaves the position of `like` alone.
    // fillLists depends on that, because it reads the current scheme from the same table right
    // afterwards.
    vx::db::Table t(like->database());
    t.setFolder(like->folder());
    t.setTableName(like->tableName());
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        const QString ida = t.fieldByName(QStringLiteral("IDa")).asString();
        // The bare key is kept as the item's data, so findData can match it. Key A1 with the name
        // Standard shows as "A1 - Standard" and is found by "A1".
        box->addItem(
            ida + QStringLiteral(" - ") + t.fieldByName(QStringLiteral("Bezeichnung")).asString(),
            ida);
    }
}

}  // namespace

TDlgArtikelPreisfindung::TDlgArtikelPreisfindung(TDatenModul& dm,
                                                 vx::articles::ArtikelPreisRechner& rechner,
                                                 const QString& iniPath, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgArtikelPreisfindung"), parent),
      dm_(dm),
      rechner_(rechner),
      iniPath_(iniPath) {
    setWindowTitle(QStringLiteral(" Artikel-Preisfindung"));
    setHelpCode(81300);
    setKeyPreview(true);
    // The rounding table and its data source must exist before buildControls, which attaches the
    // grid to them. The saved rounding options can be shown only after it, once the check boxes
    // exist.
    rundung_ = vx::articles::PreisRundungOeffnen(dm_);
    rundungQuelle_ = std::make_unique<vx::db::DataSource>(rundung_.get());
    buildControls();
    const vx::articles::RundungsOptionen o = vx::articles::LoadRundung(iniPath_);
    CheckBoxRunden->setChecked(o.runden);
    CheckBoxNetto->setChecked(o.netto);
    CheckBoxBrutto->setChecked(o.brutto);
    CheckBoxBMCheck->setChecked(o.gegenprobe);
    // A date already held by the calculator is kept; today fills in only for an invalid one, so
    // formShow has a date to display.
    if (!rechner_.lauf.preisDatum.isValid())
        rechner_.lauf.preisDatum = vx::core::Clock::today();
    // Starts in mode 1 for a whole list, so the layout is consistent before a caller sets a mode
    // of its own.
    SetMode({}, false, false, false);
}

TDlgArtikelPreisfindung::~TDlgArtikelPreisfindung() {
    // The grid is a child widget and is deleted by the base class after this class's members, the
    // data source among them, are gone. Detaching it here keeps it from holding a pointer to a
    // destroyed source.
    if (DBGridRundung)
        DBGridRundung->setDataSource(nullptr);
}

void TDlgArtikelPreisfindung::buildControls() {
    LabelDatum = new QLabel(QStringLiteral("EK-Preise gültig am"), this);
    EditDatum = named(new QLineEdit(this), "EditDatum");
    EditDatum->installEventFilter(this);
    CheckBoxNeu =
        named(new QCheckBox(QStringLiteral("keine aktuellen sondern neue Preise ermitteln"), this),
              "CheckBoxNeu");

    GroupBoxErgebnisse = named(new QGroupBox(this), "GroupBoxErgebnisse");
    auto* ergebnisse = new QGridLayout(GroupBoxErgebnisse);
    CheckBoxVKNetto = named(new QCheckBox(QStringLiteral("Netto VK"), this), "CheckBoxVKNetto");
    CheckBoxVKBrutto = named(new QCheckBox(QStringLiteral("Brutto VK"), this), "CheckBoxVKBrutto");
    ergebnisse->addWidget(CheckBoxVKNetto, 0, 0);
    ergebnisse->addWidget(CheckBoxVKBrutto, 1, 0);
    for (int n = 0; n < 5; ++n) {
        CheckBoxStaffel[n] = new QCheckBox(QStringLiteral("Staffelpreis %1").arg(n + 1), this);
        CheckBoxStaffel[n]->setObjectName(QStringLiteral("CheckBoxStaffel%1").arg(n + 1));
        // Tiers 1 to 3 fill rows 0 to 2 of column 1; tiers 4 and 5 start again at row 0 of column
        // 2.
        ergebnisse->addWidget(CheckBoxStaffel[n], n % 3 + (n < 3 ? 0 : 0), n < 3 ? 1 : 2);
    }
    ButtonAll = named(new QPushButton(QStringLiteral("Alle"), this), "ButtonAll");
    ButtonNone = named(new QPushButton(QStringLiteral("Keiner"), this), "ButtonNone");
    ergebnisse->addWidget(ButtonAll, 0, 3);
    ergebnisse->addWidget(ButtonNone, 1, 3);
    setAll(true);

    GroupBoxFormel = named(new QGroupBox(this), "GroupBoxFormel");
    auto* formel = new QGridLayout(GroupBoxFormel);
    RadioButtonAlle = named(new QRadioButton(this), "RadioButtonAlle");
    RadioButtonNur = named(new QRadioButton(this), "RadioButtonNur");
    RadioButtonBegin =
        named(new QRadioButton(QStringLiteral("beginnt mit"), this), "RadioButtonBegin");
    ComboBoxPreisfindung = named(new QComboBox(this), "ComboBoxPreisfindung");
    ButtonFormel = named(new QPushButton(QStringLiteral("Formel"), this), "ButtonFormel");
    ButtonFormel->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("PreisfindungWaehlen")));
    LabelFormel = named(new QLabel(this), "LabelFormel");
    EditFormel = named(new QLineEdit(this), "EditFormel");
    EditFormel->installEventFilter(this);
    CheckBoxWarengruppe =
        named(new QCheckBox(QStringLiteral("nur Warengruppe"), this), "CheckBoxWarengruppe");
    ComboBoxWarengruppe = named(new QComboBox(this), "ComboBoxWarengruppe");
    // The layout makes these widgets children of the group box. The three radio buttons therefore
    // share one parent, and Qt lets only one of them be checked at a time.
    formel->addWidget(RadioButtonAlle, 0, 0, 1, 3);
    formel->addWidget(RadioButtonNur, 1, 0);
    formel->addWidget(ComboBoxPreisfindung, 1, 1);
    formel->addWidget(ButtonFormel, 1, 2);
    formel->addWidget(RadioButtonBegin, 2, 0);
    formel->addWidget(LabelFormel, 2, 1);
    formel->addWidget(EditFormel, 2, 2);
    formel->addWidget(CheckBoxWarengruppe, 3, 0);
    formel->addWidget(ComboBoxWarengruppe, 3, 1, 1, 2);

    auto* runden = new QGroupBox(QStringLiteral(" Rundung "), this);
    auto* rl = new QGridLayout(runden);
    CheckBoxRunden = named(new QCheckBox(QStringLiteral("Preise runden"), this), "CheckBoxRunden");
    CheckBoxNetto =
        named(new QCheckBox(QStringLiteral("Nettopreise runden"), this), "CheckBoxNetto");
    CheckBoxBrutto =
        named(new QCheckBox(QStringLiteral("Bruttopreise runden"), this), "CheckBoxBrutto");
    CheckBoxBMCheck =
        named(new QCheckBox(QStringLiteral("Gegenprobe: Brutto VK nie unter Netto VK"), this),
              "CheckBoxBMCheck");
    LabelBMCheck = named(new QLabel(QStringLiteral("(ggf. Aufrunden, bei Berechnung des Netto VK "
                                                   "nötigenfalls diesen senken)"),
                                    this),
                         "LabelBMCheck");
    CheckBoxSave = named(new QCheckBox(QStringLiteral("Änderungen der Rundung speichern"), this),
                         "CheckBoxSave");
    // Ticked from the start, so OK stores the rounding options unless the user clears it.
    CheckBoxSave->setChecked(true);
    CheckBoxInit = named(new QCheckBox(QStringLiteral("Rundungswerte nicht erneut abfragen"), this),
                         "CheckBoxInit");
    DBGridRundung = named(new vx::ui::DbGrid(this), "DBGridRundung");
    DBGridRundung->setDataSource(rundungQuelle_.get());
    DBGridRundung->setAlwaysShowSelection(true);
    DBGridRundung->setMinimumWidth(340);
    ButtonErfassen = named(new QPushButton(QStringLiteral("Erfassen"), this), "ButtonErfassen");
    ButtonAendern = named(new QPushButton(QStringLiteral("Ändern"), this), "ButtonAendern");
    ButtonLoeschen = named(new QPushButton(QStringLiteral("Löschen"), this), "ButtonLoeschen");
    rl->addWidget(CheckBoxRunden, 0, 0);
    rl->addWidget(CheckBoxNetto, 1, 0);
    rl->addWidget(CheckBoxBrutto, 2, 0);
    rl->addWidget(CheckBoxBMCheck, 3, 0);
    rl->addWidget(LabelBMCheck, 4, 0);
    rl->addWidget(CheckBoxSave, 5, 0);
    rl->addWidget(DBGridRundung, 0, 1, 6, 1);
    auto* rb = new QVBoxLayout;
    rb->addWidget(ButtonErfassen);
    rb->addWidget(ButtonAendern);
    rb->addWidget(ButtonLoeschen);
    rb->addStretch();
    rl->addLayout(rb, 0, 2, 6, 1);

    GroupBoxTest =
        named(new QGroupBox(QStringLiteral(" Rundungsfunktion testen "), this), "GroupBoxTest");
    auto* tl = new QHBoxLayout(GroupBoxTest);
    EditTestPreis = named(new QLineEdit(this), "EditTestPreis");
    EditTestPreis->installEventFilter(this);
    EditTestErgebnis = named(new QLineEdit(this), "EditTestErgebnis");
    EditTestErgebnis->setReadOnly(true);
    tl->addWidget(new QLabel(QStringLiteral("der Preis"), this));
    tl->addWidget(EditTestPreis);
    tl->addWidget(new QLabel(QStringLiteral("ergibt gerundet den Preis"), this));
    tl->addWidget(EditTestErgebnis);

    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Ausführen"), QStringLiteral("ButtonOK"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;

    auto* datum = new QHBoxLayout;
    datum->addWidget(LabelDatum);
    datum->addWidget(EditDatum);
    datum->addWidget(new QLabel(QStringLiteral("verwenden"), this));
    datum->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(datum);
    layout->addWidget(CheckBoxNeu);
    layout->addWidget(GroupBoxErgebnisse);
    layout->addWidget(GroupBoxFormel);
    layout->addWidget(runden);
    layout->addWidget(GroupBoxTest);
    layout->addWidget(CheckBoxInit);
    layout->addLayout(vx::ui::buttonRow(buttons));

    // The handlers are connected after all controls exist, because updateStates touches controls
    // from several groups. The ticks set by setAll further up therefore don't trigger it yet.
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    vx::ui::connectGuarded(ButtonAll, &QPushButton::clicked, this, [this] { setAll(true); });
    vx::ui::connectGuarded(ButtonNone, &QPushButton::clicked, this, [this] { setAll(false); });
    for (QCheckBox* b : {CheckBoxRunden, CheckBoxVKNetto, CheckBoxVKBrutto, CheckBoxWarengruppe})
        vx::ui::connectGuarded(b, &QCheckBox::toggled, this, [this] { updateStates(); });
    for (QRadioButton* b : {RadioButtonAlle, RadioButtonNur, RadioButtonBegin})
        vx::ui::connectGuarded(b, &QRadioButton::toggled, this, [this] { updateStates(); });
    vx::ui::connectGuarded(ButtonFormel, &QPushButton::clicked, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("PreisfindungWaehlen"), this);
        // The record on which the scheme table stands after the chooser is taken over into the
        // box. A key the box doesn't contain leaves the present choice as it is.
        if (dm_.TPreisfindung && dm_.TPreisfindung->isOpen() && !dm_.TPreisfindung->isEmpty()) {
            const int i = ComboBoxPreisfindung->findData(
                dm_.TPreisfindung->fieldByName(QStringLiteral("IDa")).asString());
            if (i >= 0)
                ComboBoxPreisfindung->setCurrentIndex(i);
        }
    });
    vx::ui::connectGuarded(ButtonErfassen, &QPushButton::clicked, this,
                           [this] { rundungBearbeiten(true); });
    vx::ui::connectGuarded(ButtonAendern, &QPushButton::clicked, this,
                           [this] { rundungBearbeiten(false); });
    vx::ui::connectGuarded(DBGridRundung, &QAbstractItemView::doubleClicked, this,
                           [this] { rundungBearbeiten(false); });
    vx::ui::connectGuarded(ButtonLoeschen, &QPushButton::clicked, this,
                           [this] { rundungLoeschen(); });
    vx::ui::connectGuarded(EditTestPreis, &QLineEdit::textChanged, this,
                           [this] { testPreisGeaendert(); });
    // textEdited reports typing but not setText, so the correction below doesn't call this handler
    // again. In mode 3 the field holds a number and is left alone.
    vx::ui::connectGuarded(EditFormel, &QLineEdit::textEdited, this, [this](const QString& t) {
        // A scheme key is typed in capitals.
        if (modus_ != 3 && t != t.toUpper())
            EditFormel->setText(t.toUpper());
    });
}

void TDlgArtikelPreisfindung::SetMode(const QString& artikelNummer, bool gefiltert,
                                      bool singleFormula, bool factorMode) {
    // A non-empty article number means the dialog works for that one article; an empty one means
    // the whole list.
    einzeln_ = !artikelNummer.isEmpty();
    // The factor layout wins when both flags are set. ButtonOKClick casts this number to
    // PreisfindungLauf::Modus, so the values 1 to 3 have to agree with that enumeration.
    modus_ = factorMode ? 3 : singleFormula ? 2 : 1;
    setWindowTitle(einzeln_ ? QStringLiteral("Verkaufspreise für Artikel ") +
                                  quoted(artikelNummer) + QStringLiteral(" berechnen")
                            : QStringLiteral("Verkaufspreise für alle ") +
                                  (gefiltert ? QStringLiteral("gefilterten ") : QString()) +
                                  QStringLiteral("Artikel berechnen"));
    // Mode 3 changes prices by a flat factor or amount. It therefore hides the date of the
    // purchase prices and offers a restriction to one product group instead.
    const bool pauschal = modus_ == 3;
    LabelDatum->setVisible(!pauschal);
    EditDatum->setVisible(!pauschal);
    CheckBoxWarengruppe->setVisible(pauschal);
    ComboBoxWarengruppe->setVisible(pauschal);
    if (pauschal) {
        GroupBoxErgebnisse->setTitle(QStringLiteral(" Ergebnisse "));
        GroupBoxFormel->setTitle(QStringLiteral(" Berechnungsformel "));
        // Mode 3 reuses the first two radio buttons with another meaning: "alle" becomes the
        // factor and "nur" the amount. Code that reads them must look at modus_ first.
        RadioButtonAlle->setText(QStringLiteral("Preise mit Faktor verrechnen"));
        RadioButtonNur->setText(QStringLiteral("Preise um Betrag senken/erhöhen"));
        RadioButtonAlle->setChecked(true);
        EditFormel->clear();
    } else {
        GroupBoxErgebnisse->setTitle(QStringLiteral(" Berechnungsgrundlage und Ergebnisse "));
        GroupBoxFormel->setTitle(modus_ == 1 ? QStringLiteral(" Preisfindungsformeln ")
                                             : QStringLiteral(" Preisfindungsformel "));
        RadioButtonAlle->setText(QStringLiteral("alle Preisfindungsformeln berechnen"));
        RadioButtonNur->setText(QStringLiteral("nur Formel"));
        // A choice of one of the other two buttons survives a further call; "alle" is set only
        // when neither is checked.
        if (!RadioButtonNur->isChecked() && !RadioButtonBegin->isChecked())
            RadioButtonAlle->setChecked(true);
    }
    // Mode 2 has nothing to choose between, since the scheme box alone decides. The prefix button
    // belongs to mode 1, because a flat change has no scheme key to compare.
    const bool radios = modus_ != 2;
    RadioButtonAlle->setVisible(radios);
    RadioButtonNur->setVisible(radios);
    RadioButtonBegin->setVisible(modus_ == 1);
    EditFormel->setVisible(modus_ != 2);
    LabelFormel->setVisible(modus_ != 2);
    // A single article in mode 1 gets no scheme box, as there is no list to narrow down.
    const bool schemen = modus_ == 2 || (modus_ == 1 && !einzeln_);
    ComboBoxPreisfindung->setVisible(schemen);
    ButtonFormel->setVisible(schemen);
    CheckBoxInit->setVisible(einzeln_);
    updateStates();
}

void TDlgArtikelPreisfindung::fillLists() {
    // The choice is read before fillKeys clears the box.
    const QVariant gewaehlt = ComboBoxPreisfindung->currentData();
    fillKeys(ComboBoxPreisfindung, dm_.TPreisfindung);
    QString ida = gewaehlt.toString();
    // The scheme on which the data module's table stands takes precedence over the earlier choice,
    // which counts only when that table is absent, closed or empty. A key not found gives index
    // -1, thus no selection.
    if (dm_.TPreisfindung && dm_.TPreisfindung->isOpen() && !dm_.TPreisfindung->isEmpty())
        ida = dm_.TPreisfindung->fieldByName(QStringLiteral("IDa")).asString();
    ComboBoxPreisfindung->setCurrentIndex(ComboBoxPreisfindung->findData(ida));
    const QVariant gruppe = ComboBoxWarengruppe->currentData();
    fillKeys(ComboBoxWarengruppe, dm_.TWarengruppen);
    ComboBoxWarengruppe->setCurrentIndex(ComboBoxWarengruppe->findData(gruppe));
}

void TDlgArtikelPreisfindung::updateStates() {
    const bool runden = CheckBoxRunden->isChecked();
    CheckBoxNetto->setEnabled(runden);
    CheckBoxBrutto->setEnabled(runden);
    // The check that gross isn't below net needs both prices and active rounding, so the option is
    // enabled only with all three ticks.
    const bool check = runden && CheckBoxVKNetto->isChecked() && CheckBoxVKBrutto->isChecked();
    CheckBoxBMCheck->setEnabled(check);
    LabelBMCheck->setEnabled(check);
    const bool pauschal = modus_ == 3;
    // Mode 2 needs a scheme in any case, mode 1 only with "nur Formel", mode 3 not at all.
    ComboBoxPreisfindung->setEnabled(modus_ == 2 || (!pauschal && RadioButtonNur->isChecked()));
    ButtonFormel->setEnabled(ComboBoxPreisfindung->isEnabled() &&
                             vx::ui::catalogue().hasCommand(QStringLiteral("PreisfindungWaehlen")));
    EditFormel->setEnabled(pauschal || RadioButtonBegin->isChecked());
    // ButtonOKClick quotes this label in its message about an invalid number, so the text has to
    // follow the radio buttons.
    LabelFormel->setText(!pauschal                      ? QString()
                         : RadioButtonAlle->isChecked() ? QStringLiteral("Faktor")
                                                        : QStringLiteral("Betrag"));
    ComboBoxWarengruppe->setEnabled(CheckBoxWarengruppe->isChecked());
}

void TDlgArtikelPreisfindung::setAll(bool on) {
    CheckBoxVKNetto->setChecked(on);
    CheckBoxVKBrutto->setChecked(on);
    for (QCheckBox* b : CheckBoxStaffel)
        b->setChecked(on);
}

void TDlgArtikelPreisfindung::formShow() {
    // Shows the date of the last confirmed run, or the one preset by the constructor.
    EditDatum->setText(rechner_.lauf.preisDatum.toString(QStringLiteral("dd.MM.yyyy")));
    CheckBoxInit->setChecked(false);
    fillLists();
    updateStates();
}

void TDlgArtikelPreisfindung::formClose() {
    // ausgefuehrt_ is set by a successful OK and used up here, so every showing has to earn it
    // again. Closing without OK also withdraws options that were confirmed earlier.
    if (!ausgefuehrt_)
        prepared_ = false;
    ausgefuehrt_ = false;
    // A rounding entry still being edited is dropped, so the cursor is back in Browse at the next
    // show.
    if (rundung_->state() != vx::db::State::Browse)
        rundung_->cancel();
}

bool TDlgArtikelPreisfindung::formKeyDown(QKeyEvent& event) {
    // F2 without Shift acts like the OK button. The key counts as handled even when the button is
    // disabled or ButtonOKClick refuses.
    if (event.key() == Qt::Key_F2 && !(event.modifiers() & Qt::ShiftModifier)) {
        if (ButtonOK->isEnabled())
            ButtonOKClick();
        return true;
    }
    return false;
}

bool TDlgArtikelPreisfindung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditTestPreis) {
        // The rounding is prepared when the field gets the focus, so the test follows the present
        // table and tick. Leaving the field clears the result, which could be outdated after a
        // change to either.
        if (event->type() == QEvent::FocusIn)
            rundungVorbereiten();
        else if (event->type() == QEvent::FocusOut)
            EditTestErgebnis->clear();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plus and minus move the date by one day, across month ends too. The key is swallowed
        // even if the text isn't a readable date, so neither sign gets into the field.
        if (watched == EditDatum && (key->text() == u"+" || key->text() == u"-")) {
            if (const auto d = vx::core::TextToDate(EditDatum->text(), 2))
                EditDatum->setText(d->addDays(key->text() == u"+" ? 1 : -1)
                                       .toString(QStringLiteral("dd.MM.yyyy")));
            return true;
        }
        if (watched == EditFormel && modus_ == 3 && !key->text().isEmpty()) {
            const QChar c = key->text().at(0);
            // Digits, comma, minus and backspace pass, as do other control characters. "1,05" can
            // be typed, while the point of "1.05" is swallowed. Pasted text doesn't come through
            // here, so ButtonOKClick parses the value itself.
            if (!(c.isDigit() || c == u',' || c == u'-' || c == QChar(8)) && c.isPrint())
                return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TDlgArtikelPreisfindung::rundungVorbereiten() {
    // The price test and OK both prepare the rounding here, so they work with the same table, the
    // client's price decimals and the same tick.
    rechner_.rundung.RundungVorbereiten(*rundung_, dm_.Mandant.NachKommaPreis,
                                        CheckBoxRunden->isChecked());
}

void TDlgArtikelPreisfindung::testPreisGeaendert() {
    bool ok = false;
    const double preis = vx::core::DottedTextToFloat(EditTestPreis->text(), &ok);
    // Relies on the preparation done when the field got the focus. Text that isn't a number
    // empties the result instead of leaving an old one.
    EditTestErgebnis->setText(
        ok ? vx::core::FormatNumber(rechner_.rundung.RundePreis(true, false, preis), 2)
           : QString());
}

void TDlgArtikelPreisfindung::rundungBearbeiten(bool neu) {
    // Changing needs a current record; a new entry is possible in an empty table too.
    if (!neu && rundung_->isEmpty())
        return;
    if (neu)
        rundung_->append();
    else
        rundung_->edit();
    // The entry dialog works on the same data source, so the cursor must already be in append or
    // edit state when it opens.
    TDlgPreisRundung dlg(*rundungQuelle_, dm_.Mandant.NachKommaWaehrung, this);
    vx::ui::runModal(dlg);
    // If the dialog closes without the record having been posted, the change is discarded.
    // Otherwise the grid would keep standing on a half-finished entry.
    if (rundung_->state() != vx::db::State::Browse)
        rundung_->cancel();
}

void TDlgArtikelPreisfindung::rundungLoeschen() {
    if (rundung_->isEmpty())
        return;
    // The first question has No as its default, and the second comes only after a yes.
    if (!vx::ui::askYesNo(QStringLiteral("Preis-Rundungseintrag löschen?"),
                          vx::ui::DialogResult::No) ||
        !vx::ui::frageNochmal())
        return;
    try {
        rundung_->deleteRecord();
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(e.message());
    }
}

// Returns false in every case, so a check can show its message, set the focus and leave
// ButtonOKClick in one statement.
bool TDlgArtikelPreisfindung::fail(const QString& text, QWidget* focus) {
    vx::ui::showError(text);
    if (focus)
        focus->setFocus();
    return false;
}

bool TDlgArtikelPreisfindung::ButtonOKClick() {
    if (!ButtonOK->isEnabled())
        return false;
    PreisfindungLauf& lauf = rechner_.lauf;
    const bool pauschal = modus_ == 3;
    // The date field is hidden in mode 3, so the stored date is carried through unchanged there.
    std::optional<QDate> datum = lauf.preisDatum;
    if (!pauschal) {
        datum = vx::core::TextToDate(EditDatum->text(), 2);
        if (!datum)
            return fail(QStringLiteral("Ungültiges Datum!"), EditDatum);
    }
    std::array<bool, vx::articles::kPreisWahlen> preise{};
    preise[vx::articles::kVKNetto] = CheckBoxVKNetto->isChecked();
    preise[vx::articles::kVKBrutto] = CheckBoxVKBrutto->isChecked();
    // Indexes 0 and 1 stand for the net and gross price set just above, so this line depends on
    // the values of those two constants.
    bool eine = preise[0] || preise[1];
    for (int n = 0; n < 5; ++n) {
        // Computing the index this way requires the constants of the five tiers to follow one
        // another directly.
        preise[size_t(vx::articles::kStaffel1 + n)] = CheckBoxStaffel[n]->isChecked();
        eine = eine || CheckBoxStaffel[n]->isChecked();
    }
    if (!eine)
        return fail(QStringLiteral("Wählen Sie zumindest einen Preis für die Berechnung aus!"),
                    CheckBoxVKNetto);
    // The scheme box must hold a choice in mode 2 and with "nur Formel" in mode 1. Elsewhere it
    // may be empty.
    const bool nurFormel = modus_ == 2 || (modus_ == 1 && RadioButtonNur->isChecked());
    const QString schema = ComboBoxPreisfindung->currentData().toString();
    if (nurFormel && schema.isEmpty())
        return fail(QStringLiteral("Wählen Sie eine Preisfindungsformel aus!"),
                    ComboBoxPreisfindung);
    const QString text = EditFormel->text().trimmed();
    if (modus_ == 1 && RadioButtonBegin->isChecked() && text.isEmpty())
        return fail(QStringLiteral("Geben Sie eine Zeichenkette ein!"), EditFormel);
    double wert = 0;
    QString gruppe;
    if (pauschal) {
        bool ok = false;
        wert = vx::core::DottedTextToFloat(text, &ok);
        // Empty text is refused separately, so the result doesn't depend on how the parser treats
        // it.
        if (!ok || text.isEmpty())
            return fail(QStringLiteral("Geben Sie einen gültigen Wert für ") +
                            quoted(LabelFormel->text()) + QStringLiteral(" ein!"),
                        EditFormel);
        gruppe = ComboBoxWarengruppe->currentData().toString();
        if (CheckBoxWarengruppe->isChecked() && gruppe.isEmpty())
            return fail(QStringLiteral("Wählen Sie eine Warengruppe aus!"), ComboBoxWarengruppe);
        if (RadioButtonAlle->isChecked()) {
            // 0,01 is the smallest factor accepted; 0,009, zero and negative factors are refused.
            if (wert < 0.01)
                return fail(QStringLiteral("Der Faktor darf 0,01 (=1%) nicht unterschreiten!"),
                            EditFormel);
        } else {
            // The amount is rounded to the client's price decimals before the test and written
            // back, so the user sees the value that will be used. With two decimals 0,004 becomes
            // 0,00 and is refused, while -0,50 passes as a reduction.
            wert = vx::core::RundeWert(dm_.Mandant.NachKommaPreis, wert);
            EditFormel->setText(vx::core::FormatNumber(wert, dm_.Mandant.NachKommaPreis));
            if (wert > -0.0009 && wert < 0.0009)
                return fail(QStringLiteral("Betrag zu klein!"), EditFormel);
        }
    }
    // The values are assigned by position, so their order must match the members of
    // RundungsOptionen.
    const vx::articles::RundungsOptionen rundung{
        CheckBoxRunden->isChecked(), CheckBoxNetto->isChecked(), CheckBoxBrutto->isChecked(),
        CheckBoxBMCheck->isChecked()};
    // The options are saved before the confirmation, so they remain stored even if the user then
    // declines. A failed save is reported but doesn't stop the calculation.
    if (CheckBoxSave->isChecked()) {
        QString error;
        if (!vx::articles::SaveRundung(iniPath_, rundung, &error))
            vx::ui::showError(error);
    }
    rundungVorbereiten();
    prepared_ = true;
    // A single article is calculated without a further question. Its options stay prepared only if
    // the user ticked that they shouldn't be asked for again.
    if (einzeln_) {
        if (!CheckBoxInit->isChecked())
            prepared_ = false;
    } else {
        bool alle = true;
        for (bool p : preise)
            alle = alle && p;
        // Stays empty in mode 1 with all schemes, which gives "Alle Verkaufspreise berechnen?"
        // when every price is ticked. For mode 3 and group 12 the question names "aller Artikeln
        // der Warengruppe "12"". The second line tells whether new or current prices are
        // overwritten.
        QString auswahl;
        if (pauschal) {
            auswahl = QStringLiteral("aller Artikeln ");
            if (CheckBoxWarengruppe->isChecked())
                auswahl += QStringLiteral("der Warengruppe ") + quoted(gruppe) + QLatin1Char(' ');
        } else if (modus_ == 2) {
            auswahl = QStringLiteral("von Artikeln ohne eigene Formel mit Formel ") +
                      quoted(schema) + QLatin1Char(' ');
        } else if (RadioButtonNur->isChecked()) {
            auswahl = QStringLiteral("der Artikel mit Formel ") + quoted(schema) + QLatin1Char(' ');
        } else if (RadioButtonBegin->isChecked()) {
            auswahl = QStringLiteral("der Artikel deren Formel mit ") + quoted(text) +
                      QStringLiteral(" beginnt ");
        }
        const QString frage =
            (alle ? QStringLiteral("Alle") : QStringLiteral("Ausgewählte")) +
            QStringLiteral(" Verkaufspreise ") + auswahl + QStringLiteral("berechnen?") +
            QLatin1Char('\r') +
            (CheckBoxNeu->isChecked() ? QStringLiteral("Neue ") : QStringLiteral("Aktuelle ")) +
            QStringLiteral("Preise werden überschrieben!");
        // A refusal keeps the dialog open and leaves `lauf` as it was.
        if (!vx::ui::askYesNo(frage) || !vx::ui::frageNochmal()) {
            prepared_ = false;
            return false;
        }
    }
    // No check can fail from here on. Writing the settings together at the end means that a
    // rejected input can't leave them half changed.
    lauf.modus = PreisfindungLauf::Modus(modus_);
    lauf.preisDatum = *datum;
    lauf.neuePreise = CheckBoxNeu->isChecked();
    lauf.preise = preise;
    lauf.rundung = rundung;
    // The choice between all schemes, one scheme and a prefix exists only in mode 1; the other two
    // modes are entered as Nur.
    lauf.auswahl = modus_ != 1                     ? PreisfindungLauf::FormelAuswahl::Nur
                   : RadioButtonNur->isChecked()   ? PreisfindungLauf::FormelAuswahl::Nur
                   : RadioButtonBegin->isChecked() ? PreisfindungLauf::FormelAuswahl::BeginntMit
                                                   : PreisfindungLauf::FormelAuswahl::Alle;
    // Holds either the typed prefix or the chosen scheme key; `auswahl` tells which of them it is.
    lauf.formel = modus_ == 1 && RadioButtonBegin->isChecked() ? text : schema;
    // Describes factor or amount in mode 3 only. In the other modes it merely repeats the state of
    // "alle".
    lauf.mitFaktor = RadioButtonAlle->isChecked();
    lauf.wert = wert;
    lauf.nurWarengruppe = pauschal && CheckBoxWarengruppe->isChecked();
    lauf.warengruppe = gruppe;
    // Must be set before the dialog closes, because formClose would otherwise reset prepared_.
    ausgefuehrt_ = true;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}
