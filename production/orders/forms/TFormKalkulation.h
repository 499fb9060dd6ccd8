#pragma once

#include "platform/ui/Form.h"
#include "production/orders/KalkulationUebernahme.h"

#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::ui {
class DbEdit;
class DbGrid;
class PageControl;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulKalkulation;

// The post-calculation of one production order: its labour, material and service lines on
// three pages, the summary with the mark-ups, and on closing the production costs and the final
// amount written into the order.
class TFormKalkulation : public ui::Form {
    Q_OBJECT

public:
    TFormKalkulation(TDatenModul& dm, TDatenModulKalkulation& kalk, QWidget* parent = nullptr);
    ~TFormKalkulation() override;

    // The choices of the take-overs and the print of the order position; empty: none.
    KalkulationWahl wahl;
    std::function<void()> drucken;

    // The wage groups' captions, the first page, the rights of a read-only order.
    void Prepare(const QStringList& lohnklassen);
    // 0 all, 1 labour, 2 material, 3 services; the summary always.
    void Recalc(int which);
    void SavePending();
    void ButtonLoeschenClick();
    void MoveLine(bool up);
    void DeleteLine();
    // The cost-centre or article choice for the current line of the page (also F5).
    void ChooseKey();
    // The lot choice for the current material line of a lot article.
    void ChooseLos();

    ui::PageControl* PageControl = nullptr;
    ui::DbGrid *GridArbeit = nullptr, *GridMaterial = nullptr, *GridFremd = nullptr;
    std::array<ui::DbEdit*, 3> EditStundenlohn{};
    std::array<QLabel*, 3> LabelLohnklasse{};
    std::array<QLineEdit*, 3> EditZeit{};
    QLineEdit *EditZeitGesamt = nullptr, *EditBetragArbeit = nullptr, *EditSummeMaterial = nullptr,
              *EditSummeFremd = nullptr;
    ui::DbEdit *EditAufschlagLohn = nullptr, *EditAufschlagMaterial = nullptr,
               *EditAufschlagFremd = nullptr, *EditAufschlagGesamt = nullptr;
    // The summary: per row its sum, the mark-up amount and the sum with it.
    std::array<std::array<QLineEdit*, 3>, 3> EditZeilen{};
    QLineEdit *EditSumme = nullptr, *EditAufschlagBetrag = nullptr, *EditEndbetrag = nullptr,
              *EditProduktionskosten = nullptr;
    QPushButton *ButtonSchliessen = nullptr, *ButtonLoeschen = nullptr;
    QToolButton *ToolButtonRechnen = nullptr, *ToolButtonDrucken = nullptr,
                *ButtonNachOben = nullptr, *ButtonNachUnten = nullptr,
                *ButtonZeileLoeschen = nullptr, *ButtonAuswahl = nullptr, *ButtonLos = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    db::Table& currentLines();
    void takeOver(db::Table& line);

    TDatenModul& dm_;
    TDatenModulKalkulation& kalk_;
    bool geloescht_ = false;
};

// The window on the module, modal, next to `parent`.
void ShowKalkulationFenster(TDatenModul& dm, TDatenModulKalkulation& kalk,
                            const KalkulationWahl& wahl, const std::function<void()>& drucken,
                            QWidget* parent);

}  // namespace vx::production
