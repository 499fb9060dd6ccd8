#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::stock {
class TDatenModulLager;
}
namespace vx::ui {
class DbGrid;
}

// The places of an article and its open order positions in other documents, as the module's
// views were prepared for it.
class TDlgAuftragArtikel : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgAuftragArtikel(vx::stock::TDatenModulLager& m, QWidget* parent = nullptr);
    ~TDlgAuftragArtikel() override;

    vx::ui::DbGrid *DBGridLager = nullptr, *DBGridAuftraege = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

private:
    std::unique_ptr<vx::db::DataSource> positionen_;
};

// The article's places and open orders of other documents than `beleg` of `gruppe`.
void ArtikelAuftraegeZeigen(vx::stock::TDatenModulLager& m, const QString& artikel, int gruppe,
                            int beleg, QWidget* parent);
