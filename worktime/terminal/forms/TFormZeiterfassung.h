#pragma once

#include "platform/ui/Form.h"
#include "worktime/terminal/TerminalTakt.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDatenModul;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbGrid;
}

namespace vx::worktime {

// What the scanner's clock screen gives the terminal's working window.
struct TerminalRahmen {
    // Feeds one key to the scan collector (without the employee check); true when the key
    // belonged to a scan. Empty: no key is a scan.
    std::function<bool(QChar key)> collectScanKey;
    // Shows the clock screen again.
    std::function<void()> returnToClock;
    // The simulated command scan of the scan debugger; set only where a build allows it.
    std::function<void()> debugScanKey;
};

// The terminal's main window: the signed-on employee, his selection and his entries of the day;
// every key goes to the scan collector.
class TFormZeiterfassung : public ui::Form {
    Q_OBJECT

public:
    TFormZeiterfassung(TDatenModul& dm, TerminalRahmen rahmen, QWidget* parent = nullptr);
    ~TFormZeiterfassung() override;

    // The terminal's steps on; the clock screen follows three steps later.
    void StartClock();
    // Once after each showing: the clock, or the message that the scanner framing is missing.
    void FormActivate();
    void HideArbeitsvorgang();
    // A new employee signed on: his name, and nothing of the last one's selection.
    void ShowMitarbeiter(const QString& mitarbeiter);

    TerminalTakt& takt() { return takt_; }
    bool ScannerBereit = false;

    QWidget* PanelTop = nullptr;
    QLineEdit *EditMitarbeiter = nullptr, *EditKostenstelle = nullptr, *EditAVG = nullptr;
    QLabel* LabelAVG = nullptr;
    QPlainTextEdit *MemoAuftrag = nullptr, *MemoPosition = nullptr;
    ui::DbGrid* DBGrid = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    void changeEvent(QEvent* event) override;

private:
    TDatenModul& dm_;
    TerminalRahmen rahmen_;
    TerminalTakt takt_;
    std::unique_ptr<db::DataSource> source_;
    bool aktiviert_ = false;
};

}  // namespace vx::worktime
