#pragma once

#include "platform/ui/Form.h"

#include <array>
#include <functional>

class QLabel;
class QPushButton;

// Up to four choices for one decision about a document. The caller lays it out for its use,
// may set the default button, shows it modally and reads the number of the button pressed.
class TDlgSpeichern : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgSpeichern(QWidget* parent = nullptr);

    // Uses 1 to 5, 8 and 9; output 1 print, 2 fax, 3 PDF (others: print). Resets the default
    // button.
    void PrepareChoice(int verwendung, int ausgabe);
    // 0 none, 1 .. 4.
    void setDefaultButton(int nummer) { defaultButton_ = nummer; }
    int defaultButton() const { return defaultButton_; }
    // The group of the current document, asked when the dialog is shown.
    void setBelegGruppe(std::function<int()> gruppe) { belegGruppe_ = std::move(gruppe); }

    // 0 none, else the button pressed.
    int Wahl() const { return wahl_; }
    int verwendung() const { return verwendung_; }
    int ausgabe() const { return ausgabe_; }
    // The height with all four buttons.
    int fullHeight() const { return fullHeight_; }

protected:
    void formShow() override;
    bool formKeyPress(QChar& c) override;

private:
    void choose(int nummer);
    void layOut();
    int gruppe() const { return belegGruppe_ ? belegGruppe_() : 0; }

    QLabel* headline_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
    std::function<int()> belegGruppe_;
    int verwendung_ = 1;
    int ausgabe_ = 1;
    int defaultButton_ = 0;
    int wahl_ = 0;
    int fullHeight_ = 0;
};

// The program's one dialog, created on first use.
TDlgSpeichern& DlgSpeichern();
// Lays the dialog out, shows it modally and returns the button pressed (0: cancelled).
int SpeichernWaehlen(int verwendung, int ausgabe, int defaultButton = 0);
