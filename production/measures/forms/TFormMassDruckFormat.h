#pragma once

#include "platform/ui/Form.h"
#include "production/measures/MasseDruckAnordnung.h"

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vx::production {

class TDatenModulAuftrag;

// Where each measure stands when a print form prints a person's measurements: measures are
// dragged from the list into the grid of 16 rows by 8 columns, between cells and back.
class TFormMassDruckFormat : public ui::Form {
    Q_OBJECT

public:
    TFormMassDruckFormat(TDatenModulAuftrag& auftrag, const QString& path,
                         QWidget* parent = nullptr);
    ~TFormMassDruckFormat() override;

    QTableWidget* StringGrid = nullptr;
    QListWidget* ListBox = nullptr;
    QLineEdit* EditBezeichnung = nullptr;
    QPushButton* ButtonSpeichern = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

    const MasseDruckAnordnung& anordnung() const { return *anordnung_; }
    bool geaendert() const { return geaendert_; }

    // The drops the mouse makes, with the rules of the layout; false: refused.
    bool DropVonListe(int mass, int zeile, int spalte);
    bool DropImGrid(int vonZeile, int vonSpalte, int zeile, int spalte);
    bool DropInListe(int vonZeile, int vonSpalte);

    // The change question and the write come before the close, with the result asked for.
    void done(int r) override;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeigen();
    void zelleGewaehlt(int zeile, int spalte);
    void nachDrop(int zeile, int spalte);

    TDatenModulAuftrag& auftrag_;
    QString path_;
    std::unique_ptr<MasseDruckAnordnung> anordnung_;
    bool geaendert_ = false;
};

// Opens the layout window near `anchor` and writes the layout when it closes with OK.
void ShowMassDruckFormat(TDatenModulAuftrag& auftrag, QWidget* anchor);

}  // namespace vx::production
