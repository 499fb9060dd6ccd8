/*
 * Connects the note windows to the check and to the address list. One shared pointer tracks the
 * current page, so attaching to another form removes the earlier page first. During a check the
 * viewer runs the dialog in mode 2 and reports back whether it was left without Ok and whether a
 * note was saved.
 */
#include "addresses/infos/forms/InfoRegistration.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/forms/InfoPage.h"
#include "addresses/infos/forms/TDlgAdresseInfo.h"
#include "platform/ui/WindowService.h"

#include <QPointer>

namespace vx::addresses {

namespace {

// QPointer becomes null when the page is destroyed elsewhere, so a later attach or detach meets
// null, which delete accepts.
QPointer<InfoPage>& page() {
    static QPointer<InfoPage> held;
    return held;
}

// One note dialog for all notes of one check.
class DialogViewer final : public InfoViewer {
public:
    explicit DialogViewer(const QString& caption) { dlg_.setCaptionSuffix(caption); }
    InfoShown show() override {
        dlg_.SetMode(2);
        const ui::DialogResult r = ui::runModal(dlg_);
        return {r != ui::DialogResult::Ok, dlg_.saved()};
    }

private:
    TDlgAdresseInfo dlg_;
};

}  // namespace

void installInfoDialog(AdressInfoPruefung& check) {
    check.setViewer([](const QString& caption) { return std::make_unique<DialogViewer>(caption); });
}

InfoPage* attachInfoPage(TFormAdressen& form, InfoRules* rules, AdressInfoPruefung* check) {
    if (!rules || !check)
        return nullptr;
    if (page() && page()->parent() == &form)
        return page();
    detachInfoPage();
    page() = new InfoPage(form, *rules, *check);
    return page();
}

void detachInfoPage() {
    delete page().data();
}

}  // namespace vx::addresses
