#pragma once

#include "platform/ui/Form.h"
#include "shell/keys/KeyPorts.h"

#include <QVariantList>
#include <memory>

class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
class DbMemo;
struct CellStyle;
}  // namespace vx::ui

namespace vx::calendar {

class TDatenModulTermin;

// The appointments and contacts of one document on a cursor of its own with the appointment
// rules: new ones, changes, deleting after two questions, completion or reactivation, and the
// week calendar. Made for each use.
class TFormTerminUebersicht : public ui::Form {
    Q_OBJECT

public:
    explicit TFormTerminUebersicht(TDatenModulTermin& modul, QWidget* parent = nullptr);
    ~TFormTerminUebersicht() override;

    // The document's rows: `bereich` is (client,) group, document as the document index leads;
    // `kontext` is what new appointments start from.
    void prepare(const QVariantList& bereich, const shell::TerminKontext& kontext);

    db::Table& TTerm() const { return *term_; }
    ui::DbGrid* DBGridTermine = nullptr;
    ui::DbMemo* MemoNotizen = nullptr;
    QPushButton *ButtonKalender = nullptr, *ButtonNeu = nullptr, *ButtonKontakt = nullptr,
                *ButtonAendern = nullptr, *ButtonLoeschen = nullptr, *ButtonErledigt = nullptr;

    void ButtonKalenderClick();
    void ButtonNeuClick(int kind);
    void ButtonAendernClick();
    void ButtonLoeschenClick();
    void ButtonErledigtClick();

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void calcFields(db::Table& t);
    ui::CellStyle cellStyle(int row, bool selected) const;
    bool hatZeile() const;

    TDatenModulTermin& modul_;
    std::unique_ptr<db::Table> term_;
    std::unique_ptr<db::DataSource> source_;
    shell::TerminKontext kontext_;
};

// The document's appointments, shown modally; `mandant` leads the range only while the
// appointment tables are shared by all clients (then it is above 0).
void ShowFormTerminUebersicht(TDatenModulTermin& modul, int mandant, int gruppe, int beleg,
                              const shell::TerminKontext& kontext);

}  // namespace vx::calendar
