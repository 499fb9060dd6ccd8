#pragma once

#include "documents/forms/BelegAuswahlForm.h"

class QGroupBox;
class QLabel;

// Chooses a document position of TBelegPosSumme in the range the caller set; the head names the
// document, date and address of the current position. The window keeps its width; its height
// is remembered.
class TFormBelegPositionen : public BelegAuswahlForm {
    Q_OBJECT

public:
    explicit TFormBelegPositionen(QWidget* parent = nullptr);

    // The group column, hidden again at every close.
    void setGruppeSichtbar(bool on);

    QLabel *StaticTextID = nullptr, *StaticTextDatum = nullptr, *StaticTextKunde = nullptr;
    // The current position's details.
    QGroupBox* GroupBoxPosition = nullptr;

protected:
    vx::db::Table* shownTable() const override;
    void formShow() override;
    void detach(vx::db::Table& t) override;

private:
    void buildPositionGroup();
    void updateHead();
};
