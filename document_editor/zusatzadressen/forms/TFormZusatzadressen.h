#pragma once

#include "addresses/forms/SuggestionTracker.h"
#include "platform/db/Table.h"
#include "shell/lists/forms/ListUnits.h"

#include <optional>

class QPushButton;
class QToolButton;

namespace vx::ui {
class Catalogue;
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class DbText;
}  // namespace vx::ui

namespace vx::addresses {
class PickerBinding;
}

// The additional addresses of one address: maintained here, or chosen (take mode), the number
// of the one taken left in TakeResult (0: none).
class TFormZusatzadressen : public vx::shell::IntKeyListForm<TFormZusatzadressen, 0> {
    Q_OBJECT

public:
    explicit TFormZusatzadressen(QWidget* parent = nullptr);
    ~TFormZusatzadressen() override;

    // Before showing: the address whose records are shown and made (0: the current address)
    // and the record to stand on (0: none).
    void setPreset(int adresseId, int zusatzadresseId);

    // The speed-dial fields by the client's switch; the phone field takes their room when they
    // are hidden.
    void ApplyKurzwahlLayout();
    // The entry and exit rules of the phone and fax fields.
    void fieldEntered(QWidget* control);
    void fieldLeft(QWidget* control);
    const vx::addresses::SuggestionTracker& suggestion() const { return suggestion_; }

    QPushButton *ButtonTyp = nullptr, *ButtonAnredeFormen = nullptr, *ButtonLand = nullptr,
                *ButtonLandBundesland = nullptr;
    QToolButton *ButtonDelAdrArt = nullptr, *ButtonDelAnrede = nullptr, *ButtonDelLand = nullptr,
                *ButtonDelBLand = nullptr;
    vx::ui::DbLookupComboBox *ComboBoxTyp = nullptr, *ComboBoxAnrede = nullptr,
                             *ComboBoxLand = nullptr, *ComboBoxLandBundesland = nullptr;
    vx::ui::DbText *TextTyp = nullptr, *TextLand = nullptr, *TextLandBundesland = nullptr;
    vx::ui::DbEdit *EditName1 = nullptr, *EditName2 = nullptr, *EditStrasse = nullptr,
                   *EditPlz = nullptr, *EditOrt = nullptr, *EditTelefon = nullptr,
                   *EditTelefonKW = nullptr, *EditFax = nullptr, *EditFaxKW = nullptr,
                   *EditGLN = nullptr;
    vx::ui::DbMemo* MemoNotizen = nullptr;

protected:
    void showList() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    int adresse() const;
    QString adressFeld(const char* field) const;
    void dial(QWidget* control);

    vx::addresses::PickerBinding* pickers_ = nullptr;
    vx::addresses::SuggestionTracker suggestion_;
    // The records of one address while the window shows, where the caller did not keep the
    // table to them.
    std::optional<vx::db::ViewGuard> view_;
    int presetAdresse_ = 0;
    int presetZusatz_ = 0;
    // The input-list kind current before the window showed.
    int listenArt_ = 0;
    // The designed width of the phone field, and the width it has without speed dial.
    int telefonBreite_ = 0;
};

namespace vx::beleg {

// The window of additional addresses (also the selection routine "ZusatzadresseWaehlen", whose
// argument "adresseId" names the address whose records are offered and "zusatzadresseId" the
// record to stand on), made once per run.
void registerZusatzadressen(ui::Catalogue& catalogue);
TFormZusatzadressen* formZusatzadressen();

}  // namespace vx::beleg
