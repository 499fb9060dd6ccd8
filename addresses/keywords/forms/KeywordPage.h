#pragma once

#include "addresses/forms/PageParts.h"

#include <QObject>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TFormAdressen;

namespace vx::batch {
class BatchRunner;
}

namespace vx::ui {
class DbGrid;
class DbNavigator;
}  // namespace vx::ui

namespace vx::addresses {

class KeywordRules;

// The "Stichwörter" page of the address list: the current address's keywords, all keywords
// with their tool bar and navigator, the keyword pop-up and the two keyword items of the
// address grid's pop-up. Lives as a child of the window.
class KeywordPage : public QObject {
    Q_OBJECT

public:
    KeywordPage(TFormAdressen& form, KeywordRules& rules, batch::BatchRunner& runner);
    ~KeywordPage() override;

    vx::ui::DbGrid *DBGridAdrStichworte = nullptr, *DBGridStichworte = nullptr;
    QToolBar* ToolBarPlanung = nullptr;
    QToolButton *ToolButtonPlanung = nullptr, *ToolButtonHinzufuegen = nullptr,
                *ToolButtonEntfernen = nullptr;
    vx::ui::DbNavigator* DBNavigatorPlanung = nullptr;
    QMenu* PopupMenuStichworte = nullptr;

    // The captions of the transfer items after the remembered keyword changed.
    void applyTransferCaptions();
    void ToolButtonPlanungClick();
    void ToolButtonHinzufuegenClick();
    void ToolButtonEntfernenClick();
    void StichwortFilterClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    void buildPopup();
    void buildAddressItems();
    void keywordGridFocus(bool in);

    TFormAdressen& form_;
    KeywordRules& rules_;
    batch::BatchRunner& runner_;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

}  // namespace vx::addresses
