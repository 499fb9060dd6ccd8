/*
 * Collects the recipient, the form and the attachments for sending a document by fax (channel 1),
 * PDF export (2) or automatic mail (3). FaxPdfFenster keeps one dialog, fills it with
 * SetAusgabeArt before each showing and reads antwort() after OK. The form comes either from a
 * list or from a read-only field, and formular() hides that difference from the rest. Changes to
 * the form or the recipient refresh the help button and the explanation at once.
 * ButtonDruckenClick checks the entries before it lets the dialog end with OK.
 */
#include "document_editor/forms/TDlgFaxPdf.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/search/forms/TDlgHilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Reads the settings for one channel. Just channel 1 takes the fax values, so automatic mail
// shares those of the PDF export. Without a settings module the result keeps its default values.
vx::beleg::FaxPdfEinstellungen einstellungen(int kanal) {
    vx::beleg::FaxPdfEinstellungen e;
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return e;
    const auto& b = ini->Belege;
    const bool fax = kanal == 1;
    e.agb = fax ? b.FaxAGB : b.PdfAGB;
    e.agbText = fax ? b.FaxAGBText : b.PdfAGBText;
    e.dateiBeleg = fax ? b.FaxDateiBeleg : b.PdfDateiBeleg;
    e.auswahl = fax ? std::array<int, 3>{b.Auswahl1Fax, b.Auswahl2Fax, b.Auswahl3Fax}
                    : std::array<int, 3>{b.Auswahl1Pdf, b.Auswahl2Pdf, b.Auswahl3Pdf};
    // The labels are common to both kinds; what differs per channel is the auswahl value.
    e.auswahlText = {b.Auswahl1Text, b.Auswahl2Text, b.Auswahl3Text};
    return e;
}

}  // namespace

TDlgFaxPdf::TDlgFaxPdf(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgFaxPdf"), parent) {
    setWindowTitle(u' ' + QApplication::applicationName());
    auto* column = new QVBoxLayout(this);
    PanelHeadline = new QLabel(QStringLiteral("Fax / PDF"), this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    QFont gross = PanelHeadline->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    PanelHeadline->setFont(gross);
    PanelHeadline->setAlignment(Qt::AlignCenter);
    column->addWidget(PanelHeadline);
    LabelHelp = new QLabel(this);
    LabelHelp->setObjectName(QStringLiteral("LabelHelp"));
    LabelHelp->setWordWrap(true);
    LabelHelp->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    column->addWidget(LabelHelp);

    auto* g = new QGridLayout;
    // The address, contact and form fields are for display; of the fields made here, only the
    // recipient can be edited.
    const auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    EditAdresse = edit("EditAdresse", true);
    EditAns = edit("EditAns", true);
    g->addWidget(new QLabel(QStringLiteral("Adresse"), this), 0, 0);
    g->addWidget(EditAdresse, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Ansprechpartner"), this), 1, 0);
    g->addWidget(EditAns, 1, 1, 1, 2);
    ButtonFormular = new QPushButton(QStringLiteral("Formular"), this);
    ButtonFormular->setObjectName(QStringLiteral("ButtonFormular"));
    ComboBoxFormular = new QComboBox(this);
    ComboBoxFormular->setObjectName(QStringLiteral("ComboBoxFormular"));
    ComboBoxFormular->setMaxVisibleItems(15);
    EditFormular = edit("EditFormular", true);
    ButtonHelp = new QPushButton(QStringLiteral("?"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setToolTip(QStringLiteral("Hilfe zum Formular anzeigen"));
    auto* formRow = new QHBoxLayout;
    // The list and the read-only field share this place in the row; SetAusgabeArt shows one of
    // them and hides the other.
    formRow->addWidget(ComboBoxFormular, 1);
    formRow->addWidget(EditFormular, 1);
    formRow->addWidget(ButtonHelp);
    g->addWidget(ButtonFormular, 2, 0);
    g->addLayout(formRow, 2, 1, 1, 2);
    LabelFaxPdf = new QLabel(QStringLiteral("Faxnummer"), this);
    LabelFaxPdf->setObjectName(QStringLiteral("LabelFaxPdf"));
    EditFaxPdf = edit("EditFaxPdf", false);
    g->addWidget(LabelFaxPdf, 3, 0);
    g->addWidget(EditFaxPdf, 3, 1, 1, 2);
    column->addLayout(g);

    const auto box = [this](const char* name, const QString& text) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    CheckBoxAGB = box("CheckBoxAGB", QStringLiteral("AGBs mitschicken"));
    column->addWidget(CheckBoxAGB);
    // The channel passed here does not affect the labels, which are the same for fax and PDF. They
    // are set once, whereas SetAusgabeArt decides afresh which boxes are visible and ticked.
    const vx::beleg::FaxPdfEinstellungen e = einstellungen(2);
    CheckBox1 = box("CheckBox1", e.auswahlText[0]);
    CheckBox2 = box("CheckBox2", e.auswahlText[1]);
    CheckBox3 = box("CheckBox3", e.auswahlText[2]);
    for (QCheckBox* b : {CheckBox1, CheckBox2, CheckBox3})
        column->addWidget(b);
    // A third option configured for neither fax nor PDF takes no row of the dialog.
    if (e.auswahlText[2].isEmpty() || (einstellungen(1).auswahl[2] < 0 && e.auswahl[2] < 0))
        CheckBox3->hide();
    auto* export_ = new QHBoxLayout;
    StaticTextExport = new QLabel(QStringLiteral("Export Datei-Ablage"), this);
    StaticTextExport->setObjectName(QStringLiteral("StaticTextExport"));
    CheckBoxFileLinkBel = box("CheckBoxFileLinkBel", QStringLiteral("Beleg"));
    CheckBoxFileLinkBel->setToolTip(
        QStringLiteral("Exportiert alle zum Beleg hinterlegten Dateien"));
    CheckBoxFileLinkArt = box("CheckBoxFileLinkArt", QStringLiteral("Positions-Artikel"));
    CheckBoxFileLinkArt->setToolTip(
        QStringLiteral("Exportiert alle zu Artikeln der Positionen hinterlegten Dateien"));
    export_->addWidget(StaticTextExport);
    export_->addWidget(CheckBoxFileLinkBel);
    export_->addWidget(CheckBoxFileLinkArt);
    export_->addStretch();
    column->addLayout(export_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonDrucken = new QPushButton(QStringLiteral("Fax-Druck"), this);
    ButtonDrucken->setObjectName(QStringLiteral("ButtonDrucken"));
    ButtonDrucken->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonDrucken);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);
    // The height is taken after the third option may have been hidden, so its row does not count
    // towards it.
    resize(520, sizeHint().height());

    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this,
                           [this] { ButtonDruckenClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(ButtonFormular, &QPushButton::clicked, this,
                           [this] { ButtonFormularClick(); });
    vx::ui::connectGuarded(ComboBoxFormular, &QComboBox::currentTextChanged, this,
                           [this] { hilfeKnopf(); });
    vx::ui::connectGuarded(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    vx::ui::connectGuarded(EditFaxPdf, &QLineEdit::textChanged, this, [this] { hilfeZeigen(); });
}

void TDlgFaxPdf::SetAusgabeArt(const vx::beleg::FaxPdfAnfrage& a, const QStringList& formulare) {
    anfrage_ = a;
    // A channel outside the range is pulled to the nearest valid one, 0 to 1 and 7 to 3, so that
    // kTitel[kanal - 1] stays within its three entries.
    const int kanal = qBound(1, a.kanal, 3);
    if (kanal != kanal_) {
        static const char* const kTitel[] = {"Fax-Druck", "PDF-Export", "Auto-Mail"};
        PanelHeadline->setText(QString::fromLatin1(kTitel[kanal - 1]));
        ButtonDrucken->setText(QString::fromLatin1(kTitel[kanal - 1]));
        LabelHelp->clear();
    }
    kanal_ = kanal;
    LabelFaxPdf->setText(kanal == 1 ? QStringLiteral("Faxnummer")
                                    : QStringLiteral("eMail-Adresse"));
    EditAdresse->setText(a.adresseText);
    EditAns->setText(a.ansprechpartner);
    // The limit has to be set before the recipient is filled in below, because QLineEdit cuts a
    // longer text to the limit in force: a fax number of 30 characters keeps its first 25.
    EditFaxPdf->setMaxLength(kanal == 1 ? 25 : 50);

    // The file export belongs to the PDF channel; for fax and mail its boxes are hidden and
    // unticked, whatever the request says.
    const bool ablage = kanal == 2 && a.dateiAblage;
    StaticTextExport->setVisible(ablage);
    CheckBoxFileLinkBel->setVisible(ablage);
    CheckBoxFileLinkArt->setVisible(ablage);
    // The settings are read again on each call, so a changed default takes effect at the next
    // showing although the dialog is kept.
    const vx::beleg::FaxPdfOptionen o = vx::beleg::FaxPdfOptionenFuer(kanal, einstellungen(kanal));
    CheckBoxAGB->setVisible(o.agb.sichtbar);
    CheckBoxAGB->setText(o.agb.text);
    CheckBoxAGB->setChecked(o.agb.angehakt);
    QCheckBox* const optionen[] = {CheckBox1, CheckBox2, CheckBox3};
    for (size_t i = 0; i < 3; ++i) {
        optionen[i]->setVisible(o.auswahl[i].sichtbar);
        optionen[i]->setChecked(o.auswahl[i].angehakt);
    }
    CheckBoxFileLinkBel->setChecked(ablage && o.dateiBeleg.angehakt &&
                                    CheckBoxFileLinkBel->isEnabled());
    CheckBoxFileLinkArt->setChecked(false);

    ComboBoxFormular->clear();
    ComboBoxFormular->addItems(formulare);
    // A requested form that is not in the list is appended, since setCurrentText on a list that
    // cannot be edited ignores a text it does not find.
    if (!a.formular.isEmpty() && ComboBoxFormular->findText(a.formular) < 0)
        ComboBoxFormular->addItem(a.formular);
    ComboBoxFormular->setCurrentText(a.formular);
    // Exactly one of the list and the read-only field is left shown, and formular() uses this to
    // decide which of them to read.
    ComboBoxFormular->setVisible(a.formularWahl);
    ButtonFormular->setEnabled(a.formularWahl);
    EditFormular->setText(a.formular);
    EditFormular->setVisible(!a.formularWahl);
    // Filling the list already triggered this through currentTextChanged, but before the
    // visibility and EditFormular were set, so the state has to be worked out once more.
    hilfeKnopf();
    // Set last: its change handler writes the explanation.
    EditFaxPdf->setText(a.empfaenger);
    // textChanged is not emitted when the recipient stays the same, for example empty before and
    // after. The explicit call makes the explanation fit the new request in that case too.
    hilfeZeigen();
}

namespace {

// The help text of the client's form `key`; nothing when there is no such form.
std::optional<QString> formularHilfe(const QString& key) {
    TDatenModul* dm = DatenModul();
    if (key.isEmpty() || !dm || !dm->TFormulare || !dm->TFormulare->isOpen())
        return std::nullopt;
    // The key is requested along with the help text to tell two cases apart: no key means no such
    // form, while a form without help text yields an empty string. A result with a value therefore
    // means that the form exists, which ButtonDruckenClick relies on.
    const QVariantList found =
        dm->TFormulare->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("IDa;Hilfe"));
    if (found.isEmpty() || found.value(0).isNull())
        return std::nullopt;
    return found.value(1).toString();
}

}  // namespace

// The button is enabled for an existing form even if its help text is empty.
void TDlgFaxPdf::hilfeKnopf() {
    ButtonHelp->setEnabled(formularHilfe(formular()).has_value());
}

void TDlgFaxPdf::ButtonHelpClick() {
    // Looked up again at the click, because the table can have changed since the button was
    // enabled. If the form is gone, the button is disabled after the message.
    const std::optional<QString> text = formularHilfe(formular());
    if (!text) {
        vx::ui::showError(QStringLiteral("Formular \"") + formular() +
                          QStringLiteral("\" nicht gefunden!"));
        ButtonHelp->setEnabled(false);
        return;
    }
    ShowHilfe(*text, this);
}

// A recipient made up of spaces counts as empty for the explanation.
void TDlgFaxPdf::hilfeZeigen() {
    LabelHelp->setText(
        vx::beleg::FaxPdfHilfeText(anfrage_, EditFaxPdf->text().trimmed().isEmpty()));
}

void TDlgFaxPdf::formShow() {
    // The help topic follows the channel, for example 84800 + 2 = 84802 for the PDF export, so
    // SetAusgabeArt has to run before the showing.
    setHelpCode(84800 + kanal_);
    EditFaxPdf->setFocus();
}

// isHidden reports whether the list itself was hidden, regardless of the dialog. The result is
// therefore also right after the dialog has closed, when antwort() asks for it.
QString TDlgFaxPdf::formular() const {
    return ComboBoxFormular->isHidden() ? EditFormular->text() : ComboBoxFormular->currentText();
}

// Ends the dialog with OK once the entries pass. A form must be chosen on every channel, while the
// recipient is checked for automatic mail alone. Each refusal returns without a result, so the
// dialog stays open with its entries.
void TDlgFaxPdf::ButtonDruckenClick() {
    if (formular().isEmpty()) {
        vx::ui::showError(QStringLiteral("Wählen Sie in Formular aus!"));
        ComboBoxFormular->setFocus();
        return;
    }
    // Automatic mail needs an address containing "@" and a confirmation by the user; answering no
    // leads back to the dialog.
    if (kanal_ == 3) {
        const QString adresse = EditFaxPdf->text().trimmed();
        if (!adresse.contains(u'@')) {
            vx::ui::showError(
                QStringLiteral("Zum direkten Mailversand müssen Sie eine eMail-Adresse angeben!"));
            EditFaxPdf->setFocus();
            return;
        }
        if (!vx::ui::askYesNo(QStringLiteral("Automatische eMail an die Adresse \"") + adresse +
                              QStringLiteral("\" senden?")))
            return;
    }
    // A form that is gone by now is reported; the output then tells its own failure.
    if (const TDatenModul* dm = DatenModul();
        dm && dm->TFormulare && dm->TFormulare->isOpen() && !formularHilfe(formular()))
        vx::core::ReportError(
            QStringLiteral("DlgFaxPdf"), QStringLiteral("LocateOnClose"),
            QStringLiteral("Formular \"") + formular() + QStringLiteral("\" nicht gefunden"));
    // This is also reached after a missing form was reported. With the form table closed nothing
    // is reported, as a failed lookup would then say nothing about the form.
    setModalResult(vx::ui::DialogResult::Ok);
}

// ButtonFormular is enabled just when the request allows a choice of form, which is also when the
// list opened here is visible.
void TDlgFaxPdf::ButtonFormularClick() {
    // The right is checked here, not only by the enabled state.
    if (!vx::core::BenutzerRechte().DruckdatenBearbeiten) {
        vx::ui::showError(QStringLiteral("Ihnen fehlen die nötigen Rechte."));
        return;
    }
    ComboBoxFormular->setFocus();
    ComboBoxFormular->showPopup();
}

vx::beleg::FaxPdfAntwort TDlgFaxPdf::antwort() const {
    vx::beleg::FaxPdfAntwort a;
    a.empfaenger = EditFaxPdf->text();
    a.formular = formular();
    // isVisibleTo(this) asks whether the box would show if the dialog did. isVisible would be
    // false for all boxes here, since the answer is read after the dialog has closed. A box hidden
    // for this channel counts as not chosen even if it is ticked.
    a.beleg = CheckBoxFileLinkBel->isVisibleTo(this) && CheckBoxFileLinkBel->isChecked();
    a.artikel = CheckBoxFileLinkArt->isVisibleTo(this) && CheckBoxFileLinkArt->isChecked();
    a.agb = CheckBoxAGB->isVisibleTo(this) && CheckBoxAGB->isChecked();
    const QCheckBox* const optionen[] = {CheckBox1, CheckBox2, CheckBox3};
    for (size_t i = 0; i < 3; ++i)
        a.auswahl[i] = optionen[i]->isVisibleTo(this) && optionen[i]->isChecked();
    return a;
}

bool TDlgFaxPdf::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F2) {
        ButtonDrucken->click();
        return true;
    }
    // F1 opens the help of the chosen form; while the button is disabled the key stays unhandled
    // here.
    if (event.key() == Qt::Key_F1 && ButtonHelp->isEnabled()) {
        ButtonHelp->click();
        return true;
    }
    return false;
}

FaxPdfFenster::~FaxPdfFenster() {
    delete dlg_;
}

// Returns the user's answer, or nothing if the dialog ended other than with OK. The dialog is
// created at the first call and kept until the destructor deletes it, so SetAusgabeArt has to
// replace the previous request's values before each showing.
std::optional<vx::beleg::FaxPdfAntwort> FaxPdfFenster::zeigen(const vx::beleg::FaxPdfAnfrage& a) {
    if (!dlg_)
        dlg_ = new TDlgFaxPdf;
    // Without a supplier of forms the list starts empty, and SetAusgabeArt still adds the form
    // named in the request.
    dlg_->SetAusgabeArt(a, formulare_ ? formulare_(a.formularTyp) : QStringList());
    if (vx::ui::runModal(*dlg_) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return dlg_->antwort();
}
