#pragma once

#include "documents/forms/BelegAuswahlForm.h"

// Chooses a document of TBelegeLink in the range the caller set: the documents a document was
// taken over into, or an order of the day sheet. The group, status and amount columns are
// computed only while the window is shown.
class TFormBelegeLink : public BelegAuswahlForm {
    Q_OBJECT

public:
    explicit TFormBelegeLink(QWidget* parent = nullptr);

protected:
    vx::db::Table* shownTable() const override;
    void attach(vx::db::Table& t) override;
    void detach(vx::db::Table& t) override;
};
