#pragma once

#include <memory>

class TDatenModul;
class TFormArtikel;

namespace vx::accounting::openitems {
class OffenePostenEreignisse;
}
namespace vx::addresses {
class AddressRules;
class ContactPersonRules;
class AdressInfoPruefung;
class DiscountRules;
class InfoRules;
class KeywordRules;
class LeistungRegeln;
class VerteilerDruck;
class VerteilerJobs;
}  // namespace vx::addresses
namespace vx::accounting::records {
class OPRegeln;
}
namespace vx::accounting::views {
class AdressStand;
}
namespace vx::articles {
class ArticleRules;
class BatchRules;
class LanguageRules;
class SetRules;
class SupplierRules;
}  // namespace vx::articles
namespace vx::documents {
class DocumentModule;
}
namespace vx::printforms {
class DocumentPrinting;
class DruckJobRules;
class DruckRules;
class FormulareRules;
struct DeviceSources;
class FormularTBS;
}  // namespace vx::printforms
namespace vx::shipping::mail {
class KuvertixModul;
}
namespace vx::worktime {
class ZeiterfassungRegeln;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// Every subsystem's windows, pickers and commands that do not need the running program's main
// window (the shell's wiring adds those): what the screenshot tool and the window smoke test
// open.
void registerSubsystems(ui::Catalogue& catalogue);

// Every subsystem's record rules on the tables of the open client; they stay while the result
// lives, which must end before those tables close.
std::shared_ptr<void> installSubsystemRules(TDatenModul& dm);
// The same with the printer slots' devices from `devices` instead of the machine's.
std::shared_ptr<void> installSubsystemRules(TDatenModul& dm,
                                            const printforms::DeviceSources& devices);

// The article satellites' rules installSubsystemRules put on the tables (nullptr before and
// after), for windows that open only with them.
struct InstalledArticleRules {
    articles::SetRules* sets = nullptr;
    articles::LanguageRules* languages = nullptr;
    articles::SupplierRules* suppliers = nullptr;
    articles::BatchRules* batches = nullptr;
};
InstalledArticleRules installedArticleRules();
// Builds the article list's element and language pages, print items, supplier buttons and
// smaller commands over the installed rules (the program does it when the list is created).
void attachArticleParts(TFormArtikel& form);
// The keyword rules the address list's pages work with (nullptr before and after).
addresses::KeywordRules* installedKeywordRules();
// The note rules, the check before actions on an address and the discount rules (nullptr
// before and after).
struct InstalledAddressParts {
    addresses::InfoRules* infos = nullptr;
    addresses::AdressInfoPruefung* infoCheck = nullptr;
    addresses::DiscountRules* discounts = nullptr;
    addresses::LeistungRegeln* services = nullptr;
};
InstalledAddressParts installedAddressParts();
// The rules whose hooks the program fills (nullptr before and after).
struct InstalledRules {
    addresses::AddressRules* addresses = nullptr;
    articles::ArticleRules* articles = nullptr;
    documents::DocumentModule* documents = nullptr;
    printforms::DocumentPrinting* printing = nullptr;
    addresses::ContactPersonRules* contacts = nullptr;
    printforms::FormulareRules* formulare = nullptr;
    printforms::DruckRules* druck = nullptr;
    printforms::DruckJobRules* druckJobs = nullptr;
    accounting::records::OPRegeln* openItems = nullptr;
};
InstalledRules installedRules();
// The form text modules the print engine and the form designer share (nullptr before and after).
printforms::FormularTBS* installedFormularTBS();
// The open-item table's handlers and notifications (nullptr before and after).
accounting::openitems::OffenePostenEreignisse* installedOffenePostenEreignisse();
// An address's standing: payment behaviour and statement (nullptr before and after).
accounting::views::AdressStand* installedAdressStand();
// The rules of the time-recording entries (nullptr before and after).
worktime::ZeiterfassungRegeln* installedZeiterfassung();
// The distribution's jobs and outputs (nullptr before and after).
struct InstalledVerteiler {
    addresses::VerteilerJobs* jobs = nullptr;
    addresses::VerteilerDruck* druck = nullptr;
};
InstalledVerteiler installedVerteiler();
// The mail hand-off of the open client, for the callers that mail (nullptr before and after).
shipping::mail::KuvertixModul* installedKuvertixModul();

}  // namespace vx::app
