#pragma once

#include "addresses/forms/PageParts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QRadioButton;
class TFormAdressen;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}

namespace vx::addresses {

// The document list and editor as the documents page reaches them; installed by the documents
// subsystem. Unset, showing and switching to a document stay disabled.
struct BelegZugang {
    // Whether the editor may open now.
    std::function<bool()> darfOeffnen;
    // Puts the document list on group `gruppe`; when it is current already and `alleWennGleich`,
    // lets the list show all documents of the group.
    std::function<void(int gruppe, bool alleWennGleich)> gruppeZeigen;
    // Shows the document TBelege stands on in the editor, modally, near `nahe`.
    std::function<void(QWidget* nahe)> imEditorZeigen;
    // Lets the document list show that document when it activates; the address list then
    // closes for the documents module.
    std::function<void()> zurListeWechseln;
};

// The "Belege" page of the address list: the current address's documents of the groups the
// employee may read, or their positions, with the way into the document list and editor.
class BelegePage : public QObject {
    Q_OBJECT

public:
    explicit BelegePage(TFormAdressen& form);
    ~BelegePage() override;

    BelegZugang zugang;

    // Builds the group list from the logged-in employee's read rights.
    void FillDocTypeFilter();
    // Shows the current address's documents while the page is in document view.
    void SetDocumentRange();
    // Applies the chosen group to the documents.
    void ApplyDocTypeFilter();
    // Applies the chosen group to the positions.
    void ApplyPositionTypeColumn();
    void SetShowPositions(bool positionen);
    bool showPositions() const { return showPositions_; }
    // 0 closed, 1 the address's document positions.
    void SetPositionsMode(int mode);
    int positionsMode() const { return positionsMode_; }
    void OpenAddressPositions();
    void CloseAddressPositions();
    bool TAdresseBelPosFilterRecord(db::Table& t) const;
    // Shows the selected document in the editor, or (`wechseln`) switches to it in the
    // document list and closes the address list.
    void GotoDocument(bool wechseln);

    // The positions table while it is open, else nullptr.
    db::Table* TAdresseBelPos() const { return positionen_.get(); }
    bool groupRestricted() const { return restricted_; }
    QString groupFilterText() const { return groupFilter_; }

    QComboBox* ComboBoxBelegGruppe = nullptr;
    QGroupBox* RadioGroupAnzeige = nullptr;
    QRadioButton *RadioBelege = nullptr, *RadioPositionen = nullptr;
    vx::ui::DbGrid* DBGridBelege = nullptr;
    vx::ui::DbGrid* DBGridBelPos = nullptr;
    QMenu* PopupMenuBelege = nullptr;
    QAction *Beleganzeigen1 = nullptr, *ZumBelegwechseln1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pageActive() const;
    int currentAddress() const;
    void setFirstColumn(vx::ui::DbGrid* grid, const QString& field);
    void setPositionsRange();
    void applyState();
    void listClosed();

    TFormAdressen& form_;
    QPointer<QObject> posGrid_;
    std::unique_ptr<db::Table> positionen_;
    std::unique_ptr<db::DataSource> DSAdresseBelPos_;
    QString groupFilter_;
    bool restricted_ = false;
    bool showPositions_ = false;
    int positionsMode_ = 0;
    bool docFilterApplied_ = false;
    bool switching_ = false;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

// Builds the page on the address list, once; the page of an earlier list goes first.
BelegePage* attachBelegePage(TFormAdressen& form);
void detachBelegePage();

}  // namespace vx::addresses
