#include "shell/lists/forms/EingabeListeFokus.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/lists/InputLists.h"

#include <QAbstractItemView>
#include <QApplication>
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
        auto* combo = static_cast<ui::DbLookupComboBox*>(watched);
        // The open drop-down shows the restricted list.
        if (EigenesListenfeld(*combo, *static_cast<QFocusEvent*>(event)))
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

bool EigenesListenfeld(const ui::DbLookupComboBox& combo, const QFocusEvent& event) {
    if (event.reason() == Qt::PopupFocusReason)
        return true;
    const QWidget* fokus = QApplication::focusWidget();
    return event.type() == QEvent::FocusOut && fokus && combo.view() &&
           fokus->window() == combo.view()->window();
}

void EingabeListeBeimFokus(ui::DbLookupComboBox* combo, int art) {
    if (art <= 0)
        return;
    combo->installEventFilter(new Fokus(combo, art));
}

}  // namespace vx::shell
