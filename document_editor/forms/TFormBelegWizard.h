#pragma once

#include "document_editor/BelegWizard.h"
#include "documents/ScannerEingabe.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFormBeleg;

namespace vx::db {
class DataSource;
}

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbMemo;
class PageControl;
}  // namespace vx::ui

// The document wizard: a new document entered in three steps (address, positions, sums and
// print) on the editor's cursors, every domain step done by the editor. Closes with OK (1) to
// print, Yes (6) to go on in the full editor, Cancel (2) when the entry was dropped.
class TFormBelegWizard : public vx::ui::Form {
    Q_OBJECT

public:
    enum Page { TabSheetKopf, TabSheetPositionen, TabSheetFuss };

    explicit TFormBelegWizard(TFormBeleg& editor, QWidget* parent = nullptr);
    ~TFormBelegWizard() override;

    vx::beleg::BelegWizard& wizard() { return wizard_; }
    // The order record's text of the current position; absent: no order module.
    void setAuftragTextSpeichern(std::function<void(const QString&)> speichern);
    // Shows the lot controls when the current position needs a lot.
    void UpdateLosControls();
    // The step the wizard stood on when it closed.
    int letzterSchritt() const { return wizard_.schritt(); }

    vx::ui::PageControl* PageControl = nullptr;
    QPushButton *ButtonBeleg = nullptr, *ButtonWeiter = nullptr, *ButtonAbbrechen = nullptr,
                *ButtonZurueck = nullptr, *ButtonPosNew = nullptr, *ButtonPosDelete = nullptr,
                *ButtonAdrExist = nullptr, *ButtonAdrNew = nullptr;
    vx::ui::DbEdit *EditAdresseID = nullptr, *EditMatchCode = nullptr, *EditArtikelIDa = nullptr,
                   *EditLosID = nullptr, *EditMenge = nullptr, *EditBeschriftung = nullptr,
                   *EditEKNetto = nullptr, *EditVolumenpunkte = nullptr, *EditPreis1 = nullptr,
                   *EditEinzelPreis = nullptr, *EditAnzahlung = nullptr,
                   *EditErloesBetrag = nullptr, *EditErloesprozent = nullptr;
    QPlainTextEdit *MemoAnschrift = nullptr, *MemoProdHinweis = nullptr,
                   *MemoPreisfindung = nullptr;
    vx::ui::DbGrid* DBGridPositionen = nullptr;
    QGroupBox *GroupBoxAdrExist = nullptr, *GroupBoxAdrNew = nullptr, *GroupBoxPosition = nullptr,
              *GroupBoxFuss = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildKopf(QWidget* page);
    void buildPositionen(QWidget* page);
    void buildFuss(QWidget* page);
    vx::ui::DbEdit* edit(QWidget* parent, const char* name, vx::db::DataSource* quelle,
                         const char* field);
    QLabel* label(QWidget* parent, const char* name, const char* text);
    void connectHandlers();
    // Shows the wizard's state: tabs, step, buttons, address mode and memo.
    void anzeigen();
    void adresseBinden(bool neu);
    void anschriftVerschieben(int schritt);
    void LayoutPositionBox();
    void einkaufAnzeigen();
    void preisLabel();
    void fokus(vx::beleg::BelegWizard::Fokus f);
    void weiter();
    void artikelWaehlen(int index);

    TFormBeleg& editor_;
    vx::beleg::BelegWizard wizard_;
    vx::documents::ScannerEingabe scanner_;
    vx::db::DataSource *belege_ = nullptr, *positionen_ = nullptr, *adressen_ = nullptr;
    QList<QWidget*> neueAdresseFelder_;
    QGridLayout *kopfGitter_ = nullptr, *fussGitter_ = nullptr;
    // Where the address memo sits now.
    QGridLayout* anschriftIn_ = nullptr;
    QLabel* LabelAnschrift = nullptr;
    QWidget* fussAnker_ = nullptr;
    QHash<QString, QWidget*> controls_;
    bool schliessenOhneFrage_ = false;
    // Starts true so that the first display unbinds the new-address fields.
    bool adresseGebunden_ = true;
};
