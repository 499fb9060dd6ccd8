#pragma once

#include "document_editor/ArtikelTextAuswahl.h"
#include "platform/ui/Form.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Walks through the sections of an article text one at a time; the sections taken, as the user
// edited them, make up the result. Every way out but the window frame closes with OK.
class TDlgSelectArtikelText : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgSelectArtikelText(QWidget* parent = nullptr);

    // Before Vorbereiten: the text and the group of the document it goes into.
    void setArtikelText(const QString& text, int belegGruppe);
    // Labels the code buttons; true when the text has sections.
    bool Vorbereiten();
    QString Ergebnis() const { return auswahl_.ergebnis(); }

    QLabel* Label1 = nullptr;
    QLineEdit* EditCode = nullptr;
    QPlainTextEdit* MemoText = nullptr;
    QPushButton *ButtonJa = nullptr, *ButtonNein = nullptr, *ButtonAbbrechen = nullptr;
    std::array<QPushButton*, 9> Buttons{};

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;

private:
    void anbieten(const std::optional<vx::beleg::ArtikelTextBereich>& bereich);

    vx::beleg::ArtikelTextAuswahl auswahl_;
    QString text_;
    int gruppe_ = 0;
};
