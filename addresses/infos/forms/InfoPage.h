#pragma once

#include "addresses/forms/PageParts.h"

#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class TFormAdressen;

namespace vx::ui {
class DbGrid;
class DbMemo;
}  // namespace vx::ui

namespace vx::addresses {

class AdressInfoPruefung;
class InfoRules;

// The "Infos" page of the address list: the notes of the current address, open ones first,
// with the buttons to add, change, mark done and delete them. Lives as a child of the window.
class InfoPage : public QObject {
    Q_OBJECT

public:
    InfoPage(TFormAdressen& form, InfoRules& rules, AdressInfoPruefung& check);
    ~InfoPage() override;

    // Shows the notes of the current address while the page is active.
    void SetInfoRange();
    void ButtonInfoNeuClick();
    void ButtonInfoEditClick();
    void ButtonInfoBookClick();
    void ButtonInfoDeleteClick();
    void InfoAktivierenClick();
    void PopupMenuInfosPopup();

    vx::ui::DbGrid* DBGridInfos = nullptr;
    vx::ui::DbMemo* MemoInfoNotizen = nullptr;
    QPushButton *ButtonInfoNeu = nullptr, *ButtonInfoEdit = nullptr, *ButtonInfoBook = nullptr,
                *ButtonInfoDelete = nullptr;
    QMenu* PopupMenuInfos = nullptr;
    QAction* InfoAktivieren = nullptr;

private:
    bool hasNote() const;
    // Shows the note dialog for a note already appended or in edit; drops what stayed unsaved.
    void editNote();
    void applyRights();

    TFormAdressen& form_;
    InfoRules& rules_;
    AdressInfoPruefung& check_;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

}  // namespace vx::addresses
