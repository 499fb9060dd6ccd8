/*
 * Shows the current document and position read-only and lets the user enter an alteration text and
 * price for the production order. Prepare fills captions and position fields before the window
 * runs, and formShow adds the address and the order texts. The price is bound straight to the
 * order table, while the text stays in the memo until ButtonDruckenClick hands it over and posts
 * the record. Leaving without saving goes through canClose, which asks first if the order is still
 * in editing and then cancels that edit.
 */
#include "production/orders/forms/TFormAenderungWizard.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "production/orders/TDatenModulAuftrag.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::production {

namespace {

QLineEdit* wizardText(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPlainTextEdit* wizardMemo(QWidget* parent, const QString& name, bool readOnly) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(readOnly);
    // A read-only memo is taken out of the focus chain, so tabbing goes past it to the fields that
    // accept input.
    if (readOnly)
        m->setFocusPolicy(Qt::NoFocus);
    return m;
}

// Looks the field up with findField, so a column the table does not have yields an empty text just
// as an empty value does.
QString wizardField(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// Edit and Insert are the two states with pending changes; post and cancel are called on the order
// only in one of them.
bool auftragEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

TFormAenderungWizard::TFormAenderungWizard(TDatenModul& dm, TDatenModulAuftrag& auftrag,
                                           QWidget* parent)
    : ui::Form(QStringLiteral("TFormAenderungWizard"), parent), dm_(dm), auftrag_(auftrag) {
    setWindowTitle(QStringLiteral("Änderungs-Assistent"));
    setHelpCode(30500);
    // Lets formKeyDown see F2 while the focus is in one of the input fields.
    setKeyPreview(true);
    EditBelegNummer = wizardText(this, QStringLiteral("EditBelegNummer"));
    MemoAnschrift = wizardMemo(this, QStringLiteral("MemoAnschrift"), true);
    EditArtikel = wizardText(this, QStringLiteral("EditArtikel"));
    EditMenge = wizardText(this, QStringLiteral("EditMenge"));
    EditBezeichnung = wizardText(this, QStringLiteral("EditBezeichnung"));
    EditBeschriftung = wizardText(this, QStringLiteral("EditBeschriftung"));
    EditPreis = wizardText(this, QStringLiteral("EditPreis"));
    EditVolumenpunkte = wizardText(this, QStringLiteral("EditVolumenpunkte"));
    LabelBeschriftung = new QLabel(QStringLiteral("Kurzbezeichnung"), this);
    LabelPreis = new QLabel(QStringLiteral("Netto-VK"), this);
    LabelVolumenpunkte = new QLabel(
        core::switches().EditionAuftrag ? QStringLiteral("Zeitwert") : QStringLiteral("Vol.-Pkt."),
        this);
    MemoProduktion = wizardMemo(this, QStringLiteral("MemoProduktion"), true);
    MemoAenderung = wizardMemo(this, QStringLiteral("MemoAenderung"), false);
    EditAenderungPreis = new ui::DbEdit(this);
    EditAenderungPreis->setObjectName(QStringLiteral("EditAenderungPreis"));
    // The price edit works on the order record itself, so an entry here is pending in TAuftraege
    // until it is posted or cancelled. The alteration text has no such binding.
    EditAenderungPreis->setDataSource(auftrag.DSAuftraege.get());
    EditAenderungPreis->setDataField(QStringLiteral("AenderungPreis"));
    ButtonDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    ButtonDrucken->setObjectName(QStringLiteral("ButtonDrucken"));
    ButtonDrucken->setToolTip(QStringLiteral("Speichern und drucken [F2]"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Beleg-Nummer"), EditBelegNummer);
    felder->addRow(QStringLiteral("Anschrift"), MemoAnschrift);
    felder->addRow(QStringLiteral("Artikel"), EditArtikel);
    felder->addRow(QStringLiteral("Menge"), EditMenge);
    felder->addRow(QStringLiteral("Bezeichnung"), EditBezeichnung);
    felder->addRow(LabelBeschriftung, EditBeschriftung);
    felder->addRow(LabelPreis, EditPreis);
    felder->addRow(LabelVolumenpunkte, EditVolumenpunkte);
    felder->addRow(QStringLiteral("Produktionshinweis"), MemoProduktion);
    felder->addRow(QStringLiteral("Änderung"), MemoAenderung);
    felder->addRow(QStringLiteral("Preis"), EditAenderungPreis);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonDrucken);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* box = new QVBoxLayout(this);
    box->addLayout(felder);
    box->addLayout(knoepfe);

    ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this,
                       [this] { ButtonDruckenClick(); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
}

TFormAenderungWizard::~TFormAenderungWizard() = default;

// Reads the records that are current in TBelege and TBelegPositionen, so both tables must already
// stand on the wanted document and position.
void TFormAenderungWizard::Prepare() {
    db::Table& b = *dm_.TBelege;
    db::Table& p = *dm_.TBelegPositionen;
    const int gruppe = b.fieldByName(QStringLiteral("GruppeID")).asInteger();
    // The flag is compared as text and may arrive as "true" or "1"; a missing column counts as
    // off. With the flag on, group 2 or 10 gives the caption "Objekt"; group 3, or any group with
    // the flag off, gives "Kurzbezeichnung".
    const bool typPreise = wizardField(b, "AuftragsTypPreise") == QLatin1String("true") ||
                           wizardField(b, "AuftragsTypPreise") == QLatin1String("1");
    LabelBeschriftung->setText(typPreise && (gruppe == 2 || gruppe == 10)
                                   ? QStringLiteral("Objekt")
                                   : QStringLiteral("Kurzbezeichnung"));
    LabelPreis->setText(b.fieldByName(QStringLiteral("Bruttopreise")).asBoolean()
                            ? QStringLiteral("Brutto-VK")
                            : QStringLiteral("Netto-VK"));
    EditBelegNummer->setText(b.fieldByName(QStringLiteral("ID")).asString());
    EditArtikel->setText(wizardField(p, "ArtikelIDa"));
    EditMenge->setText(wizardField(p, "Menge"));
    EditBezeichnung->setText(wizardField(p, "Bezeichnung"));
    EditBeschriftung->setText(wizardField(p, "Beschriftung"));
    // Formatted with the client's number of price decimals instead of the raw field text;
    // trimmed() drops any padding around the number.
    EditPreis->setText(core::FormatAmount(p.fieldByName(QStringLiteral("EinzelPreis")).asFloat(),
                                          dm_.Mandant.NachKommaPreis)
                           .trimmed());
    EditVolumenpunkte->setText(wizardField(p, "Volumenpunkte"));
}

void TFormAenderungWizard::formShow() {
    db::Table& b = *dm_.TBelege;
    QStringList anschrift;
    // All six address lines go in, empty ones included, so the rows keep their places: with three
    // lines filled, the country still appears in the seventh row. An empty or missing country adds
    // no row.
    for (int n = 1; n <= 6; ++n)
        anschrift << b.fieldByName(QStringLiteral("Zeile%1").arg(n)).asString();
    if (const QString land = wizardField(b, "LandText"); !land.isEmpty())
        anschrift << land;
    MemoAnschrift->setPlainText(anschrift.join(u'\n'));
    MemoProduktion->setPlainText(auftrag_.GetAuftragText(1));
    // Text 3 is the alteration text. ButtonDruckenClick writes back under the same number, so the
    // two must be changed together; text 1 is only displayed.
    MemoAenderung->setPlainText(auftrag_.GetAuftragText(3));
    MemoAenderung->setFocus();
}

void TFormAenderungWizard::ButtonDruckenClick() {
    // The text is handed over before the state check, so whatever this leaves pending in the order
    // record goes out with the same post as the price.
    auftrag_.SetAuftragText(MemoAenderung->toPlainText(), 3);
    db::Table& a = *auftrag_.TAuftraege;
    if (auftragEditing(a))
        a.post();
    // Set only after post has returned. If post throws, the flag stays false, the OK result is not
    // set, and canClose still asks while the record is in editing.
    gespeichert_ = true;
    setModalResult(ui::DialogResult::Ok);
}

// Closes without a question once saved or when the order has no pending edit. Otherwise a "no"
// keeps the window open and the edit untouched, and a "yes" drops the edit.
bool TFormAenderungWizard::canClose() {
    db::Table& a = *auftrag_.TAuftraege;
    if (gespeichert_ || !auftragEditing(a))
        return true;
    if (!ui::askYesNo(QStringLiteral("Änderungs-Assistenten abbrechen?")))
        return false;
    // Ends the edit state as well, so the order table is not left with a half-entered alteration
    // after the window has gone.
    a.cancel();
    return true;
}

bool TFormAenderungWizard::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        // Clicking the button instead of calling the handler keeps F2 on the guarded path of the
        // mouse click, and a disabled button ignores the key too.
        ButtonDrucken->click();
        return true;
    }
    return false;
}

bool ZeigeAenderungWizard(TDatenModul& dm, TDatenModulAuftrag& auftrag, QWidget* parent) {
    TFormAenderungWizard form(dm, auftrag, parent);
    // Has to run before the window is shown, because formShow fills only the memos and leaves
    // captions and position fields alone.
    form.Prepare();
    return ui::runModal(form) == ui::DialogResult::Ok;
}

}  // namespace vx::production
