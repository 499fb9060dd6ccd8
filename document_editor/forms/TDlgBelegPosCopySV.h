#pragma once

#include "document_editor/PositionLager.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vx::ui {
class DbEdit;
}

// One source position at a time (TBelegPosSumme) with its block text: taken over in mode 1
// (Yes, No, All, Cancel), given its produced and delivered quantity and a storage place in
// mode 2, or given the object location of an order position in mode 3. The caller reads the
// results after the dialog closed; it shows the place controls itself when it needs them.
class TDlgBelegPosCopySV : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegPosCopySV(QWidget* parent = nullptr);

    void SetMode(int modus);
    int Modus() const { return modus_; }
    // 1: the quantity with "leave it empty" hint; 2: the sorts box instead of the quantity.
    void SetHint(int art);
    // The place of the source position's article: automatically the only one there is.
    void SelectLagerplatz(bool automatisch);
    // The location checked at start in mode 3 (1 to 8).
    void setObjektOrt(int ort);

    // What the caller reads after the dialog closed.
    double Produziert = 0, Liefer = 0;
    bool ProduziertGegeben = false, LieferGegeben = false;
    std::optional<vx::beleg::Lagerplatz> Platz;
    int ObjektOrt = 0;  // 0 to 8, taken when it closes in mode 3
    int AdresseID = 0;  // of a location with address
    bool Markieren = false;

    // The stock table of places and the list over it; absent: the client's own and the stock
    // subsystem's list.
    std::function<vx::db::Table*()> lagerArtikel;
    vx::beleg::PlatzListe platzWaehlen;
    // The address chosen for a location with address (0 none); absent: the program's address
    // selection.
    std::function<int()> adresseWaehlen;

    QGroupBox *GroupBoxPosition = nullptr, *GroupBoxObjektOrt = nullptr;
    vx::ui::DbEdit *EditPos = nullptr, *EditArtikelIDa = nullptr, *EditFremdArtikelIDa = nullptr,
                   *EditAuflage = nullptr, *EditPreis = nullptr, *EditPreiseinheit = nullptr,
                   *EditPreisNetto = nullptr;
    std::array<vx::ui::DbEdit*, 4> EditAuflagen{}, EditKalkPreise{}, EditPreise{};
    QLabel *LabelFremdArtNr = nullptr, *LabelMengeAuflage = nullptr, *LabelAuflage = nullptr,
           *LabelVorkalk = nullptr, *LabelPreis = nullptr, *LabelEinzelPreis = nullptr,
           *LabelPreiseinheit = nullptr, *LabelPreisNetto = nullptr;
    QListWidget* ListBoxText = nullptr;
    QPlainTextEdit *MemoText = nullptr, *MemoAuftrag = nullptr;
    QLabel *LabelAuftrag = nullptr, *LabelInfo = nullptr, *LabelMenge = nullptr,
           *LabelLagerOrt = nullptr, *LabelProduziert = nullptr, *LabelExtern = nullptr;
    QLineEdit *EditMenge = nullptr, *EditLagerOrt = nullptr, *EditProduziert = nullptr,
              *EditExtern = nullptr;
    QCheckBox *CheckBoxSorten = nullptr, *CheckBoxMarkieren = nullptr;
    QPushButton *ButtonLagerOrt = nullptr, *ButtonExtern = nullptr, *ButtonJa = nullptr,
                *ButtonNein = nullptr, *ButtonAlle = nullptr, *ButtonAbbrechen = nullptr;
    // RadioButton1 to RadioButton8 at 1 to 8; the variants with address at 3 to 6.
    std::array<QRadioButton*, 9> RadioButton{};
    std::array<QRadioButton*, 7> RadioButtonA{};

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    void reject() override;

private:
    void ButtonJaClick();
    void ButtonAlleClick();
    void ButtonExternClick();
    bool adresseFehlt() const;
    bool mitAdresse() const;
    void ortGewechselt();
    void positionsText();
    void quelleZeigen();

    int modus_ = 1;
    std::unique_ptr<vx::db::Table> eigenePlaetze_;
};
