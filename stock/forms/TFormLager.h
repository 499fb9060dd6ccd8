#pragma once

#include "shell/lists/forms/ListForm.h"

#include <memory>

class QAction;
class TDlgLager;
class QRadioButton;
class QToolButton;

namespace vx::stock {
class TDatenModulLager;
}
namespace vx::ui {
class DbEdit;
class DbGrid;
}  // namespace vx::ui

// The places of one warehouse with the articles at the current place below: maintained here,
// new ones generated over ranges, or one taken for a place choice.
class TFormLager : public vx::shell::ListForm {
    Q_OBJECT

public:
    explicit TFormLager(vx::stock::TDatenModulLager& m, QWidget* parent = nullptr);
    ~TFormLager() override;

    // "Neue Lagerplätze anlegen": the generation dialog, then the places of its ranges.
    void ButtonAnlegenClick();
    // The display buttons: all places, only the free or only the occupied ones.
    void AnzeigeClick();
    // "Lieferschein anlegen": the delivery note that stocks the current place.
    void ButtonLieferscheinClick();

    QToolButton *ButtonAnlegen = nullptr, *ButtonLieferschein = nullptr;
    vx::ui::DbEdit *EditRegal = nullptr, *EditBoden = nullptr, *EditPlatz = nullptr,
                   *EditBreite = nullptr, *EditHoehe = nullptr, *EditTiefe = nullptr,
                   *EditBemerkung = nullptr;
    vx::ui::DbGrid* DBGridArtikel = nullptr;
    QRadioButton *RadioAlle = nullptr, *RadioFreie = nullptr, *RadioBelegt = nullptr;
    // The upper grid's "Lagerplatz merken", the lower grid's move to the remembered place.
    QAction *ActionMerken = nullptr, *ActionVerlegen = nullptr;
    // The lower grid's menu: the row removed, the counts of the place.
    QAction *ActionLoeschen = nullptr, *ActionWieviele = nullptr, *ActionEinheiten = nullptr;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
    void showList() override;

private:
    vx::stock::TDatenModulLager& m_;
    QAction *anlegenAktion_ = nullptr, *lieferscheinAktion_ = nullptr;
    // Made on first use: the ranges typed stay for the next generation.
    std::unique_ptr<TDlgLager> anlegen_;
    bool gepolstert_ = false;  // the keys of this showing's places were padded once
};
