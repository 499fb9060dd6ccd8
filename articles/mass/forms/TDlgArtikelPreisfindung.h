#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDatenModul;

namespace vx::articles {
class ArtikelPreisRechner;
}
namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

// The options of a sales-price run: the date of the purchase prices, current or new prices, the
// prices to compute, which schemes (or a factor or an amount), and the rounding with its table
// and test box. OK hands the run to the calculator the dialog was made for.
class TDlgArtikelPreisfindung : public vx::ui::Form {
    Q_OBJECT

public:
    // `iniPath`: the settings file that keeps the rounding options.
    TDlgArtikelPreisfindung(TDatenModul& dm, vx::articles::ArtikelPreisRechner& rechner,
                            const QString& iniPath, QWidget* parent = nullptr);
    ~TDlgArtikelPreisfindung() override;

    // For one article (`artikelNummer` given) or the whole list (filtered or not); mode 3 with
    // `factorMode`, else 2 with `singleFormula`, else 1.
    void SetMode(const QString& artikelNummer, bool gefiltert, bool singleFormula, bool factorMode);
    int modus() const { return modus_; }
    // Whether the rounding was prepared by the last OK and may be used again without the dialog.
    bool prepared() const { return prepared_; }

    // "Ausführen": false when a check or the user kept the run from starting.
    bool ButtonOKClick();

    vx::db::Table* rundungTabelle() const { return rundung_.get(); }

    QLineEdit *EditDatum = nullptr, *EditFormel = nullptr, *EditTestPreis = nullptr,
              *EditTestErgebnis = nullptr;
    QLabel *LabelFormel = nullptr, *LabelDatum = nullptr, *LabelBMCheck = nullptr;
    QCheckBox *CheckBoxNeu = nullptr, *CheckBoxVKNetto = nullptr, *CheckBoxVKBrutto = nullptr;
    QCheckBox* CheckBoxStaffel[5] = {};
    QCheckBox *CheckBoxRunden = nullptr, *CheckBoxNetto = nullptr, *CheckBoxBrutto = nullptr,
              *CheckBoxBMCheck = nullptr, *CheckBoxSave = nullptr, *CheckBoxInit = nullptr,
              *CheckBoxWarengruppe = nullptr;
    QRadioButton *RadioButtonAlle = nullptr, *RadioButtonNur = nullptr, *RadioButtonBegin = nullptr;
    QComboBox *ComboBoxPreisfindung = nullptr, *ComboBoxWarengruppe = nullptr;
    QGroupBox *GroupBoxErgebnisse = nullptr, *GroupBoxFormel = nullptr, *GroupBoxTest = nullptr;
    QPushButton *ButtonAll = nullptr, *ButtonNone = nullptr, *ButtonFormel = nullptr,
                *ButtonErfassen = nullptr, *ButtonAendern = nullptr, *ButtonLoeschen = nullptr,
                *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;
    vx::ui::DbGrid* DBGridRundung = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillLists();
    void updateStates();
    void setAll(bool on);
    void rundungBearbeiten(bool neu);
    void rundungLoeschen();
    void testPreisGeaendert();
    void rundungVorbereiten();
    bool fail(const QString& text, QWidget* focus);

    TDatenModul& dm_;
    vx::articles::ArtikelPreisRechner& rechner_;
    QString iniPath_;
    std::unique_ptr<vx::db::Table> rundung_;
    std::unique_ptr<vx::db::DataSource> rundungQuelle_;
    int modus_ = 1;
    bool einzeln_ = false;
    bool prepared_ = false;
    bool ausgefuehrt_ = false;  // closing after a confirmed run
};
