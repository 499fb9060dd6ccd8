/*
 * Collects the criteria of a document search and hands them over in two places:
 * applyGeneralSearch() checks them and fills the shared generalSearch(), while the address number
 * and the chosen document parts are read from the dialog itself. Two callbacks supply what the
 * dialog can't know, the address behind a match code and what the document list shows. One
 * instance serves the whole run, so input stays from one opening to the next unless formShow()
 * resets it.
 */
#include "shell/search/forms/TDlgGeneralSuche.h"
#include "platform/ui/OkCancelButtons.h"

#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QCheckBox* box(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

TDlgGeneralSuche::TDlgGeneralSuche(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgGeneralSuche"), parent) {
    setWindowTitle(QStringLiteral(" General-Suche"));
    setHelpCode(85400);
    setKeyPreview(true);

    text1_ = edit(this, "EditSuchtext1");
    und_ = new QComboBox(this);
    und_->setObjectName(QStringLiteral("ComboBoxUnd"));
    und_->addItems({QStringLiteral("und"), QStringLiteral("oder")});
    und_->setCurrentIndex(0);
    text2_ = edit(this, "EditSuchtext2");
    datum_ = edit(this, "EditDatum");
    // The filter lets the dialog react when the date or match code field loses the focus.
    datum_->installEventFilter(this);
    grossKlein_ = box(this, "CheckBoxGrossKlein", QStringLiteral("Groß-/Kleinschreibung"));
    auto* matchButton = new QPushButton(QStringLiteral("Matchcode"), this);
    matchButton->setObjectName(QStringLiteral("ButtonMatchCode"));
    vx::ui::connectGuarded(matchButton, &QPushButton::clicked, this,
                           [this] { resolveMatchCode(); });
    matchCode_ = edit(this, "EditMatchCode");
    matchCode_->installEventFilter(this);
    adresseId_ = edit(this, "EditAdresseID");
    // Filled by resolveMatchCode() alone, so the number shown agrees with SearchAdresseID.
    adresseId_->setReadOnly(true);

    parts_ = new QGroupBox(QStringLiteral(" Durchsuchen ... "), this);
    adresse_ = box(parts_, "CheckBoxAdresse", QStringLiteral("Belegadresse"));
    betreff_ = box(parts_, "CheckBoxBetreff", QStringLiteral("Betreff / Ausführung"));
    text_ = box(parts_, "CheckBoxText", QStringLiteral("freien Kopf- und Fußtext"));
    betrag_ = box(parts_, "CheckBoxBetrag", QStringLiteral("Beleg-Beträge"));
    artikel_ = box(parts_, "CheckBoxArtikelIDa", QStringLiteral("Artikelnummer"));
    position_ = box(parts_, "CheckBoxPosition", QStringLiteral("Beleg-Positionstext"));
    einzelpreis_ = box(parts_, "CheckBoxEinzelpreis", QStringLiteral("Einzelpreis Belegposition"));
    auto* partsLayout = new QGridLayout(parts_);
    int i = 0;
    for (QCheckBox* b : {adresse_, betreff_, text_, betrag_, artikel_, position_, einzelpreis_}) {
        // Fills columns of four from the top: the fourth box (i = 3) goes to row 3, column 0, the
        // fifth (i = 4) to row 0, column 1.
        partsLayout->addWidget(b, i % 4, i / 4);
        ++i;
    }

    auto* direction = new QGroupBox(QStringLiteral(" Suchrichtung "), this);
    direction->setObjectName(QStringLiteral("RadioGroupSuchrichtung"));
    // Both buttons have the group box as parent, which makes them exclude each other.
    newest_ = new QRadioButton(QStringLiteral("von Neu nach Alt"), direction);
    oldest_ = new QRadioButton(QStringLiteral("von Alt nach Neu"), direction);
    newest_->setChecked(true);
    auto* dirLayout = new QVBoxLayout(direction);
    dirLayout->addWidget(newest_);
    dirLayout->addWidget(oldest_);

    // Has no text yet, because the wording depends on the list and is set in formShow().
    offen_ = box(this, "CheckBoxOffen", QString());

    const vx::ui::OkCancelButtons okCancel = vx::ui::okCancelButtons(
        this, QStringLiteral("Suchen"), QStringLiteral("ButtonSuchen"), this);
    QPushButton* suchen = okCancel.ok;
    QPushButton* abbrechen = okCancel.cancel;
    vx::ui::connectGuarded(suchen, &QPushButton::clicked, this, [this] { search(); });

    auto* form = new QFormLayout;
    auto* texts = new QHBoxLayout;
    texts->addWidget(text1_);
    texts->addWidget(und_);
    texts->addWidget(text2_);
    form->addRow(QStringLiteral("Suchtext"), texts);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(datum_);
    dateRow->addWidget(grossKlein_);
    form->addRow(QStringLiteral("Startdatum"), dateRow);
    auto* matchRow = new QHBoxLayout;
    matchRow->addWidget(matchButton);
    matchRow->addWidget(matchCode_);
    matchRow->addWidget(new QLabel(QStringLiteral("Adress-Nr."), this));
    matchRow->addWidget(adresseId_);
    form->addRow(matchRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(offen_);
    buttons->addStretch();
    buttons->addWidget(suchen);
    buttons->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* groups = new QHBoxLayout;
    groups->addWidget(parts_, 1);
    groups->addWidget(direction);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

// Like the six methods after it, reads the box directly. The answer stays valid after the dialog
// closes, until the user changes the boxes at a later opening.
bool TDlgGeneralSuche::searchAdresse() const {
    return adresse_->isChecked();
}
bool TDlgGeneralSuche::searchBetreff() const {
    return betreff_->isChecked();
}
bool TDlgGeneralSuche::searchText() const {
    return text_->isChecked();
}
bool TDlgGeneralSuche::searchBetrag() const {
    return betrag_->isChecked();
}
bool TDlgGeneralSuche::searchArtikelIDa() const {
    return artikel_->isChecked();
}
bool TDlgGeneralSuche::searchPosition() const {
    return position_->isChecked();
}
bool TDlgGeneralSuche::searchEinzelpreis() const {
    return einzelpreis_->isChecked();
}

void TDlgGeneralSuche::formShow() {
    // An address from an earlier search must not narrow the next one, so the number and its
    // display are cleared together. The search texts and the date are kept.
    SearchAdresseID = 0;
    adresseId_->clear();
    // Asked at each opening, as the list may show something else by then. Without a callback the
    // list counts as showing everything.
    const DocumentListShows shows = listShows_ ? listShows_() : DocumentListShows::All;
    offen_->setVisible(shows != DocumentListShows::All);
    if (shows != DocumentListShows::All) {
        // Ticked afresh each time the box is offered, whatever was chosen before. When the list
        // shows all documents the box is hidden and keeps its old tick, which is why search()
        // passes visibility and tick separately.
        offen_->setChecked(true);
        offen_->setText(shows == DocumentListShows::Open ? QStringLiteral("nur offene Belege")
                                                         : QStringLiteral("nur RA-Belege"));
    }
    text1_->setFocus();
}

void TDlgGeneralSuche::normaliseDate() {
    // Input that can't be completed to a date empties the field.
    const auto date = vx::shell::completeStartDate(datum_->text());
    datum_->setText(date ? vx::shell::startDateText(*date) : QString());
}

bool TDlgGeneralSuche::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the date completes it, and leaving a filled match code looks it up. An empty match
    // code is skipped, because a lookup would overwrite the address already found.
    if (event->type() == QEvent::FocusOut) {
        if (watched == datum_)
            normaliseDate();
        else if (watched == matchCode_ && !matchCode_->text().isEmpty())
            resolveMatchCode();
    }
    // The event is passed on in either case, so the field still handles its own loss of focus.
    return vx::ui::Form::eventFilter(watched, event);
}

bool TDlgGeneralSuche::formKeyDown(QKeyEvent& event) {
    // Tested before the modifiers, since a plus sign needs Shift on some keyboard layouts. In the
    // date field both signs step the date and are reported as handled, not typed.
    if (focusWidget() == datum_ &&
        (event.text() == QLatin1String("+") || event.text() == QLatin1String("-"))) {
        const int step = event.text() == QLatin1String("+") ? 1 : -1;
        datum_->setText(vx::shell::startDateText(vx::shell::stepStartDate(datum_->text(), step)));
        return true;
    }
    // Keys of the number pad carry KeypadModifier, so without this exception its Enter key
    // wouldn't start the search.
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return false;
    if (event.key() == Qt::Key_F5 && focusWidget() == matchCode_) {
        resolveMatchCode();
        return true;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        search();
        return true;
    }
    return false;
}

// Looks up the typed code and keeps the result as both number and text. With no resolver
// installed, or no match, SearchAdresseID becomes 0 and the display is emptied.
void TDlgGeneralSuche::resolveMatchCode() {
    const std::optional<int> id =
        resolveMatchCode_ ? resolveMatchCode_(matchCode_->text()) : std::nullopt;
    SearchAdresseID = id.value_or(0);
    adresseId_->setText(id ? QString::number(*id) : QString());
    // Emptying the field marks the code as done: neither the loss of focus nor search() will then
    // look it up a second time.
    matchCode_->clear();
}

void TDlgGeneralSuche::search() {
    // Enter starts the search without moving the focus, so a code just typed hasn't been looked up
    // yet.
    if (!matchCode_->text().isEmpty())
        resolveMatchCode();
    vx::shell::GeneralSearchInput in;
    in.text1 = text1_->text();
    in.text2 = text2_->text();
    // Index 0 is the entry "und", so the order of the two combo entries matters here.
    in.und = und_->currentIndex() == 0;
    // Passed as typed, because after Enter the field still has the focus and normaliseDate() may
    // not have run.
    in.dateText = datum_->text();
    in.caseMatters = grossKlein_->isChecked();
    in.anyPartChosen = searchAdresse() || searchBetreff() || searchText() || searchBetrag() ||
                       searchArtikelIDa() || searchPosition() || searchEinzelpreis();
    // Both parts look for a sum of money, so either one marks the search as one for amounts.
    in.amountSearch = searchBetrag() || searchEinzelpreis();
    in.onlyOpenShown = !offen_->isHidden();
    in.onlyOpenChecked = offen_->isChecked();
    in.newestFirst = newest_->isChecked();
    // Any stop leaves the dialog open, as only None sets a modal result; the focus moves to the
    // input that has to be corrected.
    switch (vx::shell::applyGeneralSearch(in, vx::shell::generalSearch())) {
        case vx::shell::GeneralSearchStop::Date:
            datum_->setFocus();
            return;
        case vx::shell::GeneralSearchStop::Text:
            text1_->setFocus();
            return;
        case vx::shell::GeneralSearchStop::Parts:
            // If one of the part boxes already has the focus it stays there; otherwise it goes to
            // the first box.
            if (!parts_->isAncestorOf(focusWidget()))
                adresse_->setFocus();
            return;
        case vx::shell::GeneralSearchStop::Amount:
            return;
        case vx::shell::GeneralSearchStop::None:
            setModalResult(vx::ui::DialogResult::Ok);
            return;
    }
}

TDlgGeneralSuche& DlgGeneralSuche() {
    // Turns null by itself when the dialog is deleted, so a later call builds a new one instead of
    // returning a dead object.
    static QPointer<TDlgGeneralSuche> dialog;
    if (!dialog) {
        dialog = new TDlgGeneralSuche;
        // A widget must be gone before the application object is, and this dialog has no parent to
        // delete it. Deleting a null pointer does nothing, so an earlier deletion does no harm.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete dialog.data(); });
    }
    return *dialog;
}
