#pragma once

#include "platform/ui/Form.h"
#include "shipping/webshop/ImportDocument.h"
#include "shipping/webshop/ImportTakeOver.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::ui {
class DbGrid;
class PageControl;
}  // namespace vx::ui

namespace vx::shipping::webshop {

class EditorImportBeleg;
class ImportTakeOver;
class TDatenModulImportAuftrag;

// The imported web-shop orders: the overview of the open (or all) orders with their positions,
// the reading of new order files, and the take-over of one order step by step into its
// customer address, delivery address and bank connection. Only the current step's tab shows.
class TDlgImportAuftrag : public vx::ui::Form {
    Q_OBJECT

public:
    enum Page { Uebersicht, Adresse, Lieferadresse, Zahlung, Beleg };

    // `mail` hears of each order taken over (absent: nothing is mailed).
    explicit TDlgImportAuftrag(TDatenModulImportAuftrag& module, WebShopMail mail = {},
                               QWidget* parent = nullptr);
    ~TDlgImportAuftrag() override;

    int step() const;

    vx::ui::PageControl* PageControl = nullptr;
    QLabel* LabelUeberschrift = nullptr;
    vx::ui::DbGrid *DBGridImportAuftraege = nullptr, *DBGridImportPositionen = nullptr;
    vx::ui::DbGrid *DBGridZusatzAdressen = nullptr, *DBGridBank = nullptr;
    QPushButton *ButtonWeiter = nullptr, *ButtonAbbrechen = nullptr, *ButtonBuchen = nullptr,
                *ButtonAlle = nullptr, *ButtonImportFile = nullptr, *ButtonAdressen = nullptr,
                *ButtonDoppelte = nullptr, *ButtonNeu = nullptr, *ButtonLieferNeu = nullptr,
                *ButtonKeine = nullptr, *ButtonBankNeu = nullptr, *ButtonRechnung = nullptr;
    QComboBox *ComboBoxIndex = nullptr, *ComboBoxBelegArt = nullptr,
              *ComboBoxBelegArtSetup = nullptr;
    vx::ui::DbGrid* DBGridBelegPositionen = nullptr;
    QLabel *LabelBelegKopf = nullptr, *LabelBelegFuss = nullptr;
    QLabel *LabelIndex = nullptr, *LabelBelegArt = nullptr, *LabelKeineLieferadresse = nullptr,
           *LabelRechnung = nullptr;
    QGroupBox *GroupBoxAdresse = nullptr, *GroupBoxBank = nullptr;
    QCheckBox *CheckBoxZusatz = nullptr, *CheckBoxDruckenBuchen = nullptr;
    // The edits of the take-over by name ("EditName1", "EditZName1", "EditKEmpfaenger", ...).
    QMap<QString, QLineEdit*> edits;

    void ButtonWeiterClick();
    void ButtonAbbrechenClick();
    void ButtonBuchenClick();
    void ButtonAlleClick();
    void ButtonImportFileClick();
    void ResetImportWizard();
    // The quick search over all orders, by order number or document number; `byKey` tells the
    // user when only the open orders are shown.
    void SearchImportOrder(bool byKey);

protected:
    // A double-click on an imported field takes it over.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    bool canClose() override;

private:
    QWidget* buildOverview();
    QWidget* buildAddressPage();
    QWidget* buildDeliveryPage();
    QWidget* buildPaymentPage();
    QWidget* buildDocumentPage();
    void showDocument();
    // The document being inserted is given up with its position being entered.
    void cancelDocument();
    void createDocument();
    void finishImport();
    void showStep(int page);
    void mark(const QString& prefix, const QStringList& fields, const QStringList& red);
    void markAll();
    void showDelivery(bool chosen);
    void showBank(bool chosen);
    void updateWeiter();
    void LoadSaveImportSettings(bool load);
    // What the showing changed elsewhere comes back, once.
    void restoreShown();
    // The duplicate list and the remark dialog the take-over asks through.
    TakeOverPorts ports();

    TDatenModulImportAuftrag& module_;
    std::unique_ptr<ImportTakeOver> takeOver_;
    std::unique_ptr<EditorImportBeleg> editor_;
    WebShopMail mail_;
    bool document_ = false;
    bool shown_ = false;
    bool alle_ = false;
    bool askDebKredKonto_ = true;
};

}  // namespace vx::shipping::webshop
