#include "apps/screens/ScreenWindows.h"

#include "apps/screens/DemoAdressen.h"
#include "apps/screens/RefusedSaves.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

// A window joins the table once its header exists and its library is built (see CMakeLists.txt);
// add a window with one include and one row.
#if defined(VX_HAVE_SHELL_FORMS) && __has_include("shell/forms/TVelmarixMainForm.h")
#include "shell/forms/TVelmarixMainForm.h"
#define VX_HAVE_MAINFORM 1
#endif
#if defined(VX_HAVE_SHELL_FORMS) && __has_include("shell/forms/TDlgLogin.h")
#include "shell/forms/TDlgLogin.h"
#define VX_HAVE_LOGIN 1
#endif
#if defined(VX_HAVE_SHELL_LISTS_FORMS) && __has_include("shell/lists/forms/TFormAnreden.h")
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormArtikelLose.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormLieferbedingungen.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/lists/forms/TFormPreiseinheiten.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"
#define VX_HAVE_LISTS 1
#endif
#if defined(VX_HAVE_SHELL_KONFIG_FORMS) && __has_include("shell/konfig/forms/TFormKonfig.h")
#include "shell/konfig/forms/TFormKonfig.h"
#define VX_HAVE_KONFIG 1
#endif
#if defined(VX_HAVE_SHELL_KONFIG_BENUTZER) && __has_include("shell/konfig/forms/TFormBenutzer.h")
#include "shell/konfig/forms/TFormBenutzer.h"
#define VX_HAVE_BENUTZER 1
#endif
#if defined(VX_HAVE_SHELL_EINSTELLUNGEN_FORMS) && \
    __has_include("shell/einstellungen/forms/TFormEinstellungen.h")
#include "shell/einstellungen/forms/TDlgBelegNummern.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"
#define VX_HAVE_EINSTELLUNGEN 1
#endif
#if defined(VX_HAVE_SHELL_SEARCH_FORMS) && __has_include("shell/search/forms/TDlgSchnellsuche.h")
#include "shell/search/forms/TDlgSchnellsuche.h"
#define VX_HAVE_SCHNELLSUCHE 1
#endif
#if defined(VX_HAVE_BATCH_FORMS) && __has_include("batch/forms/TDlgProgress.h")
#include "batch/forms/TDlgProgress.h"
#define VX_HAVE_PROGRESS 1
#endif

namespace vx::screens {

namespace {

template <class W>
WindowFactory plain() {
    return [](ScreenContext&) { return std::make_unique<W>(); };
}

}  // namespace

std::vector<ScreenWindow> screenWindows() {
    std::vector<ScreenWindow> w;
    const auto add = [&w](const char* name, WindowFactory make) {
        w.push_back({QString::fromLatin1(name), std::move(make)});
    };

    add("DemoAdressen", [](ScreenContext& c) {
        c.dm.TAdressen->first();
        return std::make_unique<DemoAdressen>(c.dm.dataSource(c.dm.TAdressen));
    });
#ifdef VX_HAVE_MAINFORM
    // Its first activation logs employee 1 in (the only one, without a password).
    add("TVelmarixMainForm", [](ScreenContext& c) {
        auto form = std::make_unique<TVelmarixMainForm>();
        form->attachDataModule(&c.dm, true);
        return form;
    });
#endif
#ifdef VX_HAVE_LISTS
    add("TFormAnreden", plain<TFormAnreden>());
    add("TFormWaehrungen", plain<TFormWaehrungen>());
    add("TFormLaender", plain<TFormLaender>());
    add("TFormZahlungsbedingungen", plain<TFormZahlungsbedingungen>());
    add("TFormLieferbedingungen", plain<TFormLieferbedingungen>());
    add("TFormMwStSaetze", plain<TFormMwStSaetze>());
    add("TFormPreiseinheiten", plain<TFormPreiseinheiten>());
    add("TFormWarengruppen", plain<TFormWarengruppen>());
    add("TFormEingabeListen", plain<TFormEingabeListen>());
    add("TFormSuchCode", plain<TFormSuchCode>());
    add("TFormTextbausteine", plain<TFormTextbausteine>());
    add("TFormArtikelLose", plain<TFormArtikelLose>());
    add("TFormMandanten", plain<TFormMandanten>());
#endif
#ifdef VX_HAVE_KONFIG
    add("TFormKonfig", [](ScreenContext&) {
        auto form = std::make_unique<TFormKonfig>();
        form->PrepareMode(2);
        return form;
    });
#endif
#ifdef VX_HAVE_BENUTZER
    add("TFormBenutzer", plain<TFormBenutzer>());
#endif
#ifdef VX_HAVE_EINSTELLUNGEN
    // The window edits the client record the caller put into editing; it is given up after.
    add("TFormEinstellungen", [](ScreenContext& c) {
        db::Table& mandanten = *c.dm.TMandanten;
        mandanten.locate(QStringLiteral("ID"), {1});
        if (!c.dm.TMandantNummern->isOpen())
            c.dm.TMandantNummern->open();
        auto* nummern = new TDlgBelegNummern(*c.dm.dataSource(c.dm.TMandantNummern));
        c.helpers.emplace_back(nummern);
        mandanten.edit();
        c.cleanups.push_back([&mandanten] {
            if (mandanten.state() != db::State::Browse)
                mandanten.cancel();
        });
        auto form = std::make_unique<TFormEinstellungen>(c.dm, *nummern);
        form->setNaechsteNummern({1, 100, 10000, -1});
        return form;
    });
#endif
#ifdef VX_HAVE_SCHNELLSUCHE
    add("TDlgSchnellsuche", [](ScreenContext&) {
        auto dlg = std::make_unique<TDlgSchnellsuche>();
        dlg->PrepareSearch(1, QStringList{"Name", "Ort", "PLZ", "Land"}, true);
        return dlg;
    });
#endif
#ifdef VX_HAVE_LOGIN
    add("TDlgLogin", [](ScreenContext& c) { return std::make_unique<TDlgLogin>(*c.dm.TBenutzer); });
#endif
#ifdef VX_HAVE_PROGRESS
    add("TDlgProgress", plain<vx::batch::TDlgProgress>());
#endif
    addRefusedSaves(w);
    return w;
}

}  // namespace vx::screens
