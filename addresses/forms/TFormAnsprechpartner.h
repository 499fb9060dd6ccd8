#pragma once

#include "addresses/forms/SuggestionTracker.h"
#include "shell/lists/forms/ListUnits.h"

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace vx::db {
class Table;
}

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

namespace vx::addresses {
class PickerBinding;
}

// The contact persons of the current address: maintained here, or chosen (take mode), the
// number of the person taken left in TakeResult (0: none).
class TFormAnsprechpartner : public vx::shell::IntKeyListForm<TFormAnsprechpartner, 0> {
    Q_OBJECT

public:
    // The address the list keeps remembered for linking (0: none); filled by the address list.
    using RememberedAddress = std::function<int()>;

    explicit TFormAnsprechpartner(QWidget* parent = nullptr);
    ~TFormAnsprechpartner() override;

    // Before showing: the address whose persons are shown and searched (0: the current address)
    // and the person to stand on (0: none).
    void setPreset(int adresseId, int personId);
    void setRememberedAddress(RememberedAddress source) { remembered_ = std::move(source); }

    // "nur aktive" (true) or "alle".
    void showActiveOnly(bool on);
    void search(const QString& text);
    // The own address of the person from the remembered one.
    void ButtonAdresseClick();
    void clearOwnAddress();
    // The measurements of the saved person through the order module.
    void ButtonMasseClick();
    // The entry and exit rules of the phone, fax, e-mail and web fields.
    void fieldEntered(QWidget* control);
    void fieldLeft(QWidget* control);
    const vx::addresses::SuggestionTracker& suggestion() const { return suggestion_; }

    QToolButton *ButtonAktive = nullptr, *ButtonAlle = nullptr, *ButtonKalender = nullptr;
    QLineEdit* EditSuchtext = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxAnrede = nullptr;
    QPushButton *ButtonAnredeFormen = nullptr, *ButtonAdresse = nullptr, *ButtonMasse = nullptr;
    QToolButton *ButtonDelAnrede = nullptr, *ButtonDelAdr = nullptr;
    vx::ui::DbEdit *EditName = nullptr, *EditTelefon = nullptr, *EditFax = nullptr,
                   *EditEMail = nullptr, *EditHomepage = nullptr, *EditEigeneAdresse = nullptr;
    QMenu* PopupMenuGrid = nullptr;
    QAction* AnsprechpartnerfuerVerknuepfungmerken = nullptr;

protected:
    void showList() override;
    void formClose() override;
    bool memberKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    int adresse() const;
    bool saveRecord();
    void moveGroup(bool forward);
    void dial();
    void updateButtons();

    vx::addresses::PickerBinding* pickers_ = nullptr;
    std::unique_ptr<vx::db::Table> search_;
    vx::addresses::SuggestionTracker suggestion_;
    RememberedAddress remembered_;
    QList<QWidget*> groups_;
    int presetAdresse_ = 0;
    int presetPerson_ = 0;
};
