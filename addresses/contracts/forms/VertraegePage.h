#pragma once

#include "addresses/forms/PageParts.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <functional>

class QPushButton;
class TFormAdressen;

namespace vx::ui {
class DbGrid;
struct CellStyle;
}  // namespace vx::ui

namespace vx::addresses {

// How a contract row looks: due (blue, yellow when selected), running (green, lime) or ended
// (red on red).
ui::CellStyle vertragFarbe(bool aktiv, const QDate& heute, const QDate& naechster, bool selected,
                           bool focused);

// The "Verträge" page of the address list: the contracts of the current address that the
// employee may read, coloured by their state, with deletion of a contract that never ran. The
// editor's new and change commands and the contract run stay disabled until installed.
class VertraegePage : public QObject {
    Q_OBJECT

public:
    explicit VertraegePage(TFormAdressen& form);
    ~VertraegePage() override;

    // The document editor in contract mode on the contract TBelege stands on, with its start
    // key (113 new, 119 change, 0 open); unset: the editor commands stay disabled.
    std::function<void(int startkey)> vertragsEditor;
    // The contract run for the current address; unset: disabled.
    std::function<void()> vertraegeAusfuehren;

    // Shows the readable contracts of the current address while the page is active; leaving
    // the page takes its filter away.
    void SetDocumentRange();
    // Opens the editor on the address's contracts, the selected one current, while the
    // address is held in edit against other workstations; released when the editor closes.
    void EditContract(int startkey);
    void ButtonNewClick();
    void ButtonEditClick();
    void ButtonDelClick();
    void ButtonDoClick();
    void applyState();

    vx::ui::DbGrid* DBGridVertrag = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonEdit = nullptr, *ButtonDel = nullptr,
                *ButtonDo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hatVertrag() const;

    TFormAdressen& form_;
    bool gefiltert_ = false;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

// Builds the page on the address list, once; the page of an earlier list goes first.
VertraegePage* attachVertraegePage(TFormAdressen& form);
void detachVertraegePage();

}  // namespace vx::addresses
