#include "shell/lists/forms/EingabeListeFokus.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/lists/InputLists.h"

#include <QFocusEvent>

namespace vx::shell {

namespace {

class Fokus : public QObject {
public:
    Fokus(ui::DbLookupComboBox* combo, int art) : QObject(combo), art_(art) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool hinein = event->type() == QEvent::FocusIn;
        if (!hinein && event->type() != QEvent::FocusOut)
            return false;
        // The open drop-down takes the focus for the while it shows the restricted list.
        if (!hinein && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        TDatenModul* dm = DatenModul();
        auto* combo = static_cast<ui::DbLookupComboBox*>(watched);
        if (!dm || !dm->TELSelect || !dm->TELLink)
            return false;
        if (hinein)
            SetEingabeListeArt(*dm, art_);
        combo->setListSource(dm->dataSource(hinein ? dm->TELSelect : dm->TELLink));
        return false;
    }

private:
    int art_;
};

}  // namespace

void EingabeListeBeimFokus(ui::DbLookupComboBox* combo, int art) {
    if (art <= 0)
        return;
    combo->installEventFilter(new Fokus(combo, art));
}

}  // namespace vx::shell
