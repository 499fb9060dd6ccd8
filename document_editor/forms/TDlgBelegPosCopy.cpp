/*
 * Shows the current row of TBelegPosSumme in read-only fields, next to two editable fields of
 * TBelegPositionen, and reports the user's decision as a DialogResult. The constructor builds the
 * controls for both modes and hides those for delivery; SetMode(2) then swaps them in, so it
 * belongs between construction and showing. In that mode liefern checks the typed quantity and
 * keeps it in lieferMenge_ before it closes with Yes. All, No and Cancel close without touching
 * that quantity.
 */
#include "document_editor/forms/TDlgBelegPosCopy.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "document_editor/forms/DialogKnoepfe.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vx::ui::DialogResult;

namespace {

constexpr int kBelegPosCopyHelpCode = 83100;

}  // namespace

TDlgBelegPosCopy::TDlgBelegPosCopy(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegPosCopy"), parent) {
    setWindowTitle(QStringLiteral(" Beleg-Positition übernehmen ..."));
    setHelpCode(kBelegPosCopyHelpCode);
    TDatenModul* dm = DatenModul();
    // Without a data module both sources stay null and the dialog is still built, with fields
    // bound to nothing.
    vx::db::DataSource* quelle = dm ? dm->dataSource(dm->TBelegPosSumme) : nullptr;
    vx::db::DataSource* neu = dm ? dm->dataSource(dm->TBelegPositionen) : nullptr;

    auto* column = new QVBoxLayout(this);
    GroupBoxPosition = new QGroupBox(QStringLiteral(" Position "), this);
    GroupBoxPosition->setObjectName(QStringLiteral("GroupBoxPosition"));
    auto* grid = new QGridLayout(GroupBoxPosition);
    int zeile = 0;
    // Adds one label and field pair per call. zeile is captured by reference and raised only by
    // the second addWidget, so both widgets land in the same row and the next call starts one
    // below. The widgets belong to GroupBoxPosition; apart from EditID they can be found again
    // only by their object name.
    const auto feld = [&](const char* name, const char* text, const char* field,
                          vx::db::DataSource* source, bool lesen) {
        auto* e = new vx::ui::DbEdit(GroupBoxPosition);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(field));
        e->setReadOnly(lesen);
        auto* l = new QLabel(QString::fromUtf8(text), GroupBoxPosition);
        l->setBuddy(e);
        grid->addWidget(l, zeile, 0);
        grid->addWidget(e, zeile++, 1);
        return e;
    };
    EditID = feld("EditID", "Position", "ID", quelle, true);
    feld("EditArtikelIDa", "Artikel", "ArtikelIDa", quelle, true);
    feld("EditMenge", "Menge", "Menge", quelle, true);
    feld("EditMultiplikator", "X", "Multiplikator", quelle, true);
    feld("EditMengeneinheit", "ME", "MengeneinheitIDa", quelle, true);
    // Bound to neu and writable, like the purchase price below, so typing here changes the record
    // in TBelegPositionen and leaves the source position alone.
    feld("EditFremdArtikelIDa", "Fremd-Artikell-Nummer", "FremdArtikelIDa", neu, false);
    auto* bezeichnung = new vx::ui::DbMemo(GroupBoxPosition);
    bezeichnung->setObjectName(QStringLiteral("MemoBezeichnung"));
    bezeichnung->setDataSource(quelle);
    bezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    bezeichnung->setReadOnly(true);
    // Spans both columns because it has no label, and uses up a row of its own so that the
    // following fields continue below it.
    grid->addWidget(bezeichnung, zeile++, 0, 1, 2);
    feld("EditEinkaufspreis", "Netto EK", "Einkaufspreis", neu, false);
    feld("EditRabatt", "Rabatt %", "Rabatt", quelle, true);
    feld("EditEinzelPreis", "Einzelpreis", "EinzelPreis", quelle, true);
    feld("EditGesamtPreis", "Gesamtpreis", "GesamtPreis", quelle, true);
    column->addWidget(GroupBoxPosition);

    GroupBoxLieferung = new QGroupBox(QStringLiteral(" Lieferung "), this);
    GroupBoxLieferung->setObjectName(QStringLiteral("GroupBoxLieferung"));
    auto* lieferung = new QGridLayout(GroupBoxLieferung);
    EditGeliefert = new vx::ui::DbEdit(GroupBoxLieferung);
    EditGeliefert->setObjectName(QStringLiteral("EditGeliefert"));
    EditGeliefert->setDataSource(quelle);
    EditGeliefert->setDataField(QStringLiteral("Geliefert"));
    EditGeliefert->setReadOnly(true);
    // A plain line edit without data binding: its text reaches nothing until liefern parses it.
    EditLiefern = new QLineEdit(GroupBoxLieferung);
    EditLiefern->setObjectName(QStringLiteral("EditLiefern"));
    lieferung->addWidget(new QLabel(QStringLiteral("bisher geliefert"), GroupBoxLieferung), 0, 0);
    lieferung->addWidget(EditGeliefert, 0, 1);
    lieferung->addWidget(new QLabel(QStringLiteral("liefern"), GroupBoxLieferung), 1, 0);
    lieferung->addWidget(EditLiefern, 1, 1);
    GroupBoxLieferung->hide();
    column->addWidget(GroupBoxLieferung);

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char* name, const char* text) {
        return vx::beleg::knopfInZeile(this, knoepfe, name, text);
    };
    // "Liefern" and "Nächste" stand where Yes and No stand.
    ButtonYes = knopf("ButtonYes", "&Ja");
    ButtonLiefern = knopf("ButtonLiefern", "Liefern");
    ButtonNo = knopf("ButtonNo", "&Nein");
    ButtonNaechste = knopf("ButtonNaechste", "&Nächste");
    ButtonAlle = knopf("ButtonAlle", "&Alle");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    ButtonLiefern->hide();
    ButtonNaechste->hide();
    ButtonYes->setDefault(true);
    column->addLayout(knoepfe);

    connect(ButtonYes, &QPushButton::clicked, this, [this] { setModalResult(DialogResult::Yes); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { setModalResult(DialogResult::No); });
    // Gives the same result as ButtonNo, so a skipped position looks alike to the caller in both
    // modes.
    connect(ButtonNaechste, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::No); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::Cancel); });
    connect(ButtonAlle, &QPushButton::clicked, this, &TDlgBelegPosCopy::alle);
    connect(ButtonLiefern, &QPushButton::clicked, this, &TDlgBelegPosCopy::liefern);
}

// Works in one direction and once: values other than 2 are ignored, and a repeated call with 2
// returns early, because it would otherwise enlarge the window a second time.
void TDlgBelegPosCopy::SetMode(int modus) {
    if (modus != 2 || modus_ == 2)
        return;
    modus_ = 2;
    setWindowTitle(QStringLiteral("Liefermenge festlegen ..."));
    ButtonYes->hide();
    ButtonYes->setDefault(false);
    ButtonNo->hide();
    ButtonAlle->setText(QStringLiteral("Alles"));
    ButtonAlle->setToolTip(
        QStringLiteral("Gesamten offenen Rest dieser und der folgenden Positionen liefern"));
    ButtonLiefern->show();
    // The default moves along with the swap, so Enter triggers the delivery instead of the button
    // that has just been hidden.
    ButtonLiefern->setDefault(true);
    ButtonNaechste->show();
    GroupBoxLieferung->show();
    // Makes room for the delivery box, less the height of one button. With a size hint of 80 and a
    // button height of 25 the window grows by 55 pixels.
    resize(width(), height() + GroupBoxLieferung->sizeHint().height() - ButtonYes->height());
}

void TDlgBelegPosCopy::formShow() {
    if (modus_ == 2) {
        EditLiefern->setFocus();
        // With the old text selected, the first key typed replaces it.
        EditLiefern->selectAll();
    } else {
        EditID->setFocus();
    }
}

// Parses, rounds, checks the minimum and then compares with the open rest. Each refusal returns
// without a result, so the dialog stays open with the cursor in the field. lieferMenge_ is set
// before the last two checks, so LieferMenge() counts only after the dialog ended with Yes.
void TDlgBelegPosCopy::liefern() {
    EditLiefern->setFocus();
    bool zahl = false;
    const double eingabe = vx::core::DottedTextToFloat(EditLiefern->text().trimmed(), &zahl);
    if (!zahl) {
        vx::ui::showError(QStringLiteral("Ungültiger Wert für Liefermenge!"));
        return;
    }
    TDatenModul* dm = DatenModul();
    // Rounding comes before the minimum check, so an entry that rounds to zero is refused as too
    // small. Negative entries fail the same check.
    lieferMenge_ = vx::core::RundeWert(dm ? dm->Mandant.NachKommaMenge : 2, eingabe);
    if (lieferMenge_ < 0.001) {
        vx::ui::showError(QStringLiteral("Menge zu gering!"));
        return;
    }
    // Stays 0 when there is no current source row; any accepted quantity then counts as more than
    // the rest and brings up the question.
    double rest = 0;
    if (vx::db::Table* t = dm ? dm->TBelegPosSumme : nullptr; t && t->isOpen() && !t->eof())
        rest = t->fieldByName(QStringLiteral("Menge")).asFloat() -
               t->fieldByName(QStringLiteral("Geliefert")).asFloat();
    vx::ui::MessageRequest r;
    r.kind = vx::ui::MessageKind::Warning;
    r.text = QStringLiteral(
        "Sind Sie sicher, dass Sie mehr als den Rest der Reservierung "
        "liefern möchten?");
    r.buttons = {DialogResult::Yes, DialogResult::No};
    // The 0.0009 absorbs floating point noise. With Menge 10 and Geliefert 4 the rest is 6:
    // entering 6 passes, since 6.0009 > 6, while 6.01 asks first. The order of the two conditions
    // matters, as the message appears only when the first one fails.
    if (rest + 0.0009 > lieferMenge_ || vx::ui::dialogs().message(r) == DialogResult::Yes)
        setModalResult(DialogResult::Yes);
}

// Asks for confirmation in delivery mode only, since All there covers the following positions too;
// in mode 1 it closes at once.
void TDlgBelegPosCopy::alle() {
    if (modus_ == 2 && !vx::ui::askYesNo(QStringLiteral(
                           "Gesamten offenen Rest dieser und der folgenden Positionen liefern?")))
        return;
    setModalResult(DialogResult::All);
}

// F2 without modifiers presses the confirming button of the current mode. Going through click()
// keeps the key on the same path as the mouse, including the checks in liefern.
bool TDlgBelegPosCopy::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    (modus_ == 2 ? ButtonLiefern : ButtonYes)->click();
    return true;
}

void TDlgBelegPosCopy::reject() {
    // Escape skips this position; only "Abbrechen" stops.
    done(int(DialogResult::No));
}
