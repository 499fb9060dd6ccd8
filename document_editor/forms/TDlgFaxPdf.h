#pragma once

#include "document_editor/AusgabeEmpfaenger.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The last step before a document goes out as a fax, as a PDF to be mailed or as a mail handed
// to the mail program: the recipient, the number or address to use, the form and what goes with
// it.
class TDlgFaxPdf : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgFaxPdf(QWidget* parent = nullptr);

    // Lays the dialog out for the request; `formulare` are the forms offered when the form is
    // chosen here.
    void SetAusgabeArt(const vx::beleg::FaxPdfAnfrage& anfrage, const QStringList& formulare);
    vx::beleg::FaxPdfAntwort antwort() const;
    int ausgabeArt() const { return kanal_; }

    QLabel* PanelHeadline = nullptr;
    QLabel* LabelHelp = nullptr;
    QLineEdit *EditAdresse = nullptr, *EditAns = nullptr;
    QPushButton* ButtonFormular = nullptr;
    QComboBox* ComboBoxFormular = nullptr;
    QLineEdit* EditFormular = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QLabel* LabelFaxPdf = nullptr;
    QLineEdit* EditFaxPdf = nullptr;
    QCheckBox* CheckBoxAGB = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QLabel* StaticTextExport = nullptr;
    QCheckBox *CheckBoxFileLinkBel = nullptr, *CheckBoxFileLinkArt = nullptr;
    QPushButton *ButtonDrucken = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void ButtonDruckenClick();
    void ButtonFormularClick();
    void ButtonHelpClick();
    // The help only for a form that exists.
    void hilfeKnopf();
    void hilfeZeigen();
    QString formular() const;

    vx::beleg::FaxPdfAnfrage anfrage_;
    int kanal_ = 0;
};

// The dialog as the recipient lookup reaches it, created on first use; the forms it offers are
// those of the data module's form table.
class FaxPdfFenster : public vx::beleg::FaxPdfDialog {
public:
    explicit FaxPdfFenster(std::function<QStringList(int formularTyp)> formulare)
        : formulare_(std::move(formulare)) {}
    ~FaxPdfFenster() override;
    std::optional<vx::beleg::FaxPdfAntwort> zeigen(const vx::beleg::FaxPdfAnfrage& a) override;

private:
    std::function<QStringList(int)> formulare_;
    TDlgFaxPdf* dlg_ = nullptr;
};
