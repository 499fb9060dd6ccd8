#include "shell/lists/forms/EingabeListeFokus.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/lists/InputLists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>

namespace vx::shell {

namespace {

bool imEigenenListenfeld(const ui::DbLookupComboBox& combo) {
    const QWidget* fokus = QApplication::focusWidget();
    return fokus && combo.view() && fokus->window() == combo.view()->window();
}

class Fokus : public QObject {
public:
    Fokus(ui::DbLookupComboBox* combo, int art) : QObject(combo), art_(art) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool hinein = event->type() == QEvent::FocusIn;
        if (!hinein && event->type() != QEvent::FocusOut)
            return false;
        auto* combo = static_cast<ui::DbLookupComboBox*>(watched);
        // The open drop-down takes the focus for the while it shows the restricted list (on a
        // desktop its list gets it by another reason than a pop-up's) and gives it back with
        // the entry chosen: reading the list anew then would lose the choice.
        const bool listenfeld = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
        if (listenfeld || (!hinein && imEigenenListenfeld(*combo)))
            return false;
        TDatenModul* dm = DatenModul();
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
