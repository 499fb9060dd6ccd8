#pragma once

#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QPushButton;
class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

namespace vx::worktime {

// What the order-material window reaches in production: the order-material dialog and the
// stock bookings of material lines. Absent members leave their step out.
struct AuftragMaterialDienste {
    // The dialog is made on first use; false when it may not open.
    std::function<bool()> dialogBereit;
    // Shows the dialog on the new line of `material` (it saves or cancels the line); `gebucht`:
    // the document books stock at once.
    std::function<void(db::Table& material, bool gebucht)> neueZeile;
    // Asks the current line's new quantity and books the difference.
    std::function<void(db::Table& material)> mengeAendern;
    // Returns `menge` of the current line to stock and removes the line.
    std::function<void(db::Table& material, double menge)> zurueckbuchen;
    std::function<void()> dialogFreigeben;
};

// The material booked to one order position: added through the order-material dialog, its
// quantity changed, or withdrawn.
class TFormAuftragMaterial : public ui::Form {
    Q_OBJECT

public:
    // `position`: the cursor on the order position whose material is shown.
    TFormAuftragMaterial(TDatenModul& dm, db::Table& position, AuftragMaterialDienste dienste,
                         QWidget* parent = nullptr);
    ~TFormAuftragMaterial() override;

    // nullptr when the client keeps no order material.
    db::Table* table() const { return material_.get(); }

    void ButtonEinfuegenClick();
    void ButtonAendernClick();
    void ButtonLoeschenClick();

    ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonEinfuegen = nullptr, *ButtonAendern = nullptr, *ButtonLoeschen = nullptr,
                *ButtonSchliessen = nullptr;

protected:
    bool canClose() override;

private:
    bool zeileDa() const;

    TDatenModul& dm_;
    db::Table& position_;
    AuftragMaterialDienste dienste_;
    std::unique_ptr<db::Table> material_;
    std::unique_ptr<db::DataSource> source_;
};

}  // namespace vx::worktime
