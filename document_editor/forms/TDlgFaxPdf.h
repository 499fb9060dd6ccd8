#pragma once

#include "document_editor/AusgabeEmpfaenger.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The recipient of a fax or PDF mail with its form: the address, the contact person, the
// number or address to use and what goes with it.
class TDlgFaxPdf : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgFaxPdf(QWidget* parent = nullptr);

    // Lays the dialog out for the request; `formulare` are the forms offered when the form is
    // chosen here.
    void SetAusgabeArt(const vx::beleg::FaxPdfAnfrage& anfrage, const QStringList& formulare);
    vx::beleg::FaxPdfAntwort antwort() const;

    QLabel *LabelAdresse = nullptr, *LabelAnsprechpartner = nullptr, *LabelHerkunft = nullptr,
           *LabelFormular = nullptr;
    QLineEdit* EditEmpfaenger = nullptr;
    QComboBox* ComboBoxFormular = nullptr;
    QCheckBox *CheckBoxBeleg = nullptr, *CheckBoxArtikel = nullptr, *CheckBoxAGB = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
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
