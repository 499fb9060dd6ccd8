#pragma once

#include "addresses/distribution/forms/TFormBelegVerteilerPos.h"
#include "platform/ui/Form.h"

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vx::batch {
class BatchRunner;
}

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbNavigator;
class DbRadioGroup;
}  // namespace vx::ui

namespace vx::addresses {

class TDatenModulBelegVerteiler;
class VerteilerDruck;
class VerteilerJobs;

// "Beleg-Verteiler": the distribution addresses of one document with their shipping costs,
// filled from the address choice and from stored distribution lists, and saved back as a list.
class TFormBelegVerteiler final : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormBelegVerteiler(TDatenModulBelegVerteiler& module, QWidget* parent = nullptr);
    ~TFormBelegVerteiler() override;

    // The jobs of the distribution and the runner they run on; they work on this window's
    // distribution while it lives. Unset: preparing, the keyword and the prints stay disabled.
    void setLaeufe(VerteilerJobs* jobs, batch::BatchRunner* runner);
    // The outputs of the print side: the document for the current address (print, fax, PDF),
    // the distribution forms and the delivery notes. Unset: their buttons stay disabled.
    void setDruck(VerteilerDruck* druck);
    // The keyword remembered in the address list (ID 0: none). Unset: the keyword button stays
    // disabled.
    struct Stichwort {
        int id = 0;
        QString name;
    };
    void setGemerktesStichwort(std::function<Stichwort()> quelle);
    TFormBelegVerteilerPos* mengenFenster() const { return mengen_.get(); }

    QPushButton *ButtonEdit = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr,
                *ButtonUebernahme = nullptr, *ButtonStichwort = nullptr, *ButtonMark = nullptr,
                *ButtonSave = nullptr, *ButtonPrint = nullptr, *ButtonFax = nullptr,
                *ButtonPDF = nullptr, *ButtonPositionen = nullptr, *ButtonAdresse = nullptr,
                *ButtonAnsprechpartner = nullptr;
    vx::ui::DbNavigator* DBNavigator = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    vx::ui::DbEdit *EditAdresseID = nullptr, *EditAnsprechpartner = nullptr,
                   *EditBezeichnung = nullptr, *EditVersand = nullptr;
    QPlainTextEdit* MemoAdresse = nullptr;
    QLabel* LabelVersand = nullptr;
    vx::ui::DbRadioGroup* DBRadioGroupKontaktForm = nullptr;
    QMenu* PopupMenuPrint = nullptr;
    QAction *BelegfrgewhlteAdresse1 = nullptr, *Gesamtverteiler1 = nullptr;

    void ButtonEditClick();
    void ButtonUebernahmeClick();
    void ButtonSaveClick();
    void ButtonStichwortClick();
    // The positions and quantities brought up to date, then the quantities window.
    void ButtonPositionenClick();
    void ButtonAdresseClick(bool danachAnsprechpartner = true);
    void ButtonAnsprechpartnerClick();
    // With positions in the distribution the print menu, else the document for the current
    // address.
    void ButtonPrintClick();
    // The document for the current address: 0 print, 1 fax, 2 PDF.
    void output(int art);
    // Positions and quantities brought up to date, then the total distribution form.
    void Gesamtverteiler1Click();
    void move(bool up);
    // F6 in list mode: the last shipping cost into the current row, then the next row.
    void letztenVersandUebernehmen();

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool savePending();
    void showAddress();
    void applyListMode(bool on);
    void enableRuns();
    // Runs job `code` of the distribution under `headline`; true when it was not aborted.
    bool laufen(int code, const QString& headline);
    // Job 80 with its report of what it deleted; false when it was aborted.
    bool vorbereiten();
    void connectQuantities();
    // A key in the shipping-cost field: switching quick entry on, or Enter carrying the cost on;
    // true when the key was used up.
    bool versandTaste(const QKeyEvent& key);

    TDatenModulBelegVerteiler& module_;
    std::function<Stichwort()> stichwort_;
    VerteilerJobs* jobs_ = nullptr;
    batch::BatchRunner* runner_ = nullptr;
    VerteilerDruck* druck_ = nullptr;
    std::unique_ptr<TFormBelegVerteilerPos> mengen_;
    // The shipping cost quick entry carries on: that of the last row Enter saved.
    double schnellVersand_ = 0;
};

}  // namespace vx::addresses
