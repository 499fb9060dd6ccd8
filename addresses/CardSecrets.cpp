/*
 * Seals and opens short texts with libsodium's secretbox and masks them for display. seal() and
 * open() both go through loadKey(), which fetches the key at first need and keeps it in key_. When
 * no key can be had, seal() throws, while open() returns nullopt.
 */
#include "addresses/CardSecrets.h"

#include "platform/db/DbError.h"
#include "platform/os/ProgramFolder.h"

#include <QFile>
#include <QSaveFile>
#include <sodium.h>

namespace vx::addresses {

namespace {

// isSealed() goes by this prefix alone, so changing it would make stored values count as plain
// text.
const QString kPrefix = QStringLiteral("vx1:");

}  // namespace

CardSecrets::CardSecrets(QString keyFile) : keyFile_(std::move(keyFile)) {
    if (keyFile_.isEmpty())
        keyFile_ = qEnvironmentVariable("VELMARIX_CARD_KEY");
    if (keyFile_.isEmpty())
        keyFile_ = os::programPath(QStringLiteral("Velmarix.cardkey"));
}

bool CardSecrets::isSealed(const QString& text) {
    return text.startsWith(kPrefix);
}

bool CardSecrets::loadKey() {
    // A key of full length is already loaded, so the file is read once per object.
    if (key_.size() == crypto_secretbox_KEYBYTES)
        return true;
    if (sodium_init() < 0)
        return false;
    QFile f(keyFile_);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // A file of the wrong length is an error and is not replaced: a new key could not open
        // what the old one sealed.
        key_ = f.readAll();
        if (key_.size() != crypto_secretbox_KEYBYTES)
            key_.clear();
        return !key_.isEmpty();
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    QSaveFile out(keyFile_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    if (!out.commit())
        return false;
    // The key is taken into use only after the commit, so nothing is sealed with a key that never
    // reached the disk.
    key_ = key;
    return true;
}

QString CardSecrets::seal(const QString& plain) {
    if (!loadKey())
        throw db::DbError(db::ErrorCode::InvalidValue,
                          QStringLiteral("Der Schlüssel für Kartendaten ist nicht lesbar."), {});
    const QByteArray message = plain.toUtf8();
    // The layout is nonce, then MAC and ciphertext: 16 characters of ASCII give 24 + 16 + 16 = 56
    // bytes, 76 in Base64 and 80 with the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce each time makes equal texts seal differently, so sealed values cannot be
    // compared for equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          message.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key_.constData()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> CardSecrets::open(const QString& sealed) {
    if (!isSealed(sealed) || !loadKey())
        return std::nullopt;
    const QByteArray box = QByteArray::fromBase64(sealed.mid(kPrefix.size()).toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead)
        return std::nullopt;
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // Non-zero means a different key or altered bytes.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key_.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

QString CardSecrets::mask(const QString& plain) {
    // Up to four characters are hidden entirely: "123" gives "***", "12345" gives "*2345".
    if (plain.size() <= 4)
        return QString(plain.size(), u'*');
    return QString(plain.size() - 4, u'*') + plain.right(4);
}

}  // namespace vx::addresses
