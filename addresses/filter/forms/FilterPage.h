#pragma once

#include "addresses/forms/PageParts.h"

#include <QObject>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TFormAdressen;

namespace vx::db {
class Table;
}

namespace vx::addresses {

class KeywordRules;
struct AddressFilterCondition;

// The "Filter" page of the address list: conditions built from field, operator and value into
// filter lines, the keyword condition, applying them to the address table, and the filter files.
class FilterPage : public QObject {
    Q_OBJECT

public:
    FilterPage(TFormAdressen& form, KeywordRules& keywords);
    ~FilterPage() override;

    QComboBox *ComboBoxUnd = nullptr, *ComboBoxFeld = nullptr, *ComboBoxOperator = nullptr,
              *ComboBoxBoolean = nullptr, *ComboBoxPreisStaffel = nullptr,
              *ComboBoxStichwort = nullptr;
    QLineEdit *EditFilter = nullptr, *EditStichwortFilter = nullptr;
    // The value chosen from a master list: its rows' key as item data.
    QComboBox* DBLookupComboBoxFilter = nullptr;
    QListWidget* ListBoxFilter = nullptr;
    QPushButton *ButtonNeu = nullptr, *ButtonErsetzen = nullptr, *ButtonEntfernen = nullptr,
                *ButtonLaden = nullptr, *ButtonSpeichern = nullptr, *ButtonLoeschen = nullptr,
                *ButtonSetFilter = nullptr;
    QToolButton* ButtonFilter2 = nullptr;

    void FillFilterFields();
    void FillKeywords();
    void ComboBoxFeldChange();
    void ComboBoxOperatorChange();
    void ComboBoxStichwortChange();
    void ButtonNeuClick();
    void ButtonErsetzenClick();
    void ButtonEntfernenClick();
    void ClearFilterPanel();
    void ApplyFilterList();
    void SaveFilterFile();
    void LoadFilterFile();
    // Switches the address filter and brings both filter buttons into line with it.
    void SetAddressFilter(bool on);

    QStringList lines() const;
    int keyword() const { return keyword_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    AddressFilterCondition condition() const;
    void showValueControl(int kind, bool yesNo);
    void fillLookup(db::Table& list, const QStringList& shown, const QString& key);
    void enableValue();
    void syncButtons();

    TFormAdressen& form_;
    KeywordRules& keywords_;
    std::unique_ptr<db::Table> elFilter_;
    int keyword_ = 0;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

}  // namespace vx::addresses
