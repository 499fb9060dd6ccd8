#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TDlgBaugruppe;
class TFormArtikel;

namespace vx::batch {
class BatchRunner;
}
namespace vx::ui {
class DbGrid;
}

namespace vx::articles {

class SetElements;
class SetRules;

// The "Elemente" page of the article list: the elements of a set or production article, or the
// sets an ordinary article belongs to; picking articles of the list as new elements, editing,
// deleting and moving them, and remembering elements to insert them into another set. Lives as
// a child of the window.
class ElementePage : public QObject {
    Q_OBJECT

public:
    ElementePage(TFormArtikel& form, SetRules& sets, SetElements& elements,
                 batch::BatchRunner& runner);
    ~ElementePage() override;

    // Ends a label collection of the list before picking starts; unset: none runs.
    std::function<void()> etikettenBeenden;

    // Follows the current article: set mode, buttons and first column while the page shows.
    void ElementeSeiteEinrichten();
    void ButtonBGNewClick(bool down);
    // A double click or Enter on the article grid while picking; false outside picking.
    bool ArtikelGewaehlt();
    void ButtonBGEditClick();
    void ButtonBGDelClick();
    void ButtonBGMove(bool up);
    void ButtonBGCopyClick();
    void ButtonBGInsertClick();
    void ButtonBGCalcClick();
    void ZumArtikelwechseln1Click();
    void WievieleBGArtikelClick();
    // The article pop-up's "Elemente bearbeiten".
    void EditBaugruppenGridClick();
    // Employees who may only read get new, change and delete disabled (at each showing).
    void applyRights();

    bool picking() const { return picking_; }
    bool elementeDesSets() const { return elementeDesSets_; }
    // The element grid's selected element IDs, in the order they were selected.
    const QList<int>& selectionOrder() const { return selected_; }

    ui::DbGrid* DBGridBaugruppen = nullptr;
    QLineEdit* EditElementeZu = nullptr;
    QLabel* LabelElementVon = nullptr;
    QPushButton *ButtonBGNew = nullptr, *ButtonBGEdit = nullptr, *ButtonBGDel = nullptr,
                *ButtonBGUp = nullptr, *ButtonBGDown = nullptr, *ButtonBGCopy = nullptr,
                *ButtonBGInsert = nullptr, *ButtonBGCalc = nullptr;
    QMenu* PopupMenuBaugruppen = nullptr;
    QAction *ZumArtikelwechseln1 = nullptr, *WievieleBGArtikel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickingEnd();
    void updateCopyButtons();
    void setFirstColumn(bool setMode);
    void trackSelection();
    bool currentIsSet() const;
    QString currentIDa() const;

    TFormArtikel& form_;
    SetRules& sets_;
    SetElements& elements_;
    batch::BatchRunner& runner_;
    // Children of the window, which may go before this part does.
    QPointer<QWidget> content_;
    QPointer<QMenu> popup_;
    QPointer<TDlgBaugruppe> dialog_;
    QList<int> selected_;
    QString set_;
    int savedIndex_ = -1;
    bool elementeDesSets_ = true;
    bool picking_ = false;
};

}  // namespace vx::articles
