#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

// The document groups a note is shown for at one moment: eleven boxes for bits 0 to 10. The
// caller sets the set and whether it may be changed; after OK it takes set().
class TDlgInfoBelegGruppe : public vx::ui::Form {
    Q_OBJECT

public:
    static constexpr int Boxes = 11;

    explicit TDlgInfoBelegGruppe(QWidget* parent = nullptr);

    void setSet(int set) { set_ = set; }
    int set() const { return set_; }
    void setReadOnly(bool on) { readOnly_ = on; }

    void ShowSet();
    void CheckAll(bool checked);
    void ButtonWeiterClick();

    QGroupBox* GroupBoxDruck = nullptr;
    std::array<QCheckBox*, Boxes> CheckBox{};
    QPushButton *ButtonAlle = nullptr, *ButtonKeiner = nullptr, *ButtonWeiter = nullptr,
                *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int set_ = 0;
    bool readOnly_ = false;
    bool filling_ = false;
};
