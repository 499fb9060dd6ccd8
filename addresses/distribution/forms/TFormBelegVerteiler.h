#pragma once

#include "addresses/distribution/forms/TFormBelegVerteilerPos.h"
#include "platform/ui/Form.h"

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbNavigator;
class DbRadioGroup;
}  // namespace vx::ui

namespace vx::addresses {

class TDatenModulBelegVerteiler;

// "Beleg-Verteiler": the distribution addresses of one document with their shipping costs,
// filled from the address choice and from stored distribution lists, and saved back as a list.
class TFormBelegVerteiler final : public vx::ui::Form {
    Q_OBJECT

public:
    // The document editor's output of the current document to the current row's address:
    // 0 print, 1 fax, 2 PDF. Unset: the three buttons stay disabled.
    using Ausgabe = std::function<void(int art)>;

    explicit TFormBelegVerteiler(TDatenModulBelegVerteiler& module, QWidget* parent = nullptr);
    ~TFormBelegVerteiler() override;

    void setAusgabe(Ausgabe ausgabe);
    // The keyword remembered in the address list (ID 0: none). Unset: the keyword button stays
    // disabled.
    struct Stichwort {
        int id = 0;
        QString name;
    };
    void setGemerktesStichwort(std::function<Stichwort()> quelle);
    // Handed on to the quantities window.
    void setLieferscheinDruck(TFormBelegVerteilerPos::LieferscheinDruck druck);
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

    void ButtonEditClick();
    void ButtonUebernahmeClick();
    void ButtonSaveClick();
    void ButtonStichwortClick();
    // The positions and quantities brought up to date, then the quantities window.
    void ButtonPositionenClick();
    void ButtonAdresseClick(bool danachAnsprechpartner = true);
    void ButtonAnsprechpartnerClick();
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
    void output(int art);

    TDatenModulBelegVerteiler& module_;
    Ausgabe ausgabe_;
    std::function<Stichwort()> stichwort_;
    TFormBelegVerteilerPos::LieferscheinDruck druck_;
    std::unique_ptr<TFormBelegVerteilerPos> mengen_;
};

}  // namespace vx::addresses
