#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vx::addresses {

// The card numbers and check codes of credit-card accounts, sealed with the installation's key
// (a file of the program folder that only its owner may read, made at first use; never in the
// database, the settings or a log). A sealed text starts with "vx1:".
class CardSecrets {
public:
    // `keyFile` empty: the environment's VELMARIX_CARD_KEY, else the program folder's
    // "Velmarix.cardkey".
    explicit CardSecrets(QString keyFile = {});

    static bool isSealed(const QString& text);
    QString seal(const QString& plain);
    // nullopt when the text was not sealed with this key.
    std::optional<QString> open(const QString& sealed);
    // What windows and lists show: the last four characters behind asterisks.
    static QString mask(const QString& plain);

private:
    bool loadKey();

    QString keyFile_;
    QByteArray key_;
};

}  // namespace vx::addresses
