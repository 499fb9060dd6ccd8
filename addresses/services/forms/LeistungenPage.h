#pragma once

#include "addresses/forms/PageParts.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TDlgLeistungenBerechnen;
class TFormAdressen;

namespace vx::ui {
class DbGrid;
}

namespace vx::addresses {

class LeistungRegeln;
class LeistungsRechnungEditor;

// The "Leistungen" page of the address list: the open services of the current address with
// the buttons to enter, change, delete, bill and re-order them, marking by keys and pop-up
// menu, and moving a service to the remembered address. Lives as a child of the window.
class LeistungenPage : public QObject {
    Q_OBJECT

public:
    LeistungenPage(TFormAdressen& form, LeistungRegeln& regeln);
    ~LeistungenPage() override;

    // The entry of a service (new: the time rows first when standard articles are set up);
    // unset, the new and change buttons stay disabled.
    std::function<void(bool neu)> erfassen;
    // The document editor for billing; unset, billing stays disabled.
    std::function<LeistungsRechnungEditor*()> rechnungsEditor;
    // The remembered address of the list (0 none).
    std::function<int()> gemerkteAdresse;
    // The employee's choice to change to the document list after billing.
    std::function<bool()> belegWechsel;
    // Run at each showing of the window (the address notes are checked again).
    std::function<void()> beimZeigen;

    // Shows the services of the current address while the page is active.
    void SetServiceRange();
    void ButtonLNewClick();
    void ButtonLEditClick();
    void ButtonLDeleteClick();
    void ButtonLRunClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void MenuLeistungMarkierenClick();
    void MenuLeistungAutoClick();
    void LeistungzugemerkterAdresseverlegen1Click();
    // Sets the captions of the toggling items; false when the menu is not to drop down.
    bool PopupMenuLeistungenPopup();
    // The grid's key-press: Enter, Space, "+" and "-". True when the key was used.
    bool DBGridLeistungenKeyPress(QChar key);
    // Toggles the mark of the current service; from the keyboard asks first once per showing
    // of the window and moves on to the next row.
    void LeistungMarkierungWechseln(bool tastatur);
    // Enables the buttons as rights, services and the installed services allow.
    void applyState();

    vx::ui::DbGrid* DBGridLeistungen = nullptr;
    QLabel* StaticTextEntfernung = nullptr;
    QPushButton *ButtonLNew = nullptr, *ButtonLEdit = nullptr, *ButtonLDelete = nullptr,
                *ButtonLRun = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr;
    QMenu* PopupMenuLeistungen = nullptr;
    QAction *MenuLeistungMarkieren = nullptr, *MenuLeistungAuto = nullptr,
            *LeistungzugemerkterAdresseverlegen1 = nullptr;

    // Set at each showing of the window: the first mark change from the keyboard asks.
    bool askMark = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pageActive() const;
    int currentAddress() const;

    TFormAdressen& form_;
    LeistungRegeln& regeln_;
    std::unique_ptr<TDlgLeistungenBerechnen> berechnen_;
    bool busy_ = false;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

}  // namespace vx::addresses
