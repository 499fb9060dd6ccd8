#pragma once

#include <QObject>
#include <memory>

class QAction;
class QMenu;
class TFormAdressen;

namespace vx::addresses {

class RememberedAddress;

// The items of the address list that act on the remembered address: remembering it, switching
// back, storing one address as contact person of the other and moving a contact person. Lives
// as a child of the window and keeps the remembered address across its shows.
class RememberedItems : public QObject {
    Q_OBJECT

public:
    explicit RememberedItems(TFormAdressen& form);
    ~RememberedItems() override;

    RememberedAddress& remembered() { return *remembered_; }
    // The captions and enabled states after the remembered address changed.
    void applyCaptions();
    void PopupMenuAnsPopup();
    // The old and the new representative from the period dialog, then the change.
    void VertreterZuweisungndern1Click();
    // Every reference to the current address moves over to the remembered one.
    void AlleVerweiseUmtragenClick();

    QAction *MerkeAdresse = nullptr, *ChangeAdresse = nullptr, *BeiGemerktAns = nullptr,
            *GemerktHierAns = nullptr, *AnsprechpartnerfuerVerknuepfungmerken = nullptr,
            *AnsZuAdresseVerlegen = nullptr, *AlleVerweiseUmtragen = nullptr;
    QMenu* PopupMenuAns = nullptr;

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);

    TFormAdressen& form_;
    std::unique_ptr<RememberedAddress> remembered_;
};

}  // namespace vx::addresses
