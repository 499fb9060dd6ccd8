#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QPushButton;

// The 13 document kinds for a new or converted document; returns the kind chosen.
class TDlgBelegArt : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgBelegArt(QWidget* parent = nullptr);

    // Called by every caller before showing; it changes nothing.
    void PrepareChoice(int art);
    // The document editor's mode: 1 documents, 2 contracts.
    void setEditorModus(int modus) { editorModus_ = modus; }

    // 0 none, else the kind 1 .. 13.
    int Wahl() const { return wahl_; }

protected:
    void formShow() override;
    void formClose() override;

private:
    void choose(int art);

    QLabel* headline_ = nullptr;
    std::array<QPushButton*, 13> buttons_{};
    int editorModus_ = 1;
    int wahl_ = 0;
};

// The program's one dialog, created on first use.
TDlgBelegArt& DlgBelegArt();
// Shows the dialog for the editor mode and returns the kind chosen (0: cancelled).
int BelegArtWaehlen(int editorModus);
