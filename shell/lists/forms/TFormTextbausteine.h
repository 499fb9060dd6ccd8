#pragma once

#include "shell/lists/forms/ListUnits.h"

class QTabWidget;
class QToolButton;

namespace vx::ui {
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// The text blocks ("Textbausteine") with their translations.
class TFormTextbausteine : public vx::shell::TextKeyListForm<TFormTextbausteine> {
    Q_OBJECT

public:
    explicit TFormTextbausteine(QWidget* parent = nullptr);
    ~TFormTextbausteine() override;

    // The language button shows whether translations of this text block exist.
    void SprachAnzeige();
    bool hatUebersetzungen() const { return translated_; }
    // The tool-bar entry of the language button.
    QAction* sprachenAction() const { return sprachenAction_; }

    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbMemo* MemoDruckText = nullptr;
    QTabWidget* PageControl = nullptr;
    QToolButton* TrennerSprache = nullptr;
    QToolButton* ButtonSprachen = nullptr;

protected:
    void showList() override;

private:
    QAction* trennerSpracheAction_ = nullptr;
    QAction* sprachenAction_ = nullptr;
    bool translated_ = false;
};
