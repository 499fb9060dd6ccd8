#include "document_editor/forms/TDlgFaxPdf.h"

#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgFaxPdf::TDlgFaxPdf(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgFaxPdf"), parent) {
    auto* column = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LabelAdresse = label("LabelAdresse");
    LabelAnsprechpartner = label("LabelAnsprechpartner");
    LabelHerkunft = label("LabelHerkunft");
    LabelFormular = label("LabelFormular");
    EditEmpfaenger = new QLineEdit(this);
    EditEmpfaenger->setObjectName(QStringLiteral("EditEmpfaenger"));
    ComboBoxFormular = new QComboBox(this);
    ComboBoxFormular->setObjectName(QStringLiteral("ComboBoxFormular"));
    felder->addRow(QStringLiteral("Adresse"), LabelAdresse);
    felder->addRow(QStringLiteral("Ansprechpartner"), LabelAnsprechpartner);
    felder->addRow(QStringLiteral("Empfänger"), EditEmpfaenger);
    felder->addRow(QString(), LabelHerkunft);
    felder->addRow(QStringLiteral("Formular"), ComboBoxFormular);
    felder->addRow(QString(), LabelFormular);
    column->addLayout(felder);
    const auto box = [this](const char* name, const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    CheckBoxBeleg = box("CheckBoxBeleg", "Beleg");
    CheckBoxArtikel = box("CheckBoxArtikel", "Positions-Artikel");
    CheckBoxAGB = box("CheckBoxAGB", "AGBs mitschicken");
    for (QCheckBox* b : {CheckBoxBeleg, CheckBoxArtikel, CheckBoxAGB})
        column->addWidget(b);
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(this);
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    column->addLayout(vx::ui::buttonRow(buttons));
    connect(ButtonOK, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
}

void TDlgFaxPdf::SetAusgabeArt(const vx::beleg::FaxPdfAnfrage& a, const QStringList& formulare) {
    setWindowTitle(a.kanal == 1   ? QStringLiteral(" Fax senden ...")
                   : a.kanal == 3 ? QStringLiteral(" eMail senden ...")
                                  : QStringLiteral(" PDF erstellen ..."));
    LabelAdresse->setText(a.adresseText);
    LabelAnsprechpartner->setText(a.ansprechpartner);
    EditEmpfaenger->setText(a.empfaenger);
    EditEmpfaenger->setMaxLength(a.kanal == 1 ? 25 : 50);
    LabelHerkunft->setText(a.ausBuchhaltung   ? QStringLiteral("aus der Buchhaltung")
                           : a.kontaktMitWert ? QStringLiteral("vom Ansprechpartner")
                                              : QString());
    ComboBoxFormular->clear();
    ComboBoxFormular->addItems(formulare);
    if (!a.formular.isEmpty() && ComboBoxFormular->findText(a.formular) < 0)
        ComboBoxFormular->addItem(a.formular);
    ComboBoxFormular->setCurrentText(a.formular);
    ComboBoxFormular->setVisible(a.formularWahl);
    LabelFormular->setText(a.formular);
    LabelFormular->setVisible(!a.formularWahl);
    CheckBoxBeleg->setVisible(a.dateiAblage);
    CheckBoxArtikel->setVisible(a.dateiAblage);
    CheckBoxBeleg->setChecked(false);
    CheckBoxArtikel->setChecked(false);
    CheckBoxAGB->setChecked(false);
}

vx::beleg::FaxPdfAntwort TDlgFaxPdf::antwort() const {
    vx::beleg::FaxPdfAntwort a;
    a.empfaenger = EditEmpfaenger->text();
    a.formular =
        ComboBoxFormular->isHidden() ? LabelFormular->text() : ComboBoxFormular->currentText();
    a.beleg = CheckBoxBeleg->isChecked();
    a.artikel = CheckBoxArtikel->isChecked();
    a.agb = CheckBoxAGB->isChecked();
    return a;
}

bool TDlgFaxPdf::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    ButtonOK->click();
    return true;
}

FaxPdfFenster::~FaxPdfFenster() {
    delete dlg_;
}

std::optional<vx::beleg::FaxPdfAntwort> FaxPdfFenster::zeigen(const vx::beleg::FaxPdfAnfrage& a) {
    if (!dlg_)
        dlg_ = new TDlgFaxPdf;
    dlg_->SetAusgabeArt(a, formulare_ ? formulare_(a.formularTyp) : QStringList());
    if (vx::ui::runModal(*dlg_) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return dlg_->antwort();
}
