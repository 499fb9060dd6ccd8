#pragma once

#include "calendar/archive/TDatenModulFileLink.h"
#include "platform/ui/Form.h"

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx::calendar {

// The entry dialog for a file being filed: its name, description and storage kind. Saving and
// the close question run the same checks; a refused entry keeps the dialog open.
class TDlgFileLink : public ui::Form {
    Q_OBJECT

public:
    TDlgFileLink(TDatenModulFileLink& modul, const NeuerEintrag& eintrag,
                 QWidget* parent = nullptr);
    ~TDlgFileLink() override;

    // The entry as the dialog leaves it.
    const NeuerEintrag& eintrag() const { return eintrag_; }
    // Whether the entry was completed, by the save button or by the close question.
    bool gespeichert() const { return gespeichert_; }

    void ButtonSpeichernClick();

    QLineEdit *EditDateiName = nullptr, *EditBeschreibung = nullptr;
    std::array<QRadioButton*, 3> RadioGroupAblage{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    // The checks of a save; false after the refusal.
    bool pruefen();
    int gewaehlteAblage() const;
    bool geaendert() const;

    TDatenModulFileLink& modul_;
    NeuerEintrag eintrag_;
    const NeuerEintrag vorher_;
    bool fertig_ = false;
    bool gespeichert_ = false;
};

}  // namespace vx::calendar
