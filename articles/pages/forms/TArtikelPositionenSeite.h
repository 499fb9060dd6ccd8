#pragma once

#include "articles/pages/DetailPages.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDatenModul;

namespace vx::ui {
class DbGrid;
struct CellStyle;
}  // namespace vx::ui

namespace vx::articles {

struct PositionenSeite;

// The article list's page "Beleg-Positionen": the current article's document positions, their
// group filter, stock control and the export. The cursor is ranged on the article only while the
// page shows, so scrolling the list costs nothing on the other pages.
class TArtikelPositionenSeite : public QWidget {
    Q_OBJECT

public:
    struct Umgebung {
        TDatenModul* dm = nullptr;
        // The positions record filter's state, which this page keeps; nullptr: none.
        std::function<PositionenSeite*()> zustand;
        DarfLesen darfLesen;
        // Stores the list-wide "Alle" and stock-control state.
        std::function<void(bool alleGruppen, bool lagerkontrolle)> merken;
        // Starts the export of the positions under the default name it is given.
        std::function<void(const QString& gruppe)> exportieren;
    };

    explicit TArtikelPositionenSeite(Umgebung umgebung, QWidget* parent = nullptr);

    // Run after a login: the group box holds what the employee may read.
    void FillBelegGruppeFilter();
    void ComboBoxBelegGruppeChange();
    void CheckBoxLagerkontrolleClick();
    // The page shows for `artikel` (ranged and refreshed) or no longer shows.
    void setAktiv(bool aktiv, const QString& artikel);
    bool aktiv() const { return aktiv_; }
    ui::CellStyle statusStyle(int row, int column, bool selected) const;

    QComboBox* ComboBoxBelegGruppe = nullptr;
    QCheckBox *CheckBoxLagerkontrolle = nullptr, *CheckBoxBaugruppen = nullptr,
              *CheckBoxBuchung = nullptr;
    ui::DbGrid* DBGridBelege = nullptr;
    QPushButton* ButtonBelPosExport = nullptr;

private:
    void bind();
    void applyState();
    void refresh();

    Umgebung u_;
    bool aktiv_ = false;
    bool aufgefrischt_ = false;
    QString artikel_;
};

}  // namespace vx::articles
